// Every shader file committed under Data.Penmark/Shaders, split as the
// renderer splits it and given the prologue the renderer gives each stage,
// passes the reference GLSL compiler (glslangValidator), vertex and fragment
// stages linked together. A shader of the tests' own is checked the same way,
// so the check is known to run.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cStr.h"
#include "render/cRender.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using orvex_test::RunTool;

namespace {

std::string Prologue(bool geometry, int line) {
    return std::string(geometry ? "#version 150 core\n" : "#version 130\n") +
           "#define saturate(x) clamp(x, 0.0, 1.0)\n#define lerp mix\n#line " + std::to_string(line) + "\n";
}

// The compiler's verdict on one shader file: empty when it passes.
std::string Validate(const std::string& path) {
    cStr vertex, geometry, fragment;
    int lines[3];
    if (!cRender::Stub::LoadShader(path.c_str(), &vertex, &geometry, &fragment, &lines[0], &lines[1], &lines[2]))
        return "cannot split " + path;
    std::string base = orvex_test::TestDataFolder() + "/validate";
    std::vector<std::string> argv = {"glslangValidator", "-l"};
    const cStr* sources[3] = {&vertex, &geometry, &fragment};
    const char* extensions[3] = {".vert", ".geom", ".frag"};
    for (int s = 0; s < 3; s++) {
        if (sources[s]->IsEmpty()) continue;
        std::string file = base + extensions[s];
        if (!orvex_test::WriteText(file, Prologue(s == 1, lines[s]) + sources[s]->Ptr())) return "cannot write";
        argv.push_back(file);
    }
    orvex_test::ToolResult result = RunTool(argv);
    return result.Status == 0 ? std::string() : result.Out + result.Err;
}

}  // namespace

TEST(ShaderFiles, CommittedShadersPassTheReferenceCompiler) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"glslangValidator"}));

    std::string own = orvex_test::TestDataFolder() + "/Own.glsl";
    ASSERT_TRUE(orvex_test::WriteText(own, "// Vertex shader\nin vec3 Pos;\nin vec4 Color;\nout vec4 v_Color;\n"
                                           "void main() { gl_Position = vec4(Pos, 1.0); v_Color = saturate(Color); }\n"
                                           "// Fragment shader\nin vec4 v_Color;\n"
                                           "void main() { gl_FragColor = lerp(v_Color, vec4(1.0), 0.5); }\n"));
    EXPECT_EQ(Validate(own), "");
    ASSERT_TRUE(orvex_test::WriteText(own, "// Vertex shader\nvoid main() { gl_Position = 1.0; }\n"
                                           "// Fragment shader\nvoid main() {}\n"));
    EXPECT_NE(Validate(own), "");  // the compiler does reject

    std::string folder = std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Shaders";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;  // no shader committed yet
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".glsl") != 0) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(Validate(folder + "/" + name), "");
    }
    closedir(dir);
}
