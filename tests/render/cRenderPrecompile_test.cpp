/*
 * Runs PrecompileShaders in a fresh process against a scratch data folder, with a shell script
 * standing in for the compiler under Libs/PrecompileShaders. For platform 0, each define line of
 * an .hlsl source becomes numbered .VS/.PS outputs in Shaders/PC, listed in Cache.txt. A failed
 * stage is reported through a dialog answered "Ignore". With no sources, only a logged note and an
 * empty list remain. The other platforms tried only warn and write nothing.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "foundation/cLog.h"
#include "render/cRender.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using orvex_test::Exists;
using orvex_test::ReadText;
using orvex_test::WriteTree;

namespace {

// A fake compiler beside the data folder: checks the argument form, fails a
// pixel stage whose source asks for it, and writes the profile and source.
const char c_Compiler[] =
    "#!/bin/sh\n"
    "[ $# = 5 ] && [ \"$1\" = /T ] && [ \"$3\" = /Fo ] || exit 3\n"
    "if [ \"$2\" = ps_3_0 ] && grep -q FAILPS \"$5\"; then exit 1; fi\n"
    "{ echo \"$2\"; cat \"$5\"; } > \"$4\"\n";

// The define lines run from "// Precompile" to the stage marker. "A B" and "A,B" give the same
// set, so only the first is listed. "B,A" keeps its own order. Blank and comment lines are
// skipped, "\t C " is trimmed to C, and FAILPS makes the script fail the ps_3_0 stage.
const char c_Shader[] =
    "// Precompile\n"
    "A B\n"
    "nullptr X\n"
    "\n"
    "B,A\n"
    "A,B\n"
    "  // C\n"
    "\t C \n"
    "FAILPS\n"
    "// Vertex shader\n"
    "void vs() {}\n"
    "// Pixel shader\n"
    "void ps() {}\n";

const char c_NoSources[] = "No .hlsl shader sources below \"Shaders\": nothing to precompile\r\n";

// The text collected for the log dialog, searched for the no-sources note.
std::string Logged() { return cLog::s_LogForDialog.Ptr(); }

// The data folder "<root>/Data Folder" with "<root>/Libs" beside it; root
// goes when the (fresh) process ends.
std::string MakeDataFolder() {
    // Static, so every call in the process shares one folder. Its name contains a space, which the
    // first test checks reaches the data path.
    static const orvex_test::ScratchFolder root("orvex precompile ");
    std::string data = root.Path() + "/Data Folder";
    // Points the test data folder lookup at this scratch folder.
    setenv("ORVEX_TEST_DATA_DIR", data.c_str(), 1);
    WriteTree(root.Path() + "/Libs/PrecompileShaders/PC.exe", c_Compiler);
    // Makes the script executable so the precompiler can run it.
    chmod((root.Path() + "/Libs/PrecompileShaders/PC.exe").c_str(), 0755);
    return orvex_test::TestDataFolder();
}

}  // namespace

TEST(cRender_Precompile, CompilesEachDefineSetIntoTheCacheFolder) {
    ORVEX_IN_FRESH_PROCESS({
        const std::string data = MakeDataFolder();
        ORVEX_CHILD_CHECK(data.find(" ") != std::string::npos);
        WriteTree(data + "/Shaders/PC/Stale.VS", "old");
        WriteTree(data + "/Shaders/a.glsl", "// Precompile\nA\n// Vertex shader\n");  // another extension
        WriteTree(data + "/Shaders/Sub/b.hlsl", c_Shader);
        WriteTree(data + "/Shaders/Sub/c.hlsl", "// Precompile\nA\n");  // no stage marker
        orvex_test::LogDialogAnswer answer("Ignore");
        cRender::PrecompileShaders(0);
        ORVEX_CHILD_CHECK(answer.Count() == 1);
        ORVEX_CHILD_CHECK(answer.Last().Text.find("Can't compile pixel shader \"Shaders/Sub/b.hlsl\"\r\n#define FAILPS") !=
                          std::string::npos);
        const std::string pc = data + "/Shaders/PC/";
        ORVEX_CHILD_CHECK(ReadText(pc + "Cache.txt") ==
                          "Shaders/Sub/b.hlsl\r\nA B\r\n00000000\r\n\r\n"
                          "Shaders/Sub/b.hlsl\r\nnullptr X\r\n00000001\r\n\r\n"
                          "Shaders/Sub/b.hlsl\r\nB,A\r\n00000002\r\n\r\n"
                          "Shaders/Sub/b.hlsl\r\nC\r\n00000003\r\n\r\n");
        ORVEX_CHILD_CHECK(ReadText(pc + "00000000.VS").find("vs_3_0\n#define A\r\n#define B\r\n") == 0);
        ORVEX_CHILD_CHECK(ReadText(pc + "00000000.VS").find("void vs()") != std::string::npos);
        ORVEX_CHILD_CHECK(ReadText(pc + "00000002.PS").find("ps_3_0\n#define B\r\n#define A\r\n") == 0);
        ORVEX_CHILD_CHECK(ReadText(pc + "00000002.PS").find("void ps()") != std::string::npos);
        ORVEX_CHILD_CHECK(Exists(pc + "00000004.VS") && !Exists(pc + "00000004.PS"));  // its pixel stage failed
        ORVEX_CHILD_CHECK(!Exists(pc + "Stale.VS") && !Exists(pc + "Temp.txt"));
        ORVEX_CHILD_CHECK(Logged().find(c_NoSources) == std::string::npos);
    });
}

// With no source, Cache.txt is still written, empty, and old outputs are deleted. Files outside
// Shaders/PC are untouched.
TEST(cRender_Precompile, WithoutSourcesLeavesOnlyAnEmptyList) {
    ORVEX_IN_FRESH_PROCESS({
        const std::string data = MakeDataFolder();
        WriteTree(data + "/Shaders/PC/00000000.VS", "old");
        WriteTree(data + "/Keep.txt", "mine");
        cRender::PrecompileShaders(0);
        ORVEX_CHILD_CHECK(Logged().find(c_NoSources) != std::string::npos);
        ORVEX_CHILD_CHECK(ReadText(data + "/Shaders/PC/Cache.txt").empty());
        ORVEX_CHILD_CHECK(!Exists(data + "/Shaders/PC/00000000.VS"));
        ORVEX_CHILD_CHECK(ReadText(data + "/Keep.txt") == "mine");
    });
}

// Each of platforms 1, 2 and -1 raises exactly one dialog and never creates Shaders/PC.
TEST(cRender_Precompile, PlatformsWithoutACacheFolderOnlyWarn) {
    ORVEX_IN_FRESH_PROCESS({
        const std::string data = MakeDataFolder();
        WriteTree(data + "/Keep.txt", "mine");
        WriteTree(data + "/Shaders/b.hlsl", c_Shader);
        for (int platform : {1, 2, -1}) {
            orvex_test::LogDialogAnswer answer("Ignore");
            cRender::PrecompileShaders(platform);
            ORVEX_CHILD_CHECK(answer.Count() == 1);
        }
        ORVEX_CHILD_CHECK(ReadText(data + "/Keep.txt") == "mine" && !Exists(data + "/Shaders/PC"));
    });
}
