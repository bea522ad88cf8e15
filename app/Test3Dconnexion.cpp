/*
 * Runs the 3D-mouse test as a widget singleton with two ranged speeds and two buttons in the
 * explorer. Each frame, OnRender reads the device into a Readout, which holds the three text
 * lines. It asks cTestScreenText where the readout may go, and cTestScreenText measures it through
 * ReadoutBox with the same layout code, only without drawing. OnRender then draws the readout
 * moved by that shift and flies a free viewer with the readout's values. The font ID is looked up
 * once and shared by both the drawing and the measuring passes.
 */
#include "app/Test3Dconnexion.h"

#include <cmath>
#include <cstdio>

#include "app/Penmark.h"
#include "app/TestScreenText.h"
#include "app/TestTextLine.h"
#include "app/cWidgetSingleton.h"
#include "foundation/cColor.h"
#include "foundation/cTimer.h"
#include "platform/cLinuxMain_3Dconnexion.h"
#include "render/cFreeViewer.h"
#include "render/cRender.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== Test3Dconnexion: reflection and lifetime ==== */

void Test3Dconnexion::RegisterMemberList() {
    Member<_cSliderRangedF>(&TranslationSpeed, "TranslationSpeed");
    Member<_cSliderRangedF>(&RotationSpeed, "RotationSpeed");
    ORVEX_BUTTON(Test3Dconnexion, Defaults);
    ORVEX_BUTTON(Test3Dconnexion, Home);
}

// Gives the speed arrays their values at construction, so they are never read unset.
void Test3Dconnexion::CustomCtor() { Defaults(); }

Test3Dconnexion* Test3Dconnexion::GetInstance() { return cWidgetSingleton<Test3Dconnexion>::Get(); }

// Drops the registry's pointer to this object, so GetInstance makes a new one rather than
// returning a deleted one.
void Test3Dconnexion::CustomDtor() { cWidgetSingleton<Test3Dconnexion>::Forget(this); }

void Test3Dconnexion::Defaults() {
    // The braced list holds the arrays' decayed pointers, so the writes land in the members
    // themselves.
    for (float* speed : {TranslationSpeed, RotationSpeed}) {
        speed[0] = 1.0f;
        speed[1] = 0.1f;
        speed[2] = 2.0f;
    }
}

void Test3Dconnexion::Home() {
    // Only a free viewer has a home view; with any other viewer, or none, the button does nothing.
    cFreeViewer* viewer = dynamic_cast<cFreeViewer*>(cRender::GetViewer());
    if (viewer) viewer->Home();
}

/* ==== Test3Dconnexion: camera motion ==== */

float Test3Dconnexion::MotionFrameMs(float frameMs) {
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    if (!(frameMs > 0)) return 0;
    return frameMs > MaxFrameMs ? MaxFrameMs : frameMs;
}

void Test3Dconnexion::Move(cFreeViewer* viewer, float frameMs, const cVec3& t, const cVec3& r) const {
    float dt = MotionFrameMs(frameMs);
    float ts = TranslationSpeed[0];
    float rs = RotationSpeed[0];
    // Example: a 16 ms frame, speed 1 and t.x = 100 track by 0.01 * 16 * 100 = 16; t.z = 350
    // dollies by -(16 * 350) / 700 = -8.
    viewer->Track(cVec2(0.01f * dt * ts * t.x, 0.01f * dt * ts * t.y));
    viewer->Dolly(cVec2(-(dt * ts * t.z) / 700.0f, 0));
    viewer->Roll(cVec2(0.001f * dt * rs * r.z, 0));
    // The device's y rotation tumbles along the first axis, and its x rotation, negated, along the
    // second.
    viewer->Tumble(cVec2(0.001f * dt * rs * r.y, -0.001f * dt * rs * r.x));
}

/* ==== Test3Dconnexion: the frame ==== */

static const int TopEdgeOnY = 16;
static const float ReadoutFromRight = 340;
static const float ReadoutAboveTop = 90;
static const float LineStep = 20;

// The device's state of this frame and the lines of text it makes.
struct Test3Dconnexion::Readout {
    cVec3 Translation{0, 0, 0}, Rotation{0, 0, 0};
    char TranslationText[300], RotationText[300], ButtonsText[64];

    Readout() {
        cVec<int, 2> buttons;
        buttons[0] = buttons[1] = 0;
        cMain_GetTdxState(&Translation, &Rotation, &buttons);
        char numbers[256];  // room for the widest floats
        const float t[3] = {Translation.x, Translation.y, Translation.z};
        cTestTextLine_Floats(numbers, sizeof(numbers), t, 3, 2);
        // "Translation = " plus at most 255 characters of numbers fits in 300 bytes, so the
        // numbers are never cut.
        snprintf(TranslationText, sizeof(TranslationText), "Translation = %s", numbers);
        const float r[3] = {Rotation.x, Rotation.y, Rotation.z};
        cTestTextLine_Floats(numbers, sizeof(numbers), r, 3, 2);
        snprintf(RotationText, sizeof(RotationText), "Rotation = %s", numbers);
        snprintf(ButtonsText, sizeof(ButtonsText), "Buttons = %d %d", buttons[0], buttons[1]);
    }
};

void Test3Dconnexion::OnRender() {
    const Readout readout;
    cViewer* viewer = cRender::GetViewer();
    if (!viewer) return;  // no view to write in nor camera to fly
    const cRect view = viewer->Viewport;
    cTestScreenText screen;
    // LayOut builds a second Readout through ReadoutBox to get this test's wanted box, then places
    // all the test boxes together.
    screen.LayOut(Penmark::Shown(), this, view);
    const cVec2 shift = screen.Shift(cTestScreenText::TdxReadout);
    // The same origin ReadoutBox measured, plus the shift, so the drawn glyphs land in the placed
    // box.
    LayOutReadout(readout, view.Right - ReadoutFromRight + shift.x, view.Top + ReadoutAboveTop + shift.y, true);
    cFreeViewer* camera = dynamic_cast<cFreeViewer*>(viewer);
    // The camera moves by the same values the readout shows.
    if (camera) Move(camera, cTimer::GetFrameTimeMs(), readout.Translation, readout.Rotation);
}

cRect Test3Dconnexion::ReadoutBox(const cRect& view) {
    return LayOutReadout(Readout(), view.Right - ReadoutFromRight, view.Top + ReadoutAboveTop, false);
}

void Test3Dconnexion::LookUpFont() {
    // After the first call, the cached ID is reused, whatever GetFontID returned.
    if (m_FontLookedUp) return;
    m_FontLookedUp = true;
    m_Font = cRender::GetFontID("Calibri 16");
}

cRect Test3Dconnexion::LayOutReadout(const Readout& readout, float x, float y, bool draw) {
    LookUpFont();
    const struct {
        const char* Text;
        cColor Color;
    } lines[] = {
        {"3Dconnexion", cColor::Yellow},
        {readout.TranslationText, cColor::White},
        {readout.RotationText, cColor::White},
        {readout.ButtonsText, cColor::White},
    };
    // Starts empty so that the first union takes the first glyph box.
    cRect ink = cRect::Empty;
    for (const auto& line : lines) {
        if (draw) cRender::DrawString(m_Font, line.Text, x, y, TopEdgeOnY, line.Color);
        else ink = cTestTextLine_Union(ink, cTestTextLine_Ink(m_Font, line.Text, x, y, TopEdgeOnY));
        // Four lines step y down by 80 in all: from Top + 90, the hint line lands on Top + 10.
        y -= LineStep;
    }
    const cTestTextPiece hint[] = {
        {"Press ", nullptr, cColor::White, cColor::White, false},
        {"[HOME]", nullptr, cColor::Green, cColor::Green, false},
        {" key to reset view", nullptr, cColor::White, cColor::White, false},
    };
    // None of the pieces is highlighted, so one font serves for both arguments.
    if (draw) cTestTextLine_Draw(hint, 3, cVec2(x, y), m_Font, m_Font);
    else ink = cTestTextLine_Union(ink, cTestTextLine_Measure(hint, 3, cVec2(x, y), m_Font, m_Font));
    // When drawing, ink stays empty.
    return ink;
}

Test3Dconnexion* Test3Dconnexion::Shown() {
    // Existing does not create the singleton, and a layer below 0 means it is not a widget.
    Test3Dconnexion* tdx = cWidgetSingleton<Test3Dconnexion>::Existing();
    return cWidgets::GetWidgetLayer(tdx) >= 0 ? tdx : nullptr;
}

}  // namespace orvex
