// Coloured lines and shapes in the 3D scene.

// Vertex shader
in vec3 Pos;
in vec4 Color;

uniform mat4 g_WorldViewProjectionMatrix;

out vec4 v_Color;

void main()
{
    gl_Position = vec4(Pos, 1.0) * g_WorldViewProjectionMatrix;
    v_Color = Color;
}

// Fragment shader
in vec4 v_Color;

out vec4 o_Color;

void main()
{
    o_Color = v_Color;
}
