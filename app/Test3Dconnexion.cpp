#include "app/Test3Dconnexion.h"

#include <cmath>
#include <cstdio>

#include "app/cWidgetSingleton.h"
#include "app/TestTextLine.h"
#include "foundation/cColor.h"
#include "foundation/cTimer.h"
#include "platform/cLinuxMain_3Dconnexion.h"
#include "render/cFreeViewer.h"
#include "render/cRender.h"

namespace orvex {

/* ==== Test3Dconnexion: reflection and lifetime ==== */

void Test3Dconnexion::RegisterMemberList() {
    Member<_cSliderRangedF>(&TranslationSpeed, "TranslationSpeed");
    Member<_cSliderRangedF>(&RotationSpeed, "RotationSpeed");
    ORVEX_BUTTON(Test3Dconnexion, Defaults);
    ORVEX_BUTTON(Test3Dconnexion, Home);
}

void Test3Dconnexion::CustomCtor() { Defaults(); }

Test3Dconnexion* Test3Dconnexion::GetInstance() { return cWidgetSingleton<Test3Dconnexion>::Get(); }

void Test3Dconnexion::CustomDtor() { cWidgetSingleton<Test3Dconnexion>::Forget(this); }

void Test3Dconnexion::Defaults() {
    for (float* speed : {TranslationSpeed, RotationSpeed}) {
        speed[0] = 1.0f;
        speed[1] = 0.1f;
        speed[2] = 2.0f;
    }
}

void Test3Dconnexion::Home() {
    cFreeViewer* viewer = dynamic_cast<cFreeViewer*>(cRender::GetViewer());
    if (viewer) viewer->Home();
}

/* ==== Test3Dconnexion: camera motion ==== */

float Test3Dconnexion::MotionFrameMs(float frameMs) {
    if (!(frameMs > 0)) return 0;
    return frameMs > MaxFrameMs ? MaxFrameMs : frameMs;
}

void Test3Dconnexion::Move(cFreeViewer* viewer, float frameMs, const cVec3& t, const cVec3& r) const {
    float dt = MotionFrameMs(frameMs);
    float ts = TranslationSpeed[0];
    float rs = RotationSpeed[0];
    viewer->Track(cVec2(0.01f * dt * ts * t.x, 0.01f * dt * ts * t.y));
    viewer->Dolly(cVec2(-(dt * ts * t.z) / 700.0f, 0));
    viewer->Roll(cVec2(0.001f * dt * rs * r.z, 0));
    viewer->Tumble(cVec2(0.001f * dt * rs * r.y, -0.001f * dt * rs * r.x));
}

/* ==== Test3Dconnexion: the frame ==== */

static const int TopEdgeOnY = 16;

void Test3Dconnexion::OnRender() {
    cVec3 translation(0, 0, 0), rotation(0, 0, 0);
    cVec<int, 2> buttons;
    buttons[0] = buttons[1] = 0;
    cMain_GetTdxState(&translation, &rotation, &buttons);
    cViewer* viewer = cRender::GetViewer();
    if (!viewer) return;  // no view to write in nor camera to fly
    DrawReadout(translation, rotation, buttons[0], buttons[1]);
    cFreeViewer* camera = dynamic_cast<cFreeViewer*>(viewer);
    if (camera) Move(camera, cTimer::GetFrameTimeMs(), translation, rotation);
}

void Test3Dconnexion::DrawReadout(const cVec3& translation, const cVec3& rotation, int button0, int button1) {
    if (!m_FontLookedUp) {
        m_FontLookedUp = true;
        m_Font = cRender::GetFontID("Calibri 16");
    }
    const cRect& view = cRender::GetViewer()->Viewport;
    float x = view.Right - 340;
    float y = view.Top + 90;
    char numbers[256];  // room for the widest floats
    char text[300];

    cRender::DrawString(m_Font, "3Dconnexion", x, y, TopEdgeOnY, cColor::Yellow);
    y -= 20;
    const float t[3] = {translation.x, translation.y, translation.z};
    cTestTextLine_Floats(numbers, sizeof(numbers), t, 3, 2);
    snprintf(text, sizeof(text), "Translation = %s", numbers);
    cRender::DrawString(m_Font, text, x, y, TopEdgeOnY, cColor::White);
    y -= 20;
    const float r[3] = {rotation.x, rotation.y, rotation.z};
    cTestTextLine_Floats(numbers, sizeof(numbers), r, 3, 2);
    snprintf(text, sizeof(text), "Rotation = %s", numbers);
    cRender::DrawString(m_Font, text, x, y, TopEdgeOnY, cColor::White);
    y -= 20;
    snprintf(text, sizeof(text), "Buttons = %d %d", button0, button1);
    cRender::DrawString(m_Font, text, x, y, TopEdgeOnY, cColor::White);
    y -= 20;
    const cTestTextPiece hint[] = {
        {"Press ", nullptr, cColor::White, cColor::White, false},
        {"[HOME]", nullptr, cColor::Green, cColor::Green, false},
        {" key to reset view", nullptr, cColor::White, cColor::White, false},
    };
    cTestTextLine_Draw(hint, 3, cVec2(x, y), m_Font, m_Font);
}

}  // namespace orvex
