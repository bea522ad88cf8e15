// The define sets a shader source lists for the precompiler, read from memory.
#include "render/cShaderDefineSets.h"

#include <gtest/gtest.h>

#include <string>

using namespace orvex;

namespace {

cFile FileOf(const std::string& text) {
    cFile file;
    file.Copy(text.data(), int(text.size()), nullptr);
    return file;
}

}  // namespace

TEST(cShaderDefineSets, ReadsOneSetPerLineUpToTheStageMarker) {
    cShaderDefineSets sets;
    ASSERT_TRUE(sets.Read(FileOf("void f();\n// Precompile\nA B\nnullptr X\n\nB,A\nA;B\n  // C\n\t C \n"
                                 "// Fragment shader\nD\n")));
    ASSERT_EQ(sets.Defines.Count(), 4);
    const char* defines[] = {"#define A\r\n#define B\r\n", "", "#define B\r\n#define A\r\n", "#define C\r\n"};
    const char* lines[] = {"A B", "nullptr X", "B,A", "C"};
    for (int i = 0; i < 4; i++) {
        EXPECT_STREQ(sets.Defines[i].Ptr(), defines[i]) << i;
        EXPECT_STREQ(sets.Lines[i].Ptr(), lines[i]) << i;
    }

    // A line of many defines, far past the steps its text grows by, holds
    // every one in order.
    std::string line, expected;
    for (int i = 0; i < 5000; i++) {
        line += "DEFINE_" + std::to_string(i) + (i % 3 ? " " : ",");
        expected += "#define DEFINE_" + std::to_string(i) + "\r\n";
    }
    cShaderDefineSets many;
    ASSERT_TRUE(many.Read(FileOf("// Precompile\r\n" + line + "\r\n// Vertex shader\r\n")));
    ASSERT_EQ(many.Defines.Count(), 1);
    EXPECT_EQ(std::string(many.Defines[0].Ptr()), expected);
}

TEST(cShaderDefineSets, WithoutAListOrItsEndNothingIsRead) {
    for (const char* text : {"", "A B\n// Vertex shader\n", "// Precompile\nA B\n"}) {
        cShaderDefineSets sets;
        EXPECT_FALSE(sets.Read(FileOf(text))) << text;
    }
}
