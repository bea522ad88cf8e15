// Tool-bar icons cut from an atlas. Disabled icons turn grey and faint; the
// icon under the mouse (hot) is brightened.

// Vertex shader
in vec3 Pos;
in vec2 TexCoord;

uniform mat4 g_WorldMatrix;
uniform mat4 g_ScreenMatrixInverse;

out vec2 v_TexCoord;

void main()
{
    gl_Position = vec4(Pos, 1.0) * g_WorldMatrix * g_ScreenMatrixInverse;
    v_TexCoord = TexCoord;
}

// Fragment shader
uniform sampler2D s_Decal;
uniform float c_Disabled;
uniform float c_Hot;
uniform float c_Alpha;

in vec2 v_TexCoord;

out vec4 o_Color;

void main()
{
    vec4 texel = texture(s_Decal, v_TexCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    vec3 rgb = mix(texel.rgb, vec3(grey * 0.5 + 0.25), c_Disabled);
    rgb = mix(rgb, min(rgb * 1.2 + vec3(0.08), vec3(1.0)), c_Hot);
    float alpha = texel.a * c_Alpha * (1.0 - 0.5 * c_Disabled);
    o_Color = vec4(rgb, alpha);
}
