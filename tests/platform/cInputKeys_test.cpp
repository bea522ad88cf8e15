/*
 * Checks the table between key codes and their names, and the character class of each code. ToCode
 * matches a name regardless of case but otherwise exactly, so a trailing space, another spelling,
 * an empty string or a null pointer all give -1. ToString gives each code below cInputCode::Count
 * a name that leads back to it, and an empty string for codes outside.
 */
#include "platform/cInputKeys.h"

#include <gtest/gtest.h>

#include "platform/cInput.h"

using namespace orvex;

TEST(cInputKeys, NamesMatchCodesWithoutCaseAndNothingElse) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"Esc", 0},         {"F12", 12},       {"0", 13},          {"=", 24},           {"BackSpace", 25},
        {"\\", 38},         {"enter", 39},     {"ENTER", 39},      {"/", 46},           {"Shift", 47},
        {"~", 51},          {"a", 52},         {"Z", 77},          {"NUMPAD5", 83},     {"numpad5", 83},
        {"Decimal", 92},    {"LeftButton", 93}, {"WheelUp", 96},   {"XButton2", 99},    {"DpadUp", 100},
        {"(a)", 118},       {"RightTrigger", 123},
        {"", -1},           {"Return", -1},    {"KP_Enter", -1},   {"Enter ", -1},      {nullptr, -1},
    };
    // A null name is printed as "null" so that the failure message never streams a null char
    // pointer.
    for (const Case& c : cases) EXPECT_EQ(cInput::ToCode(c.name), c.code) << (c.name ? c.name : "null");
}

TEST(cInputKeys, EveryCodeHasOneNameOfItsOwnAndNoneOutside) {
    for (int code = 0; code < cInputCode::Count; code++) {
        cStr name = cInput::ToString(code);
        ASSERT_FALSE(name.IsEmpty()) << code;
        // This round trip fails if two codes share a name, because ToCode can return only one of
        // them.
        EXPECT_EQ(cInput::ToCode(name), code) << name.Ptr();
    }
    EXPECT_STREQ(cInput::ToString(96), "WheelUp");
    // 124 lies just past RightTrigger, the last code at 123.
    EXPECT_STREQ(cInput::ToString(124), "");
    EXPECT_STREQ(cInput::ToString(-1), "");
}

TEST(cInputKeys, CharacterClassesOfTheKeyboardAndNoneBeyond) {
    struct Case {
        int first, last;
        cInputCharClass::Enum charClass;
    } cases[] = {
        {0, 12, cInputCharClass::None},      {13, 24, cInputCharClass::Printable}, {25, 26, cInputCharClass::Editing},
        {27, 28, cInputCharClass::None},     {29, 29, cInputCharClass::Editing},   {30, 33, cInputCharClass::None},
        {34, 37, cInputCharClass::Editing},  {38, 38, cInputCharClass::Printable}, {39, 39, cInputCharClass::None},
        {40, 46, cInputCharClass::Printable}, {47, 49, cInputCharClass::None},     {50, 77, cInputCharClass::Printable},
        {78, 123, cInputCharClass::None},    {-1, -1, cInputCharClass::None},      {124, 124, cInputCharClass::None},
    };
    // The ranges cover every code from -1 to 124. Only keyboard keys up to 77 ever make
    // characters; from 78 on, and outside the codes, the class is None.
    for (const Case& c : cases)
        for (int code = c.first; code <= c.last; code++) EXPECT_EQ(cInput_CharClass(code), c.charClass) << code;
}
