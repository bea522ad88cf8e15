// Test3Dconnexion: the 3D-mouse test. A reflected object (two speeds and two
// buttons in the explorer) and a widget of layer 0 that, once a frame, shows
// what the 3D mouse reports and flies the main free viewer with it.
#pragma once

#include "classengine/cClass.h"
#include "foundation/cRect.h"
#include "foundation/cVec3.h"
#include "widgets/cWidget.h"

namespace orvex {

class cFreeViewer;

/*
================================================================================
Test3Dconnexion

The speeds are ranged sliders (value, minimum, maximum); only the value moves
the camera. The test takes no input of its own.
================================================================================
*/
class Test3Dconnexion : public cClass, public cWidget {
    ORVEX_CLASS(Test3Dconnexion)
    void CustomCtor() override;
    void CustomDtor() override;

    float TranslationSpeed[3];  // factor on panning and dollying
    float RotationSpeed[3];     // factor on rolling and tumbling

    // Made on the first call. The widget registry owns it once registered:
    // when the registry deletes it, the next call makes a new one.
    static Test3Dconnexion* GetInstance();

    // Both speeds, bounds included, back to (1.0, 0.1, 2.0).
    void Defaults();
    // The current viewer back to its home view.
    void Home();

    // Frame times above this move as far as it does: a stall does not fling
    // the camera.
    static constexpr float MaxFrameMs = 100;
    // The frame time the motion uses: clamped to [0, MaxFrameMs], so that a
    // clock stepped back does not fly the camera backwards; NaN gives 0.
    static float MotionFrameMs(float frameMs);
    // Moves viewer by one frame of the device's translation and rotation.
    void Move(cFreeViewer* viewer, float frameMs, const cVec3& translation, const cVec3& rotation) const;

    // --- cWidget ---
    void OnRender() override;

    // The box of the readout's glyphs where this test puts it (from
    // Right - 340, the first line's cells standing on Top + 90, each next
    // line 20 lower) for the device's state of this frame. The readout is
    // drawn where cTestScreenText moves this box, clear of the pen test's
    // lines.
    cRect ReadoutBox(const cRect& view);
    // The singleton while it is in a widget layer; null otherwise.
    static Test3Dconnexion* Shown();

private:
    struct Readout;
    void LookUpFont();
    // Lays the readout out from x, y (the first line's cells standing on y):
    // draws it, or only measures its glyphs' box.
    cRect LayOutReadout(const Readout& readout, float x, float y, bool draw);

    int m_Font = -1;  // "Calibri 16"
    bool m_FontLookedUp = false;
};

}  // namespace orvex
