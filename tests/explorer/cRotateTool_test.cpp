// The rotate tool driven by synthetic mouse events on a viewer of known
// pose: the outer ring before the sphere, the ring bands, free and
// universal clicks, ring drags checked against GLM's rotation between the
// grabbed points, snapping, the ray off the sphere, and what a drag draws.
#include "explorer/cRotateTool.h"

#include <glm/gtx/quaternion.hpp>

#include "tests/explorer/ManipulatorFixture.h"

using namespace orvex;
using namespace orvex_test;

namespace {

class RotateToolTest : public ManipulatorTest {
protected:
    cVec3 position{0, 0, 0};
    cAngles angles{0, 0, 0};
    cRotateTool* tool = nullptr;

    void SetUp() override {
        ManipulatorTest::SetUp();
        tool = Add(new cRotateTool(&angles, &position, cSpace::World));
    }
    double Radius() const { return WorldLength(G(position), 120); }
    // The point of the tool's sphere in the unit direction u.
    glm::dvec3 OnSphere(const glm::dvec3& u) const { return G(position) + 0.86 * Radius() * glm::normalize(u); }
    // The forward vector of angles, from their definition.
    static glm::dvec3 Forward(const cAngles& a) {
        double p = glm::radians(double(a.Pitch)), y = glm::radians(double(a.Yaw));
        return glm::dvec3(-std::cos(p) * std::sin(y), std::sin(p), -std::cos(p) * std::cos(y));
    }
};

}  // namespace

// Points of the plane z = 0 facing the eye, at fractions of the outer radius.
TEST_F(RotateToolTest, OuterRingComesBeforeTheSphere) {
    struct Case {
        double Fraction;
        float Tolerance;
        int Mode;
    };
    const Case cases[] = {{1.0, 0.08f, cRotateTool::Mode::Screen}, {0.93, 0.08f, cRotateTool::Mode::Screen},
                          {1.1, 0.08f, cRotateTool::Mode::None},   {0.5, 0.08f, cRotateTool::Mode::Free},
                          {0.85, 0.2f, cRotateTool::Mode::Screen}};  // on the sphere too
    for (const Case& c : cases) {
        tool->ToleranceFactor = c.Tolerance;
        MoveTo(glm::dvec3(std::cos(0.5), std::sin(0.5), 0) * (c.Fraction * Radius()));
        EXPECT_EQ(tool->CalcMode(), c.Mode) << c.Fraction;
    }
}

TEST_F(RotateToolTest, TheNearestRingWithinItsBandIsGrabbed) {
    struct Case {
        glm::dvec3 Direction;
        int Mode, Universal;
    };
    const Case cases[] = {
        {{0.05, 0.6, 0.8}, cRotateTool::Mode::X, cRotateTool::Mode::X},
        {{0.06, 0.03, 1}, cRotateTool::Mode::Y, cRotateTool::Mode::Y},  // both bands: the nearer plane
        {{0.3, 0.4, 0.87}, cRotateTool::Mode::Free, cRotateTool::Mode::None},
        {{0.5, 0.5, 0.7}, cRotateTool::Mode::Free, cRotateTool::Mode::None},
    };
    for (const Case& c : cases) {
        MoveTo(OnSphere(c.Direction));
        tool->Universal = false;
        EXPECT_EQ(tool->CalcMode(), c.Mode) << c.Direction.x;
        tool->Universal = true;
        EXPECT_EQ(tool->CalcMode(), c.Universal) << c.Direction.x;
    }
    // A parent whose X and Y rows agree makes both rings equally near: the
    // later axis wins.
    tool->Universal = false;
    cMat4 twin = cMat4::Identity;
    twin[4] = 1, twin[5] = 0;
    tool->SetParent(twin);
    MoveTo(OnSphere(glm::dvec3(0.05, 0.6, 0.8)));
    EXPECT_EQ(tool->CalcMode(), cRotateTool::Mode::Y);
}

// The Y ring dragged from 20 to 60 degrees round it turns the object as the
// grabbed point turned, about Y only; the position is never written.
TEST_F(RotateToolTest, RingDragTurnsOnlyAboutItsAxis) {
    Look(glm::dvec3(4, 6, 8), glm::dvec3(0, 0, 0));
    const glm::dvec3 from(std::cos(glm::radians(20.0)), 0, std::sin(glm::radians(20.0)));
    const glm::dvec3 to(std::cos(glm::radians(60.0)), 0, std::sin(glm::radians(60.0)));
    MoveTo(OnSphere(from));
    Button(93, true);
    ASSERT_EQ(tool->Mode, cRotateTool::Mode::Y);
    MoveTo(OnSphere(to));
    ExpectAt(tool->CurrentVector, to, 1e-4, 0);

    glm::dvec3 expected = glm::rotation(from, to) * glm::dvec3(0, 0, -1);
    ExpectAt(C(Forward(angles)), expected, 1e-4, 0);
    EXPECT_NEAR(angles.Pitch, 0, 1e-3);
    EXPECT_NEAR(angles.Roll, 0, 1e-3);
    EXPECT_NEAR(std::abs(angles.Yaw), 40, 1e-2);
    EXPECT_EQ(position, cVec3(0, 0, 0));
    Button(93, false);
}

TEST_F(RotateToolTest, SnapMakesEveryAngleAMultiple) {
    Look(glm::dvec3(4, 6, 8), glm::dvec3(0, 0, 0));
    g_ManipulatorsSnap = 15;
    angles = cAngles(10, 20, 5);
    Drag(OnSphere(glm::dvec3(0.4, 0.5, 0.7)), OnSphere(glm::dvec3(0.6, 0.3, 0.7)));
    EXPECT_EQ(tool->Mode, cRotateTool::Mode::None);
    for (float a : {angles.Pitch, angles.Yaw, angles.Roll}) EXPECT_EQ(std::fmod(a, 15.0f), 0.0f) << a;
    EXPECT_NE(angles, cAngles(15, 15, 0)) << "turned";
}

// Off the sphere a free drag follows the point of the ray nearest the centre.
TEST_F(RotateToolTest, OffTheSphereTheRayPointNearestTheCentre) {
    MoveTo(OnSphere(glm::dvec3(0.4, 0.5, 0.7)));
    Button(93, true);
    ASSERT_EQ(tool->Mode, cRotateTool::Mode::Free);
    const glm::dvec3 aside(1.5 * Radius(), 0.3 * Radius(), 0);
    MoveTo(aside);
    glm::dvec3 d = glm::normalize(aside - eye);
    glm::dvec3 nearest = eye + d * glm::dot(-eye, d);
    ExpectAt(tool->CurrentVector, glm::normalize(nearest), 1e-4, 0);
    Button(93, false);
}

TEST_F(RotateToolTest, RingsAndTheDragSector) {
    Frame();
    const double r = Radius();
    double white = 0, black = 0;
    for (const RecordingRender::Draw* d : DrawsIn(kWhite))
        for (const cVec3& p : PositionsOf(*d)) white = std::max(white, double(p.Length()));
    for (const RecordingRender::Draw* d : DrawsIn(kBlack))
        for (const cVec3& p : PositionsOf(*d)) black = std::max(black, double(p.Length()));
    EXPECT_NEAR(white, r, 1e-4);
    EXPECT_NEAR(black, 0.86 * r, 1e-4);
    EXPECT_FALSE(DrawsIn(kRed).empty());
    EXPECT_FALSE(DrawsIn(kGreen).empty());
    EXPECT_EQ(TextDraws(), 0);

    MoveTo(OnSphere(glm::dvec3(0.05, 0.6, 0.8)));
    Button(93, true);
    MoveTo(OnSphere(glm::dvec3(0.05, 0.2, 0.9)));
    EXPECT_TRUE(DrawsIn(kRed).empty()) << "the X ring is lit";
    EXPECT_FALSE(DrawsIn(kYellow).empty());
    EXPECT_TRUE(!DrawsIn(0x7F808080u).empty() || !DrawsIn(0x80808080u).empty()) << "the swept sector, half clear";
    EXPECT_EQ(TextDraws(), 1);
    bool blend = false;
    for (const RecordingRender::BlendState& b : render->BlendStates)
        blend = blend || (b.Source == cBlendFactor::SrcAlpha && b.Destination == cBlendFactor::InvSrcAlpha);
    EXPECT_TRUE(blend);
    Button(93, false);
}

// A parent that flattens X leaves that ring without an axis: grabbing it
// turns nothing (the engine's normalisation would have made it Z).
TEST_F(RotateToolTest, AFlattenedAxisTurnsNothing) {
    tool->SetParent(cMat4::Scaling(0, 1, 1));
    EXPECT_EQ(tool->ParentInverse, cMat4::Identity);
    angles = cAngles(10, 20, 5);
    Drag(OnSphere(glm::dvec3(0.5, 0.5, 0.7)), OnSphere(glm::dvec3(0.6, 0.3, 0.7)));
    EXPECT_EQ(tool->RotationAxis, cVec3(0, 0, 0));
    EXPECT_EQ(angles, cAngles(10, 20, 5));
}
