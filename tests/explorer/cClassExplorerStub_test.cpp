// The explorer window: placement kept across closing and reopening, the tool
// bar and its states, the navigation history, captions, focus keeping and
// the layout loop.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "classengine/cClassList.h"
#include "explorer/cClassExplorer.h"
#include "tests/explorer/ExplorerWindowFixture.h"
#include "widgets/cButton.h"
#include "widgets/cComboBox.h"
#include "widgets/cEdit.h"
#include "widgets/cToolBar.h"
#include "widgets/cWidgets.h"

using namespace orvex;
using orvex_test::ExplorerWindowFixture;

namespace {

class cStubLamp : public cClass {
    ORVEX_CLASS(cStubLamp)
    float Power;
};

void cStubLamp::RegisterMemberList() { Member(&Power, "Power"); }

bool ToolEnabled(int id) { return static_cast<cWnd*>(cWidgets::GetWidget(id))->Enabled; }

// Rounded edges of a rectangle, for exact comparison.
std::vector<int> Edges(const cRect& r) {
    return {int(r.Left + 0.5f), int(r.Top + 0.5f), int(r.Right + 0.5f), int(r.Bottom + 0.5f)};
}

}  // namespace

// The listed objects outlive the windows that the tear-down frees.
class ExplorerStub : public ExplorerWindowFixture {
protected:
    cStubLamp a, b, c, d;
};

// The first window of a run docks to the right of an 800 x 600 viewport; one
// moved, closed and reopened stands where it was moved to and shows the same
// object without a new history entry.
TEST_F(ExplorerStub, ReopensWhereItWasMovedOnTheSameObject) {
    cClassExplorer::ShowClassExplorer();
    Frame();
    cClassExplorer::Stub* window = Explorer();
    EXPECT_EQ(Edges(window->Bounds), (std::vector<int>{256, 16, 784, 584}));
    EXPECT_EQ(window->CurObjIndex, 0);

    window->GoToObject(1);  // DEBUG
    cRect caption = window->CaptionRect;
    float x = (caption.Left + caption.Right) / 2, y = (caption.Top + caption.Bottom) / 2;
    Drag(cInputCode::LeftButton, x, y, x - 120, y - 8);
    Frame();
    std::vector<int> moved = Edges(window->Bounds);
    EXPECT_EQ(moved, (std::vector<int>{136, 8, 664, 576}));

    cClassExplorer::CloseClassExplorer();
    EXPECT_EQ(cClassExplorer::s_ClassExplorerID, -1);
    cClassExplorer::ShowClassExplorer();
    Frame();
    window = Explorer();
    EXPECT_EQ(Edges(window->Bounds), moved);
    EXPECT_EQ(window->CurObjIndex, 1);
    EXPECT_EQ(cClassExplorer::s_SessionHistory_ObjIndex.Count(), 2);
    EXPECT_EQ(cClassExplorer::s_SessionHistoryIndex, 1);
    EXPECT_STREQ(window->Caption.Ptr(), "DEBUG - Class Explorer");

    // A maximized window is reopened maximized.
    window->Maximize();
    cClassExplorer::CloseClassExplorer();
    cClassExplorer::ShowClassExplorer();
    EXPECT_EQ(Explorer()->GetFormState(), cForm::States::Maximized);
}

// Objects A, B, C chosen, back twice, D chosen: the history is A, D.
TEST_F(ExplorerStub, ChoosingAfterGoingBackDropsTheForwardEntries) {
    cClassExplorer::AddObject("D", &d, nullptr);
    cClassExplorer::AddObject("C", &c, nullptr);
    cClassExplorer::AddObject("B", &b, nullptr);
    cClassExplorer::AddObject("A", &a, nullptr);
    cClassExplorer::ShowClassExplorer();
    cClassExplorer::Stub* window = Explorer();
    EXPECT_STREQ(window->Caption.Ptr(), "A - Class Explorer");
    EXPECT_FALSE(ToolEnabled(window->BackID));

    window->GoToObject(1);
    window->GoToObject(2);
    EXPECT_TRUE(ToolEnabled(window->BackID));
    window->GoBack();
    window->GoBack();
    EXPECT_STREQ(window->Caption.Ptr(), "A - Class Explorer");
    EXPECT_FALSE(ToolEnabled(window->BackID));
    EXPECT_TRUE(ToolEnabled(window->ForwardID));
    window->GoBack();  // at the start: nothing
    EXPECT_EQ(cClassExplorer::s_SessionHistoryIndex, 0);

    window->GoToObject(3);
    ASSERT_EQ(cClassExplorer::s_SessionHistory_ObjIndex.Count(), 2);
    EXPECT_EQ(cClassExplorer::s_SessionHistory_ObjIndex[0], 0);
    EXPECT_EQ(cClassExplorer::s_SessionHistory_ObjIndex[1], 3);
    EXPECT_EQ(cClassExplorer::s_SessionHistoryIndex, 1);
    EXPECT_TRUE(ToolEnabled(window->BackID));
    EXPECT_FALSE(ToolEnabled(window->ForwardID));
    window->GoForward();  // at the end: nothing
    EXPECT_STREQ(window->Caption.Ptr(), "D - Class Explorer");
    EXPECT_TRUE(cClassExplorer::IsActive(&d));
}

TEST_F(ExplorerStub, CaptionsNameTheObjectAndOnlyTheExplorerHasATBar) {
    cClassExplorer::ShowClassExplorer();
    EXPECT_STREQ(Explorer()->Caption.Ptr(), "SETTINGS - Class Explorer");
    cClassExplorer::s_MainMenuObjIndex = 0;
    cClassExplorer::ToggleMainMenu();
    cClassExplorer::Stub* menu = cClassExplorer::GetStub(cClassExplorer::s_MainMenuID);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->Caption.Ptr(), "SETTINGS");
    EXPECT_EQ(menu->ToolBar, nullptr);
    for (int id : {menu->ClearID, menu->LoadID, menu->ObjectComboID, menu->ClassComboID, menu->DeleteID})
        EXPECT_EQ(id, -1);
    // Placed by its own default rectangle, without fading in.
    Frame();
    EXPECT_EQ(Edges(menu->Bounds), (std::vector<int>{200, 80, 782, 532}));
    EXPECT_EQ(menu->VisibleTend, 1.0f);
}

// The 26 controls in order: kind, text or caption, icon cell and ID field.
TEST_F(ExplorerStub, ToolBarHoldsItsControlsInOrder) {
    cClassExplorer::ShowClassExplorer();
    cClassExplorer::Stub* w = Explorer();
    struct Expected {
        int Type;
        const char* Text;
        int Icon;
        int ID;
    };
    const int none = -2;  // a control without an ID field
    const int S = cWnd::Types::Separator, B = cWnd::Types::Button, C = cWnd::Types::ComboBox;
    const Expected rows[] = {
        {C, "Object", -1, w->ObjectComboID}, {S, "", -1, none},
        {B, "Load...", 1, w->LoadID},        {B, "Save...", 2, w->SaveID},
        {S, "", -1, none},                   {cWnd::Types::Edit, "Snap", -1, none},
        {C, "", -1, none},                   {cWnd::Types::CheckBox, "Local", -1, none},
        {S, "", -1, none},                   {B, "Back", 3, w->BackID},
        {B, "Forward", 4, w->ForwardID},     {S, "", -1, none},
        {B, "Undo", 5, w->UndoID},           {B, "Redo", 6, w->RedoID},
        {S, "", -1, none},                   {B, "Copy", 7, w->CopyID},
        {B, "Paste", 8, w->PasteID},         {B, "Clear", 0, w->ClearID},
        {S, "", -1, none},                   {B, "Add", 10, w->AddID},
        {C, "Class", -1, w->ClassComboID},   {S, "", -1, none},
        {B, "Move Up", 11, w->MoveUpID},     {B, "Move Down", 12, w->MoveDownID},
        {B, "Delete", 9, w->DeleteID},       {S, "", -1, none},
    };
    const cList<cWnd*>& tools = w->ToolBar->Children;
    ASSERT_EQ(tools.Count(), 26);
    for (int i = 0; i < 26; i++) {
        SCOPED_TRACE(i);
        const Expected& e = rows[i];
        EXPECT_EQ(tools[i]->GetType(), e.Type);
        if (e.ID != none) {
            EXPECT_EQ(cWidgets::GetWidget(e.ID), tools[i]);
        }
        if (e.Type == B) {
            auto* button = static_cast<cButton*>(tools[i]);
            EXPECT_STREQ(button->Caption.Ptr(), e.Text);
            EXPECT_EQ(button->Icon, e.Icon);
        } else if (e.Type == C) {
            EXPECT_STREQ(static_cast<cComboBox*>(tools[i])->Caption.Ptr(), e.Text);
        }
    }
    auto* classes = static_cast<cComboBox*>(tools[20]);
    EXPECT_FALSE(classes->Visible);
    EXPECT_FALSE(classes->GetTabStop());
    auto* manipulators = static_cast<cComboBox*>(tools[6]);
    ASSERT_EQ(manipulators->Items.Count(), 5);
    EXPECT_STREQ(manipulators->Items[4].Ptr(), "Universal");
    // The Object combo lists the records by name and shows the current one.
    auto* objects = static_cast<cComboBox*>(tools[0]);
    ASSERT_EQ(objects->Items.Count(), 2);
    EXPECT_STREQ(objects->Items[1].Ptr(), "DEBUG");
    EXPECT_EQ(*objects->Value, 0);
    // The first tab stop, the Object combo, has the focus: the file
    // commands and those on a focused value are usable.
    EXPECT_EQ(w->cForm::Focus, objects);
    for (int i = 0; i < 26; i++) {
        bool usable = i == 2 || i == 3 || i == 15 || i == 17;
        if (tools[i]->GetType() == B) {
            EXPECT_EQ(tools[i]->Enabled, usable) << i;
        }
    }
}

// The Class combo is chosen from while a list keeps the focus.
TEST_F(ExplorerStub, FocusingTheClassComboChangesNothing) {
    cClassExplorer::ShowClassExplorer();
    cClassExplorer::Stub* w = Explorer();
    cWnd* objects = static_cast<cWnd*>(cWidgets::GetWidget(w->ObjectComboID));
    w->SetFocus(objects);
    EXPECT_EQ(w->Focus.Class, w->GetCurObject());
    EXPECT_TRUE(ToolEnabled(w->CopyID));
    w->SetFocus(static_cast<cWnd*>(cWidgets::GetWidget(w->ClassComboID)));
    EXPECT_EQ(w->cForm::Focus, objects);
    EXPECT_EQ(w->Focus.Class, w->GetCurObject());
    EXPECT_EQ(w->Focus.Type, cWnd::Types::ComboBox);
    EXPECT_TRUE(ToolEnabled(w->CopyID));
    // A tool bar control without a record leaves the key empty.
    w->SetFocus(w->ToolBar->Children[5]);
    EXPECT_EQ(w->Focus.Class, nullptr);
    EXPECT_FALSE(ToolEnabled(w->CopyID));
    EXPECT_EQ(cClassExplorer::s_Objects[0].Focus.Class, nullptr);
}

namespace {

// A window whose layout never settles: each pass moves it back and forth.
struct Restless : cWnd {
    int Passes = 0;
    void CalcRects() override {
        Passes++;
        Bounds = Passes % 2 ? cRect(0, 0, 10, 10) : cRect(0, 0, 10, 20);
    }
};

}  // namespace

TEST_F(ExplorerStub, LayoutThatNeverSettlesStopsAfterSixteenPasses) {
    cClassExplorer::ShowClassExplorer();
    cClassExplorer::Stub* w = Explorer();
    Restless restless;
    w->Controls.Add(&restless);
    w->AlignControls();
    EXPECT_EQ(restless.Passes, 16);
    w->Controls.RemoveAt(w->Controls.Count() - 1);
}

/* ==== windows on members ==== */

namespace {

class cStubNode : public cClass {
    ORVEX_CLASS(cStubNode)
    float Weight;
};

void cStubNode::RegisterMemberList() { Member(&Weight, "Weight"); }

// An owner whose enabled and read-only answers the tests choose; it counts
// the questions by member name.
class cStubRig : public cClass {
    ORVEX_CLASS(cStubRig)
    bool Enabled;
    bool Visible;
    float Power;
    cVec3 Offset;
    cClassList<cStubNode> Nodes;

    bool Disabled = false, Locked = false;
    std::map<std::string, int> Asked;
    bool IsEnabled(const char* member) override {
        Asked[member]++;
        return !Disabled;
    }
    bool IsReadOnly(const char*) override { return Locked; }
};

void cStubRig::RegisterMemberList() {
    Member(&Enabled, "Enabled");
    Member(&Visible, "Visible");
    Member(&Power, "Power");
    Member(&Offset, "Offset");
    Member(&Nodes, "Nodes");
}

}  // namespace

class ExplorerOnMembers : public ExplorerWindowFixture {
protected:
    cStubRig rig;

    // The rig with an open list of count nodes, shown in a new explorer window.
    void ShowRig(int count) {
        for (int i = 0; i < count; i++) rig.Nodes.Add(new cStubNode);
        rig.Nodes.Flags |= 1;
        cClassExplorer::AddObject("RIG", &rig, nullptr);
        cClassExplorer::ShowClassExplorer();
        Frame();
    }
    // The first control made for the value at data.
    static cWnd* ControlOf(const void* data) {
        cClassExplorer::Stub* w = Explorer();
        for (int i = 0; i < w->Controls.Count(); i++)
            if (w->ControlDatas[i] == data) return w->Controls[i];
        ADD_FAILURE() << "no control";
        return nullptr;
    }
    static bool Tool(int id) { return ToolEnabled(id); }
};

// Delete needs an element of a list; Move Up and Move Down a neighbour.
TEST_F(ExplorerOnMembers, ListElementsEnableDeleteAndTheMovesTheyHaveRoomFor) {
    ShowRig(3);
    cClassExplorer::Stub* w = Explorer();
    struct Case {
        const void* Value;
        bool Delete, Up, Down, Add;
    } const cases[] = {
        {rig.Nodes[0], true, false, true, false},  {rig.Nodes[1], true, true, true, false},
        {rig.Nodes[2], true, true, false, false},  {&rig.Nodes, false, false, false, true},
        {&rig.Power, false, false, false, false},  {&rig, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        w->SetFocus(ControlOf(c.Value));
        EXPECT_EQ(Tool(w->DeleteID), c.Delete);
        EXPECT_EQ(Tool(w->MoveUpID), c.Up);
        EXPECT_EQ(Tool(w->MoveDownID), c.Down);
        EXPECT_EQ(Tool(w->AddID), c.Add);
        EXPECT_EQ(cWidgets::GetWidget(w->ClassComboID) && static_cast<cWnd*>(cWidgets::GetWidget(w->ClassComboID))->Visible,
                  c.Add);
        EXPECT_TRUE(Tool(w->CopyID));
    }
    // The list offers its element class; the choice starts on it.
    w->SetFocus(ControlOf(&rig.Nodes));
    ASSERT_EQ(w->ClassItems.Count(), 1);
    EXPECT_STREQ(w->ClassItems[0].Ptr(), "cStubNode");
    EXPECT_STREQ(w->ClassNames[0].Ptr(), "cStubNode");
    EXPECT_EQ(w->ClassIndex, 0);
    // Bit 1 marks the focused object alone.
    EXPECT_EQ(rig.Nodes.Flags & 2, 2);
    w->SetFocus(ControlOf(rig.Nodes[1]));
    EXPECT_EQ(rig.Nodes.Flags & 2, 0);
    EXPECT_EQ(rig.Nodes[1]->Flags & 2, 2);
}

namespace {

// Expandable, but nothing may be put into it.
class cBarrenList : public cClass {
public:
    const char* GetClassName() override { return "cClassList.cNothing"; }
    bool CheckDirectCasting() const override { return true; }
};

}  // namespace

// No class to offer: the choice is -1, not raised to 0 by a clamp.
TEST_F(ExplorerOnMembers, AnExpandableValueWithoutClassesLeavesNoChoice) {
    ShowRig(0);
    cClassExplorer::Stub* w = Explorer();
    cBarrenList barren;
    cWnd* stand_in = w->ToolBar->Children[5];
    w->ControlClasses.Add(&barren);
    w->ControlParents.Add(nullptr);
    w->ControlDatas.Add(&barren);
    w->ControlFocusDatas.Add(&barren);
    w->ControlExtras.Add(nullptr);
    w->Controls.Add(stand_in);
    w->ControlIDs.Add(cWidgets::GetWidgetID(stand_in));
    w->ControlNames.Add(cStr());
    w->ClassIndex = -1;
    w->SetFocus(stand_in);
    EXPECT_TRUE(Tool(w->AddID));
    EXPECT_EQ(w->ClassItems.Count(), 0);
    EXPECT_EQ(w->ClassIndex, -1);
}

// The focused member and the scroll position survive a rebuild and closing
// and reopening the window.
TEST_F(ExplorerOnMembers, RebuildAndReopeningKeepFocusAndScroll) {
    ShowRig(40);
    cClassExplorer::Stub* w = Explorer();
    w->SetFocus(ControlOf(rig.Nodes[30]));
    w->ScrollToFocusedControl();
    Frame();
    float scrolled = w->RelClient.Bottom;
    EXPECT_GT(std::fabs(scrolled), 100.0f);

    cClassExplorer::ReCreateControls();
    Frame();
    EXPECT_EQ(w->cForm::Focus, ControlOf(rig.Nodes[30]));
    EXPECT_EQ(w->RelClient.Bottom, scrolled);

    cClassExplorer::CloseClassExplorer();
    cClassExplorer::ShowClassExplorer();
    Frame();
    w = Explorer();
    EXPECT_EQ(w->cForm::Focus, ControlOf(rig.Nodes[30]));
    EXPECT_EQ(w->RelClient.Bottom, scrolled);
    EXPECT_EQ(cClassExplorer::s_SessionHistory_ObjIndex.Count(), 1);
}

// The owner is asked once per run of records of one value; a check box named
// "Enabled" stays usable; read-only reaches only the edits.
TEST_F(ExplorerOnMembers, OwnersAnswersReachTheControls) {
    ShowRig(1);
    rig.Disabled = true;
    rig.Asked.clear();
    Frame();
    EXPECT_EQ(rig.Asked["Offset"], 1);  // four records: the vector and its three edits
    EXPECT_EQ(rig.Asked["Power"], 1);
    EXPECT_TRUE(ControlOf(&rig.Enabled)->Enabled);
    EXPECT_FALSE(ControlOf(&rig.Visible)->Enabled);
    EXPECT_FALSE(ControlOf(&rig.Power)->Enabled);
    EXPECT_TRUE(ControlOf(rig.Nodes[0])->Enabled);  // asked of the list, which says yes

    rig.Disabled = false;
    rig.Locked = true;
    Frame();
    auto* power = static_cast<cEdit*>(ControlOf(&rig.Power));
    EXPECT_TRUE(power->Enabled);
    EXPECT_TRUE(power->ReadOnly);
    EXPECT_TRUE(ControlOf(&rig.Visible)->Enabled);
    rig.Locked = false;
    Frame();
    EXPECT_FALSE(power->ReadOnly);
}

// A rebuild asked for while minimized waits for the window to be restored.
TEST_F(ExplorerOnMembers, RebuildWaitsWhileMinimized) {
    ShowRig(1);
    cClassExplorer::Stub* w = Explorer();
    cClassExplorer::ToggleMinimize();
    rig.Nodes.Add(new cStubNode);
    cClassExplorer::ReCreateControls();
    Frame();
    EXPECT_TRUE(w->NeedRecreate);
    EXPECT_LT(w->ControlDatas.IndexOf(rig.Nodes[1]), 0);
    cClassExplorer::ToggleMinimize();
    Frame();
    EXPECT_FALSE(w->NeedRecreate);
    EXPECT_GE(w->ControlDatas.IndexOf(rig.Nodes[1]), 0);
}

// Undo and Redo rebuild after writing the step: the focus stays on the value.
TEST_F(ExplorerOnMembers, UndoWritesTheStepBeforeTheRebuild) {
    ShowRig(1);
    cClassExplorer::Stub* w = Explorer();
    w->SetFocus(ControlOf(&rig.Power));
    cClassExplorer::UndoRedoNode step;
    step.Float[0] = 1;
    step.Float[1] = 2;
    step.FloatTarget = &rig.Power;
    rig.Power = 2;
    w->AddUndoRedoNode(step);
    EXPECT_TRUE(Tool(w->UndoID));
    w->ReCreateControls(-1);
    EXPECT_EQ(rig.Power, 1.0f);
    EXPECT_FALSE(Tool(w->UndoID));
    EXPECT_TRUE(Tool(w->RedoID));
    EXPECT_EQ(w->cForm::Focus, ControlOf(&rig.Power));
    w->ReCreateControls(1);
    EXPECT_EQ(rig.Power, 2.0f);
    EXPECT_FALSE(Tool(w->RedoID));
}

// Focusing an object opens the panels that lead to it and gives its panel
// the focus; an object of another tree changes nothing.
TEST_F(ExplorerOnMembers, FocusObjectOpensThePanelsOnTheWay) {
    ShowRig(3);
    rig.Nodes.Flags &= ~1;
    cClassExplorer::ReCreateControls();
    Frame();
    cClassExplorer::Stub* w = Explorer();
    EXPECT_LT(w->ControlDatas.IndexOf(rig.Nodes[2]), 0);
    cStubNode stranger;
    cClassExplorer::FocusObject(&stranger);
    EXPECT_EQ(rig.Nodes.Flags & 1, 0);
    cClassExplorer::FocusObject(rig.Nodes[2]);
    EXPECT_EQ(rig.Nodes.Flags & 1, 1);
    EXPECT_EQ(w->cForm::Focus, ControlOf(rig.Nodes[2]));
    EXPECT_EQ(w->Focus.Data, rig.Nodes[2]);
}
