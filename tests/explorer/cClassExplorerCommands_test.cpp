// The explorer window's commands: undo steps per object, the clipboard and
// its compatibility rules, the tool bar commands and the notifications of
// member controls.
#include "explorer/cClassExplorer.h"

#include <gtest/gtest.h>

#include "classengine/_cSlider.h"
#include "classengine/_cString.h"
#include "classengine/cClassList.h"
#include "classengine/cEnums.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/ThemeFonts.h"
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
    EnumMember(&Raw, "Raw", nullptr);
    Member(&Bulb, "Bulb");
    Member(&Bulbs, "Bulbs");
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
        cClassExplorer::AddObject("OTHER", &Other, nullptr);
        cClassExplorer::AddObject("LAMP", &Lamp, nullptr);
    }
    void TearDown() override { cWidgets::FreeLayer(3); }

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
