/*
 * Reads the 3D mouse through libspnav. Init opens the daemon connection and picks the event
 * source, and HandleEvents runs once a frame to sum that frame's motion and record button presses.
 * cMain_GetTdxState copies the results out under the same mutex that HandleEvents takes when
 * publishing them. Free closes the connection, after which HandleEvents does nothing.
 */
#include "platform/cLinuxMain_3Dconnexion.h"

#include <spnav.h>

#include "foundation/cLog.h"
#include "foundation/cStr.h"

using namespace orvex;

cLinuxMain_3Dconnexion g_3Dconnexion;

/* ==== cLinuxMain_3Dconnexion ==== */

void cLinuxMain_3Dconnexion::Init() {
    Enabled = spnav_open() != -1;
    // An event source already set, such as a test's, is kept; Init fills in libspnav's poll only
    // when none is given.
    if (!PollEvent) PollEvent = spnav_poll_event;
    cStr text("Space Navigator daemon for 3Dconnexion devices: ");
    text.Append(Enabled ? "FOUND" : "NOT found");
    text.Append(cStr::EndLn);
    if (!Enabled) {
        text.Append("Install Space Navigator daemon with Terminal command:");
        text.Append(cStr::EndLn);
        text.Append("sudo apt install spacenavd");
        text.Append(cStr::EndLn);
    }
    text.Append('-', 65);
    cLog::TerminalMessage("%s", text.Ptr());
}

void cLinuxMain_3Dconnexion::HandleEvents() {
    if (!Enabled || !PollEvent) return;
    // The sums start at zero on each call, so a frame with no motion events publishes zero rather
    // than the previous frame's values.
    cVec3 translation(0, 0, 0), rotation(0, 0, 0);
    spnav_event event;
    while (PollEvent(&event) != 0) {
        if (event.type == SPNAV_EVENT_MOTION) {
            translation += cVec3(float(event.motion.x), float(event.motion.y), float(event.motion.z));
            rotation += cVec3(float(event.motion.rx), float(event.motion.ry), float(event.motion.rz));
        } else if (event.type == SPNAV_EVENT_BUTTON && (event.button.bnum == 0 || event.button.bnum == 1)) {
            std::lock_guard<std::mutex> lock(Mutex);
            // Only buttons 0 and 1 are kept; events for any other button number are ignored.
            Buttons[event.button.bnum] = event.button.press;
        }
    }
    // Motion is published once, after the queue is drained, so a reader never sees a partly summed
    // frame.
    std::lock_guard<std::mutex> lock(Mutex);
    Translation = translation;
    Rotation = rotation;
}

void cLinuxMain_3Dconnexion::Free() {
    spnav_close();
    Enabled = false;
}

namespace orvex {

void cMain_GetTdxState(cVec3* translation, cVec3* rotation, cVec<int, 2>* buttons) {
    std::lock_guard<std::mutex> lock(g_3Dconnexion.Mutex);
    if (translation) *translation = g_3Dconnexion.Translation;
    if (rotation) *rotation = g_3Dconnexion.Rotation;
    if (buttons) {
        (*buttons)[0] = g_3Dconnexion.Buttons[0];
        (*buttons)[1] = g_3Dconnexion.Buttons[1];
    }
}

bool cMain_TdxTimeProportional() { return false; }

}  // namespace orvex
