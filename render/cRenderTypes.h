// Render-state enumerations shared by the renderer's front end, its back end
// and every drawing caller. Each value is its position, from 0; the OpenGL
// back end maps each to its GL constant.
#pragma once

namespace orvex {

struct cTopology {
    enum Enum { Points, Lines, LineStrip, Triangles, TriangleStrip };
};

struct cCullMode {
    enum Enum { None, Back, Front };
};

struct cDepthFunc {
    enum Enum { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
};

struct cBlendFactor {
    enum Enum {
        Zero,
        One,
        SrcColor,
        InvSrcColor,
        SrcAlpha,
        InvSrcAlpha,
        DstAlpha,
        InvDstAlpha,
        DstColor,
        InvDstColor,
        SrcAlphaSat,
    };
};

struct cBlendMode {
    enum Enum { Add, Subtract, RevSubtract, Min, Max };
};

struct cFilter {
    enum Enum { Nearest, Linear, Bilinear, Trilinear, BilinearAniso, TrilinearAniso };
    static constexpr int Count = 6;
    // Display name ("Bilinear Aniso"); only values of the enumeration.
    static const char* ToString(Enum filter);
};

struct cAddressMode {
    enum Enum { Wrap, Clamp, Mirror };
    static constexpr int Count = 3;
    // Display name ("Clamp"); only values of the enumeration.
    static const char* ToString(Enum mode);
};

}  // namespace orvex
