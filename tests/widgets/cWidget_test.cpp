#include "widgets/cWidget.h"

#include <gtest/gtest.h>

#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

// The defaults decline everything, except that a captured widget keeps the
// mouse moves and characters that would otherwise reach widgets behind it.
TEST(Widget, DefaultsDeclineUnlessCaptured) {
    cWidget* w = new cWidget;
    int id = cWidgets::AddWidget(w, 0);
    cStr text;
    const cTheme* theme = nullptr;
    cInput::Cursor::Enum cursor = cInput::Cursor::Cross;
    EXPECT_FALSE(w->OnButtonDown(0));
    EXPECT_FALSE(w->OnMouseMove());
    EXPECT_FALSE(w->OnChar('a', -1));
    EXPECT_FALSE(w->IsHot(false));
    EXPECT_FALSE(w->OnSetCursor(&cursor));
    EXPECT_FALSE(w->OnSetToolTip(&text, &theme));
    EXPECT_EQ(cursor, cInput::Cursor::Cross);
    cWidgets::SetCapture(id);
    EXPECT_TRUE(w->OnMouseMove());
    EXPECT_TRUE(w->OnChar('a', -1));
    EXPECT_FALSE(w->OnButtonUp(0));
    cWidgets::FreeWidget(id, true);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

}  // namespace
