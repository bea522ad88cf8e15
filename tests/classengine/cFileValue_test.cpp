// The file values on real textures: the description of a texture, the path
// kept in step frame by frame, captions, saving, and the sound and model
// values.
#include "classengine/cFileValue.h"

#include <unistd.h>

#include <string>

#include "image/cImage.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/classengine/TestClasses.h"
#include "tests/render/GLDevice.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/LogDialog.h"

using namespace orvex;
using orvex_test::LogDialogAnswer;

namespace {

class FileValues : public orvex_test::GLDevice {
protected:
    // A PNG of ImageMagick's in the data folder.
    static void WritePng(const char* name, const char* size) {
        orvex_test::ToolResult made = orvex_test::RunTool(
            {"convert", "-size", size, "xc:red", "PNG32:" + orvex_test::TestDataFolder() + "/" + name});
        ASSERT_EQ(made.Status, 0) << made.Err;
    }
    static std::string InfoOf(int textureID) {
        cImageFile file;
        file.ID = textureID;
        file.FillInfo();
        return file.Info.Ptr();
    }
};

}  // namespace

TEST_F(FileValues, InfoDescribesTheTexture) {
    cImage mipmapped(cFormat::Rgba8, 256, 128, 1, 9);
    EXPECT_EQ(InfoOf(cRender::AddTexture(mipmapped, -1)), "256 x 128, Rgba8, 2D, 9 mipmaps");
    cImage single(cFormat::Rgba8, 256, 128, 1, 1);
    EXPECT_EQ(InfoOf(cRender::AddTexture(single, -1)), "256 x 128, Rgba8, 2D, No mipmaps");
    cImage cube(cFormat::Rgba8, 512, 512, 0, 1);
    EXPECT_EQ(InfoOf(cRender::AddTexture(cube, -1)), "512 x 512, Rgba8, Cube, No mipmaps");
    cImage line(cFormat::Rgba8, 64, 1, 1, 1);
    EXPECT_EQ(InfoOf(cRender::AddTexture(line, -1)), "64, Rgba8, 1D, No mipmaps");
    EXPECT_EQ(InfoOf(-1), "");
    EXPECT_EQ(InfoOf(12345), "");  // not a texture: no size
}

TEST_F(FileValues, FollowsThePathFrameByFrame) {
    WritePng("a.png", "256x128");
    cImageFile file;
    EXPECT_EQ(file.ID, -1);
    file.File = "a.png";
    file.OnProcess();
    ASSERT_GE(file.ID, 0);
    EXPECT_EQ(file.ID, cRender::GetTextureID("a.png", -1));
    EXPECT_STREQ(file.Info.Ptr(), "256 x 128, Rgba8, 2D, No mipmaps");

    // Only the letter case differs: nothing is loaded or recomputed.
    const int id = file.ID;
    file.Info = "kept";
    file.File = "A.PNG";
    file.OnProcess();
    EXPECT_EQ(file.ID, id);
    EXPECT_STREQ(file.Info.Ptr(), "kept");

    LogDialogAnswer answer;
    file.File = "Missing.png";
    file.OnProcess();
    EXPECT_EQ(file.ID, -1);
    EXPECT_STREQ(file.File.Ptr(), "");
    EXPECT_STREQ(file.Info.Ptr(), "");
    file.OnProcess();  // the emptied path is taken as the new one
    file.File = "a.png";
    file.OnProcess();
    EXPECT_EQ(file.ID, id);
}

TEST_F(FileValues, CaptionAndSavedMembers) {
    cImageFile file;
    bool handled = false;
    EXPECT_STREQ(file.ToString(&handled).Ptr(), "");
    EXPECT_TRUE(handled);
    file.File = "a.png";
    handled = false;
    EXPECT_STREQ(file.ToString(&handled).Ptr(), " - a.png");
    EXPECT_TRUE(handled);

    // Image and Info are written empty; loading them leaves the caches alone.
    file.ID = 7;
    file.Info = "256 x 128";
    EXPECT_EQ(orvex_test::SavedTree(file),
              "<cImageFile>\n <Image></Image>\n <Info></Info>\n <File>a.png</File>\n</cImageFile>\n");
}

TEST_F(FileValues, SoundAndModelPathsThatDoNotLoadAreEmptied) {
    LogDialogAnswer answer;
    cSoundFile sound;
    sound.File = "Beep.wav";
    sound.OnProcess();
    EXPECT_STREQ(sound.File.Ptr(), "");  // no audio device: no sound is ever kept
    EXPECT_EQ(sound.ID, -1);
    sound.Play();

    cModelFile model;
    model.File = "NoSuchModel.cModel";
    model.OnProcess();
    EXPECT_STREQ(model.File.Ptr(), "");
    EXPECT_STREQ(model.Info.Ptr(), "");
}

TEST_F(FileValues, ModelInfoTellsStaticFromSkinned) {
    using namespace orvex_test;
    cModel still = StaticTriangle();
    cModel skinned = SkinnedTriangle();

    struct {
        cModel* Model;
        const char* Name;
        const char* Info;
    } cases[] = {{&still, "Still.cModel", "Static"}, {&skinned, "Skinned.cModel", "Anim"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        cFile encoded;
        ASSERT_TRUE(ModelCodec()->Encode(*c.Model, &encoded));
        ASSERT_TRUE(cIO::SaveFile((TestDataFolder() + "/" + c.Name).c_str(), encoded, false, true));
        cModelFile file;
        file.File = c.Name;
        file.OnProcess();
        ASSERT_GE(file.ID, 0);
        EXPECT_STREQ(file.Info.Ptr(), c.Info);
        EXPECT_EQ(cIO::GetModelID(c.Name, false), file.ID);  // cached
    }

    // Unloaded and its file gone: the value keeps its ID and shows no model.
    cModelFile file;
    file.File = "Still.cModel";
    file.OnProcess();
    const int id = file.ID;
    ASSERT_GE(id, 0);
    ASSERT_EQ(unlink((TestDataFolder() + "/Still.cModel").c_str()), 0);
    cIO::UnloadModels();
    LogDialogAnswer answer;
    file.FillInfo();
    EXPECT_STREQ(file.Info.Ptr(), "");
    EXPECT_EQ(file.ID, id);
    if (LogDialogAnswer::HasDisplay()) {
        EXPECT_EQ(answer.Count(), 1);  // "Can't load model file"
    }
}
