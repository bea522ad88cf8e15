/*
 * Drives the cIO file chooser dialogs against a scripted ChooserAnswer and checks both what each
 * chooser showed and what the call hands back. Each test queues replies, and the choosers consume
 * them one per shown dialog, in order. A cancel, or an empty queue, makes the call return false.
 * Last(), Seen() and Count() then expose each chooser's title, starting folder, proposed file
 * name, filter and choice box. Between calls the tests check the remembered folder and file that
 * the next chooser of the same kind proposes. The fixture gives every test its own X display and a
 * scratch folder outside the data folder, so picks can land both inside and outside it.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/cPause.h"
#include "foundation/cTimer.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "render/cRender.h"
#include "tests/io/FileLayerTestUtil.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Choosers show on an X server of the test's own, out of reach of other
// test programs' typing.
struct cIODialogs : testing::Test {
    std::string data = TestDataFolder();
    // Declared after data because it is built from data's value, and members initialise in
    // declaration order.
    ScratchFolder made{"orvex-dialogs-", TemporaryFolderApartFrom(data)};
    std::string outside = made.Path();  // shares no first folder with the data folder
    std::unique_ptr<PrivateDisplay> display;

    void SetUp() override {
        display = std::make_unique<PrivateDisplay>();
        // The display must be up before any chooser is shown; a failed open stops the test here.
        ASSERT_TRUE(display->Opened());
    }
};

// A reply that selects the one given path and leaves every other field at its default.
ChooserReply Pick(const std::string& path) {
    ChooserReply reply;
    reply.Select = {path};
    return reply;
}

// A reply that types a name into the name box; the save tests give relative names, which resolve
// against the chooser's folder.
ChooserReply Type(const std::string& name) {
    ChooserReply reply;
    reply.Name = name;
    return reply;
}

ChooserReply Cancel() {
    ChooserReply reply;
    reply.Accept = false;
    return reply;
}

}  // namespace

TEST_F(cIODialogs, ImageOpenStartsInTexturesThenWhereTheLastPickWas) {
    // away lies outside the data folder and inside lies under Textures, so the two picks show how
    // the result differs between a path inside and a path outside.
    std::string away = outside + "/y/a.png", inside = data + "/Textures/in.png";
    ASSERT_TRUE(WriteTree(away, "x") && WriteTree(inside, "x"));
    ChooserAnswer answer;
    // Three choosers, in order: the first picks away, the second picks inside, the third is
    // cancelled.
    answer.Replies = {Pick(away), Pick(inside), Cancel()};
    bool filterRight = false;
    // Runs while the chooser is up, so the filter is tested on the live chooser; the upper-case
    // PNG checks that matching ignores case.
    answer.OnShown = [&](GtkFileChooser* chooser) {
        filterRight = ChooserAnswer::FilterShows(chooser, "/z/b.PNG") && ChooserAnswer::FilterShows(chooser, "/z/b.dds") &&
                      !ChooserAnswer::FilterShows(chooser, "/z/b.wav");
    };

    cStr result;
    EXPECT_TRUE(cIO::LoadImageDialog(&result));
    EXPECT_EQ(answer.Last().Title, "Load Image File");
    // With nothing remembered yet, the image chooser starts in the data folder's Textures.
    EXPECT_EQ(answer.Last().Folder, data + "/Textures");
    EXPECT_TRUE(filterRight);
    // A pick outside the data folder comes back as its absolute path.
    EXPECT_EQ(result, away.c_str());

    EXPECT_TRUE(cIO::LoadImageDialog(&result));
    // The second chooser opens in the folder of the last pick and proposes that very file.
    EXPECT_EQ(answer.Last().Folder, outside + "/y");
    EXPECT_EQ(answer.Last().FileName, away);
    // A pick under the data folder comes back relative to it.
    EXPECT_EQ(result, "Textures/in.png");

    // Preset so the cancel shows that the result is cleared rather than left as it was.
    result = "left over";
    EXPECT_FALSE(cIO::LoadImageDialog(&result));
    EXPECT_EQ(answer.Last().FileName, inside);
    EXPECT_TRUE(result.IsEmpty());
    // After a cancel, the remembered file and folder are still those of the last accepted pick,
    // and the folder keeps a trailing slash.
    EXPECT_EQ(cIO::GetImageDialogInitialFile(), inside.c_str());
    EXPECT_EQ(cIO::GetImageDialogInitialPath(), (data + "/Textures/").c_str());
    EXPECT_TRUE(cPause::GetSystemPause());
}

TEST_F(cIODialogs, ImageSaveProposesTheLastBaseNameWithTheFirstExtension) {
    MakeFolders(outside + "/Textures");
    // Worked example: "shot.final.png" is proposed as "shot." plus the first codec's extension, so
    // everything from the first dot of the base name is dropped.
    cIO::SetImageDialogInitialFile((outside + "/shot.final.png").c_str());
    ChooserAnswer answer;
    // The typed relative name resolves against the proposed folder, outside; Choice selects the
    // "Png" entry of the choice box.
    answer.Replies = {Type("Textures/saved.png")};
    answer.Replies[0].Choice = "Png";

    cStr result;
    EXPECT_TRUE(cIO::SaveImageDialog(&result));
    const cList<cIO::ImageCodecInfo>& codecs = cIO::GetImageCodecs();
    // More than one codec is needed so that the choice count and the first-entry checks mean
    // something.
    ASSERT_GT(codecs.Count(), 1);
    EXPECT_EQ(answer.Last().Title, "Save Image File");
    EXPECT_EQ(answer.Last().FileName, outside + "/shot." + codecs[0].Extension.Ptr());
    // The choice box holds one entry per codec, in codec order.
    EXPECT_EQ(answer.Last().Choices.size(), size_t(codecs.Count()));
    EXPECT_EQ(answer.Last().Choices[0], codecs[0].Extension.Ptr());
    EXPECT_EQ(result, (outside + "/Textures/saved.png").c_str());
    // An accepted save becomes the remembered file, and its folder, with a trailing slash, becomes
    // the remembered path.
    EXPECT_EQ(cIO::GetImageDialogInitialFile(), result);
    EXPECT_EQ(cIO::GetImageDialogInitialPath(), (outside + "/Textures/").c_str());
}

TEST_F(cIODialogs, SoundOpenOffersWaveFilesInSounds) {
    MakeFolders(data + "/Sounds");
    ChooserAnswer answer;
    bool filterRight = false;
    answer.OnShown = [&](GtkFileChooser* chooser) {
        filterRight = ChooserAnswer::FilterShows(chooser, "/z/a.WAV") && !ChooserAnswer::FilterShows(chooser, "/z/a.png");
    };
    cStr result("left over");
    // No reply is queued, so the chooser is dismissed without a pick and the call returns false.
    EXPECT_FALSE(cIO::LoadSoundDialog(&result));
    EXPECT_EQ(answer.Last().Title, "Load Sound File");
    EXPECT_EQ(answer.Last().Folder, data + "/Sounds");
    EXPECT_TRUE(filterRight);
    EXPECT_TRUE(result.IsEmpty());
    // The remembered sound folder stays the relative "Sounds", without a trailing slash, although
    // the chooser opened at the absolute data/Sounds.
    EXPECT_EQ(cIO::GetSoundDialogInitialPath(), "Sounds");
    EXPECT_TRUE(cIO::GetSoundDialogInitialFile().IsEmpty());
}

/*
================================================================================
Asset dialogs
================================================================================
*/

namespace {

// One row per asset dialog; Run is the cIO dialog function under test.
struct AssetDialogCase {
    bool (*Run)(cStr*);
    const char* Title;
    const char* Folder;                // below the data folder
    std::vector<std::string> Offered;  // open: names the filter shows; save: the choice box
    std::string Refused;               // open: a name the filter hides
};

// The remembered strings, in one text, to show that nothing changed.
std::string Remembered() {
    // The "|" after each string keeps the boundaries between them, so text moving from one string
    // to the next still changes the result.
    std::string text;
    for (const cStr* s : {&cIO::GetXmlDialogInitialPath(), &cIO::GetXmlDialogInitialFile(),
                          &cIO::GetModelAnimCameraBspDialogsInitialPath(), &cIO::GetModelDialogInitialFile(),
                          &cIO::GetAnimDialogInitialFile(), &cIO::GetCameraDialogInitialFile(),
                          &cIO::GetBspDialogInitialFile()})
        text += std::string(s->Ptr()) + "|";
    return text;
}

}  // namespace

TEST_F(cIODialogs, AssetOpenDialogsOfferEveryCodecOfTheirFamilyAndCancelKeepsAll) {
    MakeFolders(data + "/Xmls");
    MakeFolders(data + "/Models");
    // Each refused name belongs to another family stored in the same folder; for example, the
    // animation chooser must hide a.cModel.
    const AssetDialogCase cases[] = {
        {cIO::LoadXmlDialog, "Load Xml File", "Xmls", {"a.xml"}, "a.cModel"},
        {cIO::LoadAnimDialog, "Load Animation File", "Models", {"a.cAnim", "a.MD5ANIM"}, "a.cModel"},
        {cIO::LoadModelDialog, "Load Model File", "Models", {"a.cModel", "a.md5mesh", "a.OBJ"}, "a.md5anim"},
        {cIO::LoadCameraDialog, "Load Camera File", "Models", {"a.cCamera"}, "a.cAnim"},
        {cIO::LoadBspDialog, "Load Bsp File", "Models", {"a.cbsp"}, "a.obj"},
    };
    // Snapshot taken before any chooser is shown.
    std::string before = Remembered();
    ChooserAnswer answer;
    for (const AssetDialogCase& c : cases) {
        std::vector<std::string> shown;
        bool refused = false;
        // Reassigned on every pass so that the callback fills this case's shown and refused. shown
        // follows the order of Offered, so the equality check covers every offered name and its
        // order.
        answer.OnShown = [&](GtkFileChooser* chooser) {
            for (const std::string& name : c.Offered)
                if (ChooserAnswer::FilterShows(chooser, "/z/" + name)) shown.push_back(name);
            refused = !ChooserAnswer::FilterShows(chooser, "/z/" + c.Refused);
        };
        cStr result("left over");
        // No replies are queued, so every dialog is cancelled.
        EXPECT_FALSE(c.Run(&result)) << c.Title;
        EXPECT_EQ(answer.Last().Title, c.Title);
        EXPECT_EQ(answer.Last().Folder, data + "/" + c.Folder) << c.Title;
        // With nothing remembered, no file name is proposed.
        EXPECT_EQ(answer.Last().FileName, "") << c.Title;
        EXPECT_EQ(shown, c.Offered) << c.Title;
        EXPECT_TRUE(refused) << c.Title;
        EXPECT_TRUE(result.IsEmpty()) << c.Title;
    }
    // Exactly one chooser is shown per call.
    EXPECT_EQ(answer.Count(), 5);
    // Cancelling left all seven remembered strings as they were.
    EXPECT_EQ(Remembered(), before);
}

TEST_F(cIODialogs, AssetSaveDialogsOfferOnlyEncodersTheFirstPreselected) {
    MakeFolders(data + "/Xmls");
    MakeFolders(data + "/Models");
    const AssetDialogCase cases[] = {
        {cIO::SaveXmlDialog, "Save Xml File", "Xmls", {"Xml"}, ""},
        {cIO::SaveAnimDialog, "Save Anim File", "Models", {"cAnim"}, ""},
        {cIO::SaveModelDialog, "Save Model File", "Models", {"cModel", "Obj"}, ""},
        {cIO::SaveCameraDialog, "Save Camera File", "Models", {"cCamera"}, ""},
        {cIO::SaveBspDialog, "Save Bsp File", "Models", {"cBsp"}, ""},
    };
    std::string before = Remembered();
    ChooserAnswer answer;
    for (const AssetDialogCase& c : cases) {
        cStr result("left over");
        EXPECT_FALSE(c.Run(&result)) << c.Title;
        EXPECT_EQ(answer.Last().Title, c.Title);
        EXPECT_EQ(answer.Last().Action, GTK_FILE_CHOOSER_ACTION_SAVE) << c.Title;
        EXPECT_EQ(answer.Last().Folder, data + "/" + c.Folder) << c.Title;
        // Only encoders are listed: the model chooser offers cModel and Obj, while its open filter
        // also accepted md5mesh.
        EXPECT_EQ(answer.Last().Choices, c.Offered) << c.Title;
        EXPECT_EQ(answer.Last().Choice, 0) << c.Title;
        // Unlike the open dialogs, which clear it, a cancelled save leaves the result untouched.
        EXPECT_EQ(result, "left over") << c.Title;
    }
    EXPECT_EQ(answer.Count(), 5);
    EXPECT_EQ(Remembered(), before);
}

// The model, animation, camera and BSP pairs share a folder but each
// proposes its own last pick.
TEST_F(cIODialogs, MediaDialogsShareTheFolderAndKeepTheirOwnLastFile) {
    std::string walk = data + "/Models/walk.cAnim", ship = data + "/Models/ship.cModel";
    ASSERT_TRUE(WriteTree(walk, "x") && WriteTree(ship, "x"));
    MakeFolders(data + "/Xmls");
    ChooserAnswer answer;
    // Seven choosers; Replies[5] answers the sixth, the model save, by typing a name with the Obj
    // choice.
    answer.Replies = {Pick(walk), Pick(ship), Cancel(), Cancel(), Cancel(), Type("ship2.Obj"), Cancel()};
    answer.Replies[5].Choice = "Obj";

    cStr result;
    EXPECT_TRUE(cIO::LoadAnimDialog(&result));
    EXPECT_EQ(result, "Models/walk.cAnim");
    EXPECT_TRUE(cIO::LoadModelDialog(&result));
    EXPECT_EQ(result, "Models/ship.cModel");
    // The remembered model file is absolute, although the returned result was relative.
    EXPECT_EQ(cIO::GetModelDialogInitialFile(), ship.c_str());
    EXPECT_EQ(cIO::GetModelAnimCameraBspDialogsInitialPath(), (data + "/Models/").c_str());

    EXPECT_FALSE(cIO::LoadModelDialog(&result));
    EXPECT_EQ(answer.Last().Folder, data + "/Models");
    // Model and animation each propose their own last pick, while the camera chooser, never used,
    // proposes nothing.
    EXPECT_EQ(answer.Last().FileName, ship);
    EXPECT_FALSE(cIO::LoadAnimDialog(&result));
    EXPECT_EQ(answer.Last().Folder, data + "/Models");
    EXPECT_EQ(answer.Last().FileName, walk);
    EXPECT_FALSE(cIO::LoadCameraDialog(&result));
    EXPECT_EQ(answer.Last().Folder, data + "/Models");
    EXPECT_EQ(answer.Last().FileName, "");

    // The save dialog proposes the base name with the default extension and
    // hands back the absolute pick, which the open dialog then proposes.
    EXPECT_TRUE(cIO::SaveModelDialog(&result));
    // The sixth chooser is the save. It proposes the base name "ship" of the last model pick with
    // the default cModel extension.
    EXPECT_EQ(answer.Seen()[5].FileName, data + "/Models/ship.cModel");
    // The typed "ship2.Obj" resolves against Models and comes back absolute.
    EXPECT_EQ(result, (data + "/Models/ship2.Obj").c_str());
    EXPECT_EQ(cIO::GetModelDialogInitialFile(), result);

    // The XML pair keeps a folder of its own.
    EXPECT_FALSE(cIO::LoadXmlDialog(&result));
    EXPECT_EQ(answer.Last().Folder, data + "/Xmls");
    // All seven queued replies were used.
    EXPECT_EQ(answer.Count(), 7);
}

TEST_F(cIODialogs, ScreenShotProposesADatedNameAndSavesWhereChosen) {
    ASSERT_NO_FATAL_FAILURE(FakeXdgUserDir(data, "echo \"" + data + "/docs/\"\n"));
    MakeFolders(data + "/docs/sub");
    // Fixed date and time keep the proposed file name predictable.
    cTimer_LocalDate = "Monday, 07 March 2022";
    cTimer_LocalTime = "09:05:07";
    cImage image(cFormat::Rgb8, 2, 2, 1, 1);
    // A 2x2 Rgb8 image holds 12 bytes, all of which the loop fills.
    for (int i = 0; i < 12; i++) image.Pixels[i] = (unsigned char)(i * 20);
    ChooserAnswer answer;
    answer.Replies = {Type("sub/shot.png"), Cancel()};

    cIO::SaveScreenShot(image, "_x");
    // Worked example: date "Monday, 07 March 2022", a space, time "09:05:07" with colons turned
    // into dashes, suffix "_x", then "." and the first codec's extension.
    EXPECT_EQ(answer.Last().FileName, data + "/docs/Monday, 07 March 2022 09-05-07_x." +
                                          cIO::GetImageCodecs()[0].Extension.Ptr());
    std::string saved = ReadText(data + "/docs/sub/shot.png");
    // The file written at the typed name is a PNG.
    EXPECT_EQ(saved.substr(0, 4), "\x89PNG");

    // The second call starts where the last screenshot was saved, docs/sub, and a null suffix
    // leaves nothing between the time and the extension.
    cIO::SaveScreenShot(image, nullptr);
    EXPECT_EQ(answer.Last().Folder, data + "/docs/sub");
    EXPECT_EQ(answer.Last().FileName,
              data + "/docs/sub/Monday, 07 March 2022 09-05-07." + cIO::GetImageCodecs()[0].Extension.Ptr());
    EXPECT_EQ(answer.Count(), 2);
}

// A back end whose read-back gives Shot, as the client area shows it; an
// empty Shot stands for an empty client area, which leaves the image alone.
struct ShotRender : RecordingRender {
    // Static so that the test can set it independently of the back end instance the factory
    // creates.
    static cImage Shot;
    bool ScreenShot(cImage* image) override {
        // An empty Shot makes the read-back fail and leaves the image as it was.
        if (!Shot.Pixels) return false;
        *image = Shot;
        return true;
    }
};
cImage ShotRender::Shot;

TEST_F(cIODialogs, ScreenShotOfTheClientAreaSavesItsRgbAndAnEmptyAreaNothing) {
    ASSERT_TRUE(orvex_test::ToolsInstalled({"convert"}));
    ASSERT_NO_FATAL_FAILURE(FakeXdgUserDir(data, "echo \"" + data + "/docs/\"\n"));
    MakeFolders(data + "/docs");
    // cRender::Init then builds its back end through this factory, so it reads Shot.
    cRender::SetBackEndFactory(+[]() -> cRender::Stub* { return new ShotRender(); });
    ASSERT_TRUE(cRender::Init(0));
    const unsigned char rgba[] = {10, 20, 30, 255, 40, 50, 60, 128};
    ShotRender::Shot.Create(cFormat::Rgba8, 2, 1, 1, 1);
    // Two RGBA pixels; the second is half transparent, with alpha 128.
    memcpy(ShotRender::Shot.Pixels, rgba, sizeof rgba);
    ChooserAnswer answer;
    answer.Replies = {Type("shot.png")};

    cIO::MakeAndSaveScreenShot();
    EXPECT_EQ(answer.Count(), 1);
    ToolResult type = RunTool({"identify", "-format", "%[channels]", data + "/docs/shot.png"});
    // The channels reported are srgb, not srgba, so the file was saved without alpha.
    EXPECT_EQ(type.Out, "srgb");
    ToolResult rgb = RunTool({"convert", data + "/docs/shot.png", "-depth", "8", "rgb:-"});
    // The expected bytes are the two pixels' colour channels with the alphas, 255 and 128,
    // dropped, and the colour of the half-transparent pixel is unchanged.
    EXPECT_EQ(rgb.Out, std::string("\x0A\x14\x1E\x28\x32\x3C", 6));

    ShotRender::Shot.Free();
    cIO::MakeAndSaveScreenShot();
    // Gives any chooser still pending a chance to appear; the count staying at 1 shows that an
    // empty client area shows none.
    RunMainLoop(500);
    EXPECT_EQ(answer.Count(), 1);
    // Restores the default back end so that later tests do not build a ShotRender.
    cRender::Free();
    cRender::SetBackEndFactory(nullptr);
}
