// The explorer window's commands: undo steps per object, the clipboard and
// its compatibility rules, the tool bar commands and the notifications of
// member controls.
#include "explorer/cClassExplorer.h"

#include <gtest/gtest.h>

#include "classengine/_cSlider.h"
#include "classengine/_cString.h"
#include "classengine/cClassList.h"
#include "classengine/cEnums.h"
#include "io/cIO.h"
#include "tests/explorer/ExplorerService.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/ThemeFonts.h"
#include "widgets/cPanel.h"
#include "widgets/cTheme.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

class cCmdBulb : public cClass {
    ORVEX_CLASS(cCmdBulb)
    float Watts;
};

void cCmdBulb::RegisterMemberList() { Member(&Watts, "Watts"); }

cClass_RangeF s_LevelRange = {0, 10};

// One member of each kind the clipboard tells apart.
class cCmdLamp : public cClass {
    ORVEX_CLASS(cCmdLamp)
    float Power;
    int Count;
    bool On;
    cStr Label;
    float Level;    // float slider
    int Steps;      // int edit slider
    cStr Texture;   // image file
    int Mode;       // enumeration item
    int Raw;        // index without enumeration
    cCmdBulb Bulb;  // sub-object
    cClassList<cCmdBulb> Bulbs;
    int Rebuilds = 0;

    // A button member that frees the list's elements and makes new ones.
    void Rebuild() {
        Rebuilds++;
        Bulbs.RemoveAt(0, Bulbs.Count());
        Bulbs.Add(new cCmdBulb);
    }
};

void cCmdLamp::RegisterMemberList() {
    Member(&Power, "Power");
    Member(&Count, "Count");
    Member(&On, "On");
    Member(&Label, "Label");
    Member<_cSliderF>(&Level, "Level", &s_LevelRange);
    Member<_cEditSliderI>(&Steps, "Steps");
    Member<_cImageFile>(&Texture, "Texture");
    EnumMember(&Mode, "Mode", cEnums::Get("cCmdLamp_Mode"));
    cClass::NoSaveMode = true;  // without enumeration it could not be read back
    EnumMember(&Raw, "Raw", nullptr);
    Member(&Bulb, "Bulb");
    Member(&Bulbs, "Bulbs");
    ORVEX_BUTTON(cCmdLamp, Rebuild);
}

// A window of the explorer (or the main-menu form) on a lamp of its own,
// over the recording back end; the lamp is listed first.
class cClassExplorerCommands : public ::testing::Test {
protected:
    orvex_test::RecordingRenderer Render;
    cCmdLamp Lamp;
    cCmdLamp Other;

    void SetUp() override {
        for (const char* font : {"Tahoma 8", "Tahoma B8", "Calibri 11", "Calibri 16", "Calibri B24"})
            orvex_test::WriteThemeFont(font, 13);
        cTheme::Init();
        orvex_test::MakeFolders(orvex_test::TestDataFolder() + "/Xmls");
        orvex_test::WriteText(orvex_test::TestDataFolder() + "/Xmls/Settings.Xml", "<cSettings/>");
        orvex_test::StartExplorerService();
        cClassExplorer::AddObject("OTHER", &Other, nullptr);
        cClassExplorer::AddObject("LAMP", &Lamp, nullptr);
    }
    // Windows go from the top, so no control outlives the window it is in.
    void TearDown() override {
        cClassExplorer::CloseClassExplorer();
        if (cClassExplorer::s_MainMenuID != -1) cClassExplorer::ToggleMainMenu();
        cWidgets::FreeLayer(3);
    }

    cClassExplorer::Stub* OpenExplorer() {
        cClassExplorer::ShowClassExplorer();
        cClassExplorer::Stub* window = cClassExplorer::GetStub(cClassExplorer::s_ClassExplorerID);
        window->CurObjIndex = 0;
        return window;
    }
    static cClassExplorer::Object& Record(int index = 0) { return cClassExplorer::s_Objects[index]; }

    // The descriptor of a member of the lamp.
    cClass* DescriptorOf(const char* name, void** extra = nullptr) {
        cClass* descriptor = nullptr;
        void* address = nullptr;
        void* memberExtra = nullptr;
        EXPECT_TRUE(Lamp.GetElementByName(name, &descriptor, &address, &memberExtra, &Lamp)) << name;
        if (extra) *extra = memberExtra;
        return descriptor;
    }
};

cClassExplorer::UndoRedoNode FloatStep(float* target, float before, float after) {
    cClassExplorer::UndoRedoNode step;
    step.FloatTarget = target;
    step.Float[0] = before;
    step.Float[1] = after;
    return step;
}

}  // namespace

/* ==== undo ==== */

TEST(cClassExplorerUndoRedoNode, DoWritesTheFirstSetTargetOnly) {
    bool flag = false;
    int number = 0;
    cStr text;
    cClassExplorer::UndoRedoNode step;
    step.Bool[0] = true;
    step.Int[1] = 5;
    step.Str[0] = "before";
    step.Str[1] = "after";
    step.Do(1);  // no target: nothing to write
    step.IntTarget = &number;
    step.StrTarget = &text;
    step.Do(1);
    EXPECT_EQ(number, 5);
    EXPECT_STREQ(text.Ptr(), "");
    step.Do(-1);
    EXPECT_EQ(number, 0);
    step.IntTarget = nullptr;
    step.Do(2);  // any step but -1 redoes
    EXPECT_STREQ(text.Ptr(), "after");
    step.BoolTarget = &flag;
    step.Do(-1);
    EXPECT_TRUE(flag);
    EXPECT_STREQ(text.Ptr(), "after");
}

// Steps apply in order; a change after undos drops the undone tail.
TEST_F(cClassExplorerCommands, UndoAndRedoWalkTheStepsOfTheShownObject) {
    cClassExplorer::Stub* window = OpenExplorer();
    Lamp.Power = 3;
    cClassExplorer::UndoRedoNode first = FloatStep(&Lamp.Power, 1, 2), second = FloatStep(&Lamp.Power, 2, 3);
    window->AddUndoRedoNode(first);
    window->AddUndoRedoNode(second);
    EXPECT_EQ(Record().UndoRedo.Count(), 2);
    EXPECT_EQ(Record().UndoRedoIndex, 1);

    window->UpdateUndoRedo(-1);
    EXPECT_EQ(Lamp.Power, 2.0f);
    EXPECT_EQ(Record().UndoRedoIndex, 0);
    window->UpdateUndoRedo(1);
    EXPECT_EQ(Lamp.Power, 3.0f);
    window->UpdateUndoRedo(1);  // nothing left to redo
    window->UpdateUndoRedo(0);
    EXPECT_EQ(Record().UndoRedoIndex, 1);
    EXPECT_EQ(Lamp.Power, 3.0f);

    window->UpdateUndoRedo(-1);
    cClassExplorer::UndoRedoNode third = FloatStep(&Lamp.Power, 2, 7);
    window->AddUndoRedoNode(third);
    ASSERT_EQ(Record().UndoRedo.Count(), 2);
    EXPECT_EQ(Record().UndoRedoIndex, 1);
    EXPECT_EQ(Record().UndoRedo[1].Float[1], 7.0f);

    for (int i = 0; i < 3; i++) window->UpdateUndoRedo(-1);
    EXPECT_EQ(Record().UndoRedoIndex, -1);
    EXPECT_EQ(Lamp.Power, 1.0f);
    EXPECT_EQ(Record(1).UndoRedo.Count(), 0);  // the other object's list is its own
}

// Strings are copied into the step, so the editor's buffers may go.
TEST_F(cClassExplorerCommands, StringStepsKeepTheirOwnTexts) {
    cClassExplorer::Stub* window = OpenExplorer();
    {
        cClassExplorer::UndoRedoNode step;
        step.StrTarget = &Lamp.Label;
        step.Str[0] = "old";
        step.Str[1] = "new";
        window->AddUndoRedoNode(step);
    }
    window->UpdateUndoRedo(-1);
    EXPECT_STREQ(Lamp.Label.Ptr(), "old");
    window->UpdateUndoRedo(1);
    EXPECT_STREQ(Lamp.Label.Ptr(), "new");
    window->ClearUndoRedo();
    EXPECT_EQ(Record().UndoRedo.Count(), 0);
    EXPECT_EQ(Record().UndoRedoIndex, -1);
}

// Only the explorer window keeps undo steps.
TEST_F(cClassExplorerCommands, TheMainMenuFormRecordsNothing) {
    cClassExplorer::AddMenuObject("MENU", &Lamp, nullptr);
    cClassExplorer::ToggleMainMenu();
    cClassExplorer::Stub* menu = cClassExplorer::GetStub(cClassExplorer::s_MainMenuID);
    ASSERT_NE(menu, nullptr);
    cClassExplorer::UndoRedoNode step = FloatStep(&Lamp.Power, 0, 1);
    menu->AddUndoRedoNode(step);
    EXPECT_EQ(Record().UndoRedo.Count(), 0);
    cClassExplorer::Object& record = Record();
    record.UndoRedo.Add(step);
    record.UndoRedoIndex = 0;
    Lamp.Power = 1;
    menu->UpdateUndoRedo(-1);
    EXPECT_EQ(Lamp.Power, 1.0f);
    EXPECT_EQ(record.UndoRedoIndex, 0);
}

/* ==== clipboard ==== */

TEST_F(cClassExplorerCommands, ClipBoardNamesJoinTheKindsThatTakeEachOthersValues) {
    cClassExplorer::Stub* window = OpenExplorer();
    const struct {
        const char* Member;
        const char* Name;
    } cases[] = {
        {"Power", "_cFloat"}, {"Level", "_cFloat"}, {"Count", "_cInt"},        {"Steps", "_cInt"},
        {"Label", "_cStr"},   {"Texture", "_cStr"}, {"Mode", "cCmdLamp_Mode"}, {"Raw", ""},
        {"On", "_cBool"},     {"Bulb", "cCmdBulb"}, {"Bulbs", "cClassList.cCmdBulb"},
    };
    for (const auto& c : cases) {
        void* extra = nullptr;
        cClass* descriptor = DescriptorOf(c.Member, &extra);
        EXPECT_STREQ(window->GetClipBoardName(descriptor, extra).Ptr(), c.Name) << c.Member;
    }
    EXPECT_STREQ(window->GetClipBoardName(&Lamp, nullptr).Ptr(), "cCmdLamp");
    EXPECT_STREQ(window->GetClipBoardName(nullptr, nullptr).Ptr(), "");
}

// The clipboard starts empty; its empty tag must not match an index whose
// enumeration is missing (its name is "" too).
TEST_F(cClassExplorerCommands, AnEmptyClipBoardFitsNothing) {
    cClassExplorer::Stub* window = OpenExplorer();
    EXPECT_FALSE(window->ClipBoardIsCompatible());  // nothing focused
    void* extra = nullptr;
    window->Focus.Class = DescriptorOf("Raw", &extra);
    window->Focus.Data = window->Focus.FocusData = &Lamp.Raw;
    window->Focus.Extra = extra;
    EXPECT_STREQ(window->GetClipBoardName(window->Focus.Class, extra).Ptr(), "");
    EXPECT_FALSE(window->ClipBoardIsCompatible());
}

/* ==== member notifications ==== */

namespace {

// The first record whose control of that type edits focusData; -1 none.
int RecordOf(cClassExplorer::Stub* window, const void* focusData, int type) {
    for (int i = 0; i < window->Controls.Count(); i++)
        if (window->ControlFocusDatas[i] == focusData && window->Controls[i]->GetType() == type) return i;
    return -1;
}

bool ToolEnabled(int id) { return static_cast<cWnd*>(cWidgets::GetWidget(id))->Enabled; }

void Press(cClassExplorer::Stub* window, int id) { window->MsgProc(id, cWnd::Msgs::ButtonClicked, nullptr, nullptr); }

// The notification of an edit bound to value, as it sends it after a change.
template <class T>
void EditChanged(cClassExplorer::Stub* window, T* value, T before, T after, int code) {
    int index = RecordOf(window, value, cWnd::Types::Edit);
    ASSERT_GE(index, 0);
    *value = after;
    window->MsgProc(window->ControlIDs[index], code, &before, value);
}

}  // namespace

TEST_F(cClassExplorerCommands, AFloatEditRecordsOneStepThatUndoAndRedoWrite) {
    cClassExplorer::Stub* window = OpenExplorer();
    EditChanged(window, &Lamp.Power, 0.0f, 2.5f, cWnd::Msgs::EditFloatChanged);
    ASSERT_EQ(Record().UndoRedo.Count(), 1);
    EXPECT_TRUE(ToolEnabled(window->UndoID));
    EXPECT_FALSE(ToolEnabled(window->RedoID));

    Press(window, window->UndoID);
    EXPECT_EQ(Lamp.Power, 0.0f);
    EXPECT_FALSE(ToolEnabled(window->UndoID));
    EXPECT_TRUE(ToolEnabled(window->RedoID));
    Press(window, window->RedoID);
    EXPECT_EQ(Lamp.Power, 2.5f);

    // Two changes, one undo, a change: the undone step is gone.
    EditChanged(window, &Lamp.Power, 2.5f, 3.0f, cWnd::Msgs::EditFloatChanged);
    Press(window, window->UndoID);
    EditChanged(window, &Lamp.Power, 2.5f, 4.0f, cWnd::Msgs::EditFloatChanged);
    EXPECT_EQ(Record().UndoRedo.Count(), 2);
    EXPECT_FALSE(ToolEnabled(window->RedoID));
    Press(window, window->UndoID);
    Press(window, window->UndoID);
    EXPECT_EQ(Lamp.Power, 0.0f);
}

// Each kind of control records its own pair; the check box's a is the bound
// bool, already toggled.
TEST_F(cClassExplorerCommands, CheckBoxIntAndStringChangesUndo) {
    cClassExplorer::Stub* window = OpenExplorer();
    int box = RecordOf(window, &Lamp.On, cWnd::Types::CheckBox);
    ASSERT_GE(box, 0);
    Lamp.On = true;
    window->MsgProc(window->ControlIDs[box], cWnd::Msgs::CheckBoxToggled, &Lamp.On, nullptr);
    EditChanged(window, &Lamp.Count, 0, 7, cWnd::Msgs::EditIntChanged);
    cStr before = Lamp.Label;
    int label = RecordOf(window, &Lamp.Label, cWnd::Types::Edit);
    ASSERT_GE(label, 0);
    Lamp.Label = "lit";
    window->MsgProc(window->ControlIDs[label], cWnd::Msgs::EditStringChanged, "", "lit");
    // A code the control does not send records nothing.
    window->MsgProc(window->ControlIDs[box], cWnd::Msgs::EditIntChanged, &Lamp.Count, &Lamp.Count);
    ASSERT_EQ(Record().UndoRedo.Count(), 3);

    for (int i = 0; i < 3; i++) Press(window, window->UndoID);
    EXPECT_FALSE(Lamp.On);
    EXPECT_EQ(Lamp.Count, 0);
    EXPECT_STREQ(Lamp.Label.Ptr(), "");
}

// The undo steps of a button member's object point into storage that the
// function may free: they go with every press (under ASan a step left
// behind would write freed memory).
TEST_F(cClassExplorerCommands, AButtonMemberRunsAndDropsTheUndoSteps) {
    Lamp.Bulbs.Add(new cCmdBulb);
    cClassExplorer::Stub* window = OpenExplorer();
    cClassExplorer::UndoRedoNode step = FloatStep(&Lamp.Bulbs[0]->Watts, 1, 2);
    window->AddUndoRedoNode(step);
    int button = -1;
    for (int i = 0; i < window->ControlClasses.Count() && button < 0; i++)
        if (cStr::Compare(window->ControlClasses[i]->GetClassName(), "_cButton") == 0) button = i;
    ASSERT_GE(button, 0);
    Press(window, window->ControlIDs[button]);
    EXPECT_EQ(Lamp.Rebuilds, 1);
    EXPECT_EQ(Record().UndoRedo.Count(), 0);
    Press(window, window->UndoID);  // writes nothing
    EXPECT_FALSE(ToolEnabled(window->UndoID));

    // The main-menu form runs it too.
    cClassExplorer::AddMenuObject("MENU", &Lamp, nullptr);
    cClassExplorer::ToggleMainMenu();
    cClassExplorer::Stub* menu = cClassExplorer::GetStub(cClassExplorer::s_MainMenuID);
    button = -1;
    for (int i = 0; i < menu->ControlClasses.Count() && button < 0; i++)
        if (cStr::Compare(menu->ControlClasses[i]->GetClassName(), "_cButton") == 0) button = i;
    ASSERT_GE(button, 0);
    Press(menu, menu->ControlIDs[button]);
    EXPECT_EQ(Lamp.Rebuilds, 2);
}

/* ==== clipboard commands ==== */

TEST_F(cClassExplorerCommands, AFloatSliderPastesIntoAFloatEditOfAnotherObjectNotIntoAnInt) {
    cClassExplorer::Stub* window = OpenExplorer();
    Lamp.Level = 6.5f;
    int slider = RecordOf(window, &Lamp.Level, cWnd::Types::Slider);
    ASSERT_GE(slider, 0);
    window->SetFocus(window->Controls[slider]);
    Press(window, window->CopyID);

    window->GoToObject(1);
    ASSERT_EQ(cClassExplorer::s_Objects[window->CurObjIndex].Class, &Other);
    cClassExplorer::UndoRedoNode step = FloatStep(&Other.Power, 0, 1);
    window->AddUndoRedoNode(step);
    int count = RecordOf(window, &Other.Count, cWnd::Types::Edit);
    window->SetFocus(window->Controls[count]);
    EXPECT_FALSE(ToolEnabled(window->PasteID));
    Press(window, window->PasteID);
    EXPECT_EQ(Other.Count, 0);
    EXPECT_EQ(Record(1).UndoRedo.Count(), 1);

    int power = RecordOf(window, &Other.Power, cWnd::Types::Edit);
    window->SetFocus(window->Controls[power]);
    EXPECT_TRUE(ToolEnabled(window->PasteID));
    Press(window, window->PasteID);
    EXPECT_EQ(Other.Power, 6.5f);
    EXPECT_EQ(Record(1).UndoRedo.Count(), 0);  // pasting empties the list
}

// The Object combo stands for the whole object.
TEST_F(cClassExplorerCommands, TheObjectComboCopiesTheWholeObjectForItsClassOnly) {
    cClassExplorer::Stub* window = OpenExplorer();
    Lamp.Power = 4;
    Lamp.Label = "hall";
    Lamp.Bulbs.Add(new cCmdBulb);
    Lamp.Bulbs[0]->Watts = 60;
    window->SetFocus(static_cast<cWnd*>(cWidgets::GetWidget(window->ObjectComboID)));
    EXPECT_EQ(window->Focus.Class, &Lamp);
    Press(window, window->CopyID);

    Other.Count = 3;
    window->GoToObject(1);
    window->SetFocus(static_cast<cWnd*>(cWidgets::GetWidget(window->ObjectComboID)));
    EXPECT_TRUE(window->ClipBoardIsCompatible());
    Press(window, window->PasteID);
    EXPECT_EQ(Other.Power, 4.0f);
    EXPECT_STREQ(Other.Label.Ptr(), "hall");
    EXPECT_EQ(Other.Count, 0);  // reset before the clipboard was read
    ASSERT_EQ(Other.Bulbs.Count(), 1);
    EXPECT_EQ(Other.Bulbs[0]->Watts, 60.0f);
    EXPECT_NE(Other.Bulbs[0], Lamp.Bulbs[0]);

    // Neither another class nor a member of that class takes it.
    window->GoToObject(2);
    ASSERT_STREQ(cClassExplorer::s_Objects[window->CurObjIndex].Name.Ptr(), "SETTINGS");
    window->SetFocus(static_cast<cWnd*>(cWidgets::GetWidget(window->ObjectComboID)));
    EXPECT_FALSE(window->ClipBoardIsCompatible());
    window->GoToObject(1);
    window->SetFocus(window->Controls[RecordOf(window, &Other.Power, cWnd::Types::Edit)]);
    EXPECT_FALSE(window->ClipBoardIsCompatible());
}

/* ==== tool bar commands ==== */

namespace {

// Focuses the panel of the list element at index (the list's panel open).
void FocusBulb(cClassExplorer::Stub* window, cCmdLamp& lamp, int index) {
    int record = window->ControlDatas.IndexOf(lamp.Bulbs[index]);
    ASSERT_GE(record, 0);
    window->SetFocus(window->Controls[record]);
}

std::string Watts(cCmdLamp& lamp) {
    std::string text;
    for (int i = 0; i < lamp.Bulbs.Count(); i++) text += std::to_string(int(lamp.Bulbs[i]->Watts)) + " ";
    return text;
}

}  // namespace

// Moving keeps the undo steps (the elements keep their storage); deleting
// drops them.
TEST_F(cClassExplorerCommands, ListElementsMoveAndDelete) {
    for (int watts : {10, 20, 30}) {
        Lamp.Bulbs.Add(new cCmdBulb);
        Lamp.Bulbs.Last()->Watts = float(watts);
    }
    Lamp.Bulbs.Flags |= 1;  // the list's panel open
    cClassExplorer::Stub* window = OpenExplorer();
    cClassExplorer::UndoRedoNode step = FloatStep(&Lamp.Power, 0, 1);
    window->AddUndoRedoNode(step);

    FocusBulb(window, Lamp, 0);
    // A rebuilt control may take the freed one's memory: the old one is told
    // apart by a mark that a new window never carries.
    const cVec2 mark(-7, -7);
    window->Controls[0]->DragOffset = mark;
    Press(window, window->MoveUpID);  // the first one: only a rebuild
    EXPECT_EQ(Watts(Lamp), "10 20 30 ");
    EXPECT_NE(window->Controls[0]->DragOffset, mark);
    Press(window, window->MoveDownID);
    EXPECT_EQ(Watts(Lamp), "20 10 30 ");
    EXPECT_EQ(Record().UndoRedo.Count(), 1);

    FocusBulb(window, Lamp, 2);
    Press(window, window->MoveDownID);  // the last one
    EXPECT_EQ(Watts(Lamp), "20 10 30 ");
    Press(window, window->DeleteID);
    EXPECT_EQ(Watts(Lamp), "20 10 ");
    EXPECT_EQ(Record().UndoRedo.Count(), 0);
    EXPECT_FALSE(ToolEnabled(window->UndoID));

    // A value that is no list element: nothing.
    window->SetFocus(window->Controls[RecordOf(window, &Lamp.Power, cWnd::Types::Edit)]);
    Press(window, window->DeleteID);
    EXPECT_EQ(Watts(Lamp), "20 10 ");
}

TEST_F(cClassExplorerCommands, AddAppendsTheChosenClassAndClearResetsTheValue) {
    cClassExplorer::Stub* window = OpenExplorer();
    cClassExplorer::UndoRedoNode step = FloatStep(&Lamp.Power, 0, 1);
    window->AddUndoRedoNode(step);
    window->SetFocus(window->Controls[window->ControlDatas.IndexOf(&Lamp.Bulbs)]);
    ASSERT_EQ(window->ClassNames.Count(), 1);
    EXPECT_STREQ(window->ClassNames[0].Ptr(), "cCmdBulb");
    Press(window, window->AddID);
    Press(window, window->AddID);
    EXPECT_EQ(Lamp.Bulbs.Count(), 2);
    EXPECT_EQ(Record().UndoRedo.Count(), 1);

    Lamp.Power = 5;
    window->SetFocus(window->Controls[RecordOf(window, &Lamp.Power, cWnd::Types::Edit)]);
    Press(window, window->ClearID);
    EXPECT_EQ(Lamp.Power, 0.0f);
    EXPECT_EQ(Lamp.Bulbs.Count(), 2);
    EXPECT_EQ(Record().UndoRedo.Count(), 0);
}

/* ==== XML files ==== */

TEST_F(cClassExplorerCommands, LoadCancelledKeepsTheObjectButDropsTheSteps) {
    cClassExplorer::Stub* window = OpenExplorer();
    EditChanged(window, &Lamp.Power, 0.0f, 2.0f, cWnd::Msgs::EditFloatChanged);
    orvex_test::ChooserAnswer answer;  // no replies: cancelled
    Press(window, window->LoadID);
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().Title, "Load Xml File");
    EXPECT_EQ(Lamp.Power, 2.0f);
    EXPECT_EQ(Record().UndoRedo.Count(), 0);
    EXPECT_EQ(Record().UndoRedoIndex, -1);
    Press(window, window->UndoID);  // writes nothing and disables itself
    EXPECT_EQ(Lamp.Power, 2.0f);
    EXPECT_FALSE(ToolEnabled(window->UndoID));
    EXPECT_STREQ(cIO::GetXmlDialogInitialFile().Ptr(), "");
}

// A confirmed load reads the file into the object; a file that cannot be
// read leaves it as it was rather than reset.
TEST_F(cClassExplorerCommands, LoadReadsTheChosenFileAndSaveWritesOne) {
    std::string folder = orvex_test::TestDataFolder();
    orvex_test::WriteText(folder + "/Good.Xml", "<cCmdLamp><Power>1.5</Power></cCmdLamp>");
    orvex_test::WriteText(folder + "/Bad.Xml", "<cCmdLamp><Power>1.5</Pow");
    cClassExplorer::Stub* window = OpenExplorer();
    Lamp.Label = "kept";
    orvex_test::ChooserAnswer answer;
    answer.Replies.push_back({{folder + "/Good.Xml"}});
    answer.Replies.push_back({{folder + "/Bad.Xml"}});
    Press(window, window->LoadID);
    EXPECT_EQ(Lamp.Power, 1.5f);
    EXPECT_STREQ(Lamp.Label.Ptr(), "");
    EXPECT_STREQ(Record().XmlFile.GetFileName().Ptr(), "Good.Xml");

    Lamp.Label = "kept";
    Press(window, window->LoadID);
    EXPECT_EQ(Lamp.Power, 1.5f);
    EXPECT_STREQ(Lamp.Label.Ptr(), "kept");

    // Saving starts in the folder of the object's file.
    answer.Replies.push_back({{}, "Saved"});
    Press(window, window->SaveID);
    ASSERT_EQ(answer.Count(), 3);
    EXPECT_EQ(answer.Last().Title, "Save Xml File");
    EXPECT_EQ(answer.Last().Folder, folder);
    std::string saved = orvex_test::ReadText(folder + "/Saved.Xml");
    EXPECT_NE(saved.find("<Label>kept</Label>"), std::string::npos) << saved;
    EXPECT_STREQ(Record().XmlFile.GetFileName().Ptr(), "Saved.Xml");
}

/* ==== panels and the object choice ==== */

namespace {

// What a click on a panel's caption does.
void TogglePanel(cClassExplorer::Stub* window, int record) {
    cPanel* panel = static_cast<cPanel*>(window->Controls[record]);
    panel->Expanded = !panel->Expanded;
    window->MsgProc(window->ControlIDs[record], cWnd::Msgs::PanelToggled, nullptr, nullptr);
}

}  // namespace

// A sub-object's panel state lives in its flag bit 0; the explorer builds
// the members of an open panel at the next frame.
TEST_F(cClassExplorerCommands, APanelToggleKeepsItsStateInTheSubObject) {
    cClassExplorer::Stub* window = OpenExplorer();
    int panel = RecordOf(window, &Lamp.Bulb, cWnd::Types::Panel);
    ASSERT_GE(panel, 0);
    EXPECT_LT(RecordOf(window, &Lamp.Bulb.Watts, cWnd::Types::Edit), 0);
    TogglePanel(window, panel);
    EXPECT_EQ(Lamp.Bulb.Flags & 1, 1);
    EXPECT_TRUE(window->NeedRecreate);
    window->OnRender();
    EXPECT_GE(RecordOf(window, &Lamp.Bulb.Watts, cWnd::Types::Edit), 0);

    panel = RecordOf(window, &Lamp.Bulb, cWnd::Types::Panel);
    TogglePanel(window, panel);
    EXPECT_EQ(Lamp.Bulb.Flags & 1, 0);
}

// The Object combo is bound to CurObjIndex: when it reports, the object
// left is a (its view and focus are kept there) and b is already current.
TEST_F(cClassExplorerCommands, ChoosingAnotherObjectKeepsTheFocusOfBoth) {
    cClassExplorer::Stub* window = OpenExplorer();
    cClassExplorer::FocusKey kept;
    kept.Class = &Other;
    kept.Type = cWnd::Types::ComboBox;
    Record(1).Focus = kept;
    int power = RecordOf(window, &Lamp.Power, cWnd::Types::Edit);
    window->SetFocus(window->Controls[power]);
    int left = 0, chosen = 1;
    window->CurObjIndex = chosen;
    window->MsgProc(window->ObjectComboID, cWnd::Msgs::SelectionChanged, &left, &chosen);
    EXPECT_EQ(Record(0).Focus.Data, &Lamp.Power);
    EXPECT_EQ(Record(1).Focus.Class, &Other);
    ASSERT_EQ(window->CurObjIndex, 1);
    EXPECT_EQ(cClassExplorer::s_SessionHistory_ObjIndex.Last(), 1);
}
