// A display of the test program's own: a second Xvfb server (1280 x 1024)
// made GDK's default display while the guard lives. Tests of what the whole
// X server shares (the clipboard, the keyboard focus and the pointer) use it,
// since the test programs run side by side on one server, and another
// program's typing or clicks would reach their windows.
//
//   orvex_test::PrivateDisplay display;
//   ASSERT_TRUE(display.Opened());
//   orvex::cIO::CopyToClipboard("text");   // nobody else's clipboard
//
// The server starts with the first guard (or the first PrivateServer call)
// and ends with the program: GTK 2 keeps state of every display it opened,
// so the display is never closed.
#pragma once

#include <gtest/gtest.h>

typedef struct _GdkDisplay GdkDisplay;

namespace orvex_test {

// The private server's display name (":<number>"), started on the first
// call; empty when it could not be started. For programs a test starts on
// it, with DISPLAY set to the name.
const char* PrivateServer();

class PrivateDisplay {
public:
    PrivateDisplay();
    // Gives GDK its former default display back.
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // False when the server could not be started or opened.
    bool IsOpen() const { return m_Previous != nullptr; }
    // Success when open; the failure says what is missing (the display to
    // start from, or Xvfb) or that the server did not answer.
    testing::AssertionResult Opened() const;
    // The server's display name (":<number>"), for tools run against it.
    const char* Name() const;

private:
    GdkDisplay* m_Previous = nullptr;
};

}  // namespace orvex_test
