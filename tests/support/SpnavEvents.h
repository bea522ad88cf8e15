// 3D-mouse reports made by hand, handed to the platform layer through its
// event seam (cLinuxMain_3Dconnexion::PollEvent) as libspnav would hand them
// out during a frame's poll.
//
//   orvex_test::PendingSpnavEvents() = {orvex_test::SpnavMotion(10, 0, 7, 0, 0, 0)};
//   g_3Dconnexion.PollEvent = orvex_test::PollPendingSpnavEvents;
//   g_3Dconnexion.HandleEvents();
#pragma once

#include <spnav.h>

#include <deque>

namespace orvex_test {

// The daemon's events of the coming poll, oldest first.
inline std::deque<spnav_event>& PendingSpnavEvents() {
    static std::deque<spnav_event> pending;
    return pending;
}

inline int PollPendingSpnavEvents(spnav_event* event) {
    std::deque<spnav_event>& pending = PendingSpnavEvents();
    if (pending.empty()) return 0;
    *event = pending.front();
    pending.pop_front();
    return event->type;
}

inline spnav_event SpnavMotion(int x, int y, int z, int rx, int ry, int rz) {
    spnav_event e = {};
    e.motion.type = SPNAV_EVENT_MOTION;
    e.motion.x = x, e.motion.y = y, e.motion.z = z;
    e.motion.rx = rx, e.motion.ry = ry, e.motion.rz = rz;
    return e;
}

inline spnav_event SpnavButton(int number, int press) {
    spnav_event e = {};
    e.button.type = SPNAV_EVENT_BUTTON;
    e.button.bnum = number;
    e.button.press = press;
    return e;
}

}  // namespace orvex_test
