#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/cPause.h"
#include "io/cIO.h"
#include "io/cIOTextDialog.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/InputQueue.h"
#include "tests/support/LogDialog.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// A main window of 640 x 480 client pixels at (100, 50) of the screen, on
// an X server of the test's own: the pointer and the keyboard focus belong
// to the whole server, which other test programs share.
struct TextEntry : testing::Test {
    std::unique_ptr<PrivateDisplay> display;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;

    void SetUp() override {
        display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display->Opened());
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        area = gtk_drawing_area_new();
        gtk_container_add(GTK_CONTAINER(window), area);
        gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
        gtk_window_move(GTK_WINDOW(window), 100, 50);
        gtk_widget_show_all(window);
        RunMainLoop(60000, [&] {
            int x = 0, y = 0;
            gtk_window_get_position(GTK_WINDOW(window), &x, &y);
            return area->allocation.width == 640 && area->allocation.height == 480 && x == 100 && y == 50;
        });
        cLinuxMain_Window = window;
        cLinuxMain_DrawingArea = area;
        cPause::SetSystemPause(false);
    }
    void TearDown() override {
        cLinuxMain_Window = nullptr;
        cLinuxMain_DrawingArea = nullptr;
        if (window) gtk_widget_destroy(window);
    }
};

// The entry watches the pointer from a 20 ms timeout. What xdotool did has
// reached the server once a round trip returns; then the main loop runs
// until a timeout of the same period, added now, has fired three times, so
// the watch has looked at least twice, however slowly the machine runs.
void LetTheWatchPoll() {
    gdk_display_sync(gdk_display_get_default());
    int fired = 0;
    guint timeout = g_timeout_add(
        20, [](gpointer count) -> gboolean { return ++*static_cast<int*>(count) > 0; }, &fired);
    RunMainLoop(60000, [&] { return fired >= 3; });
    g_source_remove(timeout);
}

// Where a window shows and what it holds, read once it is mapped.
struct Shown {
    int X = -1, Y = -1, Width = 0, Height = 0;
    bool Decorated = true, Deletable = true, Modal = false;
    GtkWidget* Parent = nullptr;
    std::string Title, Text;
};

Shown Look(GtkWidget* window) {
    RunMainLoop(60000, [&] { return gtk_widget_get_mapped(window); });
    RunMainLoop(100);
    Shown shown;
    gtk_window_get_position(GTK_WINDOW(window), &shown.X, &shown.Y);
    gtk_window_get_size(GTK_WINDOW(window), &shown.Width, &shown.Height);
    shown.Decorated = gtk_window_get_decorated(GTK_WINDOW(window));
    shown.Deletable = gtk_window_get_deletable(GTK_WINDOW(window));
    shown.Modal = gtk_window_get_modal(GTK_WINDOW(window));
    GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(window));
    shown.Parent = parent ? GTK_WIDGET(parent) : nullptr;
    const char* title = gtk_window_get_title(GTK_WINDOW(window));
    shown.Title = title ? title : "";
    LogDialogView view(window);
    shown.Text = view.Text();
    std::vector<GtkWidget*> entries;
    CollectWidgets(window, GTK_TYPE_ENTRY, &entries);
    if (!entries.empty()) shown.Text = gtk_entry_get_text(GTK_ENTRY(entries[0]));
    return shown;
}

GtkWidget* Entry(GtkWidget* window) {
    std::vector<GtkWidget*> entries;
    CollectWidgets(window, GTK_TYPE_ENTRY, &entries);
    return entries.empty() ? nullptr : entries[0];
}

// xdotool on the test's own server.
void Xdotool(const PrivateDisplay& display, std::vector<std::string> args) {
    args.insert(args.begin(), {"env", std::string("DISPLAY=") + display.Name(), "xdotool"});
    RunTool(args);
}

}  // namespace

/*
================================================================================
One-line entry
================================================================================
*/

TEST_F(TextEntry, EntryAcceptsWithEnterKeysAndLeavesTheTextOnEsc) {
    struct Case {
        guint Key;
        bool Accepted;
    } cases[] = {{GDK_Return, true}, {GDK_KP_Enter, true}, {GDK_Escape, false}};
    for (const Case& c : cases) {
        Shown shown;
        int selectionStart = -1, selectionEnd = -1;
        WindowWatch watch("cIO_InputString", [&](GtkWidget* window) {
            shown = Look(window);
            gtk_editable_get_selection_bounds(GTK_EDITABLE(Entry(window)), &selectionStart, &selectionEnd);
            gtk_entry_set_text(GTK_ENTRY(Entry(window)), "typed");
            cInput::AddEvent(cInputEvent::NewKey(41, true), false);  // typed meanwhile
            EXPECT_TRUE(SendKey(window, c.Key));
        });
        cInput::FreeEvents();
        cLinuxMain_GetKeyTables().Repeated[40] = true;  // held at opening
        cStr text("caf\xC3\xA9");
        EXPECT_EQ(cIO::InputString(200, 100, &text, 0), c.Accepted);
        EXPECT_EQ(text, c.Accepted ? "typed" : "caf\xC3\xA9");
        // The held key is up again, and nothing typed reaches the widgets.
        EXPECT_FALSE(cLinuxMain_GetKeyTables().Repeated[40]);
        EXPECT_EQ(TakeDescribed(), std::vector<std::string>{});
        EXPECT_EQ(watch.Count(), 1);
        // The main window's position plus the view point less (75, -9), y from the bottom.
        EXPECT_EQ(shown.X, 100 + 200 - 75);
        EXPECT_EQ(shown.Y, 50 + 480 - 100 + 9);
        EXPECT_FALSE(shown.Decorated);
        EXPECT_TRUE(shown.Modal);
        EXPECT_EQ(shown.Parent, window);
        EXPECT_EQ(shown.Text, "caf\xC3\xA9");
        EXPECT_EQ(selectionStart, 0);
        EXPECT_EQ(selectionEnd, 4);
    }
    EXPECT_FALSE(cPause::GetSystemPause());
}

TEST_F(TextEntry, EntryKeepsClearOfTheRightEdgeAndAcceptsWithItsButton) {
    Shown shown;
    WindowWatch watch("cIO_InputString", [&](GtkWidget* window) {
        shown = Look(window);
        LogDialogView view(window);
        EXPECT_TRUE(view.Press("ok"));
    });
    cStr text("name");
    EXPECT_TRUE(cIO::InputString(1000, 0, &text, 0));
    EXPECT_EQ(text, "name");
    EXPECT_EQ(shown.X, 100 + 640 - 50 - 75);
    EXPECT_EQ(shown.Y, 50 + 480 + 9);
}

TEST_F(TextEntry, EntryTakesAFreshClickOutsideButNotAHeldButtonOrADrag) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xdotool"}));
    bool openWhileHeld = false, openAfterRelease = false, openAfterDrag = false;
    WindowWatch watch("cIO_InputString", [&](GtkWidget* window) {
        Shown shown = Look(window);
        GtkWidget* alive = window;
        g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&alive));
        LetTheWatchPoll();
        openWhileHeld = alive != nullptr;
        Xdotool(*display, {"mouseup", "1"});
        LetTheWatchPoll();
        openAfterRelease = alive != nullptr;
        // A press inside dragged outside is no click outside.
        Xdotool(*display, {"mousemove", std::to_string(shown.X + 10), std::to_string(shown.Y + 10), "mousedown", "1"});
        LetTheWatchPoll();
        Xdotool(*display, {"mousemove", "5", "5"});
        LetTheWatchPoll();
        openAfterDrag = alive != nullptr;
        Xdotool(*display, {"mouseup", "1"});
        LetTheWatchPoll();
        Xdotool(*display, {"mousedown", "1"});
        RunMainLoop(60000, [&] { return alive == nullptr; });
        Xdotool(*display, {"mouseup", "1"});
        if (alive) {
            g_object_remove_weak_pointer(G_OBJECT(alive), reinterpret_cast<gpointer*>(&alive));
            SendKey(alive, GDK_Escape);
        }
    });
    Xdotool(*display, {"mousemove", "5", "5", "mousedown", "1"});
    cStr text("clicked");
    EXPECT_TRUE(cIO::InputString(200, 100, &text, 0));
    EXPECT_TRUE(openWhileHeld);
    EXPECT_TRUE(openAfterRelease);
    EXPECT_TRUE(openAfterDrag);
    EXPECT_EQ(text, "clicked");
}

TEST_F(TextEntry, EntryPlacesThePointInTheCurrentViewersViewport) {
    RecordingRenderer render;
    cViewer viewer;
    viewer.Viewport = cRect(20, 30, 320.7f, 230.9f);
    cRender::SetViewer(&viewer);
    Shown shown;
    WindowWatch watch("cIO_InputString", [&](GtkWidget* window) {
        shown = Look(window);
        SendKey(window, GDK_Escape);
    });
    cStr text("kept");
    EXPECT_FALSE(cIO::InputString(1000, 50, &text, 0));
    EXPECT_EQ(shown.X, 100 + 300 - 50 - 75);
    EXPECT_EQ(shown.Y, 50 + 200 - 50 + 9);
    cRender::SetViewer(nullptr);  // the viewer dies with this test
}

TEST_F(TextEntry, EntryWithoutMainWindowOrViewerStillShows) {
    cLinuxMain_Window = nullptr;
    cLinuxMain_DrawingArea = nullptr;
    WindowWatch watch("cIO_InputString", [&](GtkWidget* window) { SendKey(window, GDK_Escape); });
    cStr text("kept");
    EXPECT_FALSE(cIO::InputString(10, 10, &text, 0));
    EXPECT_EQ(watch.Count(), 1);
    EXPECT_EQ(text, "kept");
}

/*
================================================================================
Multi-line window
================================================================================
*/

TEST_F(TextEntry, TextWindowCentredReturnBreaksTheLineAndOkTakesIt) {
    Shown shown;
    WindowWatch watch("cIO_TextDialog", [&](GtkWidget* window) {
        shown = Look(window);
        SendKey(window, GDK_Return);  // goes to the text view and leaves the window open
        LogDialogView view(window);
        EXPECT_TRUE(view.Press("OK"));
    });
    cStr text("ab");
    EXPECT_TRUE(cIO::InputText(-1, -1, 301, 201, &text, "Notes"));
    EXPECT_EQ(shown.X, 100 + 320 - 150);
    EXPECT_EQ(shown.Y, 50 + 240 - 100);
    EXPECT_EQ(shown.Width, 300);
    EXPECT_EQ(shown.Height, 200);
    EXPECT_EQ(shown.Title, "Notes");
    EXPECT_TRUE(shown.Decorated);
    EXPECT_FALSE(shown.Deletable);
    EXPECT_TRUE(shown.Modal);
    EXPECT_EQ(shown.Parent, window);
    EXPECT_EQ(shown.Text, "ab");
    EXPECT_EQ(text.Length, 3);
    EXPECT_NE(strchr(text.Ptr(), '\n'), nullptr);
}

TEST_F(TextEntry, TextWindowLeavesTheTextOnEscAndCancel) {
    Shown shown;
    int presses = 0;
    WindowWatch watch("cIO_TextDialog", [&](GtkWidget* window) {
        shown = Look(window);
        std::vector<GtkWidget*> views;
        CollectWidgets(window, GTK_TYPE_TEXT_VIEW, &views);
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(views.at(0))), "changed", -1);
        if (presses++ == 0) EXPECT_TRUE(SendKey(window, GDK_Escape));
        else LogDialogView(window).Press("Cancel");
    });
    cStr text("kept");
    EXPECT_FALSE(cIO::InputText(10, 10, 2001, 151, &text, nullptr));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(shown.Decorated);
    // Wider than the client area: moved to its left edge; the lower edge
    // stays inside too, size kept.
    EXPECT_EQ(shown.X, 100);
    EXPECT_EQ(shown.Y, 50 + 480 - 150);
    EXPECT_EQ(shown.Width, 2000);
    EXPECT_EQ(shown.Height, 150);
    EXPECT_FALSE(cIO::InputText(-1, -1, 100, 100, &text, "T"));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(watch.Count(), 2);
}

/*
================================================================================
A nested loop ended by someone else
================================================================================
*/

namespace {

// Quits whichever nested main loop is innermost when it fires, as the main
// window's close does.
gboolean QuitInnermostLoop(gpointer) {
    gtk_main_quit();
    return FALSE;
}

// Runs body inside a main loop of the test's own; true when that loop went
// on until the test ended it, so nothing inside quit it by mistake.
bool OuterLoopOutlives(const std::function<void()>& body) {
    struct State {
        const std::function<void()>* Body;
        bool EndedByTest = false;
        guint End = 0;
    } state{&body};
    g_idle_add(
        [](gpointer data) -> gboolean {
            State* s = static_cast<State*>(data);
            (*s->Body)();
            s->End = g_timeout_add(
                100,
                [](gpointer data) -> gboolean {
                    static_cast<State*>(data)->EndedByTest = true;
                    gtk_main_quit();
                    return FALSE;
                },
                s);
            return FALSE;
        },
        &state);
    gtk_main();
    if (!state.EndedByTest && state.End) g_source_remove(state.End);
    return state.EndedByTest;
}

// The top-level windows of that widget name still alive.
std::vector<GtkWidget*> Windows(const char* name) {
    std::vector<GtkWidget*> found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (strcmp(gtk_widget_get_name(GTK_WIDGET(item->data)), name) == 0) found.push_back(GTK_WIDGET(item->data));
    g_list_free(windows);
    return found;
}

}  // namespace

// The window's handlers point at the call's state: the call destroys it
// before it returns, and that destruction ends no other loop.
TEST_F(TextEntry, LoopQuitByAnotherHandlerTakesTheWindowAlong) {
    struct Case {
        const char* Name;
        std::function<bool(cStr*)> Ask;
    } cases[] = {
        {"cIO_InputString", [](cStr* text) { return cIO::InputString(200, 100, text, 0); }},
        {"cIO_TextDialog", [](cStr* text) { return cIO::InputText(-1, -1, 300, 200, text, "Notes"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WindowWatch watch(c.Name, [](GtkWidget*) { g_timeout_add(30, QuitInnermostLoop, nullptr); });
        cStr text("kept");
        bool accepted = true;
        EXPECT_TRUE(OuterLoopOutlives([&] { accepted = c.Ask(&text); }));
        EXPECT_EQ(watch.Count(), 1);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(text, "kept");
        std::vector<GtkWidget*> left = Windows(c.Name);
        EXPECT_EQ(left.size(), 0u);
        for (GtkWidget* window : left) gtk_widget_destroy(window);  // its handlers would reach the finished call
        RunMainLoop(50);
    }
}
