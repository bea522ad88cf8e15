// Plays the real program with a script of tests/app on a display of its own
// (xvfb-run) and reads pixels back from the screenshots the script took.
//
//   orvex_test::PlayResult play = orvex_test::PlayProgram(ORVEX_PENMARK, "PlayPenmark.sh");
//   ASSERT_EQ(play.Run.Status, 0) << play.Report();
//   int yellow = orvex_test::Count(orvex_test::Region(play.Out + "/a.png", 0, 0, 8, 8), IsYellow);
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExternalTool.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

namespace orvex_test {

struct Rgb {
    int R, G, B;
};

// The pixels of a region of a PNG, rows from the top, read by ImageMagick.
inline std::vector<Rgb> Region(const std::string& png, int x, int y, int width, int height) {
    ToolResult r = RunTool({"convert", png, "-crop",
                            std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
                                std::to_string(y),
                            "+repage", "-depth", "8", "rgb:-"});
    std::vector<Rgb> pixels;
    for (size_t i = 0; i + 2 < r.Out.size(); i += 3)
        pixels.push_back({(unsigned char)r.Out[i], (unsigned char)r.Out[i + 1], (unsigned char)r.Out[i + 2]});
    return pixels;
}

// The bevelled theme's face, which the explorer's client shows.
inline bool IsFace(const Rgb& p) {
    return std::abs(p.R - 212) <= 3 && std::abs(p.G - 208) <= 3 && std::abs(p.B - 200) <= 3;
}

inline int Count(const std::vector<Rgb>& pixels, bool (*match)(const Rgb&)) {
    int n = 0;
    for (const Rgb& p : pixels) n += match(p);
    return n;
}

// What a played script left: its run, the output folder and the program's
// drawing area on screen (geometry.txt).
struct PlayResult {
    ToolResult Run;
    std::string Root, Out;
    int X = 0, Y = 0, Width = 0, Height = 0;

    std::string Report() const {
        return Run.Out + Run.Err + ReadText(Out + "/program.log") + ReadText(Root + "/Log.txt");
    }
};

// Runs the script (a file of tests/app) on a copy of the program in a build
// folder of its own beside the shipped data: the copy finds Data.Penmark as
// from build/Release of the repository (whichever flavour was built) and
// writes its log there, not into the tree.
inline PlayResult PlayProgram(const char* program, const char* script) {
    PlayResult play;
    play.Root = TestDataFolder() + "/play";
    play.Out = play.Root + "/out";
    const std::string copy = play.Root + "/build/Release/Penmark";
    MakeFolders(play.Root + "/build/Release");
    MakeFolders(play.Out);
    RunTool({"cp", program, copy});
    if (symlink(ORVEX_REPO_DIR "/Data.Penmark", (play.Root + "/Data.Penmark").c_str()) != 0) {
        play.Run.Status = -1;
        return play;
    }
    play.Run = RunTool({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "sh",
                        std::string(ORVEX_TEST_SOURCE_DIR) + "/app/" + script, copy, play.Out});
    std::istringstream(ReadText(play.Out + "/geometry.txt")) >> play.X >> play.Y >> play.Width >> play.Height;
    return play;
}

}  // namespace orvex_test
