// cSettings: the application's settings object, read by the platform layer,
// the renderer and the tests. So far it holds the switches the window and
// the renderer follow every frame.
#pragma once

namespace orvex {

/*
================================================================================
cSettings
================================================================================
*/
class cSettings {
public:
    bool FullScreen = false;       // the frame callback keeps the window in step with it
    bool GammaCorrection = false;  // sRGB framebuffer writes; followed at every frame start
    // Which way the device is turned (not saved): input positions turn a
    // quarter, by -90 degrees with the home button on the right (consulted
    // first) and by +90 on the left.
    bool HomeButtonOnTheRight = false;
    bool HomeButtonOnTheLeft = false;
    bool ControlViewerWithGamepad = false;  // the free viewer flies with the pad's thumb sticks

    // Made on the first call and kept for the whole run.
    static cSettings* GetInstance();
};

}  // namespace orvex
