// The shader files of the built-in drawing, compiled and linked by
// glslangValidator with the prologue the renderer puts before every stage, in
// every variant the drawing code asks for; glslang's reflection then shows
// that each program takes the attributes of its vertex format and keeps
// active every constant and sampler the drawing code sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExternalTool.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex_test;

namespace {

// Each case reads "<Name>.glsl" from this folder; one file holds every stage, split by marker
// comments.
const std::string ShaderFolder = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Shaders/";

// One compiled variant: a shader file plus the defines it is built with.
struct ShaderCase {
    const char* Name;
    // Defines are "#define" lines joined by line feeds; Stage trims line breaks at both ends, so a
    // trailing "\n" changes nothing.
    const char* Defines;
    std::vector<std::string> Attributes;  // exactly the shader's inputs
    std::vector<std::string> Uniforms;    // each must be active after linking
};

// Attribute names shared by several cases; a case's inputs must equal its set exactly.
const std::vector<std::string> ColoredIn = {"Pos", "Color"};
const std::vector<std::string> TexturedIn = {"Pos", "TexCoord"};
const std::vector<std::string> PositionIn = {"Pos"};
// The screen matrices, which every UI shader must keep active.
const std::vector<std::string> Screen = {"g_WorldMatrix", "g_ScreenMatrixInverse"};

// Takes a by value so the shared constant lists stay unchanged; the result is a followed by b.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Constants of the radial gradient, required in both of its variants.
const std::vector<std::string> Gradient = {"c_SegFrom",  "c_SegTo",  "c_CenterColor", "c_BoundColor", "c_SegRadius",
                                           "c_GradRadius", "c_Power", "c_CaveFrom",   "c_CaveTo",     "c_FlatFrom",
                                           "c_FlatTo",   "c_HalfFlat"};

// Each entry compiles and links on its own. TexturedUI appears once per define set, and the
// gradient built without HORIZONTAL also needs c_HalfFrom and c_HalfTo.
const std::vector<ShaderCase> Cases = {
    {"Font", "", {"Pos", "Color", "TexCoord"}, Join(Screen, {"s_Glyphs"})},
    {"LinesPointsUI", "", ColoredIn, Screen},
    {"SolidUI", "", ColoredIn, Screen},
    {"Colored", "", ColoredIn, {"g_WorldViewProjectionMatrix"}},
    {"Grid", "", ColoredIn, {"c_WorldViewProjectionMatrix"}},
    {"DitherUI", "", PositionIn, Join(Screen, {"c_Orig", "c_Color0", "c_Color1"})},
    {"IconUI", "", TexturedIn, Join(Screen, {"s_Decal", "c_Disabled", "c_Hot", "c_Alpha"})},
    {"TexturedUI", "#define SRC_1D", TexturedIn, Join(Screen, {"s_Src"})},
    {"TexturedUI", "#define SRC_1D\n#define OVERRIDE_ALPHA", TexturedIn, Join(Screen, {"s_Src", "c_Alpha"})},
    {"TexturedUI", "#define SRC_2D", TexturedIn, Join(Screen, {"s_Src"})},
    {"TexturedUI", "#define SRC_2D\n#define ALPHA_CHANNEL_AS_COLOR", TexturedIn, Join(Screen, {"s_Src"})},
    {"TexturedUI", "#define SRC_2D\n#define OVERRIDE_ALPHA", TexturedIn, Join(Screen, {"s_Src", "c_Alpha"})},
    {"TexturedUI", "#define SRC_2D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR", TexturedIn,
     Join(Screen, {"s_Src", "c_Alpha"})},
    {"TexturedUI", "#define SRC_3D", TexturedIn, Join(Screen, {"s_Src"})},
    {"TexturedUI", "#define SRC_3D\n#define OVERRIDE_ALPHA", TexturedIn, Join(Screen, {"s_Src", "c_Alpha"})},
    {"TexturedUI", "#define SRC_3D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR", TexturedIn,
     Join(Screen, {"s_Src", "c_Alpha"})},
    {"TexturedUI", "#define SRC_CUBE", TexturedIn, Join(Screen, {"s_Src", "c_FaceIndex"})},
    {"TexturedUI", "#define SRC_CUBE\n#define ALPHA_CHANNEL_AS_COLOR", TexturedIn,
     Join(Screen, {"s_Src", "c_FaceIndex"})},
    {"TexturedUI", "#define SRC_CUBE\n#define OVERRIDE_ALPHA\n", TexturedIn,
     Join(Screen, {"s_Src", "c_FaceIndex", "c_Alpha"})},
    {"TexturedUI", "#define SRC_CUBE\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR", TexturedIn,
     Join(Screen, {"s_Src", "c_FaceIndex", "c_Alpha"})},
    {"RadialGradientUI", "#define HORIZONTAL", PositionIn, Join(Screen, Gradient)},
    {"RadialGradientUI", "", PositionIn, Join(Screen, Join(Gradient, {"c_HalfFrom", "c_HalfTo"}))},
};

// The first occurrence of a marker, letter case aside; npos when absent.
size_t FindMarker(const std::string& text, const std::string& marker) {
    // Casts to unsigned char before tolower, since a negative char is outside its defined input
    // range.
    auto same = [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); };
    auto it = std::search(text.begin(), text.end(), marker.begin(), marker.end(), same);
    // An empty marker matches at offset 0.
    return it == text.end() ? std::string::npos : size_t(it - text.begin());
}

// One stage as the renderer compiles it: the prologue, the defines cut of
// line breaks at both ends with one line feed after them, the #line of the
// marker, then the text from the line after the marker to the next marker.
std::string Stage(const std::string& text, size_t marker, const std::vector<size_t>& markers, const char* version,
                  std::string defines) {
    // The body starts on the line after the marker; a marker on the last line, with no line feed
    // after it, gives an empty body.
    size_t begin = text.find('\n', marker);
    begin = begin == std::string::npos ? text.size() : begin + 1;
    // The stage ends at the nearest marker found after this one, or else at the end of the text;
    // markers that were not found (npos) are skipped.
    size_t end = text.size();
    for (size_t m : markers)
        if (m != std::string::npos && m > marker && m < end) end = m;
    while (!defines.empty() && (defines[0] == '\n' || defines[0] == '\r')) defines.erase(0, 1);
    while (!defines.empty() && (defines.back() == '\n' || defines.back() == '\r')) defines.pop_back();
    // Exactly one line feed follows non-empty defines so that #line starts its own line; empty
    // defines add nothing.
    if (!defines.empty()) defines += "\n";
    int line = int(std::count(text.begin(), text.begin() + long(begin), '\n'));
    // #version must come first; then saturate and lerp are mapped to GLSL clamp and mix, the
    // defines follow, and #line makes compiler messages refer to the file's own lines.
    return std::string(version) + "#define saturate(x) clamp(x, 0.0, 1.0)\n#define lerp mix\n" + defines +
           "#line " + std::to_string(line) + "\n" + text.substr(begin, end - begin);
}

// Names listed in one section of glslang's reflection output.
std::set<std::string> Reflected(const std::string& out, const std::string& section) {
    // A header line equal to section opens the section and an empty line closes it; each line
    // between yields the text before its first colon, or the whole line if it has no colon.
    std::set<std::string> names;
    std::istringstream lines(out);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            inside = false;
        } else if (line == section) {
            inside = true;
        } else if (inside) {
            names.insert(line.substr(0, line.find(':')));
        }
    }
    return names;
}

}  // namespace

TEST(ShaderFiles, EveryVariantCompilesLinksAndKeepsItsInputs) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"glslangValidator"}));
    // Numbered file stems keep the many TexturedUI variants apart; glslangValidator picks each
    // stage from its .vert or .frag extension.
    std::string folder = TestDataFolder() + "/glsl";
    MakeFolders(folder);
    int index = 0;
    for (const ShaderCase& c : Cases) {
        SCOPED_TRACE(std::string(c.Name) + " [" + c.Defines + "]");
        std::string text = ReadText(ShaderFolder + c.Name + ".glsl");
        ASSERT_NE(text, "<missing>");
        // Markers match regardless of letter case; the geometry marker is looked up to prove it
        // absent, and it still bounds the other stages if present.
        std::vector<size_t> markers = {FindMarker(text, "// Vertex shader"), FindMarker(text, "// Geometry shader"),
                                       FindMarker(text, "// Fragment shader")};
        ASSERT_NE(markers[0], std::string::npos);
        ASSERT_NE(markers[2], std::string::npos);
        EXPECT_EQ(markers[1], std::string::npos) << "the drawing shaders have no geometry stage";

        std::string stem = folder + "/" + std::to_string(index++);
        // Both stages get #version 130 and the same defines, as the prologue comment above
        // describes.
        ASSERT_TRUE(WriteText(stem + ".vert", Stage(text, markers[0], markers, "#version 130\n", c.Defines)));
        ASSERT_TRUE(WriteText(stem + ".frag", Stage(text, markers[2], markers, "#version 130\n", c.Defines)));
        // -l links the two stages into one program and -q prints that program's reflection, which
        // Reflected parses below.
        ToolResult r = RunTool({"glslangValidator", "-l", "-q", stem + ".vert", stem + ".frag"});
        ASSERT_EQ(r.Status, 0) << r.Out << r.Err;

        std::set<std::string> inputs = Reflected(r.Out, "Pipeline input reflection:");
        // Inputs must match exactly: a missing or an extra attribute fails the case.
        EXPECT_EQ(inputs, std::set<std::string>(c.Attributes.begin(), c.Attributes.end()));
        std::set<std::string> uniforms = Reflected(r.Out, "Uniform reflection:");
        // Uniforms only need to be present, so other active uniforms are allowed; a uniform the
        // compiler dropped as unused fails here.
        for (const std::string& u : c.Uniforms) EXPECT_TRUE(uniforms.count(u)) << u << " is not active";
    }
}
