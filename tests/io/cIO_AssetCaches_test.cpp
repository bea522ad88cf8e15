// The asset caches on files the real codecs wrote into the data folder:
// which requests share an entry, unloading and reloading, the summaries in
// the log, failing files, saving, and files inside a mounted archive.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/cAnim.h"
#include "assets/cCamera.h"
#include "assets/cModel.h"
#include "io/cIO.h"
#include "tests/assets/AnimTestUtil.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/io/FileLayerTestUtil.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using orvex_test::FailOnDialog;
using orvex_test::LogDialogAnswer;
using orvex_test::TestDataFolder;

namespace {

std::string Log() { return cLog::s_LogForDialog.Ptr(); }
std::string DataPath(const std::string& name) { return TestDataFolder() + "/" + name; }

// Writes the bytes the codec made under name in the data folder.
void WriteEncoded(const std::string& name, const cFile& encoded) {
    ASSERT_GT(encoded.Size(), 0);
    ASSERT_TRUE(orvex_test::WriteTree(
        DataPath(name), std::string(reinterpret_cast<const char*>(encoded.Data.Ptr()), size_t(encoded.Size()))));
}

// A clip of one joint at fps whose two frames stand at x and x + 1.
void WriteAnim(const std::string& name, int fps, float x = 0) {
    using orvex_test::Pose;
    cAnim clip = orvex_test::Clip(fps, {{Pose(cVec3(x, 0, 0))}, {Pose(cVec3(x + 1, 0, 0))}});
    cFile encoded;
    ASSERT_TRUE(orvex_test::AnimCodec()->Encode(clip, &encoded));
    WriteEncoded(name, encoded);
}

// A one-triangle model, static or skinned to one joint.
void WriteModel(const std::string& name, bool isStatic = true) {
    cModel model = isStatic ? orvex_test::StaticTriangle() : orvex_test::SkinnedTriangle();
    model.UpdateBounds();
    cFile encoded;
    ASSERT_TRUE(orvex_test::ModelCodec()->Encode(model, &encoded));
    WriteEncoded(name, encoded);
}

// A camera path at 25 fps with one single-key shot per name.
cCamera MakeCamera(const std::vector<const char*>& shots) {
    cCamera camera;
    camera.Fps = 25;
    for (const char* name : shots) {
        cCamera::Camera& shot = camera.Shots[camera.Shots.Add(cCamera::Camera())];
        shot.Name = name;
        shot.ZNear = 1;
        shot.ZFar = 100;
        shot.Keys.Add(cCamera::Key());
    }
    return camera;
}

void WriteCamera(const std::string& name, const std::vector<const char*>& shots) {
    cFile encoded;
    ASSERT_TRUE(orvex_test::CameraCodec()->Encode(MakeCamera(shots), &encoded));
    WriteEncoded(name, encoded);
}

// Models need a renderer for their buffers; this one counts them. Each test
// leaves the caches empty, so the next one's IDs start at 0 again.
class AssetCaches : public ::testing::Test {
protected:
    orvex_test::RecordingRenderer render;
    orvex_test::AddedSources sources;

    void TearDown() override {
        cIO::FreeAnims();
        cIO::FreeModels();
        cIO::FreeCameras();
    }
};

}  // namespace

/*
================================================================================
IDs by path and parameters
================================================================================
*/

TEST_F(AssetCaches, AnimRequestsShareAnEntryOnlyWhenFrameRateAndTransformFit) {
    WriteAnim("Walk.cAnim", 24);
    LogDialogAnswer none(FailOnDialog{});
    ASSERT_EQ(cIO::GetAnimID("Walk.cAnim", 0, cMat4::Identity), 0);
    EXPECT_EQ(cIO::GetAnimPtr(0)->Fps, 24);

    cMat4 near = cMat4::Identity, far = cMat4::Identity;
    for (float& element : near.m) element += 0.0009f;
    far.m[12] = 0.002f;  // a move along x
    const std::string otherSlash = TestDataFolder() + "\\Walk.cAnim";
    struct {
        const char* Path;
        int Fps;
        cMat4 Transform;
        int ID;
    } cases[] = {
        {"Walk.cAnim", 0, cMat4::Identity, 0},
        {"walk.CANIM", 0, near, 0},                                     // case and a transform within 0.001
        {otherSlash.c_str(), -5, cMat4::Identity, 0},  // absolute, the other slash
        {"Walk.cAnim", 24, cMat4::Identity, 0},                         // the file's own rate
        {"Walk.cAnim", 30, cMat4::Identity, 1},                         // another rate: a new entry
        {"Walk.cAnim", 30, near, 1},
        {"Walk.cAnim", 0, far, 2},  // a transform off by 0.002: a new entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Path) + " " + std::to_string(c.Fps));
        EXPECT_EQ(cIO::GetAnimID(c.Path, c.Fps, c.Transform), c.ID);
    }
    EXPECT_EQ(cIO::GetAnimPtr(1)->Fps, 30);
    EXPECT_EQ(cIO::GetAnimPtr(2)->Fps, 24);
    // Applied after loading (the file stores positions to about 0.01).
    EXPECT_NEAR(cIO::GetAnimPtr(2)->Frames[1][0].Pos.x - cIO::GetAnimPtr(0)->Frames[1][0].Pos.x, 0.002f, 1e-5f);
    EXPECT_EQ(cIO::GetAnimPtr(3), nullptr);
    EXPECT_EQ(cIO::GetAnimPtr(-1), nullptr);
    EXPECT_EQ(cIO::GetAnimMutablePtr(1), cIO::GetAnimPtr(1));

    // The relative path, whatever form the caller gave.
    ASSERT_NE(cIO::GetAnimFilePn(0), nullptr);
    EXPECT_STREQ(cIO::GetAnimFilePn(0)->Ptr(), "Walk.cAnim");
    EXPECT_EQ(cIO::GetAnimFilePn(3), nullptr);
    EXPECT_NE(Log().find("Loaded animation file \"Walk.cAnim\"\r\n"), std::string::npos);
    EXPECT_EQ(Log().find("Loaded animation file \"/"), std::string::npos);
}

TEST_F(AssetCaches, ModelsShareAnEntryByPathAndProxyFlag) {
    orvex_test::MakeFolders(DataPath("Models"));
    WriteModel("Models/Box.cModel");
    LogDialogAnswer none(FailOnDialog{});
    ASSERT_EQ(cIO::GetModelID("Models/Box.cModel", false), 0);
    EXPECT_EQ(render->Count("AddVertexBuffer"), 1);
    EXPECT_EQ(render->Count("AddIndexBuffer"), 1);
    EXPECT_EQ(cIO::GetModelID("MODELS\\box.cmodel", false), 0);
    EXPECT_EQ(cIO::GetModelID(DataPath("Models/Box.cModel").c_str(), false), 0);
    EXPECT_EQ(cIO::GetModelID("Models/Box.cModel", true), 1);  // a proxy: no buffers
    EXPECT_EQ(cIO::GetModelID("Models/Box.cModel", true), 1);
    EXPECT_EQ(render->Count("AddVertexBuffer"), 1);
    EXPECT_NE(cIO::GetModelPtr(0), cIO::GetModelPtr(1));
    EXPECT_STREQ(cIO::GetModelFilePn(1)->Ptr(), "Models/Box.cModel");
    EXPECT_EQ(cIO::GetModelFilePn(2), nullptr);
    EXPECT_EQ(cIO::GetModelPtr(2), nullptr);
}

TEST_F(AssetCaches, CameraRequestsOfOneFileShareAnEntry) {
    WriteCamera("Fly.cCamera", {"A", "B"});
    LogDialogAnswer none(FailOnDialog{});
    ASSERT_EQ(cIO::GetCameraID("Fly.cCamera"), 0);
    EXPECT_EQ(cIO::GetCameraID("fly.CCAMERA"), 0);
    ASSERT_NE(cIO::GetCameraPtr(0), nullptr);
    EXPECT_EQ(cIO::GetCameraPtr(0)->Shots.Count(), 2);
    EXPECT_EQ(cIO::GetCameraPtr(1), nullptr);
}

// Missing, undecodable and unknown files, for each kind: -1, no entry, and
// the warning with the relative path.
TEST_F(AssetCaches, AFileThatFailsAddsNoEntry) {
    WriteAnim("Ok.cAnim", 24);
    WriteModel("Ok.cModel");
    WriteCamera("Ok.cCamera", {"A"});
    ASSERT_TRUE(orvex_test::WriteTree(DataPath("Bad.cAnim"), "not an animation"));
    ASSERT_TRUE(orvex_test::WriteTree(DataPath("Bad.cModel"), "not a model"));
    ASSERT_TRUE(orvex_test::WriteTree(DataPath("Bad.cCamera"), "not a camera"));
    ASSERT_TRUE(orvex_test::WriteTree(DataPath("Odd.xyz"), "no codec"));
    struct {
        const char* Kind;
        const char* Ext;
        std::function<int(const char*)> GetID;
    } kinds[] = {
        {"animation", "cAnim", [](const char* p) { return cIO::GetAnimID(p, 0, cMat4::Identity); }},
        {"model", "cModel", [](const char* p) { return cIO::GetModelID(p, false); }},
        {"camera", "cCamera", [](const char* p) { return cIO::GetCameraID(p); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Kind);
        const std::string ok = std::string("Ok.") + k.Ext;
        ASSERT_EQ(k.GetID(ok.c_str()), 0);
        struct {
            std::string Path;
            std::string Warning;
        } failing[] = {
            {std::string("Missing.") + k.Ext, std::string("Can't load ") + k.Kind + " file \"Missing." + k.Ext + "\""},
            {std::string("Bad.") + k.Ext, std::string("Can't decode ") + k.Kind + " file \"Bad." + k.Ext + "\""},
            {"Odd.xyz", std::string("Can't decode ") + k.Kind + " file \"Odd.xyz\""},
        };
        for (const auto& f : failing) {
            LogDialogAnswer answer;
            EXPECT_EQ(k.GetID(f.Path.c_str()), -1);
            if (LogDialogAnswer::HasDisplay()) {
                ASSERT_EQ(answer.Count(), 1);
                EXPECT_EQ(answer.Last().Mode, cLog::Mode::Warning);
                EXPECT_NE(answer.Last().Text.find(f.Warning + "\r\n"), std::string::npos) << f.Warning;
            }
        }
        WriteAnim("Ok2.cAnim", 24);
        WriteModel("Ok2.cModel");
        WriteCamera("Ok2.cCamera", {"A"});
        EXPECT_EQ(k.GetID((std::string("Ok2.") + k.Ext).c_str()), 1);  // nothing was appended in between
    }
}

/*
================================================================================
Unloading, reloading and freeing
================================================================================
*/

// An unloaded model keeps its ID without a read; the pointer reads it again.
TEST_F(AssetCaches, AnUnloadedModelKeepsItsIDAndReloadsOnAccess) {
    WriteModel("Box.cModel");
    ASSERT_EQ(cIO::GetModelID("Box.cModel", false), 0);
    cIO::UnloadModels();
    EXPECT_NE(Log().find("Unloaded 1 Models.\r\n"), std::string::npos);

    ASSERT_EQ(unlink(DataPath("Box.cModel").c_str()), 0);
    {
        LogDialogAnswer none(FailOnDialog{});  // the file is gone: any read would warn
        EXPECT_EQ(cIO::GetModelID("Box.cModel", false), 0);
    }
    WriteModel("Box.cModel", false);  // now a skinned model
    render->Clear();
    const cModel* model = cIO::GetModelPtr(0);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->IsStatic);
    EXPECT_EQ(render->Count("AddVertexBuffer"), 1);  // made drawable again
    EXPECT_EQ(cIO::GetModelPtr(0), model);           // loaded now: no further read
}

TEST_F(AssetCaches, AReloadCopiesIntoTheSameObjectAndKeepsTheRequest) {
    WriteAnim("Run.cAnim", 24, 0);
    const int file = cIO::GetAnimID("Run.cAnim", 0, cMat4::Identity);
    const int fast = cIO::GetAnimID("Run.cAnim", 60, cMat4::Identity);
    ASSERT_EQ(fast, 1);
    const cAnim* before = cIO::GetAnimPtr(fast);

    WriteAnim("Run.cAnim", 12, 5);  // new content and a new frame rate in the file
    cIO::ReloadAnim("RUN.canim");   // every entry of the path
    EXPECT_EQ(cIO::GetAnimPtr(fast), before);
    EXPECT_EQ(cIO::GetAnimPtr(fast)->Fps, 60);
    EXPECT_NEAR(cIO::GetAnimPtr(fast)->Frames[0][0].Pos.x, 5.0f, 0.01f);
    EXPECT_EQ(cIO::GetAnimPtr(file)->Fps, 12);
    EXPECT_NEAR(cIO::GetAnimPtr(file)->Frames[0][0].Pos.x, 5.0f, 0.01f);
    // The file's own rate is now 12: the request for it still finds entry 0.
    EXPECT_EQ(cIO::GetAnimID("Run.cAnim", 0, cMat4::Identity), file);

    EXPECT_FALSE(cIO::ReloadAnim(2));
    EXPECT_FALSE(cIO::ReloadAnim(-1));
    LogDialogAnswer answer;
    ASSERT_EQ(unlink(DataPath("Run.cAnim").c_str()), 0);
    EXPECT_FALSE(cIO::ReloadAnim(file));  // a failed reload keeps the old clip
    EXPECT_EQ(cIO::GetAnimPtr(file)->Fps, 12);
}

// A reload of a file that now has fewer or more shots sets the count first
// and keeps the object (stale shots were kept, extra ones written past the
// list).
TEST_F(AssetCaches, ACameraReloadTakesTheNewShotCount) {
    WriteCamera("Path.cCamera", {"A", "B", "C"});
    ASSERT_EQ(cIO::GetCameraID("Path.cCamera"), 0);
    cCamera* camera = cIO::GetCameraPtr(0);
    struct {
        std::vector<const char*> Shots;
    } cases[] = {{{"X"}}, {{"P", "Q", "R", "S", "T", "U", "V", "W", "Y", "Z"}}, {{}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shots.size());
        WriteCamera("Path.cCamera", c.Shots);
        ASSERT_TRUE(cIO::ReloadCamera(0));
        ASSERT_EQ(cIO::GetCameraPtr(0), camera);
        ASSERT_EQ(camera->Shots.Count(), int(c.Shots.size()));
        for (int i = 0; i < camera->Shots.Count(); i++) EXPECT_STREQ(camera->Shots[i].Name.Ptr(), c.Shots[i]);
    }
}

// A camera file replaced by a pipe fails to reload at once, as a missing
// file does, and the cached camera stays as it was.
TEST_F(AssetCaches, ACameraFileReplacedByAPipeFailsToReloadWithoutWaiting) {
    WriteCamera("Path.cCamera", {"A", "B"});
    ASSERT_EQ(cIO::GetCameraID("Path.cCamera"), 0);
    cCamera* camera = cIO::GetCameraPtr(0);
    ASSERT_EQ(unlink(DataPath("Path.cCamera").c_str()), 0);
    orvex_test::SpecialFile pipe(orvex_test::SpecialFile::Pipe, DataPath("Path.cCamera"));
    ASSERT_TRUE(pipe.Made());
    const size_t mark = Log().size();
    {
        LogDialogAnswer answer;
        EXPECT_FALSE(cIO::ReloadCamera(0));
        if (LogDialogAnswer::HasDisplay()) {
            ASSERT_EQ(answer.Count(), 1);
            EXPECT_NE(answer.Last().Text.find("Can't load camera file \"Path.cCamera\"\r\n"), std::string::npos);
        }
    }
    EXPECT_FALSE(pipe.ReaderWaited());
    EXPECT_NE(Log().find("Refused file \"" + DataPath("Path.cCamera") + "\": it is not a regular file\r\n", mark),
              std::string::npos);
    ASSERT_EQ(cIO::GetCameraPtr(0), camera);
    EXPECT_EQ(camera->Shots.Count(), 2);
}

TEST_F(AssetCaches, ReloadSummaries) {
    const std::string rule(60, '-');
    cIO::ReloadAnims();
    EXPECT_NE(Log().find(rule + "\r\n" + rule + "\r\nReloaded 0 Anims.\r\n"), std::string::npos);

    WriteModel("Box.cModel");
    ASSERT_EQ(cIO::GetModelID("Box.cModel", false), 0);
    cIO::ReloadModels();
    EXPECT_NE(Log().find(rule + "\r\nLoaded model file \"Box.cModel\"\r\n" + rule +
                         "\r\nReloaded 1 Static Models, 0 Anim Models, 0 Static Proxies, 0 Anim Proxies.\r\n"),
              std::string::npos);

    // Every bucket, and a failed reload counts nowhere.
    WriteModel("Man.cModel", false);
    WriteModel("Gone.cModel");
    ASSERT_EQ(cIO::GetModelID("Box.cModel", true), 1);
    ASSERT_EQ(cIO::GetModelID("Man.cModel", false), 2);
    ASSERT_EQ(cIO::GetModelID("Man.cModel", true), 3);
    ASSERT_EQ(cIO::GetModelID("Man.cModel", true), 3);
    ASSERT_EQ(cIO::GetModelID("Gone.cModel", true), 4);
    ASSERT_EQ(unlink(DataPath("Gone.cModel").c_str()), 0);
    LogDialogAnswer answer;
    cIO::ReloadModels();
    EXPECT_NE(Log().find("Reloaded 1 Static Models, 1 Anim Models, 1 Static Proxies, 1 Anim Proxies.\r\n"),
              std::string::npos);

    WriteCamera("A.cCamera", {"A"});
    WriteCamera("B.cCamera", {"B"});
    ASSERT_EQ(cIO::GetCameraID("A.cCamera"), 0);
    ASSERT_EQ(cIO::GetCameraID("B.cCamera"), 1);
    cIO::ReloadCameras();
    EXPECT_NE(Log().find(rule + "\r\nReloaded 2 Cameras.\r\n"), std::string::npos);
}

TEST_F(AssetCaches, UnloadReportsEveryEntryEachTime) {
    WriteCamera("A.cCamera", {"A"});
    WriteCamera("B.cCamera", {"B"});
    ASSERT_EQ(cIO::GetCameraID("A.cCamera"), 0);
    ASSERT_EQ(cIO::GetCameraID("B.cCamera"), 1);
    const std::size_t start = Log().size();
    cIO::UnloadCameras();
    cIO::UnloadCameras();
    EXPECT_EQ(Log().substr(start), "Unloaded 2 Cameras.\r\nUnloaded 2 Cameras.\r\n");
    EXPECT_EQ(cIO::GetCameraID("B.cCamera"), 1);  // loaded or not, the entry answers
    EXPECT_EQ(cIO::GetCameraPtr(1)->Shots[0].Name, cStr("B"));
}

TEST_F(AssetCaches, FreeingStartsTheIDsAgain) {
    WriteAnim("A.cAnim", 24);
    WriteAnim("B.cAnim", 24);
    ASSERT_EQ(cIO::GetAnimID("A.cAnim", 0, cMat4::Identity), 0);
    ASSERT_EQ(cIO::GetAnimID("B.cAnim", 0, cMat4::Identity), 1);
    cIO::FreeAnims();
    EXPECT_NE(Log().find("Unloaded 2 Anims.\r\n"), std::string::npos);
    EXPECT_EQ(cIO::GetAnimPtr(0), nullptr);
    EXPECT_EQ(cIO::GetAnimFilePn(0), nullptr);
    EXPECT_EQ(cIO::GetAnimID("B.cAnim", 0, cMat4::Identity), 0);

    WriteModel("M.cModel");
    WriteCamera("C.cCamera", {"A"});
    ASSERT_EQ(cIO::GetModelID("M.cModel", false), 0);
    ASSERT_EQ(cIO::GetCameraID("C.cCamera"), 0);
    cIO::FreeModels();
    cIO::FreeCameras();
    EXPECT_EQ(cIO::GetModelPtr(0), nullptr);
    EXPECT_EQ(cIO::GetCameraPtr(0), nullptr);
}

// An entry of the path whose file is gone has no clip to compare: it is
// passed over and the file is read anew, which fails the same way.
TEST_F(AssetCaches, AnUnloadedAnimWhoseFileIsGoneGivesMinusOne) {
    WriteAnim("Gone.cAnim", 24);
    ASSERT_EQ(cIO::GetAnimID("Gone.cAnim", 0, cMat4::Identity), 0);
    cIO::UnloadAnims();
    ASSERT_EQ(unlink(DataPath("Gone.cAnim").c_str()), 0);
    LogDialogAnswer answer;
    EXPECT_EQ(cIO::GetAnimID("Gone.cAnim", 0, cMat4::Identity), -1);
    if (LogDialogAnswer::HasDisplay()) {
        ASSERT_EQ(answer.Count(), 2);  // the reload, then the fresh load
        EXPECT_NE(answer.Last().Text.find("Can't load animation file \"Gone.cAnim\"\r\n"), std::string::npos);
    }
    EXPECT_EQ(cIO::GetAnimPtr(0), nullptr);
    EXPECT_EQ(cIO::GetAnimPtr(1), nullptr);  // nothing appended

    WriteAnim("Gone.cAnim", 24);  // back again: the old entry serves
    EXPECT_EQ(cIO::GetAnimID("Gone.cAnim", 0, cMat4::Identity), 0);
}

/*
================================================================================
Loading one file, saving one object
================================================================================
*/

TEST_F(AssetCaches, LoadReadsThroughTheSourcesIncludingArchives) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"python3"}));
    WriteModel("Stage/Box.cModel");
    WriteCamera("Stage/Fly.cCamera", {"A", "B"});
    const std::string zip = DataPath("pack.zip");
    orvex_test::ToolResult made = orvex_test::RunTool(
        {"python3", "-c",
         "import sys, zipfile\n"
         "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
         "    for name in sys.argv[3:]: z.write(sys.argv[2] + '/' + name, name)\n",
         zip, DataPath("Stage"), "Box.cModel", "Fly.cCamera"});
    ASSERT_EQ(made.Status, 0) << made.Err;
    cIO::AddSourceZip(zip.c_str(), nullptr);
    ASSERT_EQ(cIO::GetSources().Count(), 2);

    LogDialogAnswer none(FailOnDialog{});
    cModel model;
    ASSERT_TRUE(cIO::LoadModel("box.cmodel", &model));  // only in the archive
    EXPECT_EQ(model.Meshes.Count(), 1);
    EXPECT_NE(Log().find("Loaded model file \"box.cmodel\"\r\n"), std::string::npos);
    EXPECT_EQ(render->Count("AddVertexBuffer"), 0);  // a plain load makes no buffers
    EXPECT_FALSE(cIO::LoadModel("box.cmodel", nullptr));
    ASSERT_EQ(cIO::GetCameraID("Fly.cCamera"), 0);
    EXPECT_EQ(cIO::GetCameraPtr(0)->Shots.Count(), 2);

    LogDialogAnswer answer;
    cAnim anim;
    EXPECT_FALSE(cIO::LoadAnim(DataPath("Nowhere/None.cAnim").c_str(), &anim));
    if (LogDialogAnswer::HasDisplay()) {
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_NE(answer.Last().Text.find("Can't load animation file \"Nowhere/None.cAnim\"\r\n"), std::string::npos);
    }
}

TEST_F(AssetCaches, SavePicksTheCodecByExtension) {
    const cModel model = orvex_test::StaticTriangle();
    {
        LogDialogAnswer none(FailOnDialog{});
        cIO::GetModelCodecs();  // the start-up logs its own lines
        const std::size_t before = Log().size();
        EXPECT_FALSE(cIO::SaveModel("a", model));
        EXPECT_FALSE(cIO::SaveModel("a.png", model));  // no model codec of that name
        EXPECT_FALSE(cIO::SaveCamera("c", MakeCamera({"A"})));
        EXPECT_EQ(Log().size(), before);
        EXPECT_FALSE(orvex_test::Exists(DataPath("a")));

        ASSERT_TRUE(cIO::SaveModel("a.Obj", model));
        const std::string obj = orvex_test::ReadText(DataPath("a.Obj"));
        EXPECT_EQ(obj.rfind("# Wavefront Obj file\r\n", 0), 0u);
        EXPECT_NE(obj.find("f 1/1/1 2/2/2 3/3/3\r\n"), std::string::npos);

        ASSERT_TRUE(cIO::SaveCamera("c.CCAMERA", MakeCamera({"A", "B"})));
        cCamera back;
        ASSERT_TRUE(cIO::LoadCamera("c.cCamera", &back));
        EXPECT_EQ(back.Shots.Count(), 2);
        ASSERT_TRUE(cIO::SaveAnim("w.cAnim", orvex_test::Clip(30, {{orvex_test::Pose(cVec3(1, 2, 3))}})));
        EXPECT_EQ(cIO::GetAnimID("w.cAnim", 0, cMat4::Identity), 0);
        EXPECT_EQ(cIO::GetAnimPtr(0)->Fps, 30);
    }

    // Readers refuse to encode: a warning with the caller's path, and the
    // old file stays.
    ASSERT_TRUE(orvex_test::WriteTree(DataPath("old.Md5Mesh"), "old mesh"));
    ASSERT_TRUE(orvex_test::WriteTree(DataPath("old.Md5Anim"), "old anim"));
    struct {
        std::function<bool()> Save;
        const char* Warning;
        const char* File;
        const char* Old;
    } refusals[] = {
        {[&] { return cIO::SaveModel("old.Md5Mesh", model); }, "Can't encode model file \"old.Md5Mesh\"", "old.Md5Mesh",
         "old mesh"},
        {[&] { return cIO::SaveAnim("old.md5anim", cAnim()); }, "Can't encode animation file \"old.md5anim\"",
         "old.Md5Anim", "old anim"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.Warning);
        LogDialogAnswer answer;
        EXPECT_FALSE(r.Save());
        if (LogDialogAnswer::HasDisplay()) {
            ASSERT_EQ(answer.Count(), 1);
            EXPECT_NE(answer.Last().Text.find(std::string(r.Warning) + "\r\n"), std::string::npos);
        }
        EXPECT_EQ(orvex_test::ReadText(DataPath(r.File)), r.Old);
    }
}
