/*
 * Checks the named colour constants of cColor against a reference table of CSS keywords, then
 * checks five deliberate exceptions, hex web-colour text and channel arithmetic. kNamed is built
 * from the ORVEX_NAMED_COLORS list, so every named colour is visited with its own spelling.
 * ReadCss loads each keyword's three bytes from a text file into three maps. Each non-exception
 * colour must equal byte × (1/255) exactly on every channel, with alpha 1. ToWebColor is checked
 * on fixed cases and on every named colour, rounding each channel to the nearest byte.
 */
#include "foundation/cColor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

using namespace orvex;

// Evaluating these members inside a static_assert makes the build fail unless the named colours
// can be read in a constant expression.
static_assert(cColor::White.r == 1.0f && cColor::Zero.a == 0.0f, "named colours are constant-initialised");

namespace {

struct Named {
    const char* name;
    const cColor* color;
};

// Each entry stringizes the macro name and takes the address of the static member. A colour added
// to ORVEX_NAMED_COLORS therefore appears here on its own, and the count asserted in the first
// test must change with it.
const Named kNamed[] = {
#define ORVEX_LIST_COLOR(name, red, green, blue, alpha) {#name, &cColor::name},
    ORVEX_NAMED_COLORS(ORVEX_LIST_COLOR)
#undef ORVEX_LIST_COLOR
};

// The table's keywords are lower case, so CamelCase names such as DarkSeaGreen are lowered before
// lookup.
std::string Lower(const char* s) {
    std::string out(s);
    for (char& c : out) c = char(tolower(c));
    return out;
}

// CSS keyword -> bytes, from the committed reference table.
std::map<std::string, int> ReadCss(std::map<std::string, int>* green, std::map<std::string, int>* blue) {
    // Only the red bytes are returned; green and blue are filled through the caller's maps under
    // the same keys.
    std::map<std::string, int> red;
    std::string path = std::string(ORVEX_TEST_SOURCE_DIR) + "/foundation/data/css_colors.txt";
    FILE* file = fopen(path.c_str(), "r");
    // A missing file gives an empty map, so the size assertion in the test fails instead of every
    // lookup.
    if (!file) return red;
    char name[64];
    int r, g, b;
    // %63s leaves room for the terminator in the 64-byte name buffer. Reading stops at the first
    // line that does not yield all four fields, and a repeated keyword keeps its last values.
    while (fscanf(file, "%63s %d %d %d", name, &r, &g, &b) == 4) {
        red[name] = r;
        (*green)[name] = g;
        (*blue)[name] = b;
    }
    fclose(file);
    return red;
}

}  // namespace

TEST(cColorNamed, AllNamesMatchTheCssTableExceptTheFiveExceptions) {
    // 143 named colours. Together with the five skipped names, this fixes the 138 expected matches
    // below.
    ASSERT_EQ(sizeof kNamed / sizeof kNamed[0], 143u);
    std::map<std::string, int> green, blue;
    std::map<std::string, int> red = ReadCss(&green, &blue);
    ASSERT_GE(red.size(), 147u);
    // Because the variable is volatile, the compiler cannot fold the product. Each expected value
    // comes from an actual float multiply, and EXPECT_EQ compares it bit for bit.
    volatile float oneOver255 = 1.0f / 255.0f;  // the run-time product, to match the constant one
    int fromTable = 0;
    for (const Named& n : kNamed) {
        std::string key = Lower(n.name);
        EXPECT_EQ(key.find("grey"), std::string::npos) << n.name;
        // These five names do not take their values from the table; TheExceptions checks their
        // exact channels.
        if (key == "zero" || key == "transparent" || key == "green" || key == "midgreen" || key == "darkseagreen")
            continue;
        ASSERT_TRUE(red.count(key)) << n.name << " is not a CSS keyword";
        EXPECT_EQ(n.color->r, float(red[key]) * oneOver255) << n.name;
        EXPECT_EQ(n.color->g, float(green[key]) * oneOver255) << n.name;
        EXPECT_EQ(n.color->b, float(blue[key]) * oneOver255) << n.name;
        EXPECT_EQ(n.color->a, 1.0f) << n.name;
        fromTable++;
    }
    // 143 named colours minus the 5 exceptions: every other name must have matched a table row.
    EXPECT_EQ(fromTable, 138);
    // 128 × (1/255) = 0.50196081 in float, the CSS gray.
    EXPECT_EQ(cColor::Gray.r, 0.50196081f);  // 128, not the X11 grey
    EXPECT_EQ(cColor::DimGray.g, 105.0f * oneOver255);
    EXPECT_EQ(cColor::FromByte(143), 0.56078434f);
}

TEST(cColorNamed, TheExceptions) {
    EXPECT_EQ(cColor::Zero, cColor(0, 0, 0, 0));
    // Transparent differs from Zero: its colour channels are white and only its alpha is 0.
    EXPECT_EQ(cColor::Transparent, cColor(1, 1, 1, 0));
    EXPECT_EQ(cColor::Green, cColor(0, 1, 0, 1));
    // Green has the full green channel and so equals Lime; the half-intensity 128 green is
    // MidGreen.
    EXPECT_EQ(cColor::Green, cColor::Lime);
    EXPECT_EQ(cColor::MidGreen, cColor(0, cColor::FromByte(128), 0, 1));
    EXPECT_EQ(cColor::DarkSeaGreen, cColor(cColor::FromByte(143), cColor::FromByte(188), cColor::FromByte(139), 1));
}

// The cases trace the rounding rule channel × 255 + 0.5 with clamping. 1.5 gives ff and -0.2 gives
// 00. 0.5 gives 128 (80), and 0.998 gives 254.99, which is fe. Alpha never appears, so Transparent
// prints #ffffff. The last case puts 0.5/255 exactly on the half, and it rounds up to 01.
TEST(cColorWeb, ToWebColor) {
    struct Case {
        cColor color;
        const char* text;
    } cases[] = {
        {cColor::AliceBlue, "#f0f8ff"},     {cColor::DarkSeaGreen, "#8fbc8b"},  {cColor::Green, "#00ff00"},
        {cColor::MidGreen, "#008000"},      {cColor::Transparent, "#ffffff"},   {cColor::Black, "#000000"},
        {cColor(0.5f, 1.5f, -0.2f, 1), "#80ff00"}, {cColor(0.999f, 0.998f, 0.0f, 0), "#fffe00"},
        {cColor(1.0f / 255.0f, 0.0313726f, 0.5f / 255.0f), "#010801"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.color.ToWebColor().Ptr(), c.text);
    // Every named colour prints its own bytes back.
    for (const Named& n : kNamed) {
        cColor c = *n.color;
        char expected[8];
        // The expected text uses the same round-half-up rule; 8 bytes hold '#', six hex digits and
        // the terminator.
        snprintf(expected, sizeof expected, "#%02x%02x%02x", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f),
                 int(c.b * 255 + 0.5f));
        EXPECT_STREQ(c.ToWebColor().Ptr(), expected) << n.name;
    }
}

TEST(cColorOps, Arithmetic) {
    // A scalar product scales all four channels, alpha included.
    EXPECT_EQ(cColor::White * 0.5f, cColor(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(cColor(0.5f, 1, 0.25f, 1) * cColor(0.5f, 0.5f, 1, 0), cColor(0.25f, 0.5f, 0.25f, 0));
    // Red + Blue has alpha 2, and taking 1 away leaves 1. Had the sum been clamped to 1, the
    // result would have alpha 0.
    EXPECT_EQ(cColor::Red + cColor::Blue - cColor(0, 0, 0, 1), cColor(1, 0, 1, 1));
}
