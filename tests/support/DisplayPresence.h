// Tells an X server that is certainly not there from one that may only be
// busy, so that the test entry asks a busy server again but gives up at once
// on one that is gone.
#pragma once

#include <string>

namespace orvex_test {

// Why nobody can answer at the display named (DISPLAY's value), or "" when a
// server may be there. Not there: the name is missing or malformed, or it is
// a local display (":N", ":N.S", "unix:N") and every way the X library would
// reach it is refused or missing: the abstract and the file socket named
// <socketFolder>/X<N>, and for ":N" also TCP port 6000 + N on localhost. A
// connection that is accepted or waits (EAGAIN), or another host's display,
// may be there.
std::string DisplayNotThere(const char* display, const std::string& socketFolder = "/tmp/.X11-unix");

}  // namespace orvex_test
