// Stacking the interactive tests' text boxes: worked by hand in a view of
// 800 x 600 (y up, a box's Top is its lower edge), the margin being 8 and
// the gap between boxes 2.
#include "app/TestTextStack.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvex;

namespace {

// The view every case is worked in; with the margin of 8 a box that fits stays between x 8 and
// 792, so 460..860 is moved left by 68 to 392..792.
const cRect View(0, 0, 800, 600);
// An empty rectangle stands for a box not shown: it comes back empty, and the other boxes are
// placed as if it were absent.
const cRect None = cRect::Empty;

// Lifting onto a box: the wanted box's lower edge goes to that box's upper edge plus the gap, so
// 12..37 over 25..50 becomes 52..77.
TEST(TestTextStack, BoxesKeepTheirPlaceWhileFreeAndAreMovedInAndStackedOtherwise) {
    // Each case gives the wanted boxes and the places expected for them, index for index.
    struct Case {
        const char* what;
        std::vector<cRect> wanted, placed;
        // Boxes sharing a number may overlap each other and keep their places, as in the last
        // case.
        std::vector<int> groups;  // none given: each box a group of its own
    } const cases[] = {
        {"inside and clear: kept",
         {{40, 25, 300, 50}, {460, 10, 790, 110}},
         {{40, 25, 300, 50}, {460, 10, 790, 110}},
         {}},
        {"the gap apart is clear",
         {{40, 25, 300, 50}, {302, 40, 500, 65}},
         {{40, 25, 300, 50}, {302, 40, 500, 65}},
         {}},
        {"touching is too close", {{40, 25, 300, 50}, {40, 50, 300, 75}}, {{40, 25, 300, 50}, {40, 52, 300, 77}}, {}},
        {"past the right edge: in by the margin", {{460, 10, 860, 110}}, {{392, 10, 792, 110}}, {}},
        {"past the left and lower edges", {{-50, -5, 150, 20}}, {{8, 8, 208, 33}}, {}},
        {"wider than the view: from its left edge", {{-100, 100, 900, 125}}, {{0, 100, 1000, 125}}, {}},
        {"too wide for a margin: centred", {{20, 200, 815, 225}}, {{2.5f, 200, 797.5f, 225}}, {}},
        {"onto the box it overlaps",
         {{40, 25, 300, 50}, {100, 12, 700, 37}},
         {{40, 25, 300, 50}, {100, 52, 700, 77}},
         {}},
        {"past a box that the first lift runs into",
         {{40, 25, 300, 50}, {40, 52, 470, 77}, {100, 12, 700, 37}},
         {{40, 25, 300, 50}, {40, 52, 470, 77}, {100, 79, 700, 104}},
         {}},
        {"onto the lowest edge that clears, not the highest",
         {{40, 25, 300, 50}, {500, 200, 700, 300}, {100, 12, 400, 37}},
         {{40, 25, 300, 50}, {500, 200, 700, 300}, {100, 52, 400, 77}},
         {}},
        {"moved in, then stacked",
         {{40, 25, 470, 50}, {460, 10, 880, 110}},
         {{40, 25, 470, 50}, {372, 52, 792, 152}},
         {}},
        {"a box not shown takes no room",
         {None, {40, 25, 300, 50}, None, {100, 12, 700, 37}},
         {None, {40, 25, 300, 50}, None, {100, 52, 700, 77}},
         {}},
        {"boxes of one group keep their arrangement, others clear them all",
         {{40, 50, 470, 75}, {40, 20, 330, 51}, {100, 12, 700, 37}},
         {{40, 50, 470, 75}, {40, 20, 330, 51}, {100, 77, 700, 102}},
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<cRect> placed(c.wanted.size());
        std::vector<int> groups = c.groups;
        // Gives each box past the given list a group of its own index, so an empty list yields 0,
        // 1, 2 and {0, 0, 1} is left as it is.
        for (int i = int(groups.size()); i < int(c.wanted.size()); i++) groups.push_back(i);
        // Writes one placed rectangle per wanted one, so placed is sized to match beforehand.
        cTestTextStack_Place(c.wanted.data(), groups.data(), placed.data(), int(c.wanted.size()), View);
        for (size_t i = 0; i < placed.size(); i++) {
            const cRect& e = c.placed[i];
            const cRect& p = placed[i];
            // Exact equality holds because every expected edge was worked by hand: a box 795 wide
            // centred in 800 gives 2.5 to 797.5.
            EXPECT_TRUE(p == e) << c.what << ", box " << i << ": (" << p.Left << ", " << p.Top << ", " << p.Right
                                << ", " << p.Bottom << ")";
        }
    }
}

}  // namespace
