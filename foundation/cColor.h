// cColor: the engine's colour value, four floats (red, green, blue, alpha)
// nominally in 0..1 and never clamped, with 143 named colours.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

// The named colours in declaration order: name, red, green, blue as bytes,
// alpha as a float. The CSS keyword values (Gray spellings only), except Zero,
// Transparent, Green (pure green, as Lime), MidGreen (the CSS green) and
// DarkSeaGreen (blue 139).
#define ORVEX_NAMED_COLORS(X) \
    X(Zero, 0, 0, 0, 0) \
    X(Transparent, 255, 255, 255, 0) \
    X(AliceBlue, 240, 248, 255, 1) \
    X(AntiqueWhite, 250, 235, 215, 1) \
    X(Aqua, 0, 255, 255, 1) \
    X(Aquamarine, 127, 255, 212, 1) \
    X(Azure, 240, 255, 255, 1) \
    X(Beige, 245, 245, 220, 1) \
    X(Bisque, 255, 228, 196, 1) \
    X(Black, 0, 0, 0, 1) \
    X(BlanchedAlmond, 255, 235, 205, 1) \
    X(Blue, 0, 0, 255, 1) \
    X(BlueViolet, 138, 43, 226, 1) \
    X(Brown, 165, 42, 42, 1) \
    X(BurlyWood, 222, 184, 135, 1) \
    X(CadetBlue, 95, 158, 160, 1) \
    X(Chartreuse, 127, 255, 0, 1) \
    X(Chocolate, 210, 105, 30, 1) \
    X(Coral, 255, 127, 80, 1) \
    X(CornflowerBlue, 100, 149, 237, 1) \
    X(Cornsilk, 255, 248, 220, 1) \
    X(Crimson, 220, 20, 60, 1) \
    X(Cyan, 0, 255, 255, 1) \
    X(DarkBlue, 0, 0, 139, 1) \
    X(DarkCyan, 0, 139, 139, 1) \
    X(DarkGoldenrod, 184, 134, 11, 1) \
    X(DarkGray, 169, 169, 169, 1) \
    X(DarkGreen, 0, 100, 0, 1) \
    X(DarkKhaki, 189, 183, 107, 1) \
    X(DarkMagenta, 139, 0, 139, 1) \
    X(DarkOliveGreen, 85, 107, 47, 1) \
    X(DarkOrange, 255, 140, 0, 1) \
    X(DarkOrchid, 153, 50, 204, 1) \
    X(DarkRed, 139, 0, 0, 1) \
    X(DarkSalmon, 233, 150, 122, 1) \
    X(DarkSeaGreen, 143, 188, 139, 1) \
    X(DarkSlateBlue, 72, 61, 139, 1) \
    X(DarkSlateGray, 47, 79, 79, 1) \
    X(DarkTurquoise, 0, 206, 209, 1) \
    X(DarkViolet, 148, 0, 211, 1) \
    X(DeepPink, 255, 20, 147, 1) \
    X(DeepSkyBlue, 0, 191, 255, 1) \
    X(DimGray, 105, 105, 105, 1) \
    X(DodgerBlue, 30, 144, 255, 1) \
    X(Firebrick, 178, 34, 34, 1) \
    X(FloralWhite, 255, 250, 240, 1) \
    X(ForestGreen, 34, 139, 34, 1) \
    X(Fuchsia, 255, 0, 255, 1) \
    X(Gainsboro, 220, 220, 220, 1) \
    X(GhostWhite, 248, 248, 255, 1) \
    X(Gold, 255, 215, 0, 1) \
    X(Goldenrod, 218, 165, 32, 1) \
    X(Gray, 128, 128, 128, 1) \
    X(Green, 0, 255, 0, 1) \
    X(MidGreen, 0, 128, 0, 1) \
    X(GreenYellow, 173, 255, 47, 1) \
    X(Honeydew, 240, 255, 240, 1) \
    X(HotPink, 255, 105, 180, 1) \
    X(IndianRed, 205, 92, 92, 1) \
    X(Indigo, 75, 0, 130, 1) \
    X(Ivory, 255, 255, 240, 1) \
    X(Khaki, 240, 230, 140, 1) \
    X(Lavender, 230, 230, 250, 1) \
    X(LavenderBlush, 255, 240, 245, 1) \
    X(LawnGreen, 124, 252, 0, 1) \
    X(LemonChiffon, 255, 250, 205, 1) \
    X(LightBlue, 173, 216, 230, 1) \
    X(LightCoral, 240, 128, 128, 1) \
    X(LightCyan, 224, 255, 255, 1) \
    X(LightGoldenrodYellow, 250, 250, 210, 1) \
    X(LightGray, 211, 211, 211, 1) \
    X(LightGreen, 144, 238, 144, 1) \
    X(LightPink, 255, 182, 193, 1) \
    X(LightSalmon, 255, 160, 122, 1) \
    X(LightSeaGreen, 32, 178, 170, 1) \
    X(LightSkyBlue, 135, 206, 250, 1) \
    X(LightSlateGray, 119, 136, 153, 1) \
    X(LightSteelBlue, 176, 196, 222, 1) \
    X(LightYellow, 255, 255, 224, 1) \
    X(Lime, 0, 255, 0, 1) \
    X(LimeGreen, 50, 205, 50, 1) \
    X(Linen, 250, 240, 230, 1) \
    X(Magenta, 255, 0, 255, 1) \
    X(Maroon, 128, 0, 0, 1) \
    X(MediumAquamarine, 102, 205, 170, 1) \
    X(MediumBlue, 0, 0, 205, 1) \
    X(MediumOrchid, 186, 85, 211, 1) \
    X(MediumPurple, 147, 112, 219, 1) \
    X(MediumSeaGreen, 60, 179, 113, 1) \
    X(MediumSlateBlue, 123, 104, 238, 1) \
    X(MediumSpringGreen, 0, 250, 154, 1) \
    X(MediumTurquoise, 72, 209, 204, 1) \
    X(MediumVioletRed, 199, 21, 133, 1) \
    X(MidnightBlue, 25, 25, 112, 1) \
    X(MintCream, 245, 255, 250, 1) \
    X(MistyRose, 255, 228, 225, 1) \
    X(Moccasin, 255, 228, 181, 1) \
    X(NavajoWhite, 255, 222, 173, 1) \
    X(Navy, 0, 0, 128, 1) \
    X(OldLace, 253, 245, 230, 1) \
    X(Olive, 128, 128, 0, 1) \
    X(OliveDrab, 107, 142, 35, 1) \
    X(Orange, 255, 165, 0, 1) \
    X(OrangeRed, 255, 69, 0, 1) \
    X(Orchid, 218, 112, 214, 1) \
    X(PaleGoldenrod, 238, 232, 170, 1) \
    X(PaleGreen, 152, 251, 152, 1) \
    X(PaleTurquoise, 175, 238, 238, 1) \
    X(PaleVioletRed, 219, 112, 147, 1) \
    X(PapayaWhip, 255, 239, 213, 1) \
    X(PeachPuff, 255, 218, 185, 1) \
    X(Peru, 205, 133, 63, 1) \
    X(Pink, 255, 192, 203, 1) \
    X(Plum, 221, 160, 221, 1) \
    X(PowderBlue, 176, 224, 230, 1) \
    X(Purple, 128, 0, 128, 1) \
    X(Red, 255, 0, 0, 1) \
    X(RosyBrown, 188, 143, 143, 1) \
    X(RoyalBlue, 65, 105, 225, 1) \
    X(SaddleBrown, 139, 69, 19, 1) \
    X(Salmon, 250, 128, 114, 1) \
    X(SandyBrown, 244, 164, 96, 1) \
    X(SeaGreen, 46, 139, 87, 1) \
    X(SeaShell, 255, 245, 238, 1) \
    X(Sienna, 160, 82, 45, 1) \
    X(Silver, 192, 192, 192, 1) \
    X(SkyBlue, 135, 206, 235, 1) \
    X(SlateBlue, 106, 90, 205, 1) \
    X(SlateGray, 112, 128, 144, 1) \
    X(Snow, 255, 250, 250, 1) \
    X(SpringGreen, 0, 255, 127, 1) \
    X(SteelBlue, 70, 130, 180, 1) \
    X(Tan, 210, 180, 140, 1) \
    X(Teal, 0, 128, 128, 1) \
    X(Thistle, 216, 191, 216, 1) \
    X(Tomato, 255, 99, 71, 1) \
    X(Turquoise, 64, 224, 208, 1) \
    X(Violet, 238, 130, 238, 1) \
    X(Wheat, 245, 222, 179, 1) \
    X(White, 255, 255, 255, 1) \
    X(WhiteSmoke, 245, 245, 245, 1) \
    X(Yellow, 255, 255, 0, 1) \
    X(YellowGreen, 154, 205, 50, 1)

/*
================================================================================
cColor

The named colours are constexpr, each channel the byte times the float 1/255
rounded to float, so any static initialiser may read them.
================================================================================
*/
class cColor {
public:
    // The channels are red, green, blue and alpha in that order. The operators below neither clamp
    // nor leave out alpha.
    float r, g, b, a;

    // Defaulted, so a plain declaration leaves all four channels uninitialised. Write cColor{} or
    // copy a named colour to get defined values.
    cColor() = default;
    // Alpha defaults to 1, so a colour given three values is opaque. The constructor is constexpr
    // so that the named colours can be built at compile time.
    constexpr cColor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

// ORVEX_NAMED_COLORS applies its argument macro once per row. Here each row becomes only a
// declaration, such as "static const cColor Red;". A constexpr object of cColor cannot be defined
// inside the class body, because the class is still incomplete there.
#define ORVEX_DECLARE_COLOR(name, red, green, blue, alpha) static const cColor name;
    // Adding a row to the list declares the colour here and defines it below, in the same order,
    // with no other change needed.
    ORVEX_NAMED_COLORS(ORVEX_DECLARE_COLOR)
#undef ORVEX_DECLARE_COLOR

    // A channel from its byte value: byte · (1/255) in float.
    static constexpr float FromByte(int byte) { return float(byte) * (1.0f / 255.0f); }

    // Adds every channel, alpha included, without clamping, so two channels of 0.8 sum to 1.6.
    // ToWebColor clamps only when it writes text.
    cColor operator+(const cColor& c) const { return cColor(r + c.r, g + c.g, b + c.b, a + c.a); }
    // The channel-wise difference, alpha included, may go negative: 0.2 - 0.5 gives -0.3 for that
    // channel.
    cColor operator-(const cColor& c) const { return cColor(r - c.r, g - c.g, b - c.b, a - c.a); }
    // Alpha is scaled too, so c * 0.5f halves opacity as well as brightness.
    cColor operator*(float s) const { return cColor(r * s, g * s, b * s, a * s); }
    // Channel by channel (modulation).
    cColor operator*(const cColor& c) const { return cColor(r * c.r, g * c.g, b * c.b, a * c.a); }
    // Exact float comparison. A colour reached by another computation can differ in the last bit
    // and compare unequal even when its bytes would match.
    bool operator==(const cColor& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const cColor& c) const { return !(*this == c); }

    // "#rrggbb" in lower case; a channel is 255 at 1 or more, 0 at 0 or less,
    // else channel·255 + 0.5 truncated. Alpha is not written.
    cStr ToWebColor() const;
};

// The out-of-class definitions. constexpr makes each static data member implicitly inline, so many
// sources may include this header without duplicate definitions. The values are also
// constant-initialised before any dynamic initialiser runs.
#define ORVEX_DEFINE_COLOR(name, red, green, blue, alpha) \
    constexpr cColor cColor::name(cColor::FromByte(red), cColor::FromByte(green), cColor::FromByte(blue), alpha);
// Alpha passes through as written. Only the three colour channels go through FromByte.
ORVEX_NAMED_COLORS(ORVEX_DEFINE_COLOR)
#undef ORVEX_DEFINE_COLOR

}  // namespace orvex
