// Answers the platform's modal GTK windows in tests the way a user would,
// beside LogDialog.h: file choosers (open, save, folder) and the text-entry
// windows. A GTK timeout finds each new window by its widget name, records
// what it shows and acts on it.
//
//   orvex_test::ChooserAnswer answer;
//   answer.Replies.push_back({{"/data/Textures/a.png"}});   // select, accept
//   bool ok = orvex::cIO::LoadImageDialog(&result);
//   EXPECT_EQ(answer.Last().Folder, "/data/Textures");
//
//   orvex_test::WindowWatch watch("cIO_TextDialog", [](GtkWidget* window) {
//       orvex_test::SendKey(window, GDK_Escape);
//   });
//
// Windows need a display (the tests run under Xvfb).
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace orvex_test {

/*
================================================================================
WindowWatch

Calls a hook once for every visible top-level window of a widget name that
shows while the watch lives. The hook runs inside the window's own main loop,
on the main thread.
================================================================================
*/
class WindowWatch {
public:
    WindowWatch(const char* name, std::function<void(GtkWidget*)> onShown);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    int Count() const { return m_Count; }

private:
    static gboolean Poll(gpointer self);

    std::string m_Name;
    std::function<void(GtkWidget*)> m_OnShown;
    unsigned m_Source;
    int m_Count = 0;
};

// Runs the main loop for about ms milliseconds, or until done says so (when given).
void RunMainLoop(int ms, const std::function<bool()>& done = nullptr);

// Emits a key press of keyval at widget, as GDK would deliver it (the
// keyboard's hardware code of the key included); true when it was handled.
bool SendKey(GtkWidget* widget, guint keyval);

// The hardware key code of the first key that types keyval; 0 when none.
int HardwareCode(guint keyval);

/*
================================================================================
ChooserAnswer

Answers the engine's file choosers (widget name "cFileDialog") one reply
after another; when the replies run out, choosers are cancelled.
================================================================================
*/

// What a chooser showed once it had settled.
struct ChooserSeen {
    std::string Title;
    GtkFileChooserAction Action;
    std::string Folder;                // the current folder
    std::string FileName;              // the selected (open) or named (save) file, absolute
    bool Multiple;
    bool OverwriteConfirmation;
    std::vector<std::string> Choices;  // the extension choice box, in order
    int Choice;                        // its active entry; -1 without one
    GtkWidget* Parent;                 // the window it is transient for
};

struct ChooserReply {
    std::vector<std::string> Select = {};  // open and folder: absolute paths to select
    std::string Name = "";             // save: the text typed into the name field
    std::string Choice = "";           // save: the entry to pick in the choice box
    bool Accept = true;                // false: Cancel
};

class ChooserAnswer {
public:
    ChooserAnswer();

    std::vector<ChooserReply> Replies;
    // Runs on each chooser after it is recorded and before the reply.
    std::function<void(GtkFileChooser*)> OnShown;

    int Count() const { return int(m_Seen.size()); }
    const std::vector<ChooserSeen>& Seen() const { return m_Seen; }
    const ChooserSeen& Last() const { return m_Seen.back(); }

    // Whether the chooser's filter shows the file at path.
    static bool FilterShows(GtkFileChooser* chooser, const std::string& path);

private:
    void Answer(GtkWidget* dialog);
    void Reply(GtkWidget* dialog);

    std::vector<ChooserSeen> m_Seen;
    WindowWatch m_Watch;
};

}  // namespace orvex_test
