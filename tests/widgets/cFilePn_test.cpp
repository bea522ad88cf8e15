/*
 * Tests the file field, an edit and a browse button placed side by side on the form. Clicking the
 * button opens a file chooser on the test's own display, which a ChooserAnswer answers from its
 * queued replies. A newly chosen path is written to the bound string and reported as a change
 * message before the click message, while the chooser's title and priming follow FileKind. Typing
 * into the edit never changes the path.
 */
#include "widgets/cFilePn.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/cPause.h"
#include "io/cIO.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/widgets/ControlFixture.h"
#include "widgets/cButton.h"
#include "widgets/cEdit.h"
#include "widgets/cWidgets.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// A reply that selects exactly the one given path.
ChooserReply Pick(const std::string& path) {
    ChooserReply reply;
    reply.Select = {path};
    return reply;
}

// A reply that declines the chooser, so the path should stay as it was.
ChooserReply Cancel() {
    ChooserReply reply;
    reply.Accept = false;
    return reply;
}

/*
================================================================================
FilePnTest

The field at Pos (100, -80): its edit is (100, 379)-(350, 400) and the
browse button (355, 378)-(384, 401). Choosers show on a display of the
test's own and pick files in a temporary folder.
================================================================================
*/
class FilePnTest : public ControlTest {
protected:
    std::unique_ptr<PrivateDisplay> display;
    std::unique_ptr<ScratchFolder> made;
    std::string dir;  // shares no first folder with the data folder
    std::vector<std::string> msgs;  // "<code>" or "10 <old>-><new>"
    cStr path;
    cFilePn* field = nullptr;

    void SetUp() override {
        ControlTest::SetUp();
        display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display->Opened());
        made = std::make_unique<ScratchFolder>("orvex-filepn-", TemporaryFolderApartFrom(TestDataFolder()));
        dir = made->Path();
        // The old and new paths arrive as C strings through o and n; every other message is
        // recorded by its code alone.
        form->OnMsg = [this](int, int code, const void* o, const void* n) {
            if (code == cWnd::Msgs::FileChanged)
                msgs.push_back("10 " + std::string((const char*)o) + "->" + std::string((const char*)n));
            else
                msgs.push_back(std::to_string(code));
        };
        field = Add(new cFilePn(form, &path, "File", true, true));
        field->Pos = cVec2(100, -80);
        // Two frames run before each test, so the parts already have the rects that
        // PartsSideBySide checks.
        Frame();
        Frame();
    }
    void TearDown() override {
        cPause::SetSystemPause(false);  // a chooser pauses the program's clock
        ControlTest::TearDown();
    }
    // Writes "x" to a file under the scratch folder and returns its full path; a nested name needs
    // its folder made first, as the model test does.
    std::string File(const char* name) {
        std::string p = dir + "/" + name;
        EXPECT_TRUE(WriteTree(p, "x"));
        return p;
    }
    // Hovers for one frame before clicking; 370, 390 lies inside the button's rect (355,
    // 378)-(384, 401).
    void Browse() {
        Move(370, 390);
        Frame();
        Click(cInputCode::LeftButton, 370, 390);
    }
};

TEST_F(FilePnTest, PartsSideBySide) {
    EXPECT_EQ(field->GetType(), cWnd::Types::FilePn);
    EXPECT_EQ(field->GetEdit()->Rect, cRect(100, 379, 350, 400));
    EXPECT_EQ(field->GetButton()->Rect, cRect(355, 378, 384, 401));
    EXPECT_EQ(field->GetEdit()->Parent, form);
    EXPECT_EQ(field->GetButton()->Parent, form);
}

TEST_F(FilePnTest, BrowsingWritesANewPathAndReportsItBeforeTheClick) {
    std::string a = File("a.png"), b = File("b.png");
    ChooserAnswer answer;
    // One reply is taken per Browse, in order: pick a, pick a again, cancel, then pick b.
    answer.Replies = {Pick(a), Pick(a), Cancel(), Pick(b)};

    Browse();
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().Title, "Load Image File");
    EXPECT_EQ(path, a.c_str());
    // "10 ->" + a shows an empty old path, and the change comes before "0", the click.
    EXPECT_EQ(msgs, (std::vector<std::string>{"10 ->" + a, "0"}));

    msgs.clear();
    Browse();  // the same file again: only the click
    EXPECT_EQ(answer.Last().FileName, a) << "the path primes the dialog";
    EXPECT_EQ(msgs, std::vector<std::string>{"0"});
    EXPECT_TRUE(cIO::GetImageDialogInitialFile().IsEmpty()) << "the priming is undone";

    msgs.clear();
    Browse();  // cancelled
    EXPECT_EQ(path, a.c_str());
    EXPECT_EQ(msgs, std::vector<std::string>{"0"});

    msgs.clear();
    Browse();
    EXPECT_EQ(msgs, (std::vector<std::string>{"10 " + a + "->" + b, "0"}));
}

// With no replies queued, each chooser is cancelled, which is why only clicks appear in msgs.
TEST_F(FilePnTest, ModelKindsPrimeTheirOwnFormatAsFileOthersByFolder) {
    MakeFolders(dir + "/objs");
    // A format without a codec: the chooser would select a file its filter
    // shows by itself.
    std::string obj = File("objs/a.3ds"), own = File("b.CMODEL");
    field->FileKind = cFilePn::Kind::Model;
    ChooserAnswer answer;

    path = obj.c_str();
    Browse();
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().Title, "Load Model File");
    EXPECT_EQ(answer.Last().Folder, dir + "/objs");
    // A .3ds path primes only its folder, while the field's own .CMODEL format primes the file
    // itself.
    EXPECT_EQ(answer.Last().FileName, "");

    path = own.c_str();
    Browse();
    ASSERT_EQ(answer.Count(), 2);
    EXPECT_EQ(answer.Last().FileName, own);
    EXPECT_EQ(msgs, (std::vector<std::string>{"0", "0"})) << "cancelled: nothing changed";
}

TEST_F(FilePnTest, EachKindOpensItsOwnDialog) {
    const char* titles[] = {"Load Image File", "Load Model File", "Load Animation File", "Load Camera File",
                            "Load Bsp File",   "Load Sound File", "Load Xml File"};
    ChooserAnswer answer;
    // Kinds 0 to 6 map in order to the titles, and each Browse adds one shown dialog to the count.
    for (int kind = 0; kind < 7; kind++) {
        field->FileKind = kind;
        Browse();
        ASSERT_EQ(answer.Count(), kind + 1);
        EXPECT_EQ(answer.Last().Title, titles[kind]);
    }
}

TEST_F(FilePnTest, TypingChangesNothing) {
    path = "kept.png";
    Move(150, 390);
    Frame();
    Click(cInputCode::LeftButton, 150, 390);
    Type("zz");
    KeyChar(cInputCode::Enter);
    Frame();
    EXPECT_EQ(path, "kept.png");
    // The path is changed only through the chooser, never from keys typed into the edit.
    EXPECT_TRUE(msgs.empty());
}

// The dialog runs frames; an owner rebuilding meanwhile unbinds the edit and
// may free the path: the field must not write it.
TEST_F(FilePnTest, PathUnboundDuringTheDialogIsNotWritten) {
    std::string a = File("a.png");
    path = "old.png";
    ChooserAnswer answer;
    answer.Replies = {Pick(a)};
    // OnShown runs while the chooser is up, unbinding the edit just as a rebuilding owner would.
    answer.OnShown = [this](GtkFileChooser*) { field->GetEdit()->Unbind(); };
    Browse();
    ASSERT_EQ(answer.Count(), 1);
    // Although a was picked, the unbound path keeps its old value and only the click is reported.
    EXPECT_EQ(path, "old.png");
    EXPECT_EQ(msgs, std::vector<std::string>{"0"});
}

}  // namespace
