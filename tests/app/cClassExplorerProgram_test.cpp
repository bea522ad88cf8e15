// The explorer in the real program: a user maximizes it, picks SETTINGS,
// clears a member with the mouse, presses "Undo" and types into an edit;
// what the screen shows is sampled from screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/PlayProgram.h"
#include "tests/support/RequiredTools.h"

namespace {

using orvex_test::Count;
using orvex_test::IsFace;
using orvex_test::Region;
using orvex_test::Rgb;

bool IsDark(const Rgb& p) { return p.R < 90 && p.G < 90 && p.B < 90; }

// Columns of a region width wide that hold a dark pixel: a caret is one, a
// letter several.
int DarkColumns(const std::vector<Rgb>& pixels, int width) {
    std::vector<bool> dark(width, false);
    for (size_t i = 0; i < pixels.size(); i++)
        if (IsDark(pixels[i])) dark[i % width] = true;
    int n = 0;
    for (bool d : dark) n += d;
    return n;
}

bool IsYellow(const Rgb& p) { return p.R > 200 && p.G > 200 && p.B < 80; }

}  // namespace

// Played by tests/app/PlayExplorer.sh on a display of its own under openbox.
// The frame-rate display ("Show Fps") goes with the click on its check box
// and comes back with "Undo"; M typed into "Title" lands in the edit and does
// not fire the hot key that would minimize the explorer.
TEST(ClassExplorerProgram, ACheckBoxChangeIsUndoneAndTypingGoesIntoTheEdit) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xvfb-run", "openbox", "xdotool", "xwininfo", "import", "convert"}));
    orvex_test::PlayResult play = orvex_test::PlayProgram(ORVEX_PENMARK, "PlayExplorer.sh");
    ASSERT_EQ(play.Run.Status, 0) << play.Report();
    const std::string out = play.Out;
    const int x = play.X, y = play.Y;
    ASSERT_GT(play.Height, 700);

    // Offsets from the drawing area's upper-left corner, the explorer maximized.
    auto fps = [&](const char* shot) { return Count(Region(out + "/" + shot, x + 16, y + 14, 125, 32), IsYellow); };
    auto check = [&](const char* shot) { return Count(Region(out + "/" + shot, x + 484, y + 300, 11, 11), IsDark); };
    auto title = [&](const char* shot) { return DarkColumns(Region(out + "/" + shot, x + 487, y + 659, 60, 16), 60); };
    auto face = [&](const char* shot) { return Region(out + "/" + shot, x + 940, y + 399, 1, 1); };

    EXPECT_GT(fps("settings.png"), 500);
    EXPECT_GT(check("settings.png"), 30);  // frame and tick
    EXPECT_EQ(fps("cleared.png"), 0);
    EXPECT_LT(check("cleared.png"), 25);   // the frame alone
    EXPECT_GT(fps("undone.png"), 500);
    EXPECT_GT(check("undone.png"), 30);
    EXPECT_EQ(title("undone.png"), 0);

    // The letter and the caret in the edit; the explorer still shown.
    EXPECT_GE(title("typed.png"), 5);
    std::vector<Rgb> shown = face("typed.png");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(IsFace(shown[0])) << shown[0].R << " " << shown[0].G << " " << shown[0].B;
}
