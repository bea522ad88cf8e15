// A display of the test program's own: a second Xvfb server made GDK's
// default display while the guard lives. Tests of what the whole X server
// shares (the clipboard) use it, since the test programs run side by side on
// one server.
//
//   orvex_test::PrivateDisplay display;
//   if (!display.IsOpen()) GTEST_SKIP() << "needs Xvfb";
//   orvex::cIO::CopyToClipboard("text");   // nobody else's clipboard
//
// The server starts with the first guard and ends with the program: GTK 2
// keeps state of every display it opened, so the display is never closed.
#pragma once

typedef struct _GdkDisplay GdkDisplay;

namespace orvex_test {

class PrivateDisplay {
public:
    PrivateDisplay();
    // Gives GDK its former default display back.
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // False when the server could not be started or opened.
    bool IsOpen() const { return m_Previous != nullptr; }

private:
    GdkDisplay* m_Previous = nullptr;
};

}  // namespace orvex_test
