// Two-colour checkerboard, one pixel per square, anchored at the pixel c_Orig:
// that pixel and every pixel an even step away take c_Color0, the rest c_Color1.

// Vertex shader
in vec3 Pos;

uniform mat4 g_WorldMatrix;
uniform mat4 g_ScreenMatrixInverse;

void main()
{
    gl_Position = vec4(Pos, 1.0) * g_WorldMatrix * g_ScreenMatrixInverse;
}

// Fragment shader
uniform vec2 c_Orig;
uniform vec4 c_Color0;
uniform vec4 c_Color1;

out vec4 o_Color;

void main()
{
    // gl_FragCoord sits on pixel centres; the floor makes whole pixel steps
    // (and keeps the parity right left of and below the anchor).
    ivec2 step = ivec2(floor(gl_FragCoord.xy - c_Orig));
    o_Color = ((step.x + step.y) & 1) == 0 ? c_Color0 : c_Color1;
}
