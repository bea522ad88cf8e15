// Texture previews in window pixels. The defines choose the kind of texture:
// SRC_1D, SRC_2D, SRC_3D (the middle slice is shown) or SRC_CUBE (the face
// c_FaceIndex, 0 to 5 in the order +X, -X, +Y, -Y, +Z, -Z). OVERRIDE_ALPHA
// puts c_Alpha in place of the texture's alpha; ALPHA_CHANNEL_AS_COLOR shows
// the alpha channel as grey.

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
#if defined(SRC_1D)
uniform sampler1D s_Src;
#elif defined(SRC_3D)
uniform sampler3D s_Src;
#elif defined(SRC_CUBE)
uniform samplerCube s_Src;
uniform int c_FaceIndex;
#else
uniform sampler2D s_Src;
#endif

#ifdef OVERRIDE_ALPHA
uniform float c_Alpha;
#endif

in vec2 v_TexCoord;

out vec4 o_Color;

#ifdef SRC_CUBE
// The direction through point (s, t) of a face, both -1 to 1 with t upward.
vec3 FaceDirection(int face, float s, float t)
{
    if (face == 0) return vec3(1.0, t, -s);
    if (face == 1) return vec3(-1.0, t, s);
    if (face == 2) return vec3(s, 1.0, -t);
    if (face == 3) return vec3(s, -1.0, t);
    if (face == 4) return vec3(s, t, 1.0);
    return vec3(-s, t, -1.0);
}
#endif

void main()
{
#if defined(SRC_1D)
    vec4 texel = texture(s_Src, v_TexCoord.x);
#elif defined(SRC_3D)
    vec4 texel = texture(s_Src, vec3(v_TexCoord, 0.5));
#elif defined(SRC_CUBE)
    vec2 st = v_TexCoord * 2.0 - vec2(1.0);
    vec4 texel = texture(s_Src, FaceDirection(c_FaceIndex, st.x, st.y));
#else
    vec4 texel = texture(s_Src, v_TexCoord);
#endif

#ifdef ALPHA_CHANNEL_AS_COLOR
    texel = vec4(vec3(texel.a), 1.0);
#endif
#ifdef OVERRIDE_ALPHA
    texel.a = c_Alpha;
#endif
    o_Color = texel;
}
