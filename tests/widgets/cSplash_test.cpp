// The splash window under Xvfb: pictures made by ImageMagick in the test's
// data folder, the composed picture read back from the window's pixbuf and
// compared with ImageMagick's own pasting of the same pictures.
#include "widgets/cSplash.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ExternalTool.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogDialog.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using orvex_test::RunTool;

namespace {

struct Picture {
    const char* Name;
    int W, H;
    const char* Colour;  // ImageMagick colour
};

// Digit d is (d % 3 + 2) pixels wide, so the number's layout shows in its
// columns; every picture has its own colour.
std::vector<Picture> Pictures() {
    static const char* digitColours[10] = {"rgb(0,0,40)",   "rgb(0,0,80)",   "rgb(0,0,120)", "rgb(0,0,160)",
                                           "rgb(0,0,200)",  "rgb(0,40,0)",   "rgb(0,80,0)",  "rgb(0,120,0)",
                                           "rgb(0,160,0)",  "rgb(0,200,0)"};
    static const char* digitNames[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<Picture> pictures = {{"Background", 40, 20, "rgb(30,30,30)"},
                                     {"Dot", 1, 3, "rgb(250,0,0)"},
                                     {"VERSION", 5, 3, "rgb(250,250,0)"}};  // names match without case
    for (int d = 0; d < 10; d++) pictures.push_back({digitNames[d], d % 3 + 2, 3, digitColours[d]});
    return pictures;
}

class SplashTest : public testing::Test {
public:
    std::string m_Folder;

    void SetUp() override {
        ASSERT_TRUE(orvex_test::DisplayOpen());
        ASSERT_TRUE(orvex_test::ToolsInstalled({"convert"}));
        m_Folder = orvex_test::TestDataFolder() + "/Splash";
        orvex_test::MakeFolders(m_Folder);
    }
    void TearDown() override {
        cSplash::DestroyNow();
        RunLoopFor(0.05);
    }

    std::string PathOf(const std::string& name) const { return m_Folder + "/" + name + ".png"; }

    void Make(const std::string& name, int w, int h, const std::string& colour) {
        ToolCheck({"convert", "-size", std::to_string(w) + "x" + std::to_string(h), "xc:" + colour,
                   "PNG24:" + PathOf(name)});
    }
    // One ImageMagick run writes them all.
    void MakeAll() {
        std::vector<std::string> argv = {"convert"};
        for (const Picture& p : Pictures())
            argv.insert(argv.end(), {"(", "-size", std::to_string(p.W) + "x" + std::to_string(p.H),
                                     std::string("xc:") + p.Colour, "-write", "PNG24:" + PathOf(p.Name), ")"});
        argv.push_back("null:");
        ToolCheck(argv);
    }
    static void ToolCheck(const std::vector<std::string>& argv) {
        orvex_test::ToolResult r = RunTool(argv);
        ASSERT_EQ(r.Status, 0) << r.Err;
    }

    static void Show(const char* version, int x, int y, float delay = 0) {
        cSplash::ShowArgs args;
        args.Version = version;
        args.X = x;
        args.Y = y;
        args.CloseDelaySec = delay;
        cSplash::Show(args);
    }

    // Main-loop passes until done() or the time is up; true when done.
    static bool RunLoopUntil(const std::function<bool()>& done, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (!g_main_context_iteration(nullptr, FALSE)) usleep(1000);
        }
        return true;
    }
    // The ceiling of a wait for something that must come: a loaded machine
    // running the sanitizer build stays well within it.
    static constexpr double Patience = 60;
    static void RunLoopFor(double seconds) { RunLoopUntil([] { return false; }, seconds); }
    static bool Closed() { return cSplash::GetWindow() == nullptr; }

    // The pixbuf the window shows, through its box and image.
    static GdkPixbuf* ShownPixbuf() {
        GtkWidget* window = cSplash::GetWindow();
        if (!window) return nullptr;
        GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
        GList* children = gtk_container_get_children(GTK_CONTAINER(box));
        GdkPixbuf* pixbuf = children ? gtk_image_get_pixbuf(GTK_IMAGE(children->data)) : nullptr;
        g_list_free(children);
        return pixbuf;
    }

    // Every pixel of a pixbuf as "r,g,b" rows, top row first.
    static std::vector<std::string> Rows(GdkPixbuf* pixbuf) {
        std::vector<std::string> rows;
        int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
        const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
        for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); y++) {
            std::string row;
            for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); x++) {
                const guchar* p = pixels + y * stride + x * channels;
                row += std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + " ";
            }
            rows.push_back(row);
        }
        return rows;
    }

    // ImageMagick's picture of the background with the pictures pasted at
    // column x and at row y counted from the bottom (the splash's sense).
    std::vector<std::string> Expected(const std::vector<std::pair<std::string, int>>& pastes, int y) {
        std::vector<std::string> argv = {"convert", PathOf("Background")};
        int height = 20;
        for (const auto& paste : pastes) {
            argv.insert(argv.end(), {PathOf(paste.first), "-geometry",
                                     "+" + std::to_string(paste.second) + "+" + std::to_string(height - y - 3),
                                     "-composite"});
        }
        std::string out = orvex_test::TestDataFolder() + "/expected.png";
        argv.push_back("PNG24:" + out);
        ToolCheck(argv);
        GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(out.c_str(), nullptr);
        if (!pixbuf) return {};
        std::vector<std::string> rows = Rows(pixbuf);
        g_object_unref(pixbuf);
        return rows;
    }
};

/* ==== search and composition ==== */

TEST_F(SplashTest, AMissingOrBrokenPictureShowsNothing) {
    struct Case {
        const char* Why;
        std::function<void(SplashTest*)> Spoil;
    };
    const Case cases[] = {
        {"no background", [](SplashTest* t) { unlink(t->PathOf("Background").c_str()); }},
        {"no dot", [](SplashTest* t) { unlink(t->PathOf("Dot").c_str()); }},
        {"no label", [](SplashTest* t) { unlink(t->PathOf("VERSION").c_str()); }},
        {"no digit 7", [](SplashTest* t) { unlink(t->PathOf("7").c_str()); }},
        {"digit 3 is no picture", [](SplashTest* t) { orvex_test::WriteText(t->PathOf("3"), "not a png"); }},
        {"empty folder", [](SplashTest* t) { orvex_test::RunTool({"rm", "-f", "-r", t->m_Folder}); }},
    };
    // The image loader warns about the file that is no picture; the splash
    // itself says nothing.
    orvex_test::LogDialogAnswer answer("Ignore");
    for (const Case& c : cases) {
        MakeAll();
        c.Spoil(this);
        Show("1.0", 0, 0);
        EXPECT_TRUE(Closed()) << c.Why;
        cSplash::DestroyLater();  // nothing shown: nothing armed
        orvex_test::MakeFolders(m_Folder);
    }
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_NE(answer.Last().Text.find("Can't decode image file \"Splash/3.png\""), std::string::npos)
        << answer.Last().Text;
    // Everything in place: the same calls now show it.
    MakeAll();
    Show("1.0", 0, 0);
    EXPECT_FALSE(Closed());
}

TEST_F(SplashTest, WindowIsASplashScreenShowingTheBackgroundWithTheVersionPasted) {
    // A server of its own, so that no other test's window covers this one.
    orvex_test::PrivateDisplay display;
    ASSERT_TRUE(display.Opened());
    MakeAll();
    Make("notes", 2, 2, "white");  // other names are left alone
    Show("a1.2-3", 2, 1);          // letters and dashes dropped: "1.23"
    GtkWidget* window = cSplash::GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(int(gtk_window_get_type_hint(GTK_WINDOW(window))), 4);
    EXPECT_TRUE(GTK_WIDGET_VISIBLE(window));

    GdkPixbuf* pixbuf = ShownPixbuf();
    ASSERT_NE(pixbuf, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), 40);
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), 20);
    EXPECT_TRUE(gdk_pixbuf_get_has_alpha(pixbuf));
    // Label 5 wide at 2, then 1 (3 wide), the dot (1), 2 (4) and 3 (2).
    EXPECT_EQ(Rows(pixbuf), Expected({{"VERSION", 2}, {"1", 7}, {"Dot", 10}, {"2", 11}, {"3", 15}}, 1));

    // The window on screen shows the same picture.
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(window));
    GdkWindow* drawable = gtk_widget_get_window(box);
    GdkPixbuf* screen = nullptr;
    ASSERT_TRUE(RunLoopUntil(
        [&] {
            if (screen) g_object_unref(screen);
            screen = gdk_pixbuf_get_from_drawable(nullptr, drawable, nullptr, box->allocation.x, box->allocation.y,
                                                  0, 0, 40, 20);
            return screen && Rows(screen) == Rows(pixbuf);
        },
        60));  // a loaded server draws late
    g_object_unref(screen);
}

TEST_F(SplashTest, NegativeCoordinatesCountBackFromTheRightAndTopEdges) {
    MakeAll();
    // The number ends 3 pixels from the right edge (at column 37) with the
    // label before it; row -5 is row 15 from the bottom.
    Show("10.5", -3, -5);
    GdkPixbuf* pixbuf = ShownPixbuf();
    ASSERT_NE(pixbuf, nullptr);
    // Widths: 1 -> 3, 0 -> 2, dot 1, 5 -> 4: from 37 back to 27, label at 22.
    EXPECT_EQ(Rows(pixbuf), Expected({{"VERSION", 22}, {"1", 27}, {"0", 30}, {"Dot", 32}, {"5", 33}}, 15));
}

TEST_F(SplashTest, TwoBackgroundsAlternateWithTheWallClockSecond) {
    MakeAll();
    unlink(PathOf("Background").c_str());
    Make("Background1", 40, 20, "rgb(30,30,30)");
    Make("backgroundTwo", 40, 20, "rgb(90,90,90)");
    orvex_test::FakeClock clock;
    std::vector<std::string> corners;
    for (int second = 0; second < 3; second++) {
        Show("", 20, 10);
        GdkPixbuf* pixbuf = ShownPixbuf();
        ASSERT_NE(pixbuf, nullptr);
        corners.push_back(Rows(pixbuf)[0].substr(0, 9));
        cSplash::DestroyNow();
        clock.Advance(1);
    }
    EXPECT_NE(corners[0], corners[1]);
    EXPECT_EQ(corners[0], corners[2]);
    EXPECT_TRUE(corners[0] == "30,30,30 " || corners[0] == "90,90,90 ") << corners[0];
}

/* ==== closing ==== */

TEST_F(SplashTest, DelayZeroOrNegativeClosesOnTheNextPass) {
    MakeAll();
    for (float delay : {0.0f, -5.0f}) {
        Show("1", 0, 0, delay);
        ASSERT_FALSE(Closed());
        cSplash::DestroyLater();
        cSplash::DestroyLater();
        EXPECT_TRUE(RunLoopUntil(Closed, Patience)) << delay;
    }
}

TEST_F(SplashTest, DestroyLaterEveryFrameArmsOneTimeout) {
    MakeAll();
    Show("1", 0, 0, 0.15f);
    auto start = std::chrono::steady_clock::now();
    cSplash::DestroyLater();
    // Frames keep asking; a second timeout armed 0.1 s later would fire 0.1 s
    // after the first.
    RunLoopFor(0.1);
    cSplash::DestroyLater();
    ASSERT_TRUE(RunLoopUntil(Closed, Patience));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    Show("1", 0, 0, 0.15f);  // a new window, no DestroyLater for it
    ASSERT_FALSE(Closed());
    RunLoopFor(0.3);
    EXPECT_FALSE(Closed());
}

TEST_F(SplashTest, DestroyNowBeforeTheTimeoutLeavesItHarmless) {
    MakeAll();
    Show("1", 0, 0, 0.05f);
    cSplash::DestroyLater();
    cSplash::DestroyNow();
    EXPECT_TRUE(Closed());
    cSplash::DestroyNow();  // twice: nothing more
    // The timeout fires with no window. A marker due later than it fires in
    // the same pass or after it, however slow the machine.
    bool marked = false;
    g_timeout_add(60, [](gpointer flag) -> gboolean { return *static_cast<bool*>(flag) = true, FALSE; }, &marked);
    ASSERT_TRUE(RunLoopUntil([&] { return marked; }, Patience));
    EXPECT_TRUE(Closed());
    // It has cleared itself: a new splash arms a timeout of its own.
    Show("1", 0, 0, 0);
    ASSERT_FALSE(Closed());
    cSplash::DestroyLater();
    EXPECT_TRUE(RunLoopUntil(Closed, Patience));
}

TEST_F(SplashTest, OneWindowWhileShown) {
    MakeAll();
    Show("1", 0, 0);
    GtkWidget* first = cSplash::GetWindow();
    Show("2", 0, 0);
    EXPECT_EQ(cSplash::GetWindow(), first);
}

}  // namespace
