// Developer utilities on fixtures below the data folder's parent: the shader
// log breakdown, the shader rewrites, channel counts of ImageMagick PNGs, the
// message boxes, the source scan and the desktop-service run.
#include "app/DeveloperUtilities.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/PrivateDataFolder.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/LogDialog.h"
#include "tests/support/MessageBoxAnswer.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"

using namespace orvex;
using namespace orvex_test;

namespace {

class DeveloperUtilities : public testing::Test {
protected:
    // A fixed file's place, worked out here rather than asked of the code.
    std::string Fixed(const char* relative) const { return m_Folder.Parent + "/" + relative; }

    PrivateDataFolder m_Folder;
};

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

// Sky is clean once Water starts; Water's error lists it; an error with no
// current shader, a repeated name and an indented line change nothing; Last
// had no successor and is in neither list.
TEST_F(DeveloperUtilities, ShaderLogBreaksDownIntoShadersWithAndWithoutErrors) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    WriteTree(Fixed(DeveloperFiles::IntelLog),
              " * Loading shader \"Sky.glsl\"\r\n"
              "compiled\r\n"
              " * Loading shader \"Water.glsl\" (fragment)\n"
              "0:12: preprocessor error: bad token\r"
              "0:13: preprocessor error: again\n"
              " * Loading shader \"Sky.glsl\"\n"
              "  * Loading shader \"Indented.glsl\"\n"
              " * Loading shader \"Rock\n"
              " * Loading shader \"Last.glsl\"\r\n");
    BreakDownQuarloIntelLogFile();
    EXPECT_EQ(ReadText(Fixed(DeveloperFiles::ShadersWithErrors)), "Water.glsl\r\n");
    EXPECT_EQ(ReadText(Fixed(DeveloperFiles::ShadersWithoutErrors)), "Sky.glsl\r\nRock\r\n");
}

TEST_F(DeveloperUtilities, AMissingShaderLogIsWarnedAboutAndWritesNothing) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    ASSERT_TRUE(orvex_test::DisplayOpen());
    LogDialogAnswer warnings;
    BreakDownQuarloIntelLogFile();
    ASSERT_EQ(warnings.Count(), 1);
    EXPECT_NE(warnings.Last().Text.find("Can't load file"), std::string::npos);
    EXPECT_FALSE(Exists(Fixed(DeveloperFiles::ShadersWithErrors)));
}

// "// Pixel shader" is renamed before the in/out split, so the varyings after
// it become inputs; FragColor is declared before the last main only when a
// gl_FragColor was replaced, and never beside gl_FragData.
TEST_F(DeveloperUtilities, ShaderUpgradeRewritesInOrder) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    struct Case {
        const char* Name;
        const char* Before;
        const char* After;
    };
    const Case cases[] = {
        {"sub/Colour.glsl",
         "// Vertex shader\r\nattribute vec3 Position;\r\nvarying vec2 Uv;\r\nvoid main() {}\r\n"
         "// Pixel shader\r\nvarying vec2 Uv;\r\nuniform sampler2D Map;\r\n"
         "void main() { gl_FragColor = texture2D(Map, Uv); }\r\n",
         "// Vertex shader\r\nin vec3 Position;\r\nout vec2 Uv;\r\nvoid main() {}\r\n"
         "// Fragment shader\r\nin vec2 Uv;\r\nuniform sampler2D Map;\r\n"
         "out vec4 FragColor;\r\nvoid main() { FragColor = texture(Map, Uv); }\r\n"},
        {"Targets.glsl", "varying vec2 Uv;\nvoid main() { gl_FragData[0] = gl_FragColor; }\n",
         "out vec2 Uv;\nvoid main() { gl_FragData[0] = gl_FragColor; }\n"},
        {"NoColour.GLSL", "// Fragment shader\nvarying float D;\nvoid main() { gl_FragDepth = D; }\n",
         "// Fragment shader\nin float D;\nvoid main() { gl_FragDepth = D; }\n"},
        {"NotAShader.txt", "varying vec2 Uv; gl_FragColor\n", "varying vec2 Uv; gl_FragColor\n"},
    };
    std::string folder = Fixed(DeveloperFiles::QuarloCoreShaders);
    for (const Case& c : cases) WriteTree(folder + "/" + c.Name, c.Before);
    UpgradeQuarloShaders();
    for (const Case& c : cases) EXPECT_EQ(ReadText(folder + "/" + c.Name), c.After) << c.Name;
}

TEST_F(DeveloperUtilities, TabbedVaryingsBecomeInputsAfterTheFragmentMarkerAndOutputsBefore) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    std::string path = Fixed(DeveloperFiles::QuarloShaders) + "/a.glsl";
    WriteTree(path, "varying\tvec2 A;\nvarying vec2 B;\n// Fragment shader\nvarying\tvec2 A;\n");
    ReplaceVaryingTabQuarloShaders();
    EXPECT_EQ(ReadText(path), "out vec2 A;\nvarying vec2 B;\n// Fragment shader\nin vec2 A;\n");
}

// Raw pixels of known values made into PNGs by ImageMagick; the counts are
// read off the bytes by hand.
TEST_F(DeveloperUtilities, ChannelCountsOfPngsWithAndWithoutAlpha) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    ASSERT_TRUE(orvex_test::DisplayOpen());
    struct Case {
        const char* Map;      // ImageMagick's raw layout
        const char* Png;      // the PNG flavour it writes
        std::string Pixels;   // 2x2 pixels
        const char* Counts;
    };
    const Case cases[] = {
        {"rgb", "PNG24", std::string("\xFF\0\0" "\0\xFF\x07" "\0\0\0" "\x01\x01\0", 12), "NonZeros = 2 2 1 4"},
        {"rgba", "PNG32", std::string("\xFF\0\0\0" "\0\x09\0\xFF" "\0\0\x03\x80" "\0\0\0\0", 16), "NonZeros = 1 1 1 2"},
    };
    std::string png = Fixed(DeveloperFiles::ChannelsImage), raw = m_Folder.Parent + "/pixels.raw";
    MakeFolders(png.substr(0, png.rfind('/')));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Map);
        ASSERT_TRUE(WriteText(raw, c.Pixels));
        ASSERT_EQ(RunTool({"convert", "-size", "2x2", "-depth", "8", std::string(c.Map) + ":" + raw,
                           std::string(c.Png) + ":" + png})
                      .Status,
                  0);
        MessageBoxAnswer answer(GTK_RESPONSE_OK);
        CheckChannelsOfImage();
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().Caption, png);
        EXPECT_EQ(answer.Last().Text, c.Counts);
    }
}

TEST_F(DeveloperUtilities, MessageBoxesOfTheLambdaAndTheException) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    ASSERT_TRUE(orvex_test::DisplayOpen());
    struct Case {
        void (*Run)();
        const char* Caption;
        const char* Text;
    };
    const Case cases[] = {
        {TestLambdaFunction, "Lambda", "Hello world"},
        {Test_Exception, "This is \"runtime_error\"", "This is \"runtime_error\""},
    };
    for (const Case& c : cases) {
        MessageBoxAnswer answer(GTK_RESPONSE_OK);
        c.Run();
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().Caption, c.Caption);
        EXPECT_EQ(answer.Last().Text, c.Text);
    }
}

// The main list keeps each type with the character after it; pointer lists,
// constructor calls, "cList<\"" and "cList<>" stay out; a type left open at
// the end of a file ends that file's scan without reading past it.
TEST_F(DeveloperUtilities, SourceScanListsTheListTypes) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    WriteTree(Fixed("src/a.h"),
              "cList<int> a; cList<cStr*> p; cList<Foo>::Ctor(x); cList<cList<int> > n;\n"
              "Find(\"cList<\"); cList<> e; cList<Bar>& r; cList<int> again;\n");
    WriteTree(Fixed("src/deep/b.cpp"), "cList<Baz>* q;\ncList<Open<int>");
    WriteTree(Fixed("src/c.txt"), "cList<NotSource> t;\n");
    Search_cList();
    EXPECT_EQ(SortedLines(ReadText(Fixed(DeveloperFiles::ListReport))),
              (std::vector<std::string>{"cList<Bar>&\r", "cList<Baz>*\r", "cList<cList<int> > \r", "cList<int> \r"}));
}

namespace {

// A program that appends its name and arguments, '|'-separated, as one line to log.
void WriteRecorder(const std::string& path, const std::string& log) {
    WriteText(path,
              "#!/bin/sh\n"
              "line=$(basename \"$0\")\n"
              "for a in \"$@\"; do line=\"$line|$a\"; done\n"
              "printf '%s\\n' \"$line\" >> '" + log + "'\n");
    chmod(path.c_str(), 0755);
}

// The opener and python are recorders found first on PATH; the home folder's
// name holds blanks (a quote would break xdg-user-dir itself). Both are set before the file layer starts,
// which asks for the user folders once.
class DeveloperUtilitiesExec : public DeveloperUtilities {
protected:
    DeveloperUtilitiesExec()
        : m_Home(m_Folder.Parent + "/home of mine"), m_Log(m_Folder.Parent + "/started.txt") {
        std::string bin = m_Folder.Parent + "/bin";
        MakeFolders(m_Home);
        MakeFolders(bin);
        WriteRecorder(bin + "/xdg-open", m_Log);
        WriteRecorder(bin + "/python", m_Log);
        setenv("HOME", m_Home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    }
    std::string m_Home, m_Log;
};

}  // namespace

TEST_F(DeveloperUtilitiesExec, CheckoutExecHandsEveryPathOverAsOneArgument) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    CheckoutExec();
    RunMainLoop(10000, [&] { return SortedLines(ReadText(m_Log)).size() >= 8; });
    std::string product = m_Home + "/PenmarkProduct/";
    std::vector<std::string> started = {
        "python|-V",
        "python|" + m_Home + "/Desktop/Launcher.py|-f|SomeArg",
        "xdg-open|" + product + "Docs/Manual.pdf",
        "xdg-open|" + product + "Docs/ReadMe.txt",
        "xdg-open|" + product + "Textures/Checker.png",
        "xdg-open|/usr/bin/gedit|" + product + "Docs/ReadMe.txt",
        "xdg-open|https://www.example.com/",
        "xdg-open|https://www.example.org/",
    };
    std::sort(started.begin(), started.end());  // the home folder's place decides the order
    EXPECT_EQ(SortedLines(ReadText(m_Log)), started);
}
