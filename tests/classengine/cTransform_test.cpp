// The transform object: defaults and saving, the tools following the tool
// bar frame by frame, the parent transform, and tools the registry frees on
// its own.
#include "classengine/cTransform.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classengine/TestClasses.h"
#include "tests/support/FreshProcess.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

// Each test starts and ends with no manipulators and the tool bar at none.
class cTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        cWidgets::FreeLayer(1);
        g_ManipulatorsType = 0;
        g_ManipulatorsLocal = false;
    }
    // The registered tool of a handle, as its own type.
    template <class Tool>
    static Tool* Registered(const cToolHandle& handle) {
        cWidget* tool = handle.Get();
        if (tool) {
            EXPECT_EQ(cWidgets::GetWidgetLayer(tool), 1);
        }
        return static_cast<Tool*>(tool);
    }
};

}  // namespace

TEST_F(cTransformTest, NewSavesUnitScaleAndZeroes) {
    cTransform transform;
    EXPECT_EQ(orvex_test::SavedTree(transform),
              "<cTransform>\n <&cTransform::Show></&cTransform::Show>\n <Scale>1.000 1.000 1.000</Scale>\n"
              " <Rotate>0.000 0.000 0.000</Rotate>\n <Translate>0.000 0.000 0.000</Translate>\n</cTransform>\n");
    // The short form drops them all as defaults.
    cStr text;
    ASSERT_TRUE(transform.WriteToString(&text));
    EXPECT_EQ(std::string(text.Ptr()).find("Scale"), std::string::npos);
}

TEST_F(cTransformTest, ShowAtNoneMakesOnlyTheMoveTool) {
    cTransform transform;
    transform.Show();
    EXPECT_EQ(g_ManipulatorsType, 1);
    cMoveTool* move = Registered<cMoveTool>(transform.MoveTool);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Angles, &transform.Rotate);
    EXPECT_EQ(move->Position, &transform.Translate);
    EXPECT_EQ(move->Space, cSpace::World);
    EXPECT_FALSE(move->Universal);
    EXPECT_EQ(transform.RotateTool.Get(), nullptr);
    EXPECT_EQ(transform.ScaleTool.Get(), nullptr);
}

TEST_F(cTransformTest, ToolsFollowTheToolBarFrameByFrame) {
    cTransform transform;
    g_ManipulatorsType = 4;
    transform.Show();
    cMoveTool* move = Registered<cMoveTool>(transform.MoveTool);
    cRotateTool* rotate = Registered<cRotateTool>(transform.RotateTool);
    cScaleTool* scale = Registered<cScaleTool>(transform.ScaleTool);
    ASSERT_TRUE(move && rotate && scale);
    EXPECT_TRUE(move->Universal && rotate->Universal && scale->Universal);
    EXPECT_EQ(scale->Scale, &transform.Scale);

    g_ManipulatorsType = 2;
    g_ManipulatorsLocal = true;
    transform.OnProcess();
    EXPECT_EQ(transform.MoveTool.Get(), nullptr);
    EXPECT_EQ(transform.ScaleTool.Get(), nullptr);
    EXPECT_EQ(Registered<cRotateTool>(transform.RotateTool), rotate);
    EXPECT_FALSE(rotate->Universal);
    EXPECT_EQ(rotate->Space, cSpace::Local);
    EXPECT_EQ(cWidgets::GetLayer(1)->Count() - cWidgets::GetLayerFreeSlots(1)->Count(), 1);

    // None removes them all; the object then stays idle until Show.
    g_ManipulatorsType = 0;
    transform.OnProcess();
    EXPECT_EQ(transform.RotateTool.Get(), nullptr);
    g_ManipulatorsType = 3;
    transform.OnProcess();
    EXPECT_EQ(transform.ScaleTool.Get(), nullptr);
    transform.Show();
    EXPECT_NE(Registered<cScaleTool>(transform.ScaleTool), nullptr);
}

TEST_F(cTransformTest, ParentTransformReachesTheTools) {
    cTransform transform;
    transform.SetParentTransform(cMat4::Zero);
    for (int i = 0; i < 16; i++) EXPECT_EQ(transform.InverseParentTransform[i], cMat4::Identity[i]) << i;

    // A translation by (2, 3, 4): its inverse moves back by (-2, -3, -4).
    cMat4 parent = cMat4::Identity;
    parent[12] = 2, parent[13] = 3, parent[14] = 4;
    transform.SetParentTransform(parent);
    g_ManipulatorsType = 4;
    transform.Show();
    cMoveTool* move = Registered<cMoveTool>(transform.MoveTool);
    cScaleTool* scale = Registered<cScaleTool>(transform.ScaleTool);
    ASSERT_TRUE(move && scale);
    EXPECT_EQ(move->Parent[13], 3.0f);
    EXPECT_EQ(move->ParentInverse[12], -2.0f);
    EXPECT_EQ(move->ParentInverse[14], -4.0f);
    EXPECT_EQ(scale->Parent[14], 4.0f);
}

// The registry frees the tools itself; the object must neither write through
// its old pointers nor free a widget that took over the slot.
TEST_F(cTransformTest, ToolsFreedByTheRegistryAreLetGo) {
    auto* transform = new cTransform;
    g_ManipulatorsType = 4;
    transform->Show();
    cWidgets::FreeLayer(1);
    auto* newcomer = new cWidget;
    ASSERT_EQ(cWidgets::AddWidget(newcomer, 1) / cWidgets::MaxSlots, 1);
    transform->OnProcess();  // no tool left: idle
    EXPECT_EQ(transform->MoveTool.Get(), nullptr);
    delete transform;
    EXPECT_EQ(cWidgets::GetWidgetLayer(newcomer), 1);

    // After everything is freed, Show makes fresh tools again.
    cWidgets::FreeAll();
    cTransform again;
    again.Show();
    EXPECT_NE(again.MoveTool.Get(), nullptr);
}

namespace {
// Destroyed after the library's statics: constant-initialised here, in a file
// linked before the library, so its destructor is registered first.
struct cLateTransform {
    cTransform* Transform = nullptr;
    constexpr cLateTransform() = default;
    ~cLateTransform() { delete Transform; }
} s_LateTransform;
}  // namespace

TEST_F(cTransformTest, DestroyedAfterTheRegistryAtExit) {
    ORVEX_IN_FRESH_PROCESS({
        s_LateTransform.Transform = new cTransform;
        g_ManipulatorsType = 4;
        s_LateTransform.Transform->Show();
        ORVEX_CHILD_CHECK(s_LateTransform.Transform->ScaleTool.Get() != nullptr);
        // The registry frees the tools itself, then its lists die before the
        // transform does: its handles must read as gone.
        cWidgets::FreeAll();
    });
}
