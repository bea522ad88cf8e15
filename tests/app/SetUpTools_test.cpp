// The set-up installs every program the tests start, and a test that misses
// one fails naming the program and its package.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"

namespace {

std::set<std::string> ListedPackages() {
    std::istringstream lines(orvex_test::ReadText(std::string(ORVEX_REPO_DIR) + "/scripts/packages.txt"));
    std::set<std::string> names;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

}  // namespace

TEST(SetUpTools, EveryProgramTheTestsStartIsInstalledFromThePackageList) {
    const std::set<std::string> listed = ListedPackages();
    for (const orvex_test::ToolPackage& t : orvex_test::ToolPackages()) {
        EXPECT_EQ(listed.count(t.Package), 1u) << t.Package << " is missing from scripts/packages.txt";
        EXPECT_TRUE(orvex_test::ToolsInstalled({t.Program}));
    }
}

TEST(SetUpTools, AMissingProgramOrFileFailsNamingItAndItsPackage) {
    const std::string path = getenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    const struct {
        testing::AssertionResult Result;
        const char* Message;
    } cases[] = {
        {orvex_test::ToolsInstalled({"xdotool", "convert"}),
         "not installed: xdotool (Debian package xdotool), convert (Debian package imagemagick)"},
        {orvex_test::ToolsInstalled({"unknown-tool"}), "not installed: unknown-tool;"},
        {orvex_test::PackageFileInstalled("/nonexistent/box.obj", "assimp-testmodels"),
         "not installed: /nonexistent/box.obj (Debian package assimp-testmodels)"},
    };
    setenv("PATH", path.c_str(), 1);
    for (const auto& c : cases) {
        EXPECT_FALSE(c.Result);
        EXPECT_EQ(std::string(c.Result.message()).find(c.Message), 0u) << c.Result.message();
    }
    EXPECT_TRUE(orvex_test::ToolsInstalled({"sh"}));
}
