// The manipulators' shared protocol through real events: the middle-button
// repeat belongs to the tool that made the last drag, freeing it clears the
// record, another key ends no drag; no frame where the handle cannot be
// sized; and an owner deleted while its tool is dragged.
#include "explorer/cManipulators.h"

#include "classengine/cTransform.h"
#include "tests/explorer/ManipulatorFixture.h"

using namespace orvex;
using namespace orvex_test;

namespace {

class ProtocolTest : public ManipulatorTest {
protected:
    cVec3 a{0, 0, 0}, b{0, 2, 0};
    cMoveTool* first = nullptr;
    cMoveTool* second = nullptr;

    void SetUp() override {
        ManipulatorTest::SetUp();
        first = Add(new cMoveTool(&a));
        second = Add(new cMoveTool(&b));
    }
    // A click on the X arrow of the tool at p.
    glm::dvec3 Arrow(const cVec3& p) const { return G(p) + glm::dvec3(0.5 * WorldLength(G(p), 78), 0, 0); }
};

}  // namespace

TEST_F(ProtocolTest, MiddleClickRepeatsOnlyTheRememberedTool) {
    MoveTo(Arrow(a));
    Button(95, true);
    EXPECT_FALSE(cWidgets::IsCaptured()) << "nothing dragged yet";
    Button(95, false);

    Drag(Arrow(a), Arrow(a) + glm::dvec3(0.5, 0, 0));
    EXPECT_EQ(g_RepeatManipulator.MoveTool, first);
    EXPECT_EQ(g_RepeatManipulator.MoveMode, cMoveTool::Mode::X);
    const float x = a.x;

    // Far from either tool, the middle button repeats the first one's drag,
    // from where the mouse is.
    MoveTo(glm::dvec3(-3, 0, 0));
    Button(95, true);
    EXPECT_TRUE(cWidgets::IsCaptured(first));
    EXPECT_EQ(first->Mode, cMoveTool::Mode::X);
    EXPECT_EQ(second->Mode, cMoveTool::Mode::None);
    MoveTo(glm::dvec3(-2, 0, 0));
    EXPECT_NEAR(a.x, x + 1, 1e-4);
    EXPECT_EQ(a.y, 0.0f);

    Button(93, false);
    EXPECT_TRUE(cWidgets::IsCaptured(first)) << "another key's release ends no drag";
    EXPECT_EQ(first->Mode, cMoveTool::Mode::X);
    Button(95, false);
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_EQ(first->ButtonKey, -1);
}

TEST_F(ProtocolTest, FreeingTheRememberedToolClearsTheRecord) {
    Drag(Arrow(a), Arrow(a) + glm::dvec3(0.5, 0, 0));
    cWidgets::FreeWidget(first, true);
    EXPECT_EQ(g_RepeatManipulator.MoveTool, nullptr);
    EXPECT_EQ(g_RepeatManipulator.MoveMode, 0);

    Button(95, true);
    EXPECT_FALSE(cWidgets::IsCaptured()) << "the other tool was never dragged";
    Button(95, false);
    Drag(Arrow(b), Arrow(b) + glm::dvec3(0.5, 0, 0));
    Button(95, true);
    EXPECT_TRUE(cWidgets::IsCaptured(second));
    Button(95, false);

    // A drag of another kind of tool takes the record over.
    cVec3 scale(1, 1, 1);
    cAngles angles(0, 0, 0);
    cVec3 at(0, -2, 0);
    auto* scaler = Add(new cScaleTool(&scale, &angles, &at));
    MoveTo(G(at));
    Button(93, true);
    Button(93, false);
    EXPECT_EQ(g_RepeatManipulator.ScaleTool, scaler);
    EXPECT_EQ(g_RepeatManipulator.MoveTool, nullptr);
}

// With the origin at or behind the eye, or a size of 0, the length of a
// handle is not a number: no tool draws, picks or lights up.
TEST_F(ManipulatorTest, NoFrameWhereTheHandleCannotBeSized) {
    cVec3 scale(1, 1, 1), position(0, 0, 0);
    cAngles angles(0, 0, 0);
    cManipulatorBase* tools[3] = {Add(new cMoveTool(&angles, &position, cSpace::World)),
                                  Add(new cRotateTool(&angles, &position, cSpace::World)),
                                  Add(new cScaleTool(&scale, &angles, &position))};
    MoveTo(glm::dvec3(0, 0, 0));
    for (cManipulatorBase* tool : tools) EXPECT_TRUE(tool->IsHot(false)) << "seen at the origin";

    struct Case {
        cVec3 Position;
        float Size;
    };
    for (const Case& c : {Case{cVec3(0, 0, 10), 100}, Case{cVec3(0, 0, 12), 100}, Case{cVec3(0, 0, 0), 0}}) {
        position = c.Position;
        for (cManipulatorBase* tool : tools) {
            if (c.Size == 0) tool->Size = 0;
            EXPECT_FALSE(tool->IsHot(false)) << c.Position.z;
            EXPECT_FALSE(tool->OnButtonDown(93)) << c.Position.z;
        }
        Frame();
        EXPECT_TRUE(render->Draws.empty()) << c.Position.z;
    }
}

namespace {
// Deletes an object from inside the event dispatch, as the explorer's
// delete command does.
struct Deleter : cWidget {
    cTransform* Victim = nullptr;
    bool OnButtonDown(int key) override {
        if (key != cInputCode::Delete || !Victim) return false;
        delete Victim;
        Victim = nullptr;
        return true;
    }
};
}  // namespace

// Run under the sanitizers: the tools must neither write through nor draw
// from the freed object.
TEST_F(ManipulatorTest, AnOwnerDeletedWhileItsToolIsHotLeavesNoToolBehind) {
    Look(glm::dvec3(6, 5, 8), glm::dvec3(0, 0, 0));  // the X arrow off the rotate tool's rings
    g_ManipulatorsType = 4;
    auto* transform = new cTransform;
    transform->Translate = cVec3(0, 0, 0);
    transform->Show();
    auto* deleter = new Deleter;
    deleter->Victim = transform;
    cWidgets::AddWidget(deleter, 2);

    auto* move = static_cast<cMoveTool*>(transform->MoveTool.Get());
    ASSERT_NE(move, nullptr);
    const double h = WorldLength(glm::dvec3(0, 0, 0), 78);
    Drag(glm::dvec3(0.5 * h, 0, 0), glm::dvec3(0.6 * h, 0, 0));
    ASSERT_EQ(g_RepeatManipulator.MoveTool, move);
    Frame();
    ASSERT_EQ(move->HotMode, cMoveTool::Mode::X);

    Button(cInputCode::Delete, true);
    EXPECT_EQ(deleter->Victim, nullptr);
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_EQ(g_RepeatManipulator.MoveTool, nullptr);
    Button(93, true);
    MoveTo(glm::dvec3(0.8 * h, 0, 0));
    Button(93, false);
    Button(95, true);
    Button(95, false);
    EXPECT_EQ(cWidgets::GetLayer(1)->Count() - cWidgets::GetLayerFreeSlots(1)->Count(), 0);
}
