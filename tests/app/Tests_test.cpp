// The test registry and the micro-tests; the whole program under Xvfb with
// its shipped settings, played with xdotool.
#include "app/Tests.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Penmark.h"
#include "app/Test3Dconnexion.h"
#include "app/cSettings.h"
#include "classengine/cClassRegister.h"
#include "explorer/cClassExplorer.h"
#include "platform/cMain.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/PlayProgram.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "widgets/cWidgets.h"

using namespace orvex;

/* ==== registry ==== */

namespace {

// The names the explorer lists, front first.
std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (int i = 0; i < cClassExplorer::s_Objects.Count(); i++) names.push_back(cClassExplorer::s_Objects[i].Name.Ptr());
    return names;
}

int WidgetsInLayer0() {
    int count = 0;
    const cList<cWidget*>& slots = *cWidgets::GetLayer(0);
    for (int i = 0; i < slots.Count(); i++) count += slots[i] != nullptr;
    return count;
}

}  // namespace

// Each case runs in a fresh process: the settings split their list once.
TEST(Tests, TheObjectListChoosesTheTestsListsThemAndPutsThemInLayer0) {
    const struct {
        const char* List;
        std::vector<std::string> Listed;
        const char* TitleStart;
    } cases[] = {
        {"stroke, 3dconnexion", {"PENMARK", "TEST 3DCONNEXION", "SETTINGS", "DEBUG"}, "PENMARK (GL64) "},
        {"3DCONNEXION", {"TEST 3DCONNEXION", "SETTINGS", "DEBUG"}, "From settings (GL64) "},
        {"STROKE", {"PENMARK", "SETTINGS", "DEBUG"}, "PENMARK (GL64) "},
        {"", {"SETTINGS", "DEBUG"}, "From settings (GL64) "},
        {"strokes;3D", {"SETTINGS", "DEBUG"}, "From settings (GL64) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.List);
        ORVEX_IN_FRESH_PROCESS({
            cClassExplorer::Init();
            cSettings::GetInstance()->ObjectsList = c.List;
            cMain_SetTitle("From settings");
            Tests_OnInit();
            ORVEX_CHILD_CHECK(Listed() == c.Listed);
            ORVEX_CHILD_CHECK(std::string(cMain_Title.Ptr()).rfind(c.TitleStart, 0) == 0);
            bool stroke = c.Listed[0] == "PENMARK";
            bool tdx = c.Listed.size() == 4 || c.Listed[0] == "TEST 3DCONNEXION";
            ORVEX_CHILD_CHECK(WidgetsInLayer0() == int(stroke) + int(tdx));
            if (stroke) ORVEX_CHILD_CHECK(cWidgets::GetWidgetLayer(Penmark::GetInstance()) == 0);
            if (tdx) ORVEX_CHILD_CHECK(cWidgets::GetWidgetLayer(Test3Dconnexion::GetInstance()) == 0);
            ORVEX_CHILD_CHECK((cClass_GetClassFromPalette("Penmark") != nullptr) == stroke);
            ORVEX_CHILD_CHECK((cClass_GetClassFromPalette("Test3Dconnexion") != nullptr) == tdx);
            cWidgets::FreeLayer(0);
        });
    }
}

/* ==== micro-tests ==== */

// The ten draws of 0..10 from the minimal-standard engine seeded 1 were worked
// out apart (Python, the standard library's rejection and down-scaling).
TEST(Tests, TestBindBuildsItsBoundCallsAndRandomDrawsLineByLine) {
    EXPECT_STREQ(TestBind_Text().Ptr(), "1, 2, 3, 4, 5\r\n"
                                        "1, 2, 30000, 20, 20\r\n"
                                        "20, 21, 3, 4, 50 1 8 5 5 2 0 7 7 10\r\n"
                                        "110\r\n"
                                        "100");
    MyShader shader{1};
    shader.MyFn();
    EXPECT_EQ(shader.Value, 10);
}

TEST(Tests, TheGzipStreamOnNoDescriptorNeverOpensAndClosesWithAStreamError) { EXPECT_EQ(ZlibTestGZ(), -2); }

/* ==== the program ==== */

namespace {

using orvex_test::Count;
using orvex_test::Region;
using orvex_test::Rgb;

bool IsRed(const Rgb& p) { return p.R > 200 && p.G < 60 && p.B < 60; }
bool IsYellow(const Rgb& p) { return p.R > 200 && p.G > 200 && p.B < 80; }
bool IsGray(const Rgb& p) { return std::abs(p.R - 128) <= 2 && std::abs(p.G - 128) <= 2 && std::abs(p.B - 128) <= 2; }

}  // namespace

// The program with the shipped settings ("STROKE, 3DCONNEXION") on a display
// of its own under openbox, played by tests/app/PlayPenmark.sh: a mouse
// stroke, key S, a stroke drawn while the frames sleep, key 1.
TEST(TestsProgram, ShowsThePenTestAndTheReadoutAndSleepsBetweenFramesWhenAsked) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xvfb-run", "openbox", "xdotool", "import", "convert"}));
    orvex_test::PlayResult play = orvex_test::PlayProgram(ORVEX_PENMARK, "PlayPenmark.sh");
    ASSERT_EQ(play.Run.Status, 0) << play.Report();
    const std::string out = play.Out;
    const int x = play.X, y = play.Y, width = play.Width, height = play.Height;
    ASSERT_GT(height, 200);
    // Client points (bottom-up) on the screen.
    auto screenY = [&](int clientY) { return y + height - clientY; };

    // Gray discs where the mouse went down and moved (the text "3 points"
    // starts at the last one).
    const std::string stroke = out + "/stroke.png";
    for (int dx : {200, 260}) {
        std::vector<Rgb> centre = Region(stroke, x + dx, y + 200, 1, 1);
        ASSERT_EQ(centre.size(), 1u);
        EXPECT_TRUE(IsGray(centre[0])) << dx << ": " << centre[0].R << " " << centre[0].G << " " << centre[0].B;
    }
    // The readout's title in yellow, its cell from y = Top + 90 up, at Right - 340.
    // Where a key missed the program, why: the window that had the focus.
    const std::string focus = orvex_test::ReadText(out + "/focus.txt");
    EXPECT_GT(Count(Region(stroke, x + width - 340, screenY(108), 110, 20), IsYellow), 20) << focus;
    // "sleep" (white) becomes "SLEEP" in red, from x = 236 and 6 lower, after S.
    std::vector<Rgb> before = Region(stroke, x + 200, screenY(45), 120, 30);
    std::vector<Rgb> after = Region(out + "/sleep.png", x + 200, screenY(45), 120, 30);
    EXPECT_EQ(Count(before, IsRed), 0);
    EXPECT_GT(Count(after, IsRed), 50) << focus;

    // With the sleep on a frame lasts at least 0.5 s: the screen changes at
    // most once a half second while the stroke grows, and it does change.
    std::istringstream frames(orvex_test::ReadText(out + "/frames.txt"));
    double t = 0, first = -1, last = 0;
    std::string sum, previous;
    int changes = 0;
    while (frames >> t >> sum) {
        if (first < 0) first = t;
        if (!previous.empty() && sum != previous) changes++;
        previous = sum;
        last = t;
    }
    EXPECT_GE(changes, 1);
    EXPECT_LE(changes, int((last - first) / 0.5) + 1) << "in " << last - first << " s";
}
