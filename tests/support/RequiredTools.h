// What the set-up installs for the tests (scripts/packages.txt): programs on
// PATH, files of data packages, and the X display that Xvfb gives. A test
// that misses one fails and names it, since a skip would let a machine set up
// wrongly pass.
//
//   ASSERT_TRUE(orvex_test::ToolsInstalled({"xdotool", "convert"}));
//   ASSERT_TRUE(orvex_test::DisplayOpen());
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace orvex_test {

struct ToolPackage {
    const char* Program;
    const char* Package;  // the Debian package that installs it
};

// The programs the tests start.
const std::vector<ToolPackage>& ToolPackages();

// Success when every program is found on PATH; the failure names each
// missing one and its package.
testing::AssertionResult ToolsInstalled(std::initializer_list<const char*> programs);

// Success when the file is there; the failure names it and its package.
testing::AssertionResult PackageFileInstalled(const std::string& path, const char* package);

// Success when GTK has an X display; the failure says how to give it one.
testing::AssertionResult DisplayOpen();

}  // namespace orvex_test
