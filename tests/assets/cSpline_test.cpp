// The spline object: members and saving, display names, the edit mode with
// its node tools and their constraints, tools and registrations the registry
// frees on its own, and what a frame draws (through the recording back end).
#include "assets/cSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/assets/SplineTestUtil.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/classengine/TestClasses.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ThemeFonts.h"
#include "widgets/cWidgets.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Each test starts and ends with empty tool layers and the tool bar at none.
// Frames draw on a recording back end, with fonts on disk and a viewer
// looking at Ahead.
class cSplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        WriteThemeFont("Tahoma B8", 13);
        WriteThemeFont("Calibri 11", 15);
        m_Viewer.Viewport = cRect(0, 0, 400, 300);
        m_Viewer.Update(false);
        cRender::SetViewer(&m_Viewer);
        Ahead = m_Viewer.Pos + m_Viewer.Forward * 100.0f;
    }
    void TearDown() override {
        Reset();
        cRender::SetViewer(nullptr);
    }
    static void Reset() {
        cWidgets::ReleaseCapture();
        cWidgets::FreeLayer(0);
        cWidgets::FreeLayer(1);
        g_ManipulatorsType = 0;
        g_ManipulatorsLocal = false;
    }
    // One frame of the edited splines, as the registry runs it.
    static void Frame() { cWidgets::Render(0); }
    // The move tool registered under a node's tool ID, null when none.
    static cMoveTool* Tool(int id) { return dynamic_cast<cMoveTool*>(cWidgets::GetWidget(id)); }

    RecordingRenderer m_Render;
    cViewer m_Viewer;
    cVec3 Ahead;
};

// The top-level member tags of a saved object, in order; buttons (names
// starting with '&') are left out and must be empty.
std::vector<std::string> ValueTags(const std::string& tree) {
    std::vector<std::string> tags;
    size_t at = 0;
    while ((at = tree.find("\n <", at)) != std::string::npos) {
        size_t end = tree.find('>', at + 3);
        std::string name = tree.substr(at + 3, end - at - 3);
        at = end;
        if (name[0] == '&')
            EXPECT_EQ(tree.compare(end + 1, name.size() + 3, "</" + name + ">"), 0) << name;
        else if (name[0] != '/')
            tags.push_back(name);
    }
    return tags;
}

}  // namespace

TEST_F(cSplineTest, NewSplineSavesItsValuesButNoButtons) {
    cSpline spline;
    EXPECT_EQ(spline.Nodes.Count(), 0);
    EXPECT_FALSE(spline.Closed);
    EXPECT_EQ(spline.WidgetID, -1);
    // Buttons leave an empty element and no value.
    const std::string tree = SavedTree(spline);
    EXPECT_EQ(ValueTags(tree), (std::vector<std::string>{"Transform", "Nodes", "Closed", "SetUniformSampledNodeCount",
                                                       "SetAdaptiveSampledMaxErrSq"}))
        << tree;
    EXPECT_NE(tree.find("<SetUniformSampledNodeCount>10<"), std::string::npos) << tree;
    EXPECT_NE(tree.find("<SetAdaptiveSampledMaxErrSq>100.000<"), std::string::npos) << tree;
    // Registered by the class engine's start-up, so lists can make splines by name.
    EXPECT_NE(cClass_GetClassFromPalette("cSpline"), nullptr);
    cClassList<cSpline> list;
    EXPECT_EQ(list.ExpandWith("cSpline", nullptr), 0);
}

TEST_F(cSplineTest, NodesRoundTripThroughXml) {
    cSpline spline;
    spline.Nodes.Add(new cSpline_Node);
    cSpline_Node* moved = new cSpline_Node;
    moved->CV0 = cVec3(1, 2, 3);
    moved->EP = cVec3(4, 5, 6);
    moved->CV1 = cVec3(7, 8.5f, -9);
    spline.Nodes.Add(moved);
    spline.Closed = true;
    spline.SetUniformSampledNodeCount = 4;
    spline.Transform.Translate = cVec3(0, 0, 2);

    const std::string tree = SavedTree(spline);
    EXPECT_NE(tree.find("<cSpline_Node>"), std::string::npos) << tree;
    EXPECT_NE(tree.find("<CV0>-10.000 10.000 0.000</CV0>"), std::string::npos) << tree;
    cStr text;
    ASSERT_TRUE(spline.WriteToString(&text));
    cSpline loaded;
    ASSERT_TRUE(loaded.ReadFromString(text));
    ASSERT_EQ(loaded.Nodes.Count(), 2);
    ExpectNear(loaded.Nodes[0]->CV0, cVec3(-10, 10, 0), 0);
    ExpectNear(loaded.Nodes[0]->EP, cVec3(0, 10, 0), 0);
    ExpectNear(loaded.Nodes[0]->CV1, cVec3(10, 10, 0), 0);
    ExpectNear(loaded.Nodes[1]->CV1, cVec3(7, 8.5f, -9), 0);
    EXPECT_TRUE(loaded.Closed);
    EXPECT_EQ(loaded.SetUniformSampledNodeCount, 4);
    EXPECT_EQ(loaded.Transform.Translate.z, 2.0f);
    EXPECT_EQ(loaded.Nodes[1]->GetParent(), &loaded.Nodes);
}

TEST_F(cSplineTest, DisplayNames) {
    cClassList<cSpline> splines;
    for (int i = 0; i < 3; i++) splines.Add(new cSpline);
    EXPECT_EQ(std::string(splines[2]->ToString().Ptr()), "3. Spline");
    EXPECT_EQ(std::string(cSpline().ToString().Ptr()), "Spline");
    // In a list of another class: the plain name.
    cClassList<cSpline_Node> other;
    cSpline* stray = new cSpline;
    stray->Parent = &other;
    EXPECT_EQ(std::string(stray->ToString().Ptr()), "Spline");
    delete stray;

    cSpline spline;
    SetNodes(&spline, {Straight(cVec3(0, 0, 0), cVec3(1, 0, 0)), Straight(cVec3(5, 0, 0), cVec3(1, 0, 0))});
    EXPECT_EQ(std::string(spline.Nodes[0]->ToString().Ptr()), "1. Node");
    EXPECT_EQ(std::string(spline.Nodes[1]->ToString().Ptr()), "2. Node");
}

TEST_F(cSplineTest, EditButtonTogglesToolsOnEveryNode) {
    cSpline spline;
    SetNodes(&spline, {Straight(cVec3(0, 0, 0), cVec3(1, 0, 0)), Straight(cVec3(5, 0, 0), cVec3(1, 0, 0))});
    spline.Transform.Scale = cVec3(2, 2, 2);
    spline.Transform.Translate = cVec3(1, 2, 3);
    cOneClassMemberInfo edit = spline.GetElementInfo("&cSpline::Edit", &spline);
    ASSERT_NE(edit.GetClass(), nullptr);
    edit.GetClass()->Call(&spline);

    EXPECT_EQ(g_ManipulatorsType, 1);
    EXPECT_NE(spline.Transform.MoveTool.Get(), nullptr);
    EXPECT_EQ(spline.WidgetID / cWidgets::MaxSlots, 0);
    EXPECT_NE(cWidgets::GetWidget(spline.WidgetID), nullptr);
    EXPECT_EQ(spline.Nodes[0]->ToolCV0, -1);  // the first frame makes them

    Frame();
    for (int i = 0; i < 2; i++) {
        cSpline_Node* node = spline.Nodes[i];
        ASSERT_TRUE(Tool(node->ToolCV0) && Tool(node->ToolEP) && Tool(node->ToolCV1));
        EXPECT_EQ(Tool(node->ToolCV0)->Position, &node->CV0);
        EXPECT_EQ(Tool(node->ToolEP)->Position, &node->EditEP);
        EXPECT_EQ(Tool(node->ToolCV1)->Position, &node->CV1);
        EXPECT_EQ(cWidgets::GetWidgetLayer(Tool(node->ToolEP)), 1);
        // The tools work in the spline's space.
        EXPECT_TRUE(cMat4::Equals(Tool(node->ToolCV1)->Parent, spline.GetMatrix(), 0));
        EXPECT_TRUE(cMat4::Equals(Tool(node->ToolCV1)->ParentInverse,
                                  cMat4::Translation(-1, -2, -3) * cMat4::Scaling(0.5f), 1e-6f));
    }
    // A node added later gets its tools on the next frame.
    spline.Nodes.Add(new cSpline_Node);
    Frame();
    EXPECT_NE(Tool(spline.Nodes[2]->ToolEP), nullptr);
    ExpectNear(spline.Nodes[2]->EditEP, cVec3(0, 10, 0), 0);

    const int toolID = spline.Nodes[0]->ToolCV0, widgetID = spline.WidgetID;
    edit.GetClass()->Call(&spline);
    EXPECT_EQ(spline.WidgetID, -1);
    EXPECT_EQ(cWidgets::GetWidget(widgetID), nullptr);
    EXPECT_EQ(cWidgets::GetWidget(toolID), nullptr);
    EXPECT_EQ(spline.Transform.MoveTool.Get(), nullptr);
}

TEST_F(cSplineTest, DraggedHandlesStayInLine) {
    cSpline spline;
    // CV0 four units before EP, CV1 two after.
    SetNodes(&spline, {{cVec3(-4, 0, 0), cVec3(0, 0, 0), cVec3(2, 0, 0)}, Straight(cVec3(9, 0, 0), cVec3(1, 0, 0))});
    spline.Edit();
    Frame();
    cSpline_Node* node = spline.Nodes[0];

    // CV1 dragged up: CV0 turns to the opposite ray and keeps its 4 units.
    cWidgets::SetCapture(node->ToolCV1);
    *Tool(node->ToolCV1)->Position = cVec3(0, 3, 0);
    Frame();
    ExpectNear(node->CV0, cVec3(0, -4, 0), 1e-5f);
    // Dragged onto its end point: no direction, nothing changes.
    *Tool(node->ToolCV1)->Position = cVec3(0, 0, 0);
    Frame();
    ExpectNear(node->CV0, cVec3(0, -4, 0), 0);
    node->CV1 = cVec3(0, 3, 0);

    // CV0 dragged: CV1 follows on the other side with its 3 units.
    cWidgets::ReleaseCapture();
    cWidgets::SetCapture(node->ToolCV0);
    *Tool(node->ToolCV0)->Position = cVec3(-6, 0, 0);
    Frame();
    ExpectNear(node->CV1, cVec3(3, 0, 0), 1e-5f);

    // The end point dragged: both handles move by the same offset.
    cWidgets::ReleaseCapture();
    cWidgets::SetCapture(node->ToolEP);
    *Tool(node->ToolEP)->Position = cVec3(1, 1, 1);
    Frame();
    ExpectNear(node->EP, cVec3(1, 1, 1), 0);
    ExpectNear(node->CV0, cVec3(-5, 1, 1), 1e-6f);
    ExpectNear(node->CV1, cVec3(4, 1, 1), 1e-6f);
    // Without a capture nothing is applied.
    cWidgets::ReleaseCapture();
    node->EditEP = cVec3(50, 0, 0);
    Frame();
    ExpectNear(node->EP, cVec3(1, 1, 1), 0);
}

TEST_F(cSplineTest, HidingTheTransformToolsEndsEditingNextFrame) {
    cSpline spline;
    SetNodes(&spline, {Straight(cVec3(0, 0, 0), cVec3(1, 0, 0)), Straight(cVec3(5, 0, 0), cVec3(1, 0, 0))});
    spline.Edit();
    Frame();
    const int toolID = spline.Nodes[1]->ToolEP;
    ASSERT_NE(cWidgets::GetWidget(toolID), nullptr);
    // The tool bar at none: the transform drops its tools.
    g_ManipulatorsType = 0;
    spline.Transform.CreateTools();
    EXPECT_NE(spline.WidgetID, -1);
    Frame();
    EXPECT_EQ(spline.WidgetID, -1);
    EXPECT_EQ(cWidgets::GetWidget(toolID), nullptr);
    EXPECT_EQ(spline.Nodes[1]->ToolEP, -1);
    EXPECT_TRUE(cWidgets::GetLayerOrder(0)->IsEmpty());
}

TEST_F(cSplineTest, ToolsAndRegistrationFreedByTheRegistryAreLetGo) {
    cSpline* spline = new cSpline;
    SetNodes(spline, {Straight(cVec3(0, 0, 0), cVec3(1, 0, 0)), Straight(cVec3(5, 0, 0), cVec3(1, 0, 0))});
    spline->Edit();
    Frame();
    const int staleID = spline->Nodes[0]->ToolCV0;
    // The registry frees the tool layer; other move tools take the slots.
    // They are made first, so none lives at a freed tool's address.
    static cVec3 elsewhere;
    std::vector<cWidget*> others;
    for (int i = 0; i < 8; i++) others.push_back(new cMoveTool(&elsewhere));
    cWidgets::FreeLayer(1);
    for (cWidget* other : others) cWidgets::AddWidget(other, 1);
    ASSERT_NE(cWidgets::GetWidget(staleID), nullptr);
    spline->Nodes[0]->FreeTools();
    spline->Nodes[1]->FreeTools();
    for (cWidget* other : others) EXPECT_GE(cWidgets::GetWidgetID(other), 0) << "not the spline's to free";
    // With the transform's tools back, the next frame makes new node tools.
    spline->Transform.CreateTools();
    Frame();
    EXPECT_NE(Tool(spline->Nodes[0]->ToolCV0), nullptr);

    // The registry frees the spline's layer (as at the end of the run): the
    // spline lives on, out of edit mode, and can edit again.
    cWidgets::FreeLayer(0);
    EXPECT_EQ(spline->WidgetID, -1);
    spline->Edit();
    EXPECT_NE(spline->WidgetID, -1);
    // Deleted while edited: its registration goes with it.
    const int widgetID = spline->WidgetID;
    delete spline;
    EXPECT_EQ(cWidgets::GetWidget(widgetID), nullptr);
    for (cWidget* other : others) EXPECT_GE(cWidgets::GetWidgetID(other), 0);
}

TEST_F(cSplineTest, SingularMatrixGivesTheToolsAnIdentityInverse) {
    cSpline spline;
    SetNodes(&spline, {Straight(cVec3(0, 0, 0), cVec3(1, 0, 0)), Straight(cVec3(5, 0, 0), cVec3(1, 0, 0))});
    spline.Transform.Scale = cVec3(0, 1, 1);
    spline.Edit();
    Frame();
    EXPECT_TRUE(cMat4::Equals(Tool(spline.Nodes[0]->ToolEP)->ParentInverse, cMat4::Identity, 0));
}

/* ==== drawing ==== */

namespace {

class cSplineDrawTest : public cSplineTest {
protected:
    // The squares of the last draw (four vertices each).
    int Squares() const {
        return m_Render->Draws.empty() ? 0 : m_Render->Draws.back().VertexCount / 4;
    }
    // Whether a frame's draws include the text as DrawString draws it alone.
    bool Drew(const std::vector<RecordingRender::Draw>& frame, const char* font, const char* text, const cVec3& at,
              const cColor& color) {
        m_Render->Clear();
        cRender::DrawString(cRender::GetFontID(font), text, at, color);
        if (m_Render->Draws.size() != 1 || m_Render->Draws[0].Vertices.empty()) return false;
        for (const RecordingRender::Draw& draw : frame)
            if (draw.Vertices == m_Render->Draws[0].Vertices) return true;
        return false;
    }
};

}  // namespace

TEST_F(cSplineDrawTest, FrameDrawsRootLabelsHandlesAndOneSquarePerUnit) {
    cSpline spline;
    spline.Transform.Translate = Ahead;
    // A straight spline 20 units long, handles at the thirds.
    SetNodes(&spline, {Straight(cVec3(-10, 0, 0), cVec3(20.0f / 3, 0, 0)),
                       Straight(cVec3(10, 0, 0), cVec3(20.0f / 3, 0, 0))});
    spline.Edit();
    m_Render->Clear();
    Frame();
    const std::vector<RecordingRender::Draw> frame = m_Render->Draws;
    // t = 0, 1/20, ... up to 1: 21 squares, the last draw.
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.back().VertexCount, 21 * 4);
    EXPECT_TRUE(Drew(frame, "Tahoma B8", "Spline Root", Ahead, cColor::Yellow));
    EXPECT_TRUE(Drew(frame, "Calibri 11", "EP1", Ahead + cVec3(-10, 0, 0), cColor::Green));
    EXPECT_TRUE(Drew(frame, "Calibri 11", "EP2", Ahead + cVec3(10, 0, 0), cColor::Green));
    EXPECT_FALSE(Drew(frame, "Calibri 11", "EP3", Ahead + cVec3(10, 0, 0), cColor::Green));

    // One node: the root label and the handles, no squares.
    SetNodes(&spline, {Straight(cVec3(0, 0, 0), cVec3(1, 0, 0))});
    m_Render->Clear();
    Frame();
    const std::vector<RecordingRender::Draw> single = m_Render->Draws;
    ASSERT_FALSE(single.empty());
    EXPECT_TRUE(Drew({single.back()}, "Calibri 11", "EP1", Ahead, cColor::Green)) << "nothing after the label";
}

TEST_F(cSplineDrawTest, LongCurvesDrawAtMostTenThousandSquares) {
    // 1e6 units made a million squares a frame; past 2^24 the time step
    // stopped advancing and the frame never ended.
    for (float half : {5e5f, 3e7f}) {
        cSpline spline;
        spline.Transform.Translate = Ahead;
        SetNodes(&spline, {Straight(cVec3(-half, 0, 0), cVec3(half * 2 / 3, 0, 0)),
                           Straight(cVec3(half, 0, 0), cVec3(half * 2 / 3, 0, 0))});
        spline.Edit();
        m_Render->Clear();
        Frame();
        EXPECT_GT(Squares(), 9000) << half;
        EXPECT_LE(Squares(), cSpline::MaxDrawnPoints) << half;
        spline.Edit();
    }
}

// A node's name, and its label when it draws on its own, give its place in
// the list after each change to the list.
TEST_F(cSplineDrawTest, NodeNamesAndLabelsFollowChangesToTheList) {
    cSpline spline;
    spline.Transform.Translate = Ahead;
    SetNodes(&spline, {Straight(cVec3(-10, 0, 0), cVec3(1, 0, 0)), Straight(cVec3(0, 0, 0), cVec3(1, 0, 0)),
                       Straight(cVec3(10, 0, 0), cVec3(1, 0, 0))});
    struct Step {
        const char* Name;
        std::function<void()> Change;
    } steps[] = {
        {"set", [] {}},
        {"moved", [&] { spline.Nodes.MoveElement(0, 1); }},
        {"inserted first",
         [&] {
             cSpline_Node* node = new cSpline_Node;
             node->EP = cVec3(20, 0, 0);
             spline.Nodes.cList<cSpline_Node*>::Insert(0, node);
             node->Parent = &spline.Nodes;
         }},
        {"removed", [&] { spline.Nodes.RemoveAt(1, 1); }},
        {"loaded",
         [&] {
             cStr text;
             ASSERT_TRUE(spline.WriteToString(&text));
             ASSERT_TRUE(spline.ReadFromString(text));
         }},
    };
    for (const Step& step : steps) {
        step.Change();
        ASSERT_GE(spline.Nodes.Count(), 3) << step.Name;
        for (int i = 0; i < spline.Nodes.Count(); i++) {
            cSpline_Node* node = spline.Nodes[i];
            const std::string place = std::to_string(i + 1);
            EXPECT_EQ(std::string(node->ToString().Ptr()), place + ". Node") << step.Name;
            m_Render->Clear();
            node->Render();
            const std::vector<RecordingRender::Draw> drawn = m_Render->Draws;
            EXPECT_TRUE(Drew(drawn, "Calibri 11", ("EP" + place).c_str(), Ahead + node->EP, cColor::Green))
                << step.Name << " " << i;
        }
    }
}
