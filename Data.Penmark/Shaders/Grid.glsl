// The ground grid: as Colored, but the grid code hands over its own matrix,
// since it draws in a space of its own rather than through the world matrix.

// Vertex shader
in vec3 Pos;
in vec4 Color;

uniform mat4 c_WorldViewProjectionMatrix;

out vec4 v_Color;

void main()
{
    gl_Position = vec4(Pos, 1.0) * c_WorldViewProjectionMatrix;
    v_Color = Color;
}

// Fragment shader
in vec4 v_Color;

out vec4 o_Color;

void main()
{
    o_Color = v_Color;
}
