// Flat and gradient fills in window pixels. Quad edges lie on pixel edges, so a
// rectangle (x0, y0, x1, y1) covers the pixels x0..x1-1 and y0..y1-1.

// Vertex shader
in vec3 Pos;
in vec4 Color;

uniform mat4 g_WorldMatrix;
uniform mat4 g_ScreenMatrixInverse;

out vec4 v_Color;

void main()
{
    gl_Position = vec4(Pos, 1.0) * g_WorldMatrix * g_ScreenMatrixInverse;
    v_Color = Color;
}

// Fragment shader
in vec4 v_Color;

out vec4 o_Color;

void main()
{
    o_Color = v_Color;
}
