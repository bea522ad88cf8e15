// A spline node edited with the real move tool: synthetic mouse events drag
// the end point's tool, and the spline's frame carries the handles along.
#include <gtest/gtest.h>

#include "assets/cSpline.h"
#include "tests/assets/SplineTestUtil.h"
#include "tests/explorer/ManipulatorFixture.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using namespace orvex_test;

namespace {

class cSplineMoveTool : public ManipulatorTest {
protected:
    // The spline labels its nodes in the panel font.
    void SetUp() override {
        ManipulatorTest::SetUp();
        AddCellFont("Tahoma B8");
    }
    // The spline's frame (layer 0) after the tools' own (layer 1).
    static void SplineFrame() { cWidgets::Render(0); }
};

}  // namespace

TEST_F(cSplineMoveTool, DraggingTheEndPointToolMovesTheWholeNode) {
    cSpline spline;
    // Handles 2.5 units out, clear of the end points' tool arrows (1.5 units here).
    SetNodes(&spline, {Straight(cVec3(-3, 0, 0), cVec3(2.5f, 0, 0)), Straight(cVec3(3, 0, 0), cVec3(2.5f, 0, 0))});
    spline.Edit();
    SplineFrame();
    cSpline_Node* node = spline.Nodes[0];
    ASSERT_NE(cSpline_Node::GetTool(node->ToolEP, &node->EditEP), nullptr);

    // Grab the tool's centre (the view looks down -Z: a drag in the XY plane).
    MoveTo(glm::dvec3(-3, 0, 0));
    Button(93, true);
    EXPECT_TRUE(cWidgets::IsCaptured(node->ToolEP));
    MoveTo(glm::dvec3(-2, 1.5, 0));
    SplineFrame();
    Button(93, false);

    ExpectNear(node->EP, cVec3(-2, 1.5f, 0), 1e-3f);
    ExpectNear(node->CV0, cVec3(-4.5f, 1.5f, 0), 1e-3f);
    ExpectNear(node->CV1, cVec3(0.5f, 1.5f, 0), 1e-3f);
    ExpectNear(spline.Nodes[1]->EP, cVec3(3, 0, 0), 0);
    spline.Edit();
}
