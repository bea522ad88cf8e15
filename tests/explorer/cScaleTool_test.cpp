// The scale tool driven by synthetic mouse events on a viewer of known
// pose: zero and negative components, the 0.1 floor, Control's two-axis
// drag, the centre cube along the viewer's right with a hidden axis still
// snapped, components that would not be numbers, and what is drawn.
#include "explorer/cScaleTool.h"

#include "tests/explorer/ManipulatorFixture.h"

using namespace orvex;
using namespace orvex_test;

namespace {

class ScaleToolTest : public ManipulatorTest {
protected:
    cVec3 scale{1, 1, 1}, position{0, 0, 0};
    cAngles angles{0, 0, 0};
    cScaleTool* tool = nullptr;

    void SetUp() override {
        ManipulatorTest::SetUp();
        Look(glm::dvec3(5, 4, 8), glm::dvec3(0, 0, 0));
        tool = Add(new cScaleTool(&scale, &angles, &position));
    }
    double H() const { return WorldLength(glm::dvec3(0, 0, 0), 90); }
    // Drags axis cube i (0-2) from its end out by the fraction of H.
    void DragAxis(int i, double fraction, double sign = 1) {
        glm::dvec3 axis(0);
        axis[i] = sign * H();
        Drag(axis, axis * (1 + fraction));
    }
    // The centre of the cubes drawn in a colour.
    glm::dvec3 CubeCentre(uint32_t color) const {
        glm::dvec3 sum(0);
        int n = 0;
        for (const RecordingRender::Draw* d : DrawsIn(color))
            for (const cVec3& p : PositionsOf(*d)) sum += G(p), n++;
        return n ? sum / double(n) : glm::dvec3(1e9);
    }
};

}  // namespace

TEST_F(ScaleToolTest, AZeroComponentStartsFromOne) {
    scale = cVec3(0, 2, 3);
    DragAxis(0, 0.5);
    EXPECT_NEAR(scale.x, 1.5, 1e-4);
    EXPECT_EQ(scale.y, 2.0f);
    EXPECT_EQ(scale.z, 3.0f);
}

// Back past the grabbed point the factor falls below 1 and the result is
// held at 0.1; a negative component (its cube on the other side) becomes
// 0.1 once dragged; what would overflow is not written.
TEST_F(ScaleToolTest, ResultsAreHeldAtATenthAndStayNumbers) {
    struct Case {
        cVec3 Start;
        double Fraction, Sign;
        float X;
    };
    const Case cases[] = {{cVec3(1, 1, 1), -1.5, 1, 0.1f},
                          {cVec3(1, 1, 1), -0.5, 1, 0.5f},
                          {cVec3(-2, 1, 1), 0.2, -1, 0.1f},
                          {cVec3(3e38f, 1, 1), 0.5, 1, 3e38f}};
    for (const Case& c : cases) {
        scale = c.Start;
        Frame();
        if (c.Sign < 0) {
            ExpectAt(C(CubeCentre(kRed)), glm::dvec3(-H(), 0, 0), 1e-4, 0);
        }
        DragAxis(0, c.Fraction, c.Sign);
        EXPECT_NEAR(scale.x, c.X, 1e-4 * std::abs(c.X)) << c.Start.x << " " << c.Fraction;
        EXPECT_EQ(scale.y, 1.0f);
    }
}

TEST_F(ScaleToolTest, ControlOnYScalesTheOtherTwo) {
    scale = cVec3(1, 2, 3);
    Control(true);
    MoveTo(glm::dvec3(0, H(), 0));
    Button(93, true);
    EXPECT_TRUE(tool->Planar);
    MoveTo(glm::dvec3(0, 1.5 * H(), 0));
    EXPECT_NEAR(scale.x, 1.5, 1e-4);
    EXPECT_EQ(scale.y, 2.0f);
    EXPECT_NEAR(scale.z, 4.5, 1e-4);
    EXPECT_EQ(TextDraws(), 2) << "no label on the grabbed axis";
    Button(93, false);
    EXPECT_FALSE(tool->Planar);
}

// The centre cube follows the viewer's right. Looking down -Z hides Z, whose
// scale keeps its factor but is still snapped.
TEST_F(ScaleToolTest, CentreDragAlongTheRightScalesEveryShownAxis) {
    Look(glm::dvec3(0, 0, 10), glm::dvec3(0, 0, 0));
    struct Case {
        float Snap;
        double Right;
        cVec3 Result;
    };
    const Case cases[] = {{0, 0.5, cVec3(1.5f, 1.5f, 1.3f)},
                          {0, -0.5, cVec3(0.5f, 0.5f, 1.3f)},
                          {0.5f, 0.5, cVec3(1.5f, 1.5f, 1.5f)}};
    for (const Case& c : cases) {
        g_ManipulatorsSnap = c.Snap;
        scale = cVec3(1, 1, 1.3f);
        const double h = WorldLength(glm::dvec3(0, 0, 0), 90);
        Drag(glm::dvec3(0, 0, 0), glm::dvec3(c.Right * h, 0, 0));
        for (int i = 0; i < 3; i++) EXPECT_NEAR(scale[i], c.Result[i], 1e-4) << c.Snap << " " << c.Right << " " << i;
    }
}

TEST_F(ScaleToolTest, CubesKeepTheirSizeAndUniversalDropsTheLines) {
    Frame();
    EXPECT_EQ(DrawsIn(kDimGray).size(), 3u);
    ExpectAt(C(CubeCentre(kGreen)), glm::dvec3(0, H(), 0), 1e-4, 0);
    double edge = 0;
    for (const RecordingRender::Draw* d : DrawsIn(kGreen))
        for (const cVec3& p : PositionsOf(*d)) edge = std::max(edge, 2 * std::abs(double(p.x)));
    EXPECT_NEAR(edge, 0.12 * H(), 1e-4);
    EXPECT_FALSE(DrawsIn(kWhite).empty()) << "the centre cube";

    tool->Universal = true;
    Frame();
    EXPECT_TRUE(DrawsIn(kDimGray).empty());
    EXPECT_FALSE(DrawsIn(kGreen).empty());
}
