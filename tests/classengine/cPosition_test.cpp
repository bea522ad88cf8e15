// The position object: its move tool through Show, the frames and the end.
#include "classengine/cPosition.h"

#include <gtest/gtest.h>

#include "widgets/cWidgets.h"

using namespace orvex;

TEST(cPosition, MoveToolForEveryTypeButNone) {
    cWidgets::FreeLayer(1);
    // Show keeps a nonzero tool-bar type as it is and turns none (0) into 1, as later steps check.
    g_ManipulatorsType = 3;
    int id;
    {
        cPosition position;
        position.Show();
        EXPECT_EQ(g_ManipulatorsType, 3);
        auto* move = static_cast<cMoveTool*>(position.MoveTool.Get());
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->Position, &position.Position);
        // A position has no angles, so the move tool is given only the point.
        EXPECT_EQ(move->Angles, nullptr);
        id = position.MoveTool.ID;
        position.Show();  // a second press adds none
        EXPECT_EQ(position.MoveTool.ID, id);

        g_ManipulatorsType = 0;
        // With the tool bar at none, one frame frees the move tool and its widget.
        position.OnProcess();
        EXPECT_EQ(cWidgets::GetWidget(id), nullptr);
        position.Show();
        EXPECT_EQ(g_ManipulatorsType, 1);
        id = position.MoveTool.ID;
        EXPECT_NE(cWidgets::GetWidget(id), nullptr);
    }
    EXPECT_EQ(cWidgets::GetWidget(id), nullptr);  // the destructor freed it
    g_ManipulatorsType = 0;
}

TEST(cPosition, SavesThePointAndPressesTheButtonOnce) {
    cPosition position;
    position.Position = cVec3(1, 2, 3);
    cStr text;
    ASSERT_TRUE(position.WriteToString(&text));
    cPosition loaded;
    ASSERT_TRUE(loaded.ReadFromString(text));
    EXPECT_EQ(loaded.Position.z, 3.0f);

    // The explorer presses the button through its descriptor with the host.
    g_ManipulatorsType = 0;
    // The Show button is found by its member name with the object as host, and calling its class
    // presses Show on that object.
    cOneClassMemberInfo button = position.GetElementInfo("&cPosition::Show", &position);
    ASSERT_NE(button.GetClass(), nullptr);
    EXPECT_TRUE(button.GetClass()->CheckIfFunction());
    button.GetClass()->Call(&position);
    EXPECT_EQ(g_ManipulatorsType, 1);
    EXPECT_NE(position.MoveTool.Get(), nullptr);
    // Frees the tool that the button made, so the widget layer is empty again.
    position.FreeTools();
    g_ManipulatorsType = 0;
}
