// The bevelled theme: its metrics and lookups, and what its Draw issues
// through the recording back end.
#include "widgets/cTheme_WindowsStandard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "foundation/cMath.h"
#include "foundation/cTimer.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/ThemeFonts.h"

using namespace orvex;
using namespace orvex_test;

// With "Tahoma 8" at line height 13 and "Tahoma B8" at 12, every control font resolves to the
// regular face and only PanelFontID to the bold one. SliderTextPadding comes out as 13, so a 12
// would show it was read from the wrong face.
TEST(cTheme_WindowsStandard, FontsTextureAndSliderPadding) {
    RecordingRenderer render;
    ForgetThemeFonts();
    WriteThemeFont("Tahoma 8", 13);
    WriteThemeFont("Tahoma B8", 12);
    cTheme_WindowsStandard theme;
    // GetFontID gives -1 for a font it does not know, so this assert shows the fixture font is
    // registered.
    int tahoma = cRender::GetFontID("Tahoma 8");
    ASSERT_NE(tahoma, -1);
    for (int id : {theme.ButtonFontID, theme.BindButtonFontID, theme.SliderFontID, theme.CheckBoxFontID,
                   theme.ComboBoxFontID, theme.EditFontID, theme.LabelFontID, theme.SeparatorFontID,
                   theme.ImageSwatchFontID, theme.ColorSwatchFontID})
        EXPECT_EQ(id, tahoma);
    // The panel alone takes the bold face, and the two IDs must differ or the check above proves
    // nothing.
    EXPECT_EQ(theme.PanelFontID, cRender::GetFontID("Tahoma B8"));
    EXPECT_NE(theme.PanelFontID, tahoma);
    EXPECT_EQ(theme.SliderTextPadding, 13) << "the line height of \"Tahoma 8\"";
    ASSERT_GE(theme.ToolBarTextureID, 0);
    // The recording back end keeps each added texture's path by its ID, so the atlas is checked by
    // the file the theme asked for.
    EXPECT_EQ(render->Textures[theme.ToolBarTextureID], "Textures/WindowsStandard/ToolBar.bmp");
    // The fixed metrics come with it: instant tends, pixel sizes.
    EXPECT_EQ(theme.HotRate, cMath::FloatMaxValue);
    // These metrics are set whatever the fonts are; MissingFontsStayMinusOne checks ButtonHeight
    // again with no fonts at all.
    EXPECT_EQ(theme.ButtonHeight, 23);
    EXPECT_EQ(theme.ClientInsets, cVec4(6, -25, -6, 26));
}

// With no font files, every font ID keeps -1 and SliderTextPadding falls to 0, while the fixed
// ButtonHeight is unchanged.
TEST(cTheme_WindowsStandard, MissingFontsStayMinusOne) {
    RecordingRenderer render;
    ForgetThemeFonts();
    LogDialogAnswer answer("Ignore");  // each missing font warns
    cTheme_WindowsStandard theme;
    EXPECT_EQ(theme.ButtonFontID, -1);
    EXPECT_EQ(theme.PanelFontID, -1);
    EXPECT_EQ(theme.SliderTextPadding, 0);
    EXPECT_EQ(theme.ButtonHeight, 23);
    // Warnings are only counted where a dialog can show; two are expected, one for each missing
    // face.
    if (LogDialogAnswer::HasDisplay()) {
        EXPECT_EQ(answer.Count(), 2);
    }
}

/* ==== drawing through the recording back end ==== */

namespace {

// Short names for the theme's bevel-and-glyph enum, the part enum and the coloured 2D vertex that
// recorded draws are read as.
typedef cTheme_WindowsStandard::WindowsStandard WS;
typedef cTheme::Parts Parts;
typedef cVertex::PositionColored PC;

// A packed vertex colour: bytes R, G, B, A in memory order.
uint32_t Rgb(int r, int g, int b, int a = 255) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }

// The theme's palette packed as vertex colours, so recorded colours compare as plain integers;
// Face, for example, packs to 0xFFC8D0D4.
const uint32_t Face = Rgb(212, 208, 200), White = Rgb(255, 255, 255), Shadow = Rgb(128, 128, 128),
               Dark = Rgb(64, 64, 64), Black = Rgb(0, 0, 0);

// Reinterprets a draw's raw vertex bytes as PositionColored vertices. The integer division drops
// trailing bytes that do not make a whole vertex, and the copy is skipped when there is none.
std::vector<PC> Vertices(const RecordingRender::Draw& d) {
    std::vector<PC> v(d.Vertices.size() / sizeof(PC));
    if (!v.empty()) memcpy(v.data(), d.Vertices.data(), v.size() * sizeof(PC));
    return v;
}

// One recorded 2D primitive: a line, a solid quad, or points.
struct Shape {
    // Lines, Triangles or Points as recorded; a filled quad shows as Triangles.
    cTopology::Enum Topology;
    cRect Bounds;  // of its vertices
    // Only the first vertex, so a gradient's other colours are not seen here;
    // CaptionGradientFollowsActivity reads the vertices directly for that.
    uint32_t Color;  // of its first vertex
    // The vertex count, which tells a glyph's pixels apart or a multi-line outline, e.g. 8 for the
    // button's four-line outline.
    int Count;
};

// Turns every recorded PositionColored draw into a Shape and skips textured text draws and empty
// draws. The bounds start at the first vertex and grow to cover each one, so a line from (59, 21)
// to (59, 40) gives cRect(59, 21, 59, 40).
std::vector<Shape> Shapes(const RecordingRender& render) {
    std::vector<Shape> shapes;
    for (const RecordingRender::Draw& d : render.Draws) {
        if (d.VertexFormat != cVertex::PositionColored::FormatID) continue;
        std::vector<PC> v = Vertices(d);
        if (v.empty()) continue;
        cRect b(v[0].Pos.x, v[0].Pos.y, v[0].Pos.x, v[0].Pos.y);
        for (const PC& p : v)
            b = cRect(std::min(b.Left, p.Pos.x), std::min(b.Top, p.Pos.y), std::max(b.Right, p.Pos.x),
                      std::max(b.Bottom, p.Pos.y));
        shapes.push_back({d.Topology, b, v[0].Color, int(v.size())});
    }
    return shapes;
}

// Baseline arguments for one part: enabled, visible and opaque with full tends, clipped to 640 x
// 480 and with no icon. Each test changes only what it checks.
cTheme::DrawArgs Args(Parts::Enum part, const cRect& rect) {
    cTheme::DrawArgs a;
    a.Part = part;
    a.Rect = rect;
    a.ClipRect = cRect(0, 0, 640, 480);
    a.Enabled = a.Visible = true;
    a.EnabledTend = a.VisibleTend = a.Alpha = 1;
    a.IconIndex = -1;
    return a;
}

// Each test writes both fixture fonts before the theme is built, so its font IDs resolve. It then
// clears the record so that calls made during construction are not counted.
class StandardDraw : public testing::Test {
protected:
    RecordingRenderer m_Render;
    cTheme_WindowsStandard* m_Theme = nullptr;

    void SetUp() override {
        ForgetThemeFonts();
        WriteThemeFont("Tahoma 8", 13);
        WriteThemeFont("Tahoma B8", 13, 7);
        m_Theme = new cTheme_WindowsStandard();
        m_Render->Clear();
    }
    void TearDown() override { delete m_Theme; }

    // Clears the record, lets the theme draw one part and returns its coloured primitives; the
    // textured draws stay in m_Render for Texts.
    std::vector<Shape> Drawn(const cTheme::DrawArgs& a) {
        m_Render->Clear();
        m_Theme->Draw(a);
        return Shapes(*m_Render);
    }
};

}  // namespace

// The bevel's drawing order: fill, then the outer upper-left, inner
// upper-left, inner lower-right and outer lower-right edges, two lines each.
TEST_F(StandardDraw, RaisedBevelIsAFillThenEightLinesInOrder) {
    // The Y axis points up here, so the upper edge is the rectangle's Bottom. For (10, 20, 60, 40)
    // the outer upper-left lines run along y 39 and x 10, the inner ones one pixel in, and the
    // outer lower-right lines along y 20 and x 59.
    m_Theme->FillRectangleWindowsStandard(cRect(10, 20, 60, 40), WS::Raised, nullptr, false, nullptr, 1);
    std::vector<Shape> s = Shapes(*m_Render);
    // One fill plus four edges of two lines each.
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].Topology, cTopology::Triangles);
    EXPECT_EQ(s[0].Bounds, cRect(10, 20, 60, 40));
    EXPECT_EQ(s[0].Color, Face);
    const struct {
        cRect Line;  // from (Left, Top) to (Right, Bottom) once sorted
        uint32_t Color;
    } lines[8] = {{cRect(10, 39, 59, 39), Face},  {cRect(10, 21, 10, 40), Face},  {cRect(11, 38, 58, 38), White},
                  {cRect(11, 22, 11, 38), White}, {cRect(11, 21, 59, 21), Shadow}, {cRect(58, 22, 58, 39), Shadow},
                  {cRect(10, 20, 60, 20), Dark},  {cRect(59, 21, 59, 40), Dark}};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(s[i + 1].Topology, cTopology::Lines) << i;
        EXPECT_EQ(s[i + 1].Bounds, lines[i].Line) << "line " << i + 1;
        EXPECT_EQ(s[i + 1].Color, lines[i].Color) << "line " << i + 1;
    }
}

// Every bevel style on a rectangle one pixel high: all eight lines still
// come, in the style's colours, each with the caller's alpha.
TEST_F(StandardDraw, EveryBevelStyleDrawsAllEightLinesEvenOnePixelHigh) {
    // C1, C2, C4 and C5 are the outer upper-left, inner upper-left, inner lower-right and outer
    // lower-right colours. Flag is the fourth argument: Button with it swaps to Dark and White
    // outer edges, and Sunken with it fills Face instead of White.
    const struct {
        WS::Enum Style;
        bool Flag;
        uint32_t C1, C2, Fill, C4, C5;
    } cases[] = {
        {WS::Raised, false, Face, White, Face, Shadow, Dark},     {WS::Flat, false, Shadow, Face, Face, Face, Shadow},
        {WS::Button, false, White, Face, Face, Shadow, Dark},     {WS::Button, true, Dark, Shadow, Face, Face, White},
        {WS::Sunken, false, Shadow, Dark, White, Face, White},    {WS::Sunken, true, Shadow, Dark, Face, Face, White},
        {WS::ThinSunken, false, Shadow, Face, Face, Face, White}, {WS::GroupBox, false, Shadow, White, Face, Shadow, White},
        {WS::Etched, false, White, Shadow, Face, White, Shadow},  {WS::ThinRaised, false, White, Face, Face, Face, Shadow},
    };
    for (const auto& c : cases) {
        m_Render->Clear();
        // A rectangle only one pixel high still gets all nine primitives, and alpha 0.5 reaches
        // each of them.
        m_Theme->FillRectangleWindowsStandard(cRect(0, 5, 30, 6), c.Style, nullptr, c.Flag, nullptr, 0.5f);
        std::vector<Shape> s = Shapes(*m_Render);
        ASSERT_EQ(s.size(), 9u) << c.Style;
        const uint32_t expected[9] = {c.Fill, c.C1, c.C1, c.C2, c.C2, c.C4, c.C4, c.C5, c.C5};
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(s[i].Color, (expected[i] & 0xFFFFFFu) | Rgb(0, 0, 0, 128)) << "style " << c.Style << " #" << i;
    }
}

// The dither is a single shader draw rather than coloured primitives. Its origin (3.5, 7.49) is
// rounded to "4 7" in c_Orig, and the flag turns c_Color0 from white to black.
TEST_F(StandardDraw, DitherRoundsItsOriginAndInvertsWhenFlagged) {
    for (bool flag : {false, true}) {
        m_Render->Clear();
        const cVec2 origin(3.5f, 7.49f);
        m_Theme->FillRectangleWindowsStandard(cRect(0, 0, 16, 40), WS::Dither, &origin, flag, nullptr, 1);
        ASSERT_EQ(m_Render->Draws.size(), 1u);
        int shader = m_Render->Draws[0].Shader;
        EXPECT_EQ(m_Render->ConstValues(shader, "c_Orig"), std::vector<std::string>{"4 7"});
        std::string white = flag ? "0 0 0 1" : "1 1 1 1";
        EXPECT_EQ(m_Render->ConstValues(shader, "c_Color0"), std::vector<std::string>{white}) << flag;
    }
}

// Pixel counts from the glyph tables; each glyph restores the world matrix.
TEST_F(StandardDraw, GlyphsArePointListsOfTheirTables) {
    // Expected point counts per glyph. GlyphArrow's 16 is also the arrow seen on a pressed,
    // disabled scroll button.
    const struct {
        WS::Enum Glyph;
        int Points;
    } cases[] = {{WS::GlyphArrow, 16},    {WS::GlyphArrowDisabled, 23}, {WS::GlyphClose, 26},
                 {WS::GlyphMinimize, 12}, {WS::GlyphMaximize, 39},      {WS::GlyphRestore, 42},
                 {WS::GlyphSizeGrip, 88}, {WS::GlyphCheck, 21}};
    for (const auto& c : cases) {
        m_Render->Clear();
        // The glyph is placed by the matrix it is given, and the world matrix must be back to
        // identity after each one.
        m_Theme->DrawDecalWindowsStandard(c.Glyph, cMat4::Translation(30, 40), false);
        std::vector<Shape> s = Shapes(*m_Render);
        ASSERT_EQ(s.size(), 1u) << c.Glyph;
        EXPECT_EQ(s[0].Topology, cTopology::Points);
        EXPECT_EQ(s[0].Count, c.Points) << c.Glyph;
        EXPECT_EQ(*cRender::GetWorldMatrix(), cMat4::Identity);
    }
    m_Render->Clear();
    // The last argument greys the glyph, so the check comes out in Shadow instead of Black.
    m_Theme->DrawDecalWindowsStandard(WS::GlyphCheck, cMat4::Identity, true);
    EXPECT_EQ(Shapes(*m_Render)[0].Color, Shadow) << "the grey check";
    m_Render->Clear();
    // A bevel style passed as a glyph, and a glyph passed as a bevel style, both draw nothing.
    m_Theme->DrawDecalWindowsStandard(WS::Raised, cMat4::Identity, false);
    m_Theme->FillRectangleWindowsStandard(cRect(0, 0, 9, 9), WS::GlyphArrow, nullptr, false, nullptr, 1);
    EXPECT_TRUE(m_Render->Draws.empty()) << "a style is no glyph and a glyph no style";
}

namespace {

// Each text draw: its colour and where its first glyph quad starts.
struct Text {
    uint32_t Color;
    // Position of the first vertex of the first glyph quad; the tests compare these between text
    // draws to read offsets.
    float X, Y;
};

// Collects one Text for each textured draw that holds at least one vertex, reading only that first
// vertex. Coloured shapes are skipped, so Shapes and Texts split one record between them.
std::vector<Text> Texts(const RecordingRender& render) {
    typedef cVertex::PositionColoredTextured PCT;
    std::vector<Text> texts;
    for (const RecordingRender::Draw& d : render.Draws) {
        if (d.VertexFormat != PCT::FormatID || d.Vertices.size() < sizeof(PCT)) continue;
        PCT first;
        memcpy(&first, d.Vertices.data(), sizeof(PCT));
        texts.push_back({first.Color, first.Pos.x, first.Pos.y});
    }
    return texts;
}

}  // namespace

// Whatever a part does, later drawing is neither clipped nor transformed.
// The cases take the branches that clip twice or return early.
TEST_F(StandardDraw, EveryPartLeavesNoClipAndNoWorldMatrix) {
    static cViewer viewer;  // the tooltip keeps to it; the renderer keeps the pointer
    viewer.Viewport = cRect(0, 0, 640, 480);
    cRender::SetViewer(&viewer);
    // Every part from 0 to 45 is drawn in four variants. Bit 0 sets Pressed, and bit 1 sets
    // Focused, Enabled and Active together, so each part is drawn both enabled and disabled.
    for (int part = 0; part <= 45; part++)
        for (int variant = 0; variant < 4; variant++) {
            cTheme::DrawArgs a = Args(Parts::Enum(part), cRect(100, 100, 300, 140));
            a.Pressed = variant & 1;
            a.Focused = a.Enabled = a.Active = variant & 2;
            a.Text = "Caption";
            a.Caption = "Value";
            a.CaptionRect = cRect(20, 100, 100, 140);
            a.AuxRect = a.CaptionRect;
            a.LeftRect = cRect(100, 100, 110, 140);
            a.RightRect = cRect(290, 100, 300, 140);
            a.SelStart = -3;  // stale positions from a control must not read outside the text
            a.SelLength = 50;
            a.CaretPos = 99;
            a.TextureID = -1;
            a.Items.Add(cStr("one"));
            a.ItemRects.Add(cRect(100, 120, 300, 140));
            a.ItemRects.Add(cRect(100, 100, 300, 120));  // more rectangles than items
            m_Theme->Draw(a);
            // An empty clip rectangle after each draw means every clip the part set was lifted
            // again, even on an early return.
            EXPECT_TRUE(cRender::GetClipRect()->IsEmpty()) << "part " << part << " variant " << variant;
            EXPECT_EQ(*cRender::GetWorldMatrix(), cMat4::Identity) << "part " << part;
        }
}

// Disabled thumbs and arrows draw nothing. Enabled, they start with a Raised bevel, whose outer
// upper-left colour is Face as in the style table.
TEST_F(StandardDraw, DisabledScrollBarHasNoThumbAndNoArrowsButAPressedArrowShows) {
    for (Parts::Enum part : {Parts::VScrollThumb, Parts::HScrollThumb, Parts::VScrollUp, Parts::HScrollRight}) {
        cTheme::DrawArgs a = Args(part, cRect(0, 0, 16, 16));
        a.Enabled = false;
        EXPECT_TRUE(Drawn(a).empty()) << part;
        a.Enabled = true;
        std::vector<Shape> s = Drawn(a);
        ASSERT_GE(s.size(), 9u) << part;
        EXPECT_EQ(s[1].Color, Face) << "Raised: " << part;
    }
    // A disabled but pressed down arrow still shows: a Flat bevel, whose outer upper-left is
    // Shadow, then the 16-point arrow glyph as the tenth shape.
    cTheme::DrawArgs a = Args(Parts::VScrollDown, cRect(0, 0, 16, 16));
    a.Enabled = false;
    a.Pressed = true;
    std::vector<Shape> s = Drawn(a);
    ASSERT_EQ(s.size(), 10u) << "Flat and the arrow";
    EXPECT_EQ(s[1].Color, Shadow) << "Flat";
    EXPECT_EQ(s[9].Topology, cTopology::Points);
    EXPECT_EQ(s[9].Count, 16);
}

// The caption is one four-vertex draw coloured by x. Vertices at x 0 take the left colour and the
// others the right one: dark to light blue when active, Shadow to light grey when not.
TEST_F(StandardDraw, CaptionGradientFollowsActivity) {
    cTheme::DrawArgs a = Args(Parts::FormCaption, cRect(0, 0, 200, 18));
    a.Active = true;
    Drawn(a);
    ASSERT_EQ(m_Render->Draws.size(), 1u);
    std::vector<PC> v = Vertices(m_Render->Draws[0]);
    ASSERT_EQ(v.size(), 4u);
    for (const PC& p : v) EXPECT_EQ(p.Color, p.Pos.x == 0 ? Rgb(10, 36, 106) : Rgb(166, 202, 240));
    a.Active = false;
    Drawn(a);
    v = Vertices(m_Render->Draws[0]);
    for (const PC& p : v) EXPECT_EQ(p.Color, p.Pos.x == 0 ? Shadow : Rgb(192, 192, 192));
}

// Rect (100, 100, 300, 300) with ClientInsets (6, -25, -6, 26): the client is
// (106, 126, 294, 275) grown by 2; the tool-bar strip is 2 * 2 + 30 high.
TEST_F(StandardDraw, FrameIsOneRaisedRectangleWhenMinimized) {
    // Minimized, the frame is only the outer Raised bevel over the whole rectangle; otherwise it
    // is three bevels of nine shapes each.
    cTheme::DrawArgs a = Args(Parts::FormFrame, cRect(100, 100, 300, 300));
    a.Minimized = true;
    std::vector<Shape> s = Drawn(a);
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].Bounds, a.Rect);
    a.Minimized = false;
    s = Drawn(a);
    ASSERT_EQ(s.size(), 27u) << "frame, client, status strip";
    // The client, shapes 9 to 17, is (106, 126, 294, 275) grown by 2 on each side.
    EXPECT_EQ(s[9].Bounds, cRect(104, 124, 296, 277));
    EXPECT_EQ(s[9].Color, Face) << "the client's Sunken fill with the flag";
    // The status strip lies along the frame's lower edge, from y 104 to 122, 4 pixels inside the
    // rectangle.
    EXPECT_EQ(s[18].Bounds, cRect(104, 104, 296, 122));
    a.HasToolBar = true;
    s = Drawn(a);
    // A tool bar adds a fourth bevel. Its strip takes the top 34 pixels of the client area, 277 -
    // 34 = 243, and the client now ends there.
    ASSERT_EQ(s.size(), 36u);
    EXPECT_EQ(s[9].Bounds, cRect(104, 243, 296, 277)) << "the tool-bar strip";
    EXPECT_EQ(s[18].Bounds, cRect(104, 124, 296, 243)) << "the client below it";
}

// "abc" is 18 wide in the fixture font: boxes 26 x 16.
TEST_F(StandardDraw, ToolTipStaysInsideTheViewerExceptAtTheBottom) {
    // The box is placed against this 200 x 100 viewport. It starts at the rounded anchor, is
    // pushed sideways to stay inside, and is pushed down when its top passes 100: 95 + 16 = 111
    // gives a box from 84 to 100.
    static cViewer viewer;
    viewer.Viewport = cRect(0, 0, 200, 100);
    cRender::SetViewer(&viewer);
    const struct {
        cVec2 Anchor;
        cRect Box;
    } cases[] = {
        {cVec2(50.4f, 40.6f), cRect(50, 41, 76, 57)},  // edges rounded
        {cVec2(190, 50), cRect(174, 50, 200, 66)},     // pushed left to the right edge
        {cVec2(-7, 50), cRect(0, 50, 26, 66)},         // pushed right to the left edge
        {cVec2(10, 95), cRect(10, 84, 36, 100)},       // pushed down from the top
        {cVec2(10, -30), cRect(10, -30, 36, -14)},     // never pushed up
    };
    for (const auto& c : cases) {
        cTheme::DrawArgs a;
        a.Part = Parts::ToolTip;
        a.Text = "abc";
        a.TipPos = c.Anchor;
        a.TipAlign = 8;  // lower left corner at the anchor
        std::vector<Shape> s = Drawn(a);
        // The shadow comes first, behind the fill, then the black outline.
        ASSERT_EQ(s.size(), 3u) << "shadow, fill and outline";
        EXPECT_EQ(s[1].Bounds, c.Box) << c.Anchor.x << ", " << c.Anchor.y;
        EXPECT_EQ(s[1].Color, Rgb(255, 255, 225)) << "opaque: the tooltip takes no Alpha";
        EXPECT_EQ(s[2].Color, Black);
        EXPECT_EQ(s[0].Color, Rgb(0, 0, 0, 128)) << "the shadow's inner colour";
    }
}

// Glyphs are 6 wide from x 15, so a 2-glyph selection starting at glyph 2 covers 15 + 12 = 27 to
// 39, and caret 4 lies at 15 + 24 = 39. Both span y 15 to 28.
TEST_F(StandardDraw, EditSelectionAndCaret) {
    // Origin x = 10 + EditTextInset 5; glyphs advance 6.
    cTheme::DrawArgs a = Args(Parts::Edit, cRect(10, 10, 110, 31));
    a.Text = "abcdef";
    a.Pressed = true;
    a.SelStart = 2;
    a.SelLength = 2;
    a.CaretPos = 4;
    a.CaretTime = cTimer::GetTimeSec();
    std::vector<Shape> s = Drawn(a);
    // Nine bevel shapes, then the selection fill and the caret line.
    ASSERT_EQ(s.size(), 11u) << "bevel, selection, caret";
    EXPECT_EQ(s[9].Bounds, cRect(27, 15, 39, 28));
    EXPECT_EQ(s[9].Color, Rgb(10, 36, 106));
    EXPECT_EQ(s[10].Bounds, cRect(39, 15, 39, 28)) << "the caret";
    std::vector<Text> t = Texts(*m_Render);
    // The text is drawn in three pieces around the selection: before it in Black, the selected
    // part in White, and the rest.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Color, Black);
    EXPECT_EQ(t[1].Color, White) << "the selected part";
    EXPECT_EQ(t[1].X - t[0].X, 12) << "each piece where the previous one ends";
    a.CaretTime = cTimer::GetTimeSec() - 0.6f;  // second half period: off
    // Half a blink period later the caret is off, which leaves ten shapes.
    EXPECT_EQ(Drawn(a).size(), 10u);
    m_Theme->CaretBlinkSec = 0;  // no blinking
    // With CaretBlinkSec 0 the caret is drawn at any time.
    EXPECT_EQ(Drawn(a).size(), 11u);
}

// A pressed or focused button gets a black outline before its bevel, drawn as one 8-vertex draw of
// four lines, and the bevel then sits one pixel inside it. A plain button is the bevel alone.
TEST_F(StandardDraw, ButtonLooksPressedFocusedOrPlain) {
    const struct {
        bool Pressed, Focused;
        int Shapes;            // outline (one draw of 8 vertices) + bevel
        uint32_t BevelC1;      // the style's outer upper-left colour
        float TextShift;
    } cases[] = {{true, false, 10, Shadow, 1}, {false, true, 10, White, 0}, {false, false, 9, White, 0}};
    for (const auto& c : cases) {
        cTheme::DrawArgs a = Args(Parts::Button, cRect(10, 10, 90, 33));
        a.Text = "OK";
        a.Pressed = c.Pressed;
        a.Focused = c.Focused;
        std::vector<Shape> s = Drawn(a);
        ASSERT_EQ(int(s.size()), c.Shapes);
        if (c.Shapes == 10) {
            EXPECT_EQ(s[0].Count, 8) << "black outline";
            EXPECT_EQ(s[1].Bounds, cRect(11, 11, 89, 32)) << "bevel inside it";
        }
        // The bevel's eight lines come last, so the eighth shape from the end is its first edge,
        // C1.
        EXPECT_EQ(s[s.size() - 8].Color, c.BevelC1);
        std::vector<Text> t = Texts(*m_Render);
        ASSERT_EQ(t.size(), 1u);
        // Centred: "OK" is 12 wide; the fixture's glyphs start 1 right of the pen.
        EXPECT_EQ(t[0].X, 50 - 6 + 1 + c.TextShift);
    }
}

// A disabled label is etched as two text draws: the White copy first, then the Shadow copy over
// it.
TEST_F(StandardDraw, DisabledTextIsEtched) {
    cTheme::DrawArgs a = Args(Parts::Label, cRect(10, 10, 200, 31));
    a.Text = "Name";
    a.Enabled = false;
    Drawn(a);
    std::vector<Text> t = Texts(*m_Render);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Color, White);
    EXPECT_EQ(t[1].Color, Shadow);
    EXPECT_EQ(t[0].X - t[1].X, 1);
    EXPECT_EQ(t[0].Y - t[1].Y, -1) << "the white copy one pixel right and down";
}

// With no fonts loaded, these text parts still draw but issue no textured draw for their text.
TEST(cTheme_WindowsStandardNoFonts, DrawsWithoutText) {
    RecordingRenderer render;
    ForgetThemeFonts();
    LogDialogAnswer answer("Ignore");
    cTheme_WindowsStandard theme;
    for (Parts::Enum part : {Parts::Button, Parts::Label, Parts::Edit, Parts::ToolTip, Parts::FormCaptionText}) {
        cTheme::DrawArgs a = Args(part, cRect(10, 10, 100, 30));
        a.Text = "text";
        render->Clear();
        theme.Draw(a);
        EXPECT_TRUE(Texts(*render).empty()) << part;
    }
}

// The committed icon atlas is what its tool makes today; ImageMagick reads it
// as 128 x 128, five 24-pixel cells a row, with cells 0 to 12 drawn and the
// two after them transparent.
TEST(cTheme_WindowsStandard, ToolBarIconsAreTheToolsOutput) {
    // ImageMagick's convert must be installed, or the test fails here rather than skipping.
    ASSERT_TRUE(orvex_test::ToolsInstalled({"convert"}));
    const std::string committed = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Textures/WindowsStandard/ToolBar.bmp";
    const std::string made = TestDataFolder() + "/made-toolbar.bmp";
    // Regenerates the atlas with the build's tool and compares it byte for byte with the committed
    // file.
    ASSERT_EQ(RunTool({ORVEX_MAKE_TOOLBAR_ICONS, made}).Status, 0);
    ASSERT_TRUE(ReadText(made) == ReadText(committed)) << "the tool makes another picture now";
    ToolResult size = RunTool({"convert", committed, "-format", "%w %h", "info:"});
    ASSERT_EQ(size.Status, 0) << size.Err;
    EXPECT_EQ(size.Out, "128 128");
    for (int cell = 0; cell < 15; cell++) {
        // Cells fill rows of five from the upper left: cell 7 is at x 48, y 24.
        const int x = cell % 5 * 24, y = cell / 5 * 24;
        ToolResult alpha = RunTool({"convert", committed, "-crop", "24x24+" + std::to_string(x) + "+" + std::to_string(y),
                                    "-format", "%[fx:maxima.a]", "info:"});
        ASSERT_EQ(alpha.Status, 0) << alpha.Err;
        // The largest alpha in a drawn cell is 1, and in an empty cell 0.
        EXPECT_EQ(alpha.Out, cell <= 12 ? "1" : "0") << "cell " << cell;
    }
}

// Where the theme puts each control's pieces on a 21-high control at
// (10, 10): one case per look that a wrong offset or flag would change.
TEST_F(StandardDraw, ControlPieces) {
    // The control is 160 wide and 21 high. Each case starts with a red Color, no texture and an
    // inverted caption rectangle, then its Set changes the flags.
    const cRect r(10, 10, 170, 31);
    const struct {
        const char* What;
        Parts::Enum Part;
        void (*Set)(cTheme::DrawArgs*);
        int Index;  // of the shape checked
        cRect Bounds;
        uint32_t Color;
    } cases[] = {
        {"check box: a 13-wide white box", Parts::CheckBox, [](cTheme::DrawArgs*) {}, 0, cRect(10, 10, 23, 31), White},
        {"check box, disabled: face box", Parts::CheckBox, [](cTheme::DrawArgs* a) { a->Enabled = false; }, 0,
         cRect(10, 10, 23, 31), Face},
        {"check box, checked: the glyph", Parts::CheckBox, [](cTheme::DrawArgs* a) { a->Checked = true; }, 9,
         cRect(-2, 0, 4, 6), Black},
        {"combo box: its button 16 wide, inset 2", Parts::ComboBox, [](cTheme::DrawArgs*) {}, 9,
         cRect(152, 12, 168, 29), Face},
        {"combo box, focused: the blue field", Parts::ComboBox, [](cTheme::DrawArgs* a) { a->Focused = true; }, 19,
         cRect(13, 13, 151, 28), Rgb(10, 36, 106)},
        {"panel: the expander 20 x 20 at the upper left", Parts::Panel, [](cTheme::DrawArgs*) {}, 9,
         cRect(12, 9, 32, 29), Face},
        {"panel, focused: the caption band", Parts::Panel, [](cTheme::DrawArgs* a) { a->Focused = true; }, 19,
         cRect(28, 13, 168, 29), Rgb(147, 158, 170)},
        {"panel without expander, focused", Parts::Panel,
         [](cTheme::DrawArgs* a) { a->Focused = a->NoExpander = true; }, 9, cRect(12, 13, 168, 29),
         Rgb(147, 158, 170)},
        {"tool-bar separator: shadow line left of the middle", Parts::Separator,
         [](cTheme::DrawArgs* a) { a->InToolBar = true; }, 0, cRect(89, 12, 89, 29), Shadow},
        {"separator: etched line along the top", Parts::Separator, [](cTheme::DrawArgs*) {}, 1,
         cRect(10, 29, 170, 29), White},
        {"colour swatch, disabled: a fifth of the alpha", Parts::ColorSwatch,
         [](cTheme::DrawArgs* a) { a->Enabled = false; }, 0, cRect(10, 10, 170, 31), Rgb(255, 0, 0, 51)},
        // The no-preview cross: its colour only.
        {"image swatch without a texture, enabled", Parts::ImageSwatch, [](cTheme::DrawArgs*) {}, 0, cRect::Empty,
         Rgb(128, 128, 128)},
        {"image swatch without a texture, disabled", Parts::ImageSwatch,
         [](cTheme::DrawArgs* a) { a->Enabled = false; }, 0, cRect::Empty, Rgb(195, 192, 186)},
    };
    for (const auto& c : cases) {
        cTheme::DrawArgs a = Args(c.Part, r);
        a.Color = cColor(1, 0, 0, 1);
        a.TextureID = -1;
        a.CaptionRect = cRect(0, 0, -1, -1);
        c.Set(&a);
        std::vector<Shape> s = Drawn(a);
        // Indices such as 9 and 19 pick a shape after the first one or two nine-shape bevels.
        ASSERT_GT(int(s.size()), c.Index) << c.What;
        // An empty expected rectangle skips the bounds check and leaves only the colour; the
        // disabled swatch's alpha of 51 is 255 / 5.
        if (!c.Bounds.IsEmpty()) {
            EXPECT_EQ(s[c.Index].Bounds, c.Bounds) << c.What;
        }
        EXPECT_EQ(s[c.Index].Color, c.Color) << c.What;
    }
}
