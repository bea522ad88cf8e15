/*
 * Tests the tablet code in three parts: turning axis values into pressure and tilt, telling
 * stylus, eraser and mouse devices apart by name and source, and choosing one device for each role
 * while logging a report of all devices. The chosen devices and the current pressure and tilt are
 * shared globals, so each test starts and ends with ForgetChoice. Tests that set the QUARLO_*
 * variables run in a fresh process so the environment does not leak into the others.
 */
#include "platform/cLinuxMain_Tablet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/cLog.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/FreshProcess.h"

using namespace orvex;
using orvex_test::FakeDevice;

namespace {

// Axes of a typical pen: position, pressure 0..2048, tilts -64..63.
std::vector<GdkDeviceAxis> PenAxes() {
    // The order of this list sets the index of each axis, so the axes arrays below put pressure at
    // index 2 and the tilts at 3 and 4.
    return {{GDK_AXIS_X, 0, 1280}, {GDK_AXIS_Y, 0, 1024}, {GDK_AXIS_PRESSURE, 0, 2048}, {GDK_AXIS_XTILT, -64, 63},
            {GDK_AXIS_YTILT, -64, 63}};
}

void ForgetChoice() {
    // This resets every global that the other tests read, so no test depends on the order the
    // tests run in.
    cLinuxMain_Stylus = cLinuxMain_Eraser = cLinuxMain_Mouse = nullptr;
    cLinuxMain_Tablet::CurPressure = 0.0f;
    cLinuxMain_Tablet::CurTilt = cVec2(0, 0);
}

// The log lines written since a mark, without line ends.
std::vector<std::string> LogLinesSince(int mark) {
    // The list starts with one empty line, and each '\n' opens the next one. The last entry, the
    // text after the final line end, is dropped. For example, "a\r\nb\n" gives {"a", "b", ""} and
    // then {"a", "b"}.
    std::vector<std::string> lines(1);
    for (int i = mark; i < cLog::s_LogForDialog.Length; i++) {
        char c = cLog::s_LogForDialog.Str[i];
        if (c == '\n') lines.emplace_back();
        else if (c != '\r') lines.back() += c;
    }
    lines.pop_back();
    return lines;
}

}  // namespace

/*
================================================================================
Pressure and tilt
================================================================================
*/

TEST(cLinuxMain_Tablet, PressureAndTiltAreNormalisedToTheAxisRangesAndClamped) {
    // Each case is (value − min) / (max − min), clamped to 0..1 for pressure, and twice that less
    // 1 for tilt, clamped to −1..1. For example, an x tilt of 31.25 gives 95.25 / 127 × 2 − 1 =
    // 0.5, and −0.5 gives 63.5 / 127 × 2 − 1 = 0. A tilt of 0 gives 128/127 − 1, not 0, because
    // the range is uneven.
    ForgetChoice();
    FakeDevice pen("Wacom Intuos Pro M Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN, PenAxes());
    struct Case {
        double pressure, xTilt, yTilt;
        float curPressure, curTiltX, curTiltY;
    } cases[] = {
        {1024, -64, 63, 0.5f, -1.0f, 1.0f},
        {3000, 0, 0, 1.0f, 1.0f / 127.0f * 128.0f - 1.0f, 1.0f / 127.0f * 128.0f - 1.0f},
        {-5, -100, 100, 0.0f, -1.0f, 1.0f},
        {512, 31.25, -0.5, 0.25f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        // The first two values are the position axes and play no part in pressure or tilt.
        double axes[5] = {10, 20, c.pressure, c.xTilt, c.yTilt};
        cLinuxMain_Tablet::ExtractPressure(*pen, axes);
        EXPECT_FLOAT_EQ(cLinuxMain_Tablet::CurPressure, c.curPressure) << c.pressure;
        EXPECT_NEAR(cLinuxMain_Tablet::CurTilt.x, c.curTiltX, 1e-6) << c.xTilt;
        EXPECT_NEAR(cLinuxMain_Tablet::CurTilt.y, c.curTiltY, 1e-6) << c.yTilt;
    }
    // This sets half pressure again so that the tablet state can be read back after the loop.
    double axes[5] = {0, 0, 1024, 0, 0};
    cLinuxMain_Tablet::ExtractPressure(*pen, axes);
    float pressure = 0;
    bool pressed = true, eraser = true;
    int extra = 0;
    // With no device chosen, pressure 0.5 reads back as 325, not pressed, not an eraser and an
    // extra value of −1.
    cMain_GetTabletState(&pressure, &pressed, &eraser, &extra);
    EXPECT_FLOAT_EQ(pressure, 325.0f);
    EXPECT_FALSE(pressed);
    EXPECT_FALSE(eraser);
    EXPECT_EQ(extra, -1);
    // The call must accept null for every output.
    cMain_GetTabletState(nullptr, nullptr, nullptr, nullptr);
}

TEST(cLinuxMain_Tablet, AnEmptyRangeGivesNoPressureNorTiltAndMissingAxesKeepTheirValues) {
    // When an axis has min equal to max, it gives 0 instead of dividing by zero.
    ForgetChoice();
    FakeDevice flat("flat", GDK_SOURCE_PEN, GDK_MODE_SCREEN,
                    {{GDK_AXIS_PRESSURE, 5, 5}, {GDK_AXIS_XTILT, 3, 3}});
    cLinuxMain_Tablet::CurTilt = cVec2(0.5f, 0.25f);
    double axes[2] = {5, 3};
    cLinuxMain_Tablet::ExtractPressure(*flat, axes);
    EXPECT_EQ(cLinuxMain_Tablet::CurPressure, 0.0f);
    // The x tilt drops to 0 from its empty range, while y keeps its earlier 0.25 because the
    // device has no y tilt axis.
    EXPECT_EQ(cLinuxMain_Tablet::CurTilt, cVec2(0.0f, 0.25f));  // no y tilt axis: kept

    // This device has no pressure axis, so neither a real axes array nor a null one may change the
    // current pressure.
    FakeDevice mouse("Xvfb mouse", GDK_SOURCE_MOUSE, GDK_MODE_SCREEN, {{GDK_AXIS_X, 0, 1280}, {GDK_AXIS_Y, 0, 1024}});
    cLinuxMain_Tablet::CurPressure = 0.75f;
    double position[2] = {100, 100};
    cLinuxMain_Tablet::ExtractPressure(*mouse, position);
    cLinuxMain_Tablet::ExtractPressure(*mouse, nullptr);
    EXPECT_EQ(cLinuxMain_Tablet::CurPressure, 0.75f);
}

/*
================================================================================
Device checks and choice
================================================================================
*/

TEST(cLinuxMain_Tablet, NameRulesTellStylusEraserAndMouseDevices) {
    // The result depends on the source and on the exact name together. For example, "stylus"
    // passes as a pen but not as a mouse, and "eraser" passes with an eraser source but not with a
    // pen source. Case matters for some names but not for others, and a trailing space alone makes
    // a name fail. Only one name in the table counts as a mouse.
    struct Case {
        const char* name;
        GdkInputSource source;
        bool stylus, eraser, mouse;
    } cases[] = {
        {"Wacom Intuos Pro M Pen stylus", GDK_SOURCE_PEN, true, false, false},
        {"WACOM Bamboo", GDK_SOURCE_PEN, true, false, false},
        {"Wacom Intuos Pro M Pen eraser", GDK_SOURCE_ERASER, false, true, false},
        {"Wacom Intuos Pro M Pen Eraser", GDK_SOURCE_PEN, false, true, false},
        {"Wacom Intuos Pro M Pad pad", GDK_SOURCE_PEN, false, false, false},
        {"Wacom Intuos Pro M Finger touch", GDK_SOURCE_PEN, false, false, false},
        {"Wacom Bamboo", GDK_SOURCE_MOUSE, false, false, false},
        {"stylus", GDK_SOURCE_PEN, true, false, false},
        {"Stylus", GDK_SOURCE_MOUSE, false, false, false},
        {"eraser", GDK_SOURCE_ERASER, false, true, false},
        {"eraser", GDK_SOURCE_PEN, false, false, false},
        {"xwayland-tablet stylus:13", GDK_SOURCE_MOUSE, true, false, false},
        {"xwayland-tablet eraser:13", GDK_SOURCE_MOUSE, false, true, false},
        {"xwayland-relative-pointer:1", GDK_SOURCE_MOUSE, false, false, true},
        {"UC-LOGIC Tablet WP5540U", GDK_SOURCE_MOUSE, true, false, false},
        {"uc-logic tablet WP5540U", GDK_SOURCE_PEN, false, false, false},
        {"WALTOP International Corp. Slim TABLET stylus", GDK_SOURCE_MOUSE, true, false, false},
        {"WALTOP International Corp. Slim Tablet", GDK_SOURCE_MOUSE, false, false, false},
        {"HUION Tablet Monitor Pen", GDK_SOURCE_PEN, true, false, false},
        {"HUION Tablet Monitor Pen", GDK_SOURCE_MOUSE, false, false, false},
        {"XPPEN Tablet Pen (0)", GDK_SOURCE_PEN, true, false, false},
        {"XP-PEN STYLUS Pen (0)", GDK_SOURCE_PEN, true, false, false},
        {"ELAN22CA:00 04F3:22CA Pen", GDK_SOURCE_PEN, true, false, false},
        {"ELAN22CA:00 04F3:22CA Pen ", GDK_SOURCE_PEN, false, false, false},
        {"Xvfb mouse", GDK_SOURCE_MOUSE, false, false, false},
    };
    for (const Case& c : cases) {
        FakeDevice device(c.name, c.source);
        EXPECT_EQ(cLinuxMain_IsStylusDevice(*device), c.stylus) << c.name;
        EXPECT_EQ(cLinuxMain_IsEraserDevice(*device), c.eraser) << c.name;
        EXPECT_EQ(cLinuxMain_IsMouseDevice(*device), c.mouse) << c.name;
    }
}

// Two devices pass as a stylus, but only the first in list order is taken, and the mouse device
// passes no rule at all.
TEST(cLinuxMain_Tablet, TheFirstPassingDeviceTakesEachRoleAndTheReportListsEveryDevice) {
    ForgetChoice();
    FakeDevice mouse("Xvfb mouse", GDK_SOURCE_MOUSE);
    FakeDevice stylus("Wacom Intuos Pro M Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN);
    FakeDevice stylus2("Wacom Intuos S Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN);
    FakeDevice eraser("Wacom Intuos Pro M Pen eraser", GDK_SOURCE_ERASER, GDK_MODE_SCREEN);
    // Source 7 has no name in the report, so its column is left blank. The long name is not
    // padded, so the mode follows it directly, and its percent signs must appear in the report
    // exactly as written.
    FakeDevice odd("A tablet device %s%n whose name is longer", GdkInputSource(7), GDK_MODE_WINDOW);
    GList* devices = nullptr;
    for (GdkDevice* d : {*mouse, *stylus, *stylus2, *eraser, *odd}) devices = g_list_append(devices, d);
    int mark = cLog::s_LogForDialog.Length;
    // The report shows each device numbered from 1, with source, quoted name and mode. A chosen
    // device gets an arrow and its role, and the unchosen mouse device shows as Disabled.
    cLinuxMain_ChooseTabletDevices(devices);
    // This frees only the list cells. The FakeDevice objects still own the devices.
    g_list_free(devices);
    EXPECT_EQ(cLinuxMain_Stylus, *stylus);
    EXPECT_EQ(cLinuxMain_Eraser, *eraser);
    EXPECT_EQ(cLinuxMain_Mouse, nullptr);
    std::string dashes(65, '-');
    EXPECT_EQ(LogLinesSince(mark),
              (std::vector<std::string>{
                  dashes,
                  "Environment variable \"QUARLO_PEN\" = empty",
                  "Environment variable \"QUARLO_ERASER\" = empty",
                  "Environment variable \"QUARLO_MOUSE\" = empty",
                  "(define the name of your mouse input device from the list below)",
                  dashes,
                  "Input Devices (source | \"name\" | mode)",
                  dashes,
                  "1. Mouse    \"Xvfb mouse\"                        Disabled  ",
                  "2. Pen      \"Wacom Intuos Pro M Pen stylus\"     Screen     --> Screen (enabled as STYLUS)",
                  "3. Pen      \"Wacom Intuos S Pen stylus\"         Screen    ",
                  "4. Eraser   \"Wacom Intuos Pro M Pen eraser\"     Screen     --> Screen (enabled as ERASER)",
                  "5.          \"A tablet device %s%n whose name is longer\"Window",
                  dashes,
              }));
    ForgetChoice();
}

TEST(cLinuxMain_Tablet, AnEmptyDeviceListChoosesAndReportsNothing) {
    ForgetChoice();
    int mark = cLog::s_LogForDialog.Length;
    // An empty list gives no report at all, not even the header of dashes.
    cLinuxMain_ChooseTabletDevices(nullptr);
    EXPECT_EQ(cLog::s_LogForDialog.Length, mark);
}

TEST(cLinuxMain_Tablet, PenVariableNamingNoDeviceChoosesNoStylusAndDropsItsHint) {
    // The variables are set only inside a child process, since setenv changes the whole process.
    ORVEX_IN_FRESH_PROCESS({
        setenv("QUARLO_PEN", "My Pen", 1);
        setenv("QUARLO_ERASER", "Wacom Intuos Pro M Pen stylus", 1);
        ForgetChoice();
        FakeDevice stylus("Wacom Intuos Pro M Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN);
        GList* devices = g_list_append(nullptr, *stylus);
        int mark = cLog::s_LogForDialog.Length;
        cLinuxMain_ChooseTabletDevices(devices);
        g_list_free(devices);
        ORVEX_CHILD_CHECK(cLinuxMain_Stylus == nullptr);
        ORVEX_CHILD_CHECK(cLinuxMain_Eraser == *stylus);  // the eraser variable names it exactly
        std::vector<std::string> lines = LogLinesSince(mark);
        ORVEX_CHILD_CHECK(lines.size() == 10);
        ORVEX_CHILD_CHECK(lines[1] == "Environment variable \"QUARLO_PEN\" = My Pen");
        ORVEX_CHILD_CHECK(lines[2] == "Environment variable \"QUARLO_ERASER\" = Wacom Intuos Pro M Pen stylus");
        ORVEX_CHILD_CHECK(lines[8].find("(enabled as ERASER)") != std::string::npos);
        ForgetChoice();
    });
}

// Variables that are set but empty are logged as "empty", just like unset ones, and the name rules
// choose all three roles. Here the report has eleven lines, one fewer than with unset variables,
// because the hint line is missing.
TEST(cLinuxMain_Tablet, VariablesSetButEmptyLeaveTheChoiceToTheNameRules) {
    ORVEX_IN_FRESH_PROCESS({
        for (const char* variable : {"QUARLO_PEN", "QUARLO_ERASER", "QUARLO_MOUSE"}) setenv(variable, "", 1);
        ForgetChoice();
        FakeDevice stylus("Wacom Intuos Pro M Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN);
        FakeDevice eraser("Wacom Intuos Pro M Pen eraser", GDK_SOURCE_ERASER, GDK_MODE_SCREEN);
        FakeDevice mouse("xwayland-relative-pointer:1", GDK_SOURCE_MOUSE, GDK_MODE_SCREEN);
        GList* devices = nullptr;
        for (GdkDevice* d : {*stylus, *eraser, *mouse}) devices = g_list_append(devices, d);
        int mark = cLog::s_LogForDialog.Length;
        cLinuxMain_ChooseTabletDevices(devices);
        g_list_free(devices);
        ORVEX_CHILD_CHECK(cLinuxMain_Stylus == *stylus);
        ORVEX_CHILD_CHECK(cLinuxMain_Eraser == *eraser);
        ORVEX_CHILD_CHECK(cLinuxMain_Mouse == *mouse);
        std::vector<std::string> lines = LogLinesSince(mark);
        ORVEX_CHILD_CHECK(lines.size() == 11);
        ORVEX_CHILD_CHECK(lines[1] == "Environment variable \"QUARLO_PEN\" = empty");
        ORVEX_CHILD_CHECK(lines[3] == "Environment variable \"QUARLO_MOUSE\" = empty");
        ORVEX_CHILD_CHECK(lines[9].find("(enabled as MOUSE)") != std::string::npos);
        ForgetChoice();
    });
}
