// The fixture of the material import tests: file choosers answered on a
// display of the test's own, the recording renderer (to see reloads and
// texture loads), source images made by ImageMagick in the data folder,
// and saved DDS files described by ImageMagick and by their header.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "tests/support/DialogAnswer.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

namespace orvex_test {

// A saved DDS as independent readers see it.
struct DdsSeen {
    std::string Compression;  // ImageMagick's name: "DXT1", "DXT5"
    std::string Size;         // "WxH"
    int MipMaps = 0;          // the header's count; 1 when the header gives none
};

class MaterialImport : public testing::Test {
protected:
    std::string data = TestDataFolder();
    std::unique_ptr<PrivateDisplay> display;
    std::unique_ptr<RecordingRenderer> render;

    void SetUp() override {
        display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display->Opened());
        render = std::make_unique<RecordingRenderer>();
    }
    RecordingRender& Recorded() { return **render; }

    // An image made by ImageMagick at data/name (folders made) from the
    // arguments, written in the format ("PNG32:").
    std::string MakeImage(const std::string& name, const std::vector<std::string>& args, const std::string& format) {
        std::string path = data + "/" + name;
        MakeFolders(path.substr(0, path.rfind('/')));
        std::vector<std::string> argv = {"convert"};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(format + path);
        ToolResult made = RunTool(argv);
        EXPECT_EQ(made.Status, 0) << made.Err;
        return path;
    }

    static DdsSeen SeeDds(const std::string& path) {
        DdsSeen seen;
        ToolResult described = RunTool({"identify", "-format", "%[compression] %wx%h", path});
        if (described.Status != 0) return seen;
        size_t blank = described.Out.find(' ');
        seen.Compression = described.Out.substr(0, blank);
        seen.Size = described.Out.substr(blank + 1);
        // The header's mip count: a little-endian word at byte 28, after "DDS ".
        std::string bytes = ReadText(path);
        if (bytes.size() < 32) return seen;
        uint32_t count;
        memcpy(&count, bytes.data() + 28, 4);
        seen.MipMaps = count == 0 ? 1 : int(count);
        return seen;
    }
};

inline ChooserReply Pick(const std::string& path) {
    ChooserReply reply;
    reply.Select = {path};
    return reply;
}

// Saving under name, typed into the save chooser (relative to its folder).
inline ChooserReply SaveAs(const std::string& name) {
    ChooserReply reply;
    reply.Name = name;
    return reply;
}

inline ChooserReply Cancel() {
    ChooserReply reply;
    reply.Accept = false;
    return reply;
}

}  // namespace orvex_test
