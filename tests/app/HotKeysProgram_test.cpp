// The hot keys around the explorer's edits in the real program: typed into
// an edit while it takes text, acting again once it is left; what the screen
// shows is sampled from screenshots.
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

// The pen test's discs of a finished stroke: gray.
bool IsDisc(const Rgb& p) { return std::abs(p.R - 128) <= 3 && std::abs(p.G - 128) <= 3 && std::abs(p.B - 128) <= 3; }
bool IsYellow(const Rgb& p) { return p.R > 180 && p.G > 180 && p.B < 100; }

// Whether the frame-rate display's yellow text reads "Paused" rather than
// "<n> FPS": of the columns its letters cover, few reach into the top fifth
// of the text (only "P" and "d" do), while digits and capitals all do.
bool ReadsPaused(const std::vector<Rgb>& pixels, int width) {
    const int height = int(pixels.size()) / width;
    int top = -1, bottom = -1;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (IsYellow(pixels[y * width + x])) {
                if (top == -1) top = y;
                bottom = y;
            }
    if (top == -1) return false;
    const int band = top + (bottom - top) / 5;
    int columns = 0, tall = 0;
    for (int x = 0; x < width; x++) {
        bool any = false, high = false;
        for (int y = top; y <= bottom; y++)
            if (IsYellow(pixels[y * width + x])) {
                any = true;
                high = high || y <= band;
            }
        columns += any;
        tall += high;
    }
    return tall * 2 < columns;
}

}  // namespace

// Played by tests/app/PlayHotKeys.sh on a display of its own under openbox.
// "Mouse Radius" is set to 99 and left with Enter, a one-point stroke is
// clicked into the scene, ~, M, P and 4 are typed into "Sleep Time Sec",
// which is left with Esc, and then each of the four keys is pressed; 5 is
// typed into the edit while the scene is wire frame, and pressed once the
// edit is left again.
TEST(HotKeysProgram, CharacterKeysAreTypedIntoAnEditAndActOnceItIsLeft) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"xvfb-run", "openbox", "xdotool", "xwininfo", "import", "convert"}));
    orvex_test::PlayResult play = orvex_test::PlayProgram(ORVEX_PENMARK, "PlayHotKeys.sh");
    ASSERT_EQ(play.Run.Status, 0) << play.Report();
    const std::string out = play.Out;
    const int x = play.X, y = play.Y;
    ASSERT_GT(play.Height, 700);
    // Each key typed something into the edit, and each effect came.
    EXPECT_EQ(orvex_test::ReadText(out + "/waits.txt"), "") << orvex_test::ReadText(out + "/focus.txt");

    // Offsets from the drawing area's upper-left corner.
    auto disc = [&](const char* shot) {
        return Count(Region(out + "/" + shot, x + 70, y + 500, 40, 40), IsDisc) * 100 / (40 * 40);
    };
    auto explorer = [&](const char* shot) { return Count(Region(out + "/" + shot, x + 1150, y + 560, 60, 60), IsFace); };
    auto paused = [&](const char* shot) { return ReadsPaused(Region(out + "/" + shot, x + 5, y + 9, 160, 40), 160); };
    const int edits = std::atoi(orvex_test::ReadText(out + "/edits.txt").c_str());  // the script found them
    ASSERT_GT(edits, 0);
    // The dark pixels of "Sleep Time Sec": its letters.
    auto sleepTime = [&](const char* shot) {
        return Count(Region(out + "/" + shot, x + edits, y + 110, 66, 16), [](const Rgb& p) { return p.R < 90; });
    };

    // The disc of radius 99 (or more) drawn filled: the edited value took.
    EXPECT_GT(disc("stroke.png"), 90);

    // While the edit takes text, none of the keys acts: the disc stays
    // filled though 4 was typed, also a frame later, once the edit is left.
    EXPECT_EQ(orvex_test::ReadText(out + "/typed_logs.txt"), "0\n");
    EXPECT_NE(sleepTime("typed.png"), sleepTime("stroke.png"));
    for (const char* shot : {"typed.png", "left.png"}) {
        SCOPED_TRACE(shot);
        EXPECT_EQ(explorer(shot), 60 * 60);
        EXPECT_FALSE(paused(shot));
        EXPECT_GT(disc(shot), 90) << "4 acted while typed";
    }

    // Once it is left, each acts: "~" opens the log window, M minimizes the
    // explorer to its title bar, P pauses, 4 draws wire frames.
    EXPECT_EQ(orvex_test::ReadText(out + "/logs.txt"), "1\n");
    EXPECT_EQ(explorer("minimized.png"), 0);
    EXPECT_TRUE(paused("paused.png"));
    EXPECT_LT(disc("wire.png"), 50);

    // 5 typed while the disc is wire frame leaves it so; pressed, it fills.
    EXPECT_NE(sleepTime("typed5.png"), sleepTime("wire.png"));
    EXPECT_LT(disc("typed5.png"), 50) << "5 acted while typed";
    EXPECT_LT(disc("left5.png"), 50) << "5 acted while typed";
    EXPECT_GT(disc("filled.png"), 90);
}
