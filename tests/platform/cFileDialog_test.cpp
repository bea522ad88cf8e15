/*
 * Tests the GTK choosers behind the open, save and folder dialogs on an X server of the test's
 * own. Each test sets up a ChooserAnswer before the call. It sees the chooser the dialog shows,
 * records what was shown (title, action, folder, proposed name, choices, parent) and replies with
 * the next queued pick, or cancels when none is queued. The tests then check the dialog's result,
 * the initial folder cIO remembers for each kind, and the system pause each dialog sets. The
 * fixture gives each test a fresh display and a files folder holding a sub folder.
 */
#include "platform/cFileDialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/cPause.h"
#include "io/cIO.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/InputQueue.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using orvex_test::ChooserAnswer;
using orvex_test::ChooserReply;

namespace {

cList<cStr> List(std::initializer_list<const char*> texts) {
    cList<cStr> list;
    for (const char* text : texts) list.Add(cStr(text));
    return list;
}

// Choosers show on an X server of the test's own: on the shared one another
// test program's typing would land in the focused chooser's name field.
struct Chooser : testing::Test {
    std::string files = orvex_test::TestDataFolder() + "/files";
    std::unique_ptr<orvex_test::PrivateDisplay> display;

    void SetUp() override {
        display = std::make_unique<orvex_test::PrivateDisplay>();
        ASSERT_TRUE(display->Opened());
        orvex_test::MakeFolders(files + "/sub");
        // The pause starts cleared, so each test can see that the dialog set it.
        cPause::SetSystemPause(false);
    }

    // Writes a one-byte file and sets its mode, so tests can make executable and plain files; the
    // returned path is absolute.
    std::string File(const std::string& name, mode_t mode = 0644) {
        std::string path = files + "/" + name;
        orvex_test::WriteTree(path, "x");
        chmod(path.c_str(), mode);
        return path;
    }
};

}  // namespace

/*
================================================================================
Filter
================================================================================
*/

TEST_F(Chooser, FilterMatchesExtensionsWithoutCaseOrExecutableFiles) {
    std::string upper = File("a.PNG"), lower = File("b.png"), text = File("c.txt"), bare = File("noext");
    std::string program = File("tool", 0755), plain = File("notes", 0644), folder = files + "/sub";
    // The folder gets the executable bits as well, so the exe case shows that a folder stays
    // hidden even then.
    chmod(folder.c_str(), 0755);
    // png matches either letter case and hides files with another extension or none. exe and App
    // show only the executable file, and hide the plain file, the executable folder, a PNG and a
    // missing path.
    struct Case {
        std::initializer_list<const char*> Extensions;
        std::vector<std::string> Shown, Hidden;
    } cases[] = {
        {{"png"}, {upper, lower}, {text, bare}},
        {{"exe"}, {program}, {plain, folder, upper, files + "/missing"}},
        {{"App"}, {program}, {plain}},
        {{"png", "exe;bat"}, {program}, {lower}},
        {{"Png", "tga"}, {upper, lower}, {text, program}},  // the executable mode ends with its dialog
    };
    for (const Case& c : cases) {
        ChooserAnswer answer;
        // The filter is checked while the chooser is shown. No reply is queued, so the answer then
        // cancels and the dialog returns false.
        answer.OnShown = [&](GtkFileChooser* chooser) {
            for (const std::string& path : c.Shown) EXPECT_TRUE(ChooserAnswer::FilterShows(chooser, path)) << path;
            for (const std::string& path : c.Hidden) EXPECT_FALSE(ChooserAnswer::FilterShows(chooser, path)) << path;
        };
        cStr result;
        EXPECT_FALSE(cLinuxMain_LoadFileDialog("Filter", List(c.Extensions), &result, nullptr, "Filter", ""));
        EXPECT_EQ(answer.Count(), 1);
    }
}

TEST_F(Chooser, FilterRefusesFilesWithoutLocalName) {
    // A file that brings only a display name and no local path is refused.
    GtkFileFilterInfo info = {};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = "remote.png";
    EXPECT_FALSE(cLinuxMain_FileDialogFilter(&info, nullptr));
    info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
    EXPECT_FALSE(cLinuxMain_FileDialogFilter(&info, nullptr));  // the flag without a name
}

/*
================================================================================
Open
================================================================================
*/

TEST_F(Chooser, OpenStartsInTheKindsFolderProposesTheFileAndRemembersThePick) {
    std::string proposed = File("sub/old.png"), picked = File("new.png");
    cIO::SetFileDialogInitialFolder("Kind", (files + "/sub").c_str());
    GtkWidget* owner = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // As the main window, the owner becomes the chooser's parent. The global is cleared before the
    // window is destroyed, so it never points at a freed widget.
    cLinuxMain_Window = owner;
    ChooserAnswer answer;
    // The reply picks a file in files, not in the sub folder the chooser opened in.
    answer.Replies.push_back({{picked}});
    cStr result("left over");
    EXPECT_TRUE(cLinuxMain_LoadFileDialog("Open Title", List({"png"}), &result, nullptr, "Kind", "old.png"));
    cLinuxMain_Window = nullptr;
    gtk_widget_destroy(owner);

    ASSERT_EQ(answer.Count(), 1);
    const orvex_test::ChooserSeen& seen = answer.Last();
    EXPECT_EQ(seen.Title, "Open Title");
    EXPECT_EQ(seen.Action, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(seen.Folder, files + "/sub");
    // The proposed name is joined to the kind's folder, giving sub/old.png.
    EXPECT_EQ(seen.FileName, proposed);
    EXPECT_FALSE(seen.Multiple);
    EXPECT_EQ(seen.Parent, owner);
    EXPECT_EQ(result, picked.c_str());
    // The kind now remembers the folder of the pick, with a trailing slash, in place of sub.
    EXPECT_EQ(cIO::GetFileDialogInitialFolder("Kind"), (files + "/").c_str());
    EXPECT_TRUE(cPause::GetSystemPause());
}

TEST_F(Chooser, OpenCancelledEmptiesTheResultAndRemembersNothing) {
    cIO::SetFileDialogInitialFolder("Kind", (files + "/sub").c_str());
    ChooserAnswer answer;
    cStr result("left over");
    EXPECT_FALSE(cLinuxMain_LoadFileDialog("Open", List({"png"}), &result, nullptr, "Kind", ""));
    EXPECT_EQ(answer.Count(), 1);
    // Cancelling empties the result even though it held text, and the kind's folder stays as it
    // was.
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(cIO::GetFileDialogInitialFolder("Kind"), (files + "/sub").c_str());
    EXPECT_TRUE(cPause::GetSystemPause());
}

TEST_F(Chooser, OpenSeveralReturnsEveryPickAndRemembersTheFirstsFolder) {
    std::string first = File("sub/a.png"), second = File("sub/b.png");
    ChooserAnswer answer;
    answer.Replies.push_back({{first, second}});
    cList<cStr> results;
    results.Add(cStr("left over"));
    // Passing a list in place of a single result asks for several picks, and the list's old entry
    // is replaced.
    EXPECT_TRUE(cLinuxMain_LoadFileDialog("Open", List({"png"}), nullptr, &results, "Several", ""));
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_TRUE(answer.Last().Multiple);
    ASSERT_EQ(results.Count(), 2);
    // The order of the picks is not fixed, so either order passes.
    EXPECT_TRUE((results[0] == first.c_str() && results[1] == second.c_str()) ||
                (results[0] == second.c_str() && results[1] == first.c_str()));
    EXPECT_EQ(cIO::GetFileDialogInitialFolder("Several"), (files + "/sub/").c_str());
}

/*
================================================================================
Save
================================================================================
*/

TEST_F(Chooser, SaveGivesTheNameAnOfferedExtension) {
    // A typed name keeps an offered extension in any letter case, whatever the box shows. An
    // extension that is not offered is replaced by the box's, so .txt becomes .xml. A name without
    // one gets the box's extension appended.
    struct Case {
        std::initializer_list<const char*> Extensions;
        const char* Typed;
        const char* Picked;  // in the choice box; null keeps the first
        const char* Saved;
    } cases[] = {
        {{"txt", "xml"}, "scene", "xml", "scene.xml"},
        {{"xml"}, "scene.XML", nullptr, "scene.XML"},
        {{"xml"}, "scene.txt", nullptr, "scene.xml"},
        {{"xml", "txt"}, "scene.txt", "xml", "scene.txt"},
    };
    cIO::SetFileDialogInitialFolder("Save", files.c_str());
    for (const Case& c : cases) {
        ChooserAnswer answer;
        ChooserReply reply;
        reply.Name = c.Typed;
        // An empty choice keeps the box at its first entry.
        reply.Choice = c.Picked ? c.Picked : "";
        answer.Replies.push_back(reply);
        cStr result;
        EXPECT_TRUE(cLinuxMain_SaveFileDialog("Save", List(c.Extensions), &result, "Save", "", ""));
        // The typed name is taken relative to the kind's folder.
        EXPECT_EQ(result, (files + "/" + c.Saved).c_str()) << c.Typed;
        // Every save chooser asks before overwriting.
        EXPECT_TRUE(answer.Last().OverwriteConfirmation);
    }
}

TEST_F(Chooser, SaveOffersTheDefaultExtensionFirstAndProposesTheNameWithIt) {
    cIO::SetFileDialogInitialFolder("Save", files.c_str());
    // A default extension leads the choices in lower case, with the other offered ones after it in
    // their order, but the proposed name keeps the default as given. One that is not offered (bmp)
    // leaves the choices alone yet still names the proposed file. Without a default, a name with
    // an offered extension is proposed as it is; one with another extension gets the first choice.
    struct Case {
        const char* DefaultExtension;
        const char* DefaultName;
        std::vector<std::string> Choices;
        const char* Proposed;
    } cases[] = {
        {"Tga", "picture", {"tga", "png", "dds"}, "picture.Tga"},
        {"", "picture.jpg", {"dds", "png", "tga"}, "picture.dds"},
        {"", "picture.PNG", {"dds", "png", "tga"}, "picture.PNG"},
        {"bmp", "picture", {"dds", "png", "tga"}, "picture.bmp"},
    };
    for (const Case& c : cases) {
        ChooserAnswer answer;
        cStr result("kept");
        // No reply is queued, so each chooser is cancelled and the result keeps its text.
        EXPECT_FALSE(cLinuxMain_SaveFileDialog("Save", List({"dds", "png", "tga"}), &result, "Save", c.DefaultExtension,
                                               c.DefaultName));
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().Action, GTK_FILE_CHOOSER_ACTION_SAVE);
        EXPECT_EQ(answer.Last().Choices, c.Choices) << c.DefaultExtension;
        EXPECT_EQ(answer.Last().Choice, 0);
        EXPECT_EQ(answer.Last().FileName, files + "/" + c.Proposed);
        EXPECT_EQ(result, "kept");
    }
}

TEST_F(Chooser, SaveAcceptedRemembersTheFolder) {
    cIO::SetFileDialogInitialFolder("Save", files.c_str());
    ChooserAnswer answer;
    ChooserReply reply;
    // A name with a folder part lands in that folder under the kind's folder, and that folder
    // becomes the one remembered.
    reply.Name = "sub/out.png";
    answer.Replies.push_back(reply);
    cStr result;
    EXPECT_TRUE(cLinuxMain_SaveFileDialog("Save", List({"png"}), &result, "Save", "png", "out"));
    EXPECT_EQ(result, (files + "/sub/out.png").c_str());
    EXPECT_EQ(cIO::GetFileDialogInitialFolder("Save"), (files + "/sub/").c_str());
    EXPECT_TRUE(cPause::GetSystemPause());
}

/*
================================================================================
Folder
================================================================================
*/

TEST_F(Chooser, FolderStartsInTheFolderMadeAbsoluteAndReturnsThePick) {
    ChooserAnswer answer;
    answer.Replies.push_back({{files + "/sub"}});
    // The first call picks sub; the second reply holds no file, so the second call returns false.
    answer.Replies.push_back(ChooserReply{{}, "", "", false});
    cStr result("kept");
    // The relative folder "files" is made absolute under the data folder before the chooser opens
    // in it.
    EXPECT_TRUE(cLinuxMain_SelectFolderDialog("Folder", &result, "files"));
    EXPECT_EQ(answer.Last().Action, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
    EXPECT_EQ(answer.Last().Folder, files);
    EXPECT_EQ(result, (files + "/sub").c_str());
    // Picking a folder stores no remembered folder under the empty kind.
    EXPECT_FALSE(cIO::GetFileDialogPrefExists(""));

    EXPECT_FALSE(cLinuxMain_SelectFolderDialog("Folder", &result, "files"));
    // A failed pick leaves the earlier result in place.
    EXPECT_EQ(result, (files + "/sub").c_str());
    EXPECT_TRUE(cPause::GetSystemPause());
}

/*
================================================================================
Every dialog
================================================================================
*/

// The chooser swallows the release of a key held when it opens: each dialog
// queues one key-up for it afterwards, and sets the system pause.
TEST_F(Chooser, KeyHeldAtOpeningIsReleasedOnceAfterwards) {
    // One dialog of each kind; none has a reply queued, so each is cancelled.
    std::function<bool(cStr*)> dialogs[] = {
        [](cStr* r) { return cLinuxMain_LoadFileDialog("Open", List({"png"}), r, nullptr, "Keys", ""); },
        [](cStr* r) { return cLinuxMain_SaveFileDialog("Save", List({"png"}), r, "Keys", "png", "a"); },
        [](cStr* r) { return cLinuxMain_SelectFolderDialog("Folder", r, ""); },
    };
    for (auto& dialog : dialogs) {
        // Cleared again for each dialog, since the one before set it.
        cPause::SetSystemPause(false);
        // Events left by the previous dialog are dropped, so each check sees only its own.
        cInput::FreeEvents();
        cLinuxMain_GetKeyTables().Repeated[40] = true;
        bool heldWhileShown = false;
        ChooserAnswer answer;
        // The key still counts as held while the chooser shows; its release is queued only after
        // the chooser closes.
        answer.OnShown = [&](GtkFileChooser*) { heldWhileShown = cLinuxMain_GetKeyTables().Repeated[40]; };
        cStr result;
        EXPECT_FALSE(dialog(&result));
        EXPECT_EQ(answer.Count(), 1);
        EXPECT_TRUE(heldWhileShown);
        // Exactly one key-up is queued, and the table no longer holds the key.
        EXPECT_EQ(orvex_test::TakeDescribed(), std::vector<std::string>{"key 40 up"});
        EXPECT_FALSE(cLinuxMain_GetKeyTables().Repeated[40]);
        EXPECT_TRUE(cPause::GetSystemPause());
    }
}
