// The move tool driven by synthetic mouse events on a viewer of known pose:
// axis and plane drags with snapping, hidden axes, the universal centre
// ring, Control's world plane and its repeat, a ray parallel to the plane,
// spaces, and the arrows drawn through the recording back end.
#include "explorer/cMoveTool.h"

#include "tests/explorer/ManipulatorFixture.h"

using namespace orvex;
using namespace orvex_test;

namespace {

class MoveToolTest : public ManipulatorTest {
protected:
    cVec3 position{0, 0, 0};
    cAngles angles{0, 0, 0};

    cMoveTool* AddTool(const glm::dvec3& at) {
        position = C(at);
        return Add(new cMoveTool(&angles, &position, cSpace::World));
    }
    double H(const glm::dvec3& at) const { return WorldLength(at, 78); }
};

}  // namespace

TEST_F(MoveToolTest, AxisDragSnapsOnlyTheAxisComponent) {
    struct Case {
        float Snap, Dx, X;
    };
    for (Case c : {Case{0.5f, 1.06f, 1.5f}, Case{0.5f, 1.04f, 1.0f}, Case{0, 1.06f, 1.26f}}) {
        Reset();
        g_ManipulatorsSnap = c.Snap;
        const glm::dvec3 start(0.2, 0.3, 0);
        cMoveTool* tool = AddTool(start);
        const glm::dvec3 grab = start + glm::dvec3(0.5 * H(start), 0, 0);
        MoveTo(grab);
        Button(93, true);
        EXPECT_EQ(tool->Mode, cMoveTool::Mode::X);
        MoveTo(grab + glm::dvec3(c.Dx, 0, 0));
        EXPECT_NEAR(position.x, c.X, c.Snap > 0 ? 0 : 1e-4) << c.Snap << " " << c.Dx;
        EXPECT_NEAR(position.y, 0.3, 1e-5) << "not snapped along X";
        EXPECT_EQ(position.z, 0.0f);
        Button(93, false);
        EXPECT_EQ(tool->Mode, cMoveTool::Mode::None);
        EXPECT_FALSE(cWidgets::IsCaptured());
    }
}

// Looking down -Z the Z axis points at the viewer: neither drawn nor picked,
// and the centre drags in the plane across it, leaving z unsnapped.
TEST_F(MoveToolTest, AxisFacingTheViewerIsHiddenAndTheCentreMovesAcrossIt) {
    g_ManipulatorsSnap = 0.5f;
    cMoveTool* tool = AddTool(glm::dvec3(0, 0, 0.3));
    Frame();
    EXPECT_TRUE(tool->AxisVisible[0] && tool->AxisVisible[1]);
    EXPECT_FALSE(tool->AxisVisible[2]);
    EXPECT_TRUE(DrawsIn(kBlue).empty());
    EXPECT_FALSE(DrawsIn(kRed).empty());

    Drag(glm::dvec3(0, 0, 0.3), glm::dvec3(0.7, -0.4, 0.3));
    EXPECT_EQ(position, cVec3(0.5f, -0.5f, 0.3f));

    // Turned by 10 degrees the axis is still hidden (|cos| 0.985), by 13 shown (0.974).
    position = cVec3(0, 0, 0);
    for (double degrees : {10.0, 13.0}) {
        double a = glm::radians(degrees);
        Look(glm::dvec3(10 * std::sin(a), 0, 10 * std::cos(a)), glm::dvec3(0, 0, 0));
        Frame();
        EXPECT_EQ(DrawsIn(kBlue).empty(), degrees < 11.5) << degrees;
        EXPECT_EQ(tool->AxisVisible[2], degrees > 11.5) << degrees;
    }
}

// Screen points at a distance from the centre, as fractions of its radius,
// away from both shown axes.
TEST_F(MoveToolTest, UniversalLeavesTheInsideToTheAxesAndTakesTheRing) {
    struct Case {
        double Fraction;
        int Plain, Universal;
    };
    const Case cases[] = {{0.5, cMoveTool::Mode::Plane, cMoveTool::Mode::Y},  // equal axes: the later
                          {1.5, cMoveTool::Mode::None, cMoveTool::Mode::Plane},
                          {2.5, cMoveTool::Mode::None, cMoveTool::Mode::None}};
    cMoveTool* tool = AddTool(glm::dvec3(0, 0, 0));
    const double r = 0.12 * H(glm::dvec3(0, 0, 0));
    for (const Case& c : cases) {
        MoveTo(glm::dvec3(-1, -1, 0) * (c.Fraction * r / std::sqrt(2.0)));
        tool->Universal = false;
        EXPECT_EQ(tool->CalcMode(true), c.Plain) << c.Fraction;
        tool->Universal = true;
        EXPECT_EQ(tool->CalcMode(true), c.Universal) << c.Fraction;
    }
}

TEST_F(MoveToolTest, ControlOnAnArrowDragsInTheWorldPlaneAcrossIt) {
    Look(glm::dvec3(6, 5, 8), glm::dvec3(0, 0, 0));
    g_ManipulatorsSnap = 0.5f;
    const glm::dvec3 start(0.3, 0, 0);
    cMoveTool* tool = AddTool(start);
    const glm::dvec3 arrow = start + glm::dvec3(0.5 * H(start), 0, 0);

    // Hovering with Control lights the arrow, not the plane.
    Control(true);
    MoveTo(arrow);
    EXPECT_TRUE(tool->IsHot(false));
    EXPECT_EQ(tool->HotMode, cMoveTool::Mode::X);
    Frame();
    EXPECT_FALSE(DrawsIn(kYellow).empty());
    EXPECT_TRUE(DrawsIn(kRed).empty());

    Button(93, true);
    EXPECT_EQ(tool->Mode, cMoveTool::Mode::Plane);
    EXPECT_EQ(tool->DragPlane.Normal, cVec3(1, 0, 0));
    // The grabbed point is where the ray meets the plane x = 0.3; the mouse
    // then goes to a point of the plane.
    const glm::dvec3 grabbed = eye + (arrow - eye) * ((0.3 - eye.x) / (arrow.x - eye.x));
    const glm::dvec3 to(0.3, 0.74, 1.26);
    MoveTo(to);
    const glm::dvec3 moved = start + (to - grabbed);
    EXPECT_NEAR(position.x, 0.3, 1e-5) << "x is not snapped";
    EXPECT_EQ(position.y, std::floor(moved.y / 0.5 + 0.5) * 0.5) << moved.y;
    EXPECT_EQ(position.z, std::floor(moved.z / 0.5 + 0.5) * 0.5) << moved.z;
    Button(93, false);
    Control(false);

    // Its repeat is a drag in the default plane, facing the viewer here.
    EXPECT_EQ(g_RepeatManipulator.MoveTool, tool);
    EXPECT_EQ(g_RepeatManipulator.MoveMode, cMoveTool::Mode::Plane);
    Button(95, true);
    EXPECT_EQ(tool->Mode, cMoveTool::Mode::Plane);
    EXPECT_EQ(tool->ButtonKey, 95);
    EXPECT_EQ(tool->DragPlane.Normal, viewer.Forward);
    Button(95, false);
}

// Starting from a plane drag, a viewer whose rays run along the plane
// gives back the position the drag started from.
TEST_F(MoveToolTest, RayParallelToTheDragPlaneGivesTheStartBack) {
    Look(glm::dvec3(6, 5, 8), glm::dvec3(0, 0, 0));
    const glm::dvec3 start(0.3, 0.2, 0.1);
    cMoveTool* tool = AddTool(start);
    Control(true);
    MoveTo(start + glm::dvec3(0.5 * H(start), 0, 0));
    Button(93, true);
    ASSERT_EQ(tool->Mode, cMoveTool::Mode::Plane);
    MoveTo(start + glm::dvec3(0, 0.5, 0.5));
    EXPECT_NE(position, C(start));

    LookOrtho(&viewer, cVec3(0, 0, 10), cQuat(0, 0, 0, 1), cRect(0, 0, 800, 600), 50);
    MoveToScreen(glm::dvec2(500, 200));
    EXPECT_EQ(position, C(start));
    Button(93, false);
}

TEST_F(MoveToolTest, SpacesFollowTheOrientationAndWaitForTheRelease) {
    Look(glm::dvec3(6, 5, 8), glm::dvec3(0, 0, 0));
    angles = cAngles(0, 90, 0);  // turns right (+X) to -Z
    cMoveTool* tool = Add(new cMoveTool(&angles, &position, cSpace::World));
    const double h = H(glm::dvec3(0, 0, 0));
    MoveTo(glm::dvec3(0.5 * h, 0, 0));
    Button(93, true);
    tool->SetSpace(cSpace::Local);
    EXPECT_EQ(tool->Space, cSpace::World);
    EXPECT_EQ(tool->RequestedSpace, cSpace::Local);
    Button(93, false);
    EXPECT_EQ(tool->Space, cSpace::Local);
    ASSERT_TRUE(tool->CalcFrame());
    ExpectAt(tool->Axes[0].Dir, glm::dvec3(0, 0, -1), 1e-6, 0);

    // A bare position keeps the parent's axes.
    cVec3 point(0, 0, 0);
    cMoveTool bare(&point);
    bare.SetSpace(cSpace::Local);
    EXPECT_EQ(bare.Space, cSpace::World);
    EXPECT_EQ(bare.RequestedSpace, cSpace::World);
    ASSERT_TRUE(bare.CalcFrame());
    EXPECT_EQ(bare.Axes[0].Dir, cVec3(1, 0, 0));
}

// Arrow i: a shaft to 0.7 H and a cone of 12 segments from there to the tip
// at H, 0.06 H wide; the labels only while dragging.
TEST_F(MoveToolTest, ArrowsKeepTheirSizeOnScreen) {
    Look(glm::dvec3(6, 5, 8), glm::dvec3(0, 0, 0));
    const glm::dvec3 origin(1, 0.5, -2);
    AddTool(origin);
    Frame();
    const double h = H(origin);
    std::vector<cVec3> points;
    for (const RecordingRender::Draw* d : DrawsIn(kRed))
        for (const cVec3& p : PositionsOf(*d)) points.push_back(p);
    ASSERT_FALSE(points.empty());
    double tip = 0, shaftEnd = 0, widest = 0;
    int base = 0;
    for (const cVec3& p : points) {
        glm::dvec3 d = G(p) - origin;
        tip = std::max(tip, d.x);
        widest = std::max(widest, std::hypot(d.y, d.z));
        if (std::abs(d.x - 0.7 * h) < 1e-4 && std::hypot(d.y, d.z) > 1e-4) base++;
        if (std::hypot(d.y, d.z) < 1e-5) shaftEnd = std::max(shaftEnd, d.x < 0.99 * h ? d.x : 0);
    }
    EXPECT_NEAR(tip, h, 1e-4);
    EXPECT_NEAR(shaftEnd, 0.7 * h, 1e-4);
    EXPECT_NEAR(widest, 0.06 * h, 1e-4);
    EXPECT_GE(base, 12);
    EXPECT_EQ(TextDraws(), 0);
    // The centre circle, of 0.12 H.
    double circle = 0;
    for (const RecordingRender::Draw* d : DrawsIn(kWhite))
        for (const cVec3& p : PositionsOf(*d)) circle = std::max(circle, glm::length(G(p) - origin));
    EXPECT_NEAR(circle, 0.12 * h, 1e-4);

    MoveTo(origin + glm::dvec3(0, 0.5 * h, 0));
    Button(93, true);
    MoveTo(origin + glm::dvec3(0, 0.6 * h, 0));
    EXPECT_EQ(TextDraws(), 1) << "the dragged axis's value";
    EXPECT_TRUE(DrawsIn(kRed).empty()) << "only the dragged axis is shown";
    EXPECT_FALSE(DrawsIn(kGray).empty()) << "the start frame";
    Button(93, false);
}
