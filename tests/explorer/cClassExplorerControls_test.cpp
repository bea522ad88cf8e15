// The member control factory of the explorer window: labels of member names,
// the control and records made for every kind of member, sub-objects open
// and closed, lists and pointer members, and what makes nothing.
#include "explorer/cClassExplorer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classengine/_cLabel.h"
#include "classengine/_cScalar.h"
#include "classengine/_cSlider.h"
#include "classengine/_cString.h"
#include "classengine/_cVector.h"
#include "classengine/cClassList.h"
#include "classengine/cEnums.h"
#include "tests/explorer/ExplorerService.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ThemeFonts.h"
#include "widgets/cComboBox.h"
#include "widgets/cEdit.h"
#include "widgets/cLabel.h"
#include "widgets/cPanel.h"
#include "widgets/cTheme.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

typedef cClassExplorer::Stub Stub;
typedef cWnd::Types T;

TEST(cClassExplorerControls, DisplayNames) {
    const struct {
        const char* Name;
        const char* Label;
    } cases[] = {
        {"ShowClassExplorerOnStartup", "Show Class Explorer On Startup"},
        {"VSync", "VSync"},
        {"WindowsInkDPI", "Windows Ink DPI"},
        {"cDebug", "cDebug"},
        {"Pos0", "Pos 0"},
        {"Pos10", "Pos 10"},
        {"cSettings_ClearColor", "cSettings_ClearColor"},
        {"&cDebug_Reload::ReloadShaders", "Reload Shaders"},
        {"a::bC::dE", "b C::d E"},  // only the first "::" is cut
        {"A::b_C::dE", "b_C::dE"},
        {"My Name", "My Name"},  // no second blank after a blank
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Stub::GetDisplayName(c.Name).Ptr(), c.Label) << (c.Name ? c.Name : "null");
}

/* ==== test classes ==== */

class cFactoryInner : public cClass {
    ORVEX_CLASS(cFactoryInner)
    float Depth;
};
void cFactoryInner::RegisterMemberList() { Member(&Depth, "Depth"); }

class cFactoryEmpty : public cClass {
    ORVEX_CLASS(cFactoryEmpty)
};
void cFactoryEmpty::RegisterMemberList() {}

// Items added in the order Zeta, Alpha, Mid take the values 0, 1, 2; the
// enumeration keeps them sorted by name.
cEnum* Shades() {
    static cEnum* shades = [] {
        cEnum* e = cEnums::Create("cFactoryShade");
        for (const char* item : {"Zeta", "Alpha", "Mid"}) e->Items.Add(item);
        return e;
    }();
    return shades;
}

cClass_RangeI s_RangeI = {0, 10};
cClass_RangeF s_RangeF = {0, 1};

// Every leaf kind in the order of the factory's table, a hidden member,
// sub-objects (closed, open, simple) and a list of objects.
class cFactoryAll : public cClass {
    ORVEX_CLASS(cFactoryAll)
    float Speed;
    int Count;
    bool On;
    cStr Title;
    int Key;
    int SliderI;
    float SliderF;
    int EditSliderI;
    float EditSliderF;
    int RangedI[3];
    float RangedF[3];
    int Shade;
    cVec2 V2;
    cVec3 V3;
    cVec4 V4;
    int V2i[2];
    int V3i[3];
    cStr Files[7];
    int Texture;
    cColor Tint;
    cStr Note;
    int Hits;
    int Mode;
    float Hidden;
    cFactoryInner Closed, Opened, Plain;
    cClassList<cFactoryInner> Items;
    void Press() {}
};
void cFactoryAll::RegisterMemberList() {
    Member(&Speed, "Speed");
    Member(&Count, "Count");
    Member(&On, "On");
    Member(&Title, "Title");
    Member<_cBind>(&Key, "Key");
    Member<_cSliderI>(&SliderI, "SliderI", &s_RangeI);
    Member<_cSliderF>(&SliderF, "SliderF", &s_RangeF);
    Member<_cEditSliderI>(&EditSliderI, "EditSliderI", &s_RangeI);
    Member<_cEditSliderF>(&EditSliderF, "EditSliderF", &s_RangeF);
    Member<_cSliderRangedI>(RangedI, "RangedI");
    Member<_cSliderRangedF>(RangedF, "RangedF");
    ORVEX_BUTTON(cFactoryAll, Press);
    EnumMember(&Shade, "Shade", Shades());
    Unstored<_cSeparator>("Extras");
    Member(&V2, "V2");
    Member(&V3, "V3");
    Member(&V4, "V4");
    Member<_cVec2i>(V2i, "V2i");
    Member<_cVec3i>(V3i, "V3i");
    Member<_cImageFile>(&Files[0], "Image");
    Member<_cModelFile>(&Files[1], "Model");
    Member<_cAnimFile>(&Files[2], "Anim");
    Member<_cCameraFile>(&Files[3], "Camera");
    Member<_cBspFile>(&Files[4], "Bsp");
    Member<_cSoundFile>(&Files[5], "Sound");
    Member<_cXmlFile>(&Files[6], "Xml");
    Member<_cImageID>(&Texture, "Texture");
    Member(&Tint, "Tint");
    Member<_cLabel>(&Note, "Note");
    Member<_cLabelInt>(&Hits, "Hits");
    Member<_cLabelEnum>(&Mode, "Mode", Shades());
    cClass::InvisibleMode = true;
    Member(&Hidden, "Hidden");
    Member(&Closed, "Closed");
    Member(&Opened, "Opened");
    cClass::SimpleMode = true;
    Member(&Plain, "Plain");
    Member(&Items, "Items");
}

// A pointer member as the engine names them ("cClassPtr." and the element
// class): its one element is the object it points to.
class cFactoryPtr : public cClass {
public:
    cClass* Target = nullptr;
    const char* GetClassName() override { return "cClassPtr.cFactoryInner"; }
    bool CheckDirectCasting() const override { return true; }
    int GetAmountOfElements() override { return Target ? 1 : 0; }
    const char* GetElementID(int) override { return Target ? Target->GetClassName() : nullptr; }
    const char* GetElementView(int index, const char*) override { return GetElementID(index); }
    cClass* GetElementClass(int index) override { return index == 0 ? Target : nullptr; }
    void* GetElementPtr(int index, void*) override { return index == 0 ? Target : nullptr; }
    void* GetElementExtraPtr(int) override { return nullptr; }
};

// Its value text follows the label (Joined) or stands alone.
class cFactoryNamed : public cClass {
    ORVEX_CLASS(cFactoryNamed)
    float Size;
    cStr Text;
    bool Joined = true;
    cStr ToString(bool* withLabel) override {
        *withLabel = Joined;
        return Text;
    }
};
void cFactoryNamed::RegisterMemberList() { Member(&Size, "Size"); }

/* ==== fixture ==== */

// Builds into a form of its own; the Stub only holds the records and the
// window kind (its constructor may build a tool bar and records of its own,
// which are dropped first).
class cClassExplorerControlsFactory : public testing::Test {
protected:
    orvex_test::RecordingRenderer render;  // the themes load fonts and textures
    cForm* form = nullptr;
    Stub* stub = nullptr;

    void SetUp() override {
        for (const char* font : {"Tahoma 8", "Tahoma B8", "Calibri 11", "Calibri 16", "Calibri B24"})
            orvex_test::WriteThemeFont(font, 13);
        cTheme::Init();
        orvex_test::ForgetExplorerObjects();  // the windows show no object an earlier test listed
        form = new cForm(nullptr, "Controls", cRect(0, 0, 600, 800), cTheme::WindowsStandard);
        cWidgets::AddWidget(form, 3);
    }
    void TearDown() override {
        cWidgets::FreeWidget(form, true);
        if (stub) cWidgets::FreeWidget(stub, true);
        cWidgets::FreeDead();
    }
    Stub& Window(bool explorer) {
        stub = new Stub(explorer);
        cWidgets::AddWidget(stub, 3);
        ClearRecords();
        return *stub;
    }
    void ClearRecords() {
        stub->ControlClasses.Free();
        stub->ControlParents.Free();
        stub->ControlDatas.Free();
        stub->ControlFocusDatas.Free();
        stub->ControlExtras.Free();
        stub->Controls.Free();
        stub->ControlIDs.Free();
        stub->ControlNames.Free();
    }
    // The root call of the window's rebuild.
    void Build(cClass* object) { stub->CreateControls(form, nullptr, object, nullptr, nullptr, nullptr, true); }
    int Records() const { return stub->Controls.Count(); }
    // The eight lists stay parallel, and each ID names its window.
    void ExpectParallel() const {
        int n = Records();
        EXPECT_EQ(stub->ControlClasses.Count(), n);
        EXPECT_EQ(stub->ControlParents.Count(), n);
        EXPECT_EQ(stub->ControlDatas.Count(), n);
        EXPECT_EQ(stub->ControlFocusDatas.Count(), n);
        EXPECT_EQ(stub->ControlExtras.Count(), n);
        EXPECT_EQ(stub->ControlIDs.Count(), n);
        EXPECT_EQ(stub->ControlNames.Count(), n);
        for (int i = 0; i < n; i++) {
            EXPECT_NE(stub->ControlIDs[i], -1) << i;
            EXPECT_EQ(cWidgets::GetWidget(stub->ControlIDs[i]), stub->Controls[i]) << i;
        }
    }
};

// One expected record: the window type, the raw name, the edited value
// and the offset of what this very window edits.
struct Expected {
    int Type;
    const char* Name;
    const void* Data;
    int FocusOffset;
};

void ExpectRecords(const Stub& s, int first, const std::vector<Expected>& rows) {
    ASSERT_GE(s.Controls.Count(), first + int(rows.size()));
    for (int k = 0; k < int(rows.size()); k++) {
        int i = first + k;
        const Expected& e = rows[k];
        EXPECT_EQ(s.Controls[i]->GetType(), e.Type) << "record " << i << " " << e.Name;
        EXPECT_STREQ(s.ControlNames[i].Ptr(), e.Name) << "record " << i;
        EXPECT_EQ(s.ControlDatas[i], e.Data) << "record " << i << " " << e.Name;
        EXPECT_EQ(static_cast<char*>(s.ControlFocusDatas[i]) - static_cast<const char*>(e.Data), e.FocusOffset)
            << "record " << i << " " << e.Name;
    }
}

/* ==== records ==== */

TEST_F(cClassExplorerControlsFactory, EveryLeafKindInTheExplorerWindow) {
    Stub& s = Window(true);
    cFactoryAll o;
    o.Opened.Flags |= 1;
    o.Items.Flags |= 1;
    o.Items.Add(new cFactoryInner);
    o.Items.Add(new cFactoryInner);
    Build(&o);
    ExpectParallel();

    // The shown object's panel: no parent, no name.
    ASSERT_GT(Records(), 0);
    EXPECT_EQ(s.Controls[0]->GetType(), T::Panel);
    EXPECT_EQ(s.Controls[0]->Parent, form);
    EXPECT_EQ(s.ControlClasses[0], &o);
    EXPECT_EQ(s.ControlParents[0], nullptr);
    EXPECT_STREQ(s.ControlNames[0].Ptr(), "");
    EXPECT_TRUE(static_cast<cPanel*>(s.Controls[0])->Simple);

    const cStr* f = o.Files;
    std::vector<Expected> rows = {
        {T::Panel, "", &o, 0},
        {T::Edit, "Speed", &o.Speed, 0},
        {T::Edit, "Count", &o.Count, 0},
        {T::CheckBox, "On", &o.On, 0},
        {T::Edit, "Title", &o.Title, 0},
        {T::BindButton, "Key", &o.Key, 0},
        {T::Slider, "SliderI", &o.SliderI, 0},
        {T::Slider, "SliderF", &o.SliderF, 0},
        {T::EditSlider, "EditSliderI", &o.EditSliderI, 0},
        {T::Edit, "EditSliderI", &o.EditSliderI, 0},
        {T::Slider, "EditSliderI", &o.EditSliderI, 0},
        {T::EditSlider, "EditSliderF", &o.EditSliderF, 0},
        {T::Edit, "EditSliderF", &o.EditSliderF, 0},
        {T::Slider, "EditSliderF", &o.EditSliderF, 0},
        {T::SliderRanged, "RangedI", o.RangedI, 0},
        {T::Edit, "RangedI", o.RangedI, 0},
        {T::Edit, "RangedI", o.RangedI, 4},
        {T::Edit, "RangedI", o.RangedI, 8},
        {T::Slider, "RangedI", o.RangedI, 0},
        {T::SliderRanged, "RangedF", o.RangedF, 0},
        {T::Edit, "RangedF", o.RangedF, 0},
        {T::Edit, "RangedF", o.RangedF, 4},
        {T::Edit, "RangedF", o.RangedF, 8},
        {T::Slider, "RangedF", o.RangedF, 0},
        {T::Button, "&cFactoryAll::Press", &o, 0},
        {T::ComboBox, "Shade", &o.Shade, 0},
        {T::Separator, "Extras", &o, 0},  // stores nothing: the engine hands the object
        {T::EditVec2, "V2", &o.V2, 0},
        {T::Edit, "V2", &o.V2, 0},
        {T::Edit, "V2", &o.V2, 4},
        {T::EditVec3, "V3", &o.V3, 0},
        {T::Edit, "V3", &o.V3, 0},
        {T::Edit, "V3", &o.V3, 4},
        {T::Edit, "V3", &o.V3, 8},
        {T::EditVec4, "V4", &o.V4, 0},
        {T::Edit, "V4", &o.V4, 0},
        {T::Edit, "V4", &o.V4, 4},
        {T::Edit, "V4", &o.V4, 8},
        {T::Edit, "V4", &o.V4, 12},
        {T::EditVec2, "V2i", o.V2i, 0},
        {T::Edit, "V2i", o.V2i, 0},
        {T::Edit, "V2i", o.V2i, 4},
        {T::EditVec3, "V3i", o.V3i, 0},
        {T::Edit, "V3i", o.V3i, 0},
        {T::Edit, "V3i", o.V3i, 4},
        {T::Edit, "V3i", o.V3i, 8},
    };
    const char* fileNames[] = {"Image", "Model", "Anim", "Camera", "Bsp", "Sound", "Xml"};
    for (int k = 0; k < 7; k++) {
        rows.push_back({T::FilePn, fileNames[k], &f[k], 0});
        rows.push_back({T::Edit, fileNames[k], &f[k], 0});
        rows.push_back({T::Button, fileNames[k], &f[k], 0});
    }
    std::vector<Expected> rest = {
        {T::ImageSwatch, "Texture", &o.Texture, 0},
        {T::ColorSwatch, "Tint", &o.Tint, 0},
        {T::Label, "Note", &o.Note, 0},
        {T::Label, "Hits", &o.Hits, 0},
        {T::Label, "Mode", &o.Mode, 0},
        // Hidden makes nothing; Closed only its panel.
        {T::Panel, "Closed", &o.Closed, 0},
        {T::Panel, "Opened", &o.Opened, 0},
        {T::Edit, "Depth", &o.Opened.Depth, 0},
        {T::Panel, "Plain", &o.Plain, 0},
        {T::Edit, "Depth", &o.Plain.Depth, 0},
        // The list's elements: closed panels titled by their class; the
        // "add..." slot makes nothing.
        {T::Panel, "Items", &o.Items, 0},
        {T::Panel, "cFactoryInner", o.Items[0], 0},
        {T::Panel, "cFactoryInner", o.Items[1], 0},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    ExpectRecords(s, 0, rows);
    EXPECT_EQ(Records(), int(rows.size()));

    // Parts sit beside their composite in its parent; the sub-objects'
    // members belong to them.
    int ranged = 19;
    EXPECT_EQ(s.Controls[ranged + 1]->Parent, s.Controls[0]);
    EXPECT_EQ(s.ControlExtras[6], &s_RangeI);
    EXPECT_EQ(s.ControlExtras[25], Shades());
    for (int i = 1; i < Records(); i++) {
        if (s.ControlNames[i] == "Depth") continue;
        if (s.ControlNames[i] == "cFactoryInner") {
            EXPECT_EQ(s.ControlParents[i], &o.Items);
            continue;
        }
        EXPECT_EQ(s.ControlParents[i], &o) << i;
    }
    int depth = int(rows.size()) - 6;  // Opened.Depth
    EXPECT_EQ(s.ControlParents[depth], &o.Opened);
    EXPECT_EQ(s.Controls[depth]->Parent, s.Controls[depth - 1]);
    EXPECT_STREQ(s.ControlClasses[depth]->GetClassName(), "_cFloat");
    EXPECT_STREQ(s.ControlClasses[1]->GetClassName(), "_cFloat");
    EXPECT_STREQ(s.ControlClasses[ranged]->GetClassName(), "_cSliderRangedF");

    // Closed panels stay collapsed, open and simple ones expanded.
    auto panel = [&](int i) { return static_cast<cPanel*>(s.Controls[i]); };
    EXPECT_FALSE(panel(depth - 2)->Expanded);  // Closed
    EXPECT_TRUE(panel(depth - 1)->Expanded);   // Opened
    EXPECT_TRUE(panel(depth + 1)->Expanded);   // Plain
    EXPECT_TRUE(panel(depth + 1)->Simple);
}

// The main-menu form builds the members of closed sub-objects all the same,
// in panels that keep their constructed state.
TEST_F(cClassExplorerControlsFactory, MainMenuFormBuildsClosedSubObjects) {
    Stub& s = Window(false);
    cFactoryAll o;
    o.Items.Add(new cFactoryInner);
    Build(&o);
    ExpectParallel();
    int closed = -1;
    for (int i = 0; i < Records(); i++)
        if (s.ControlNames[i] == "Closed") closed = i;
    ASSERT_GE(closed, 0);
    ExpectRecords(s, closed,
                  {{T::Panel, "Closed", &o.Closed, 0},
                   {T::Edit, "Depth", &o.Closed.Depth, 0},
                   {T::Panel, "Opened", &o.Opened, 0},
                   {T::Edit, "Depth", &o.Opened.Depth, 0},
                   {T::Panel, "Plain", &o.Plain, 0},
                   {T::Edit, "Depth", &o.Plain.Depth, 0},
                   {T::Panel, "Items", &o.Items, 0},
                   {T::Panel, "cFactoryInner", o.Items[0], 0},
                   {T::Edit, "Depth", &o.Items[0]->Depth, 0}});
    EXPECT_EQ(Records(), closed + 9);
    EXPECT_FALSE(static_cast<cPanel*>(s.Controls[closed])->Expanded);
}

// Opening a sub-object and rebuilding puts its members after its panel and
// before the next member of its owner.
TEST_F(cClassExplorerControlsFactory, OpenedSubObjectShowsItsMembersAfterARebuild) {
    Stub& s = Window(true);
    cFactoryAll o;
    Build(&o);
    int before = Records();
    o.Closed.Flags |= 1;
    cWidgets::FreeWidget(s.Controls[0], true);
    ClearRecords();
    Build(&o);
    ASSERT_EQ(Records(), before + 1);
    int closed = -1;
    for (int i = 0; i < Records(); i++)
        if (s.ControlNames[i] == "Closed") closed = i;
    ASSERT_GE(closed, 0);
    ExpectRecords(s, closed, {{T::Panel, "Closed", &o.Closed, 0},
                              {T::Edit, "Depth", &o.Closed.Depth, 0},
                              {T::Panel, "Opened", &o.Opened, 0}});
}

TEST_F(cClassExplorerControlsFactory, IndexComboListsItemNamesByValue) {
    Stub& s = Window(true);
    cFactoryAll o;
    Build(&o);
    cComboBox* shade = nullptr;
    for (int i = 0; i < Records(); i++)
        if (s.ControlNames[i] == "Shade") shade = static_cast<cComboBox*>(s.Controls[i]);
    ASSERT_NE(shade, nullptr);
    ASSERT_EQ(shade->Items.Count(), 3);
    EXPECT_STREQ(shade->Items[0].Ptr(), "Zeta");
    EXPECT_STREQ(shade->Items[1].Ptr(), "Alpha");
    EXPECT_STREQ(shade->Items[2].Ptr(), "Mid");

    // A value no item has reads as an empty name; no items, no choices.
    cEnum gaps;
    gaps.Items.Add("Low");
    gaps.Items.Add("High");
    for (int i = 0; i < gaps.Items.List.Count(); i++)
        if (gaps.Items.List[i].Str == "High") gaps.Items.List[i].Index = 5;
    cEnum none;
    cClass* index = cClass_GetClassFromPalette("_cIndex");
    ASSERT_NE(index, nullptr);
    int value = 0;
    ClearRecords();
    s.CreateControls(form, &o, index, &value, &gaps, "Gaps", false);
    s.CreateControls(form, &o, index, &value, &none, "None", false);
    ASSERT_EQ(Records(), 2);
    cComboBox* gapped = static_cast<cComboBox*>(s.Controls[0]);
    ASSERT_EQ(gapped->Items.Count(), 2);
    EXPECT_STREQ(gapped->Items[0].Ptr(), "Low");
    EXPECT_STREQ(gapped->Items[1].Ptr(), "");
    EXPECT_EQ(static_cast<cComboBox*>(s.Controls[1])->Items.Count(), 0);
}

/* ==== captions ==== */

TEST_F(cClassExplorerControlsFactory, CaptionsJoinLabelAndValueText) {
    Stub& s = Window(true);
    cFactoryNamed joined, alone, empty;
    joined.Text = " - stone.png";
    alone.Text = "Other";
    alone.Joined = false;
    cFactoryAll owner;
    s.CreateControls(form, &owner, &joined, nullptr, nullptr, "RoughStone", false);
    s.CreateControls(form, &owner, &joined, nullptr, nullptr, "RoughStone", true);  // simple: label alone
    s.CreateControls(form, &owner, &alone, nullptr, nullptr, "RoughStone", false);
    s.CreateControls(form, &owner, &empty, nullptr, nullptr, "RoughStone", false);
    cClass* edit = cClass_GetClassFromPalette("_cFloat");
    float value = 0;
    s.CreateControls(form, &owner, edit, &value, nullptr, "MaxSpeed2", false);
    // The simple panel also holds its member (record 2).
    ASSERT_EQ(Records(), 6);
    const struct {
        int Record;
        const char* Caption;
    } captions[] = {{0, "Rough Stone - stone.png"}, {1, "Rough Stone"}, {3, "Other"}, {4, "Rough Stone"}};
    for (const auto& c : captions)
        EXPECT_STREQ(static_cast<cPanel*>(s.Controls[c.Record])->Caption.Ptr(), c.Caption) << c.Record;
    EXPECT_STREQ(static_cast<cEdit*>(s.Controls[2])->Caption.Ptr(), "Size");
    EXPECT_STREQ(static_cast<cEdit*>(s.Controls[5])->Caption.Ptr(), "Max Speed 2");
}

// A pointer's panel names the target's class; the target gets no panel of
// its own, its members go into the pointer's panel when that is open.
TEST_F(cClassExplorerControlsFactory, PointerTargetShowsInsideThePointersPanel) {
    Stub& s = Window(true);
    cFactoryAll owner;
    cFactoryInner target;
    cFactoryPtr gear;
    gear.Target = &target;
    s.CreateControls(form, &owner, &gear, nullptr, nullptr, "Gear", false);
    ASSERT_EQ(Records(), 1);  // closed
    EXPECT_STREQ(static_cast<cPanel*>(s.Controls[0])->Caption.Ptr(), "Gear - cFactoryInner");

    gear.Flags |= 1;
    s.CreateControls(form, &owner, &gear, nullptr, nullptr, "Gear", false);
    ASSERT_EQ(Records(), 3);
    ExpectRecords(s, 1, {{T::Panel, "Gear", &gear, 0}, {T::Edit, "Depth", &target.Depth, 0}});
    EXPECT_EQ(s.ControlParents[2], &target);
    EXPECT_EQ(s.Controls[2]->Parent, s.Controls[1]);

    // An empty pointer has no element class to name.
    cFactoryPtr empty;
    ClearRecords();
    s.CreateControls(form, &owner, &empty, nullptr, nullptr, "Gear", false);
    EXPECT_EQ(Records(), 0);  // no elements: a leaf of no known kind
}

// A label kind of its own: only the caption, nothing bound.
TEST_F(cClassExplorerControlsFactory, LabelsBindByKind) {
    Stub& s = Window(true);
    cFactoryAll o;
    Build(&o);
    auto label = [&](const char* name) -> cLabel* {
        for (int i = 0; i < Records(); i++)
            if (s.ControlNames[i] == name) return static_cast<cLabel*>(s.Controls[i]);
        return nullptr;
    };
    ASSERT_NE(label("Note"), nullptr);
    EXPECT_EQ(label("Note")->BoundText, &o.Note);
    EXPECT_EQ(label("Hits")->BoundValue, &o.Hits);
    EXPECT_EQ(label("Hits")->BoundItems, nullptr);
    EXPECT_EQ(label("Mode")->BoundValue, &o.Mode);
    EXPECT_EQ(label("Mode")->BoundItems, Shades());

    struct cHintLabel : cClass {
        const char* GetClassName() override { return "_cLabelHint"; }
    } hint;
    ClearRecords();
    s.CreateControls(form, &o, &hint, nullptr, nullptr, "SeeAlso", false);
    ASSERT_EQ(Records(), 1);
    cLabel* shown = static_cast<cLabel*>(s.Controls[0]);
    EXPECT_STREQ(shown->Caption.Ptr(), "See Also");
    EXPECT_EQ(shown->BoundText, nullptr);
    EXPECT_EQ(shown->BoundValue, nullptr);
}

/* ==== what makes nothing ==== */

TEST_F(cClassExplorerControlsFactory, ValuesWithoutAControlMakeNothing) {
    Stub& s = Window(true);
    cFactoryAll owner;
    cFactoryEmpty empty;
    float value = 0;
    struct {
        const char* Descriptor;  // null: the class below
        cClass* Class;
        void* Data;
    } cases[] = {
        {nullptr, nullptr, nullptr},    // the "add..." slot
        {nullptr, &empty, nullptr},     // an object without members
        {"_cFloat", nullptr, nullptr},  // no storage to bind
        {"_cSliderF", nullptr, &value},  // no range in the extra
        {"_cEditSliderI", nullptr, &value},
    };
    for (const auto& c : cases) {
        cClass* cls = c.Descriptor ? cClass_GetClassFromPalette(c.Descriptor) : c.Class;
        if (c.Descriptor) {
            ASSERT_NE(cls, nullptr) << c.Descriptor;
        }
        s.CreateControls(form, &owner, cls, c.Data, nullptr, "Nothing", false);
        EXPECT_EQ(Records(), 0) << (c.Descriptor ? c.Descriptor : "object");
        EXPECT_EQ(form->Children.Count(), 0);
    }
}

// A pointer to itself, shown open, ends instead of recursing for ever.
TEST_F(cClassExplorerControlsFactory, PointerCycleEnds) {
    Window(true);
    cFactoryPtr loop;
    loop.Target = &loop;
    loop.Flags |= 1;
    Build(&loop);
    EXPECT_EQ(Records(), 1);
}

}  // namespace
