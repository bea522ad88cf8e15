// Start-up of the file layer, each scenario as a separate process: a copy of
// a small probe program run from folders named like build outputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/cIO.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

struct Probe {
    std::string Output;

    // The value of a "key=value" line; "<none>" when there is none.
    std::string Value(const std::string& key) const {
        size_t at = Output.find("\n" + key + "=");
        if (Output.compare(0, key.size() + 1, key + "=") == 0) at = 0;
        else if (at == std::string::npos) return "<none>";
        else at++;
        size_t start = at + key.size() + 1;
        return Output.substr(start, Output.find('\n', start) - start);
    }
};

// Copies the probe to folder/name (a copy, not a link: the program path is
// read from /proc, which resolves links) and runs it there.
Probe RunProbeFrom(const std::string& folder, std::vector<std::string> arguments = {}) {
    MakeFolders(folder);
    std::string program = folder + "/probe";
    Probe probe;
    if (RunTool({"cp", ORVEX_STARTUP_PROBE, program}).Status != 0) return probe;
    arguments.insert(arguments.begin(), program);
    probe.Output = RunTool(arguments).Out;
    return probe;
}

struct cIOInit : testing::Test {
    std::string root = TestDataFolder();
};

}  // namespace

TEST_F(cIOInit, BuildOutputFoldersLeadToTheDataFolderOfTheTree) {
    struct Case {
        const char* Folder;
        const char* Project;
        const char* Suffix;
    } cases[] = {
        {"/home/proj/build/Release", "/home/proj/", "build/Release"},
        {"/other/BUILD/DEBUG", "/other/", "build/Debug"},
        {"/tools.bin64", "/tools/", ".bin64"},
        {"/kit/bin64", "/kit/", "bin64"},
        {"/q/quarlo/QuarloV4/build/Debug", "/q/quarlo-data-2020/", "quarlo/QuarloV4/build/Debug"},
    };
    for (const Case& c : cases) {
        Probe probe = RunProbeFrom(root + c.Folder);
        std::string project = root + c.Project;
        EXPECT_EQ(probe.Value("program"), root + c.Folder + "/probe") << c.Folder;
        EXPECT_EQ(probe.Value("default"), project + "Data.Penmark") << c.Folder;
        std::string message = std::string("Program is running inside compiler output directory \"") + c.Suffix + "\"\r\n";
        EXPECT_NE(probe.Output.find(message), std::string::npos) << probe.Output;
    }
}

TEST_F(cIOInit, OtherFoldersKeepTheProgramFolderAndFindTheDataFolderWithoutCase) {
    MakeFolders(root + "/plain/data.penmark");
    ASSERT_TRUE(WriteTree(root + "/plain/data.penmark/hello.txt", "hi"));
    Probe probe = RunProbeFrom(root + "/plain", {"hello.txt"});
    EXPECT_EQ(probe.Value("default"), root + "/plain/data.penmark");
    EXPECT_EQ(probe.Value("loaded"), "hi");
    EXPECT_EQ(probe.Value("sources"), "1");
    EXPECT_EQ(probe.Output.find("compiler output"), std::string::npos);
    EXPECT_NE(probe.Output.find("Default file source is folder \"" + root + "/plain/data.penmark\"\r\n"),
              std::string::npos);
}

TEST_F(cIOInit, TheLogFileIsWrittenBesideTheProgramAndFlushedAtExit) {
    ASSERT_TRUE(WriteTree(root + "/app/Log.txt", "last run's log"));
    Probe probe = RunProbeFrom(root + "/app", {"none.txt", "late-line"});
    std::string log = ReadText(root + "/app/Log.txt");
    // Exactly what was logged since the log file was set, old file gone: the
    // default folder, the start-up's codec registrations, the later line.
    std::string first = "Default file source is folder \"" + root + "/app/Data.Penmark\"\r\n";
    std::string last = "late-line\r\n";
    ASSERT_GE(log.size(), first.size() + last.size()) << log;
    EXPECT_EQ(log.substr(0, first.size()), first);
    EXPECT_EQ(log.substr(log.size() - last.size()), last);
    std::string middle = log.substr(first.size(), log.size() - first.size() - last.size());
    for (size_t at = 0, end; at < middle.size(); at = end + 2) {
        end = middle.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << middle;
        EXPECT_EQ(middle.compare(at, 7, "Added \""), 0) << middle.substr(at, end - at);
    }
}

// The program path is read in full, however long.
TEST_F(cIOInit, LongProgramPathsAreNotCut) {
    std::string folder = root;
    while (folder.size() < 1500) folder += "/a-rather-long-folder-name-for-the-program";
    Probe probe = RunProbeFrom(folder + "/build/Release");
    EXPECT_EQ(probe.Value("program"), folder + "/build/Release/probe");
    EXPECT_EQ(probe.Value("default"), folder + "/Data.Penmark");
}
