// One-pixel lines and points in window pixels. The half-pixel shift puts whole
// coordinates on pixel centres, so a point at (x, y) lights exactly that pixel
// and a line ends where the outline code expects it.

// Vertex shader
in vec3 Pos;
in vec4 Color;

uniform mat4 g_WorldMatrix;
uniform mat4 g_ScreenMatrixInverse;

out vec4 v_Color;

void main()
{
    vec4 p = vec4(Pos, 1.0) * g_WorldMatrix;
    gl_Position = vec4(p.xy + vec2(0.5), p.z, p.w) * g_ScreenMatrixInverse;
    v_Color = Color;
}

// Fragment shader
in vec4 v_Color;

out vec4 o_Color;

void main()
{
    o_Color = v_Color;
}
