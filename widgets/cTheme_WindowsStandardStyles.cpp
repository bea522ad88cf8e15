// The bevelled theme's low-level routines: the bevel, the nine fill styles and
// the pixel glyphs drawn as point lists.
#include <cmath>

#include "render/cRender.h"
#include "render/cRenderUI.h"
#include "render/cVertex.h"
#include "widgets/cTheme_WindowsStandard.h"
#include "widgets/cTheme_WindowsStandardShared.h"

namespace orvex {

namespace {

typedef cTheme_WindowsStandard::Palette P;
typedef cTheme_WindowsStandard::WindowsStandard WS;

const auto WithAlpha = cTheme_WindowsStandard_WithAlpha;

/* ==== glyph tables ==== */

// A glyph as opaque points around its origin. The largest, the size grip,
// has 88 points.
struct GlyphPoints {
    // Run does not check Count against 96, so every builder must stay within that many points.
    cVertex::PositionColored Points[96];
    int Count = 0;

    // Pixels x0..x1 of row y.
    void Run(int y, int x0, int x1, const cColor& color) {
        // Packed once per run rather than once per pixel.
        const uint32_t packed = cVertex::PackColor(color);
        // One point per pixel at whole coordinates, with z 0.
        for (int x = x0; x <= x1; x++) Points[Count++] = {cVec3(float(x), float(y), 0), packed};
    }
};

// An upward triangle of 1, 3, 5 and 7 pixels in rows 2 down to -1, 16 points, with the tip at
// (0,2).
void BuildArrow(GlyphPoints* g, const cColor& color) {
    g->Run(2, 0, 0, color);
    g->Run(1, -1, 1, color);
    g->Run(0, -2, 2, color);
    g->Run(-1, -3, 3, color);
}

// The Shadow arrow plus 7 White pixels just above and left of its left slope, none overlapping it:
// 23 points.
void BuildArrowDisabled(GlyphPoints* g) {
    BuildArrow(g, P::Shadow);
    g->Run(3, -1, -1, P::White);
    g->Run(2, -2, -1, P::White);
    g->Run(1, -3, -2, P::White);
    g->Run(0, -4, -3, P::White);
}

// The 8-wide cross is 26 points.
void BuildClose(GlyphPoints* g) {
    // Rows 0 to -6: the two strokes of the cross, meeting in rows -2 to -4.
    static const int runs[][3] = {{0, 0, 1},  {0, 6, 7},   {-1, 1, 2},  {-1, 5, 6},  {-2, 2, 5},
                                  {-3, 3, 4}, {-4, 2, 5},  {-5, 1, 2},  {-5, 5, 6},  {-6, 0, 1},
                                  {-6, 6, 7}};
    for (const auto& r : runs) g->Run(r[0], r[1], r[2], P::Black);
}

// A bar 6 wide and 2 rows thick at the origin row and the row below, 12 points.
void BuildMinimize(GlyphPoints* g) {
    g->Run(0, 0, 5, P::Black);
    g->Run(-1, 0, 5, P::Black);
}

// A 9 by 9 outline with a 2-row top edge in rows 0 and -1, sides in rows -2 to -7 and a bottom in
// row -8: 39 points.
void BuildMaximize(GlyphPoints* g) {
    g->Run(0, 0, 8, P::Black);
    g->Run(-1, 0, 8, P::Black);
    for (int y = -2; y >= -7; y--) {
        g->Run(y, 0, 0, P::Black);
        g->Run(y, 8, 8, P::Black);
    }
    g->Run(-8, 0, 8, P::Black);
}

// A rear outline at x 0..5 from row 0 and a front outline at x -2..3 from row -3, each with a
// 2-row top: 42 points.
void BuildRestore(GlyphPoints* g) {
    static const int runs[][3] = {{0, 0, 5},  {-1, 0, 5},  {-2, 0, 0},  {-2, 5, 5},  {-3, -2, 3},
                                  {-3, 5, 5}, {-4, -2, 3}, {-4, 5, 5},  {-5, -2, -2}, {-5, 3, 5},
                                  {-6, -2, -2}, {-6, 3, 3}, {-7, -2, -2}, {-7, 3, 3}, {-8, -2, 3}};
    for (const auto& r : runs) g->Run(r[0], r[1], r[2], P::Black);
}

// The origin is the lower-right corner (DrawFormPart passes Right, Top), so every point lies left
// of and above it.
void BuildSizeGrip(GlyphPoints* g) {
    // Three diagonal ridges, each a Shadow pair lit by a White edge above it.
    static const int shadow[][3] = {
        {11, -2, -2},  {10, -3, -2},  {9, -4, -3},   {8, -5, -4},   {7, -6, -5},   {7, -2, -2},
        {6, -7, -6},   {6, -3, -2},   {5, -8, -7},   {5, -4, -3},   {4, -9, -8},   {4, -5, -4},
        {3, -10, -9},  {3, -6, -5},   {3, -2, -2},   {2, -11, -10}, {2, -7, -6},   {2, -3, -2},
        {1, -12, -11}, {1, -8, -7},   {1, -4, -3}};
    static const int white[][2] = {{12, -2}, {11, -3}, {10, -4}, {9, -5},  {8, -6},  {8, -2},
                                   {7, -7},  {7, -3},  {6, -8},  {6, -4},  {5, -9},  {5, -5},
                                   {4, -10}, {4, -6},  {4, -2},  {3, -11}, {3, -7},  {3, -3},
                                   {2, -12}, {2, -8},  {2, -4},  {1, -13}, {1, -9},  {1, -5}};
    for (const auto& r : shadow) g->Run(r[0], r[1], r[2], P::Shadow);
    for (const auto& r : white) g->Run(r[0], r[1], r[1], P::White);
    // Face pixels along column -1 and row 0 cover the corner's two edges. That gives 39 Shadow, 24
    // White and 25 Face points, the 88 in the table comment.
    for (int y = 1; y <= 12; y++) g->Run(y, -1, -1, P::Face);
    g->Run(0, -13, -1, P::Face);
}

// Rows 6 down to 0, 21 points.
void BuildCheck(GlyphPoints* g, const cColor& color) {
    static const int runs[][3] = {{6, 4, 4},  {5, 3, 4},  {4, -2, -2}, {4, 2, 4}, {3, -2, -1},
                                  {3, 1, 3},  {2, -2, 2}, {1, -1, 1},  {0, 0, 0}};
    for (const auto& r : runs) g->Run(r[0], r[1], r[2], color);
}

// Glyphs 9 to 15, built on first use and kept for the process.
const GlyphPoints* FixedGlyph(WS::Enum glyph) {
    // The seven glyphs are built together on the first call and reused. Their order must match the
    // enum from GlyphArrow to GlyphSizeGrip.
    static GlyphPoints glyphs[7];
    static bool built = false;
    if (!built) {
        BuildArrow(&glyphs[0], P::Black);
        BuildArrowDisabled(&glyphs[1]);
        BuildClose(&glyphs[2]);
        BuildMinimize(&glyphs[3]);
        BuildMaximize(&glyphs[4]);
        BuildRestore(&glyphs[5]);
        BuildSizeGrip(&glyphs[6]);
        built = true;
    }
    // Any other glyph, including GlyphCheck, gives null, and DrawDecalWindowsStandard then draws
    // nothing.
    return glyph >= WS::GlyphArrow && glyph <= WS::GlyphSizeGrip ? &glyphs[glyph - WS::GlyphArrow] : nullptr;
}

/* ==== fill style colours ==== */

struct BevelColors {
    // C1 and C2 are the outer and inner lines on the left and Bottom (upper) edges; C4 and C5 are
    // the inner and outer lines on the right and Top edges. Raised is light upper-left and dark
    // lower-right.
    cColor C1, C2, Fill, C4, C5;
};

// Returns false for Dither and any unknown style. For Button, flag swaps light and dark; for
// Sunken, flag picks a Face fill over White.
bool StyleColors(WS::Enum style, bool flag, BevelColors* out) {
    switch (style) {
        case WS::Raised: *out = {P::Face, P::White, P::Face, P::Shadow, P::Dark}; return true;
        case WS::Flat: *out = {P::Shadow, P::Face, P::Face, P::Face, P::Shadow}; return true;
        case WS::Button:
            *out = flag ? BevelColors{P::Dark, P::Shadow, P::Face, P::Face, P::White}
                        : BevelColors{P::White, P::Face, P::Face, P::Shadow, P::Dark};
            return true;
        case WS::Sunken: *out = {P::Shadow, P::Dark, flag ? P::Face : P::White, P::Face, P::White}; return true;
        case WS::ThinSunken: *out = {P::Shadow, P::Face, P::Face, P::Face, P::White}; return true;
        case WS::GroupBox: *out = {P::Shadow, P::White, P::Face, P::Shadow, P::White}; return true;
        case WS::Etched: *out = {P::White, P::Shadow, P::Face, P::White, P::Shadow}; return true;
        case WS::ThinRaised: *out = {P::White, P::Face, P::Face, P::Face, P::Shadow}; return true;
        default: return false;
    }
}

// Used for a pressed dither: each channel mirrored, e.g. r 0.75 becomes 0.25.
cColor Inverse(const cColor& c, float alpha) { return cColor(1 - c.r, 1 - c.g, 1 - c.b, alpha); }

}  // namespace

/* ==== cTheme_WindowsStandard: bevel, fills and glyphs ==== */

void cTheme_WindowsStandard::DrawRectangleWindowsStandard(const cRect& r, const cColor& c1, const cColor& c2,
                                                          const cColor& fill, const cColor& c4,
                                                          const cColor& c5) const {
    const float x0 = r.Left, y0 = r.Top, x1 = r.Right, y1 = r.Bottom;
    // The fill is drawn first, then two one-pixel lines per colour, so the bevel is always drawn
    // over the fill.
    cRender::FillRectangleSolid(r, fill);
    cRender::DrawLine(cVec2(x0, y1 - 1), cVec2(x1 - 1, y1 - 1), c1);
    cRender::DrawLine(cVec2(x0, y0 + 1), cVec2(x0, y1), c1);
    cRender::DrawLine(cVec2(x0 + 1, y1 - 2), cVec2(x1 - 2, y1 - 2), c2);
    cRender::DrawLine(cVec2(x0 + 1, y0 + 2), cVec2(x0 + 1, y1 - 2), c2);
    cRender::DrawLine(cVec2(x0 + 1, y0 + 1), cVec2(x1 - 1, y0 + 1), c4);
    cRender::DrawLine(cVec2(x1 - 2, y0 + 2), cVec2(x1 - 2, y1 - 1), c4);
    cRender::DrawLine(cVec2(x0, y0), cVec2(x1, y0), c5);
    cRender::DrawLine(cVec2(x1 - 1, y0 + 1), cVec2(x1 - 1, y1), c5);
}

void cTheme_WindowsStandard::FillRectangleWindowsStandard(const cRect& r, WindowsStandard::Enum style,
                                                          const cVec2* ditherOrigin, bool flag,
                                                          const char* caption, float alpha) const {
    if (style == WS::Dither) {
        // Rounded to whole pixels so the checker pattern does not shimmer between frames. No
        // origin means (0,0).
        const cVec2 origin = ditherOrigin ? cVec2(std::floor(ditherOrigin->x + 0.5f), std::floor(ditherOrigin->y + 0.5f))
                                          : cVec2(0, 0);
        if (flag)
            cRender::FillRectangleDither(r, origin, Inverse(P::White, alpha), Inverse(P::Face, alpha));
        else
            cRender::FillRectangleDither(r, origin, WithAlpha(P::White, alpha), WithAlpha(P::Face, alpha));
        return;
    }
    BevelColors c;
    // Unknown styles draw nothing.
    if (!StyleColors(style, flag, &c)) return;
    DrawRectangleWindowsStandard(r, WithAlpha(c.C1, alpha), WithAlpha(c.C2, alpha), WithAlpha(c.Fill, alpha),
                                 WithAlpha(c.C4, alpha), WithAlpha(c.C5, alpha));
    // An empty caption leaves the upper edge whole (the tool-bar strip of a form).
    if (style != WS::GroupBox || !caption || !caption[0]) return;
    // -2 marks "not looked up yet". A failed lookup is kept too, so it is not retried and no
    // caption is drawn.
    static int font = -2;
    if (font == -2) font = cRender::GetFontID("Tahoma 8");
    if (font < 0) return;
    cRect box = cRender::MeasureStringCells(font, caption);
    // Align 4, left edge and vertical middle as in cToolBar::AlignChildren, puts the label across
    // the group's upper edge.
    box.AlignPoint(4, r.Left, r.Bottom);
    // The label moves 10 right and gets 3 pixels of padding each side. Cells 20..70 become 27..83.
    box = cRect(box.Left + 10 - 3, box.Top, box.Right + 10 + 3, box.Bottom);
    // The Face fill erases the bevel lines under the label before the text is drawn.
    cRender::FillRectangleSolid(box, WithAlpha(P::Face, alpha));
    cRender::DrawString(font, caption, box.Left + 3, box.Bottom - 2, 0, WithAlpha(P::Black, alpha));
}

void cTheme_WindowsStandard::DrawDecalWindowsStandard(WindowsStandard::Enum glyph, const cMat4& world,
                                                      bool grey) const {
    // The shader handle is kept across calls and resolved through Get.
    static cRenderUI_ShaderID shader;
    GlyphPoints check;
    const GlyphPoints* points = nullptr;
    if (glyph == WS::GlyphCheck) {
        // Its colour varies from call to call, so it is built each time.
        BuildCheck(&check, grey ? P::Shadow : P::Black);
        points = &check;
    } else {
        points = FixedGlyph(glyph);
    }
    if (!points) return;
    cRender::SetDepthState(-1);
    cRender::SetShader(shader.Get("LinesPointsUI", cVertex::PositionColored::FormatID));
    // The world matrix places and turns the glyph's points. It is reset to Identity afterwards so
    // later drawing is not moved.
    cRender::SetWorldMatrix(world);
    cRender::DrawArrays(cTopology::Points, points->Points, points->Count);
    cRender::SetWorldMatrix(cMat4::Identity);
}

}  // namespace orvex
