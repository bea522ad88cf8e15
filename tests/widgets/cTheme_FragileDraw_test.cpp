// What the scaled theme's Draw hands the renderer, read from the recording
// back end: each draw with its shader, its gradient constants, its colour,
// its world matrix and clip, and the characters of its text.
//
// Fixture fonts of line heights 16 and 20 give S = 1.25, so R(1) = 1,
// R(1.4) = 2, R(2) = 3, R(5) = 6, R(10) = 13, R(15) = 19, R(18) = 23,
// R(20) = 25 and R(36) = 45 (floor(k * 1.25 + 0.5), worked by hand).
#include "widgets/cTheme_Fragile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "foundation/cTimer.h"
#include "render/cRender.h"
#include "render/cVertex.h"
#include "tests/render/DrawRecording.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ThemeFonts.h"

using namespace orvex;
using orvex_test::RecordingRender;
using Parts = cTheme::Parts;

namespace {

// One recorded draw, as the theme asked for it.
struct Seen {
    std::string Kind;                         // "grad", "solid" or "text"
    std::map<std::string, std::string> Const;  // gradient constants by name ("c_SegRadius")
    cRect Bounds = cRect::Empty;              // of the vertices (solid fills, glyph quads)
    unsigned Color = 0;                       // packed vertex colour (solid, text), 0xAABBGGRR
    std::string Text;                         // the characters of a text draw
    cMat4 World;
    cRect Clip;

    float F(const char* name) const { return std::stof(Const.at(name)); }
    int Alpha() const { return int(Color >> 24); }
};

class FragileDraw : public testing::Test {
protected:
    orvex_test::FakeClock clock;
    orvex_test::RecordingRenderer render;
    cTheme_Fragile* theme = nullptr;

    void SetUp() override {
        orvex_test::ForgetThemeFonts();  // other tests of the process may have cached other heights
        orvex_test::WriteThemeFont("Calibri 11", 16);
        orvex_test::WriteThemeFont("Calibri 16", 20);
        orvex_test::WriteThemeFont("Calibri B24", 30);
        theme = new cTheme_Fragile();
        ASSERT_EQ(theme->Scale, 1.25f);
        cTimer::Reset();
        cTimer::Acquire();
    }
    void TearDown() override { delete theme; }

    // Full tends, a form fully active, an identity growth.
    static cTheme::DrawArgs Args(Parts::Enum part, const cRect& rect) {
        cTheme::DrawArgs a;
        a.Part = part;
        a.ClipRect = cRect(0, 0, 800, 600);
        a.Rect = rect;
        a.World = cMat4::Identity;
        a.Activity = 1;
        a.EnabledTend = 1;
        a.VisibleTend = 1;
        a.Enabled = a.Visible = true;
        return a;
    }

    // Draws one part and lists what reached the renderer.
    std::vector<Seen> Draw(const cTheme::DrawArgs& a) {
        render->Clear();
        theme->Draw(a);
        return Read();
    }

    std::vector<Seen> Read() const {
        std::vector<Seen> seen;
        std::map<std::string, std::string> constants;  // current values, by "shader:name"
        size_t draw = 0;
        for (const std::string& call : render->Calls) {
            int id;
            char value[256];
            if (sscanf(call.c_str(), "SetShaderConst(%d, %255[^)])", &id, value) == 2 &&
                id < int(render->Constants.size())) {
                constants[render->Constants[id]] = value;
                continue;
            }
            if (call.rfind("Draw", 0) != 0 || draw >= render->Draws.size()) continue;
            const RecordingRender::Draw& d = render->Draws[draw++];
            Seen s;
            s.World = d.World;
            s.Clip = d.Clip;
            std::string shader = render->Shaders[d.Shader].Name;
            if (shader == "RadialGradientUI") {
                s.Kind = "grad";
                std::string prefix = std::to_string(d.Shader) + ":";
                for (const auto& c : constants)
                    if (c.first.rfind(prefix, 0) == 0) s.Const[c.first.substr(prefix.size())] = c.second;
            } else if (shader == "SolidUI") {
                s.Kind = "solid";
                for (const auto& v : orvex_test::VerticesOf<cVertex::PositionColored>(d)) Grow(&s.Bounds, v.Pos), s.Color = v.Color;
            } else if (shader == "Font") {
                s.Kind = "text";
                auto vertices = orvex_test::VerticesOf<cVertex::PositionColoredTextured>(d);
                for (size_t i = 0; i < vertices.size(); i++) {
                    Grow(&s.Bounds, vertices[i].Pos);
                    s.Color = vertices[i].Color;
                    // The fixture fonts keep a glyph's code in its U0 (the quad's least u).
                    if (i % 4 == 0) {
                        float u = vertices[i].TexCoord.x;
                        for (size_t j = i; j < i + 4 && j < vertices.size(); j++) u = std::fmin(u, vertices[j].TexCoord.x);
                        s.Text += char(int(std::lround(u * FontAtlasWidth())));
                    }
                }
            } else {
                s.Kind = shader;
            }
            seen.push_back(s);
        }
        return seen;
    }
    static void Grow(cRect* r, const cVec3& p) {
        r->Left = std::fmin(r->Left, p.x);
        r->Right = std::fmax(r->Right, p.x);
        r->Top = std::fmin(r->Top, p.y);
        r->Bottom = std::fmax(r->Bottom, p.y);
    }
    static float FontAtlasWidth() { return 1; }

    static std::string Kinds(const std::vector<Seen>& seen) {
        std::string kinds;
        for (const Seen& s : seen) kinds += (kinds.empty() ? "" : " ") + s.Kind;
        return kinds;
    }
    static std::string Vec4(float r, float g, float b, float a) {
        char text[96];
        snprintf(text, sizeof text, "%g %g %g %g", r, g, b, a);
        return text;
    }
    static std::string Colour(const cColor& c) { return Vec4(c.r, c.g, c.b, c.a); }
    static unsigned Packed(const cColor& c) { return cVertex::PackColor(c); }
};

/* ==== what draws nothing ==== */

TEST_F(FragileDraw, TooltipsSwatchesLabelsGhostsAndSizingBordersDrawNothing) {
    for (int part : {23, 24, 25, 26, 27, 28, 29, 30, 31, 38, 42, 43, 44, 0, 45}) {
        cTheme::DrawArgs a = Args(Parts::Enum(part), cRect(10, 10, 200, 40));
        a.Text = "text";
        a.Caption = "caption";
        render->Clear();
        theme->Draw(a);
        EXPECT_TRUE(render->Calls.empty()) << "part " << part << ": " << render->Calls[0];
    }
}

TEST_F(FragileDraw, AnEmptyClipDrawsNothing) {
    for (int part : {1, 13, 16, 32, 36, 39, 40, 41}) {
        cTheme::DrawArgs a = Args(Parts::Enum(part), cRect(10, 10, 200, 40));
        a.ClipRect = cRect::Empty;
        a.Hot = 1;
        EXPECT_TRUE(Draw(a).empty()) << "part " << part;
    }
}

TEST_F(FragileDraw, FormButtonsOfNoSizeAreSkipped) {
    struct Case {
        Parts::Enum Part;
        cVec4 Minimize, Maximize;
        bool Drawn;
    };
    const cVec4 none(0.0005f, -0.0005f, -40, -8), some(30, 20, -40, -8);
    const Case cases[] = {
        {Parts::FormMinimize, none, some, false},  {Parts::FormMinimize, some, none, true},
        {Parts::FormMaximize, some, none, false},  {Parts::FormRestoreMax, some, none, false},
        {Parts::FormRestoreMin, none, none, true},  // restoring a minimized form is always offered
        {Parts::FormMaximize, some, cVec4(0.002f, 0, 0, 0), true},
    };
    for (const Case& c : cases) {
        theme->MinimizeButton = c.Minimize;
        theme->MaximizeButton = c.Maximize;
        EXPECT_EQ(Draw(Args(c.Part, cRect(100, 100, 130, 120))).size(), c.Drawn ? 1u : 0u) << c.Part;
    }
}

/* ==== common rules ==== */

TEST_F(FragileDraw, EveryPartLeavesTheClipEmptyAndTheWorldIdentity) {
    for (int part = 1; part <= 44; part++) {
        cTheme::DrawArgs a = Args(Parts::Enum(part), cRect(100, 100, 300, 140));
        a.World = cMat4::ScalingAt(cVec2(200, 120), 1.1f);
        a.Pressed = true;
        a.Hot = 1;
        a.Text = "Abc";
        a.Caption = "Cap";
        a.CaptionRect = cRect(20, 100, 90, 140);
        a.LeftRect = cRect(100, 100, 140, 140);
        a.RightRect = cRect(260, 100, 300, 140);
        a.SelLength = 2;
        a.Items.Add(cStr("one"));
        a.ItemRects.Add(cRect(100, 100, 300, 140));
        Draw(a);
        EXPECT_TRUE(cRender::GetClipRect()->IsEmpty()) << part;
        EXPECT_EQ(*cRender::GetWorldMatrix(), cMat4::Identity) << part;
    }
}

TEST_F(FragileDraw, ScrollPartsTakeTheirRadiiFlagsAndFades) {
    cTheme::DrawArgs a = Args(Parts::VScrollTrack, cRect(100, 100, 125, 400));
    a.VisibleTend = 0.5f;
    std::vector<Seen> seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "grad");
    EXPECT_EQ(seen[0].F("c_GradRadius"), 23) << "R(18)";
    EXPECT_EQ(seen[0].F("c_Power"), 20);
    float grey = cColor::FromByte(50);
    EXPECT_EQ(seen[0].Const["c_CenterColor"], Vec4(grey, grey, grey, 0.196f * 0.5f));
    EXPECT_EQ(seen[0].Const["c_BoundColor"], Vec4(grey, grey, grey, 0));

    // A thumb: the capsule (a half bar, as wide as its radius), then the dot;
    // pressed it narrows by R(1) a side.
    a = Args(Parts::VScrollThumb, cRect(100, 200, 125, 300));
    a.Hot = 1;
    seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "grad grad");
    EXPECT_EQ(seen[0].Const["c_CenterColor"], Colour(cColor::White));
    EXPECT_EQ(seen[1].F("c_SegRadius"), 6) << "R(5)";
    EXPECT_EQ(seen[1].F("c_Power"), 10);
    EXPECT_EQ(seen[1].Const["c_CenterColor"], Colour(cColor::Black)) << "(96, 96, 96) toward black by Hot";
    float radius = seen[0].F("c_SegRadius");
    a.Pressed = true;
    seen = Draw(a);
    EXPECT_EQ(seen[0].F("c_SegRadius"), radius - 2);
    EXPECT_EQ(seen[1].F("c_SegRadius"), 5.5f);

    // Page areas show only while pressed: a veil along the left edge, moved
    // R(20) toward the thumb, caved at the thumb's end.
    a = Args(Parts::VScrollPageUp, cRect(100, 300, 125, 400));
    EXPECT_TRUE(Draw(a).empty());
    a.Pressed = true;
    seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "grad");
    EXPECT_EQ(seen[0].Const["c_SegFrom"], "100 275");
    EXPECT_EQ(seen[0].Const["c_SegTo"], "100 375");
    EXPECT_EQ(seen[0].F("c_SegRadius"), 23);
    EXPECT_EQ(seen[0].F("c_GradRadius"), 45);
    EXPECT_EQ(seen[0].F("c_CaveFrom"), 1);
    EXPECT_EQ(seen[0].Const["c_CenterColor"], Vec4(1, 1, 1, 0.196f));
}

/* ==== forms ==== */

TEST_F(FragileDraw, FrameClientCaptionAndCloseColours) {
    cTheme::DrawArgs a = Args(Parts::FormFrame, cRect(100, 100, 400, 300));
    a.Activity = 0.5f;
    std::vector<Seen> seen = Draw(a);
    // Shadow and body, each four gradient bands and a flat middle; the
    // edges are SizingBorderWidth + R(20) = 10 + 25 wide.
    ASSERT_EQ(Kinds(seen), "grad grad grad grad solid grad grad grad grad solid");
    EXPECT_EQ(seen[4].Bounds, cRect(141, 129, 371, 259)) << "the shadow, moved R(5) right and down";
    EXPECT_EQ(seen[4].Color, Packed(cColor(0, 0, 0, 0.157f * 0.5f)));
    EXPECT_EQ(seen[9].Bounds, cRect(135, 135, 365, 265));
    EXPECT_EQ(seen[9].Color, Packed(cColor(1, 1, 1, 0.392f + 0.314f * 0.5f)));
    EXPECT_EQ(seen[5].Const["c_BoundColor"], Vec4(1, 1, 1, 0)) << "the body fades to white";

    a = Args(Parts::FormClient, cRect(100, 100, 400, 300));
    seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "solid");
    EXPECT_EQ(seen[0].Bounds, a.Rect);
    EXPECT_EQ(seen[0].Color, Packed(cColor(144 / 255.0f, 152 / 255.0f, 160 / 255.0f, 0.706f)));

    // Close: IndianRed to Red by Hot, a cave corner turned about the centre.
    a = Args(Parts::FormClose, cRect(370, 270, 395, 295));
    a.Activity = 0;
    for (float hot : {0.0f, 1.0f}) {
        a.Hot = hot;
        seen = Draw(a);
        ASSERT_EQ(Kinds(seen), "grad grad");
        const cColor& c = hot == 0 ? cColor::IndianRed : cColor::Red;
        EXPECT_EQ(seen[0].Const["c_CenterColor"], Vec4(c.r, c.g, c.b, 0.7f));
        EXPECT_EQ(seen[0].World, cMat4::RotationAt(cVec2(382.5f, 282.5f), 90.0f));
    }
    a.Minimized = true;
    EXPECT_EQ(Kinds(Draw(a)), "grad") << "minimized: one bar";

    // The caption text stops where the minimize button starts.
    a = Args(Parts::FormCaptionText, cRect(100, 270, 400, 300));
    a.Text = "Form";
    seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "text");
    EXPECT_EQ(seen[0].Text, "Form");
    EXPECT_EQ(seen[0].Clip, cRect(100, 270, 400 + theme->MinimizeButton.z, 300));
    EXPECT_EQ(seen[0].Color, Packed(cColor(180 / 255.0f, 192 / 255.0f, 204 / 255.0f, 1)));
}

/* ==== controls ==== */

TEST_F(FragileDraw, AControlDrawsItsHotBandThenItselfThroughItsGrowth) {
    cTheme::DrawArgs a = Args(Parts::Button, cRect(100, 100, 200, 140));
    a.ClipRect = cRect(50, 0, 700, 600);
    a.Hot = 0.5f;
    a.EnabledTend = 0;  // e = 0.33
    a.Text = "OK";
    a.World = cMat4::ScalingAt(cVec2(150, 120), 1.2f);
    std::vector<Seen> seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "solid grad text");
    // The band spans the clip's width and the row with half the spacing
    // (R(10) = 13) above and below, unscaled.
    EXPECT_EQ(seen[0].Bounds, cRect(50, 93.5f, 700, 146.5f));
    EXPECT_EQ(seen[0].Color, Packed(cColor(0, 0, 0, 0.06f)));
    EXPECT_EQ(seen[0].World, cMat4::Identity);
    // The capsule and text through the growth, clipped to the grown rectangle.
    EXPECT_EQ(seen[1].World, a.World);
    EXPECT_EQ(seen[1].F("c_GradRadius"), 45);
    float k = 0.33f;
    EXPECT_EQ(seen[2].Text, "OK");
    EXPECT_EQ(seen[2].Color, Packed(cColor(0, 0, 0, 0.75f * k)));
    EXPECT_EQ(seen[2].World, a.World);
    EXPECT_EQ(seen[2].Clip, cRect(90, 96, 210, 144));

    // Grown out of the clip: only the band.
    a.World = cMat4::Translation(0, 1000);
    EXPECT_EQ(Kinds(Draw(a)), "solid");
}

TEST_F(FragileDraw, EachControlDrawsItsShapesAndTexts) {
    struct Case {
        Parts::Enum Part;
        std::string Kinds;
        std::string Texts;
    };
    const Case cases[] = {
        {Parts::BindButton, "grad grad text text", "Jump|Space"},
        {Parts::Slider, "grad grad grad text text text", "Jump=Space|0|9"},
        {Parts::CheckBox, "grad grad text", "Jump"},
        {Parts::ComboBox, "grad grad grad grad text grad text text", "Jump|Space|Space"},
        {Parts::Edit, "grad text text text", "Space|Space"},
        {Parts::Separator, "solid solid", ""},
    };
    theme->SliderValueSeparator = "=";  // a space would leave no quad to see
    for (const Case& c : cases) {
        cTheme::DrawArgs a = Args(c.Part, cRect(100, 100, 300, 140));
        a.Text = "Jump";
        a.Caption = "Space";
        a.MinText = "0";
        a.MaxText = "9";
        // A slider's thumb stretch lies inside it; other controls' captions beside.
        a.CaptionRect = c.Part == Parts::Slider ? cRect(140, 100, 200, 140) : cRect(20, 100, 90, 140);
        a.LeftRect = cRect(100, 100, 180, 140);
        a.RightRect = cRect(260, 100, 300, 140);
        std::vector<Seen> seen = Draw(a);
        EXPECT_EQ(Kinds(seen), c.Kinds) << c.Part;
        std::string texts;
        for (const Seen& s : seen)
            if (s.Kind == "text" && !s.Text.empty()) texts += (texts.empty() ? "" : "|") + s.Text;
        if (c.Part == Parts::Edit) EXPECT_EQ(texts, "Jump|Space|Space") << "not editing: the text, the caption twice";
        else EXPECT_EQ(texts, c.Texts) << c.Part;
    }
}

TEST_F(FragileDraw, ThePanelCaptionIsUpperCaseAndEmbossed) {
    cTheme::DrawArgs a = Args(Parts::Panel, cRect(100, 100, 400, 300));
    a.Text = "abc Panel-1";
    a.CaptionRect = cRect(105, 260, 135, 290);
    std::vector<Seen> seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "text text grad grad grad");
    EXPECT_EQ(seen[0].Text, "ABCPANEL-1") << "spaces have no quads";
    EXPECT_EQ(seen[0].Color, Packed(cColor::Gainsboro * cColor(1, 1, 1, 0.5f))) << "the embossing first";
    EXPECT_EQ(seen[1].Color, Packed(cColor(0, 0, 0, 0.5f)));
    EXPECT_EQ(seen[0].Bounds.Left - seen[1].Bounds.Left, 2) << "moved R(1.4) right";

    a.Expanded = true;
    a.NoExpander = true;
    seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "solid text text") << "the indent strip; no expander";
    EXPECT_EQ(seen[0].Bounds.Width(), theme->PanelCaptionInset);
}

TEST_F(FragileDraw, TheCaretFadesOutAndInOverTwiceTheBlinkTime) {
    cTheme::DrawArgs a = Args(Parts::Edit, cRect(100, 100, 300, 140));
    a.Text = "abcd";
    a.Pressed = true;
    a.CaretPos = 2;
    // Values of the eased fade at offsets from CaretTime for a half period
    // of 0.5 s, worked by hand: p + s^2 / 2 * (q - p) over the first quarter,
    // (p + q) / 2 + (s - s^2 / 2) * (q - p) over the second.
    struct Case {
        float Offset;
        float Value;
    };
    const Case cases[] = {
        {0, 1},    {0.125f, 0.875f}, {0.25f, 0.5f}, {0.375f, 0.125f}, {0.5f, 0},
        {0.75f, 0.5f}, {1, 1},
        {-0.25f, 0.5f}, {-0.375f, 0.125f}, {-0.5f, 0}, {-1.125f, 0.875f},  // a clock before CaretTime
    };
    for (const Case& c : cases) {
        a.CaretTime = cTimer::GetTimeSec() - c.Offset;
        std::vector<Seen> seen = Draw(a);
        ASSERT_GE(seen.size(), 2u);
        const Seen& caret = seen.back();  // no caption follows
        ASSERT_EQ(caret.Kind, "solid");
        EXPECT_NEAR(caret.Alpha(), 0.5f * c.Value * 255, 1) << c.Offset;
        EXPECT_EQ(caret.World, cMat4::Identity) << "the caret is placed through the growth by hand";
    }
    a.CaretTime = NAN;
    EXPECT_EQ(Draw(a).back().Alpha(), 128) << "a caret time of no value: shown";
    theme->CaretBlinkSec = 0;
    a.CaretTime = cTimer::GetTimeSec() - 0.5f;
    EXPECT_EQ(Draw(a).back().Alpha(), 128) << "no blinking: the text colour's own alpha";
}

TEST_F(FragileDraw, EditingSplitsTheTextAtTheSelection) {
    cTheme::DrawArgs a = Args(Parts::Edit, cRect(100, 100, 300, 140));
    a.Text = "abcdef";
    a.Pressed = true;
    a.SelStart = 1;
    a.SelLength = 3;
    a.CaretPos = 4;
    std::vector<Seen> seen = Draw(a);
    ASSERT_EQ(Kinds(seen), "grad grad text text text solid");
    EXPECT_EQ(seen[2].Text, "a");
    EXPECT_EQ(seen[3].Text, "bcd");
    EXPECT_EQ(seen[4].Text, "ef");
    // The selection's field copy is clipped to the selected characters: 6
    // pixels each, after the inset R(8) = 10 and one character.
    EXPECT_EQ(seen[1].Clip, cRect(116, 110, 134, 130));
    EXPECT_EQ(seen[1].Const["c_CenterColor"], Colour(cColor::Gainsboro));
    EXPECT_EQ(seen[5].Bounds, cRect(134, 110, 136, 130)) << "caret after 4 characters, EditScrollMargin wide";

    // Selections beyond the text are cut to it.
    a.SelStart = 4;
    a.SelLength = 99;
    a.CaretPos = 99;
    seen = Draw(a);
    EXPECT_EQ(seen[3].Text, "ef");
    EXPECT_EQ(seen[4].Text, "");
}

TEST_F(FragileDraw, TheDropDownHighlightsTheSelectedRow) {
    cTheme::DrawArgs a = Args(Parts::DropDownList, cRect(100, 100, 300, 190));
    for (const char* item : {"one", "two", "three"}) a.Items.Add(cStr(item));
    a.ItemRects.Add(cRect(100, 160, 300, 190));
    a.ItemRects.Add(cRect(100, 130, 300, 160));
    a.ItemRects.Add(cRect(100, 100, 300, 130));
    a.Selected = 1;
    std::vector<Seen> seen = Draw(a);
    // Body (four bands and a fill), then per item its text; the selected
    // middle row gets a bar through its middle first.
    ASSERT_EQ(Kinds(seen), "grad grad grad grad solid text grad text text");
    EXPECT_EQ(seen[6].F("c_SegRadius"), 15);
    EXPECT_EQ(seen[7].Color, Packed(cColor(0, 0, 0, 0.5f)));
    EXPECT_EQ(seen[8].Color, Packed(cColor(0, 0, 0, 0.5f)));
    EXPECT_EQ(seen[5].Text, "one");

    a.Pressed = true;
    a.Hot = 1;
    seen = Draw(a);
    // (2 * PressedGrowth + d) / d with PressedGrowth -R(6) = -8 and d 200.
    EXPECT_EQ(seen[6].World, cMat4::ScalingAt(cVec2(200, 145), (2 * -8.0f + 200) / 200));
    EXPECT_EQ(seen[7].World, seen[6].World);
    EXPECT_EQ(seen[7].Color, Packed(cColor(0, 0, 0, 1)));
    EXPECT_EQ(seen[8].World, cMat4::Identity);
}

}  // namespace
