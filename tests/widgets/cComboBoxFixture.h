// What the combo box and drop-down list tests share: the control fixture
// with a recording renderer and a viewer whose viewport a test chooses,
// frames that draw the form layer and the pop-up layer, and mouse and key
// events that keep the mouse where it was.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "render/cViewer.h"
#include "tests/support/RecordingRender.h"
#include "tests/widgets/ControlFixture.h"
#include "widgets/cComboBox.h"
#include "widgets/cComboBoxDropDown.h"

namespace orvex_test {

// "Item 00" ... : seven cells, 49 pixels wide each.
inline orvex::cList<orvex::cStr> NumberedItems(int count) {
    orvex::cList<orvex::cStr> items;
    char text[24];  // room for any int
    for (int i = 0; i < count; i++) {
        std::snprintf(text, sizeof text, "Item %02d", i);
        items.Add(orvex::cStr(text));
    }
    return items;
}

/*
================================================================================
ComboTest

The standard metrics: a box of 49 + 5 + 23 = 77 by 21 pixels for the
numbered items, rows of 16 pixels inside a border of 1, at most 8 rows.
MakeCombo puts the box's upper left corner at (100, 400) in a 640 by 480
viewport, so a list below it starts at y 379.
================================================================================
*/
class ComboTest : public ControlTest {
protected:
    std::unique_ptr<RecordingRenderer> render;
    orvex::cViewer& viewer = SharedViewer();
    orvex::cVec2 mouse{0, 0};
    int value = 0;

    // The renderer keeps pointing at it after the test.
    static orvex::cViewer& SharedViewer() {
        static orvex::cViewer shared;
        return shared;
    }
    void SetUp() override {
        render = std::make_unique<RecordingRenderer>();
        viewer.Viewport = orvex::cRect(0, 0, 640, 480);
        orvex::cRender::SetViewer(&viewer);
        ControlTest::SetUp();
        theme.ComboBoxFontID = font;
    }
    void TearDown() override {
        ControlTest::TearDown();
        render.reset();
    }

    orvex::cComboBox* MakeCombo(int count, const char* caption = nullptr) {
        auto* combo = Add(new orvex::cComboBox(form, &value, caption, NumberedItems(count), 100, -80, 0, true, true));
        Step();
        return combo;
    }
    // The list the box opened last, while it is registered.
    static orvex::cComboBoxDropDown* ListOf(const orvex::cComboBox* combo) {
        return dynamic_cast<orvex::cComboBoxDropDown*>(orvex::cWidgets::GetWidget(combo->DropDownId));
    }
    // True while the list in that slot is registered and shown: a closed
    // list may already have faded out and been deleted.
    static bool IsListShown(int listId) {
        auto* list = dynamic_cast<orvex::cComboBoxDropDown*>(orvex::cWidgets::GetWidget(listId));
        return list && list->Visible;
    }
    // Focuses the box, moves the mouse away from box and list and opens the
    // list with Enter.
    orvex::cComboBoxDropDown* OpenByKey(orvex::cComboBox* combo) {
        form->Focus = combo;
        MoveTo(600, 20);
        Press(orvex::cInputCode::Enter);
        return ListOf(combo);
    }
    // A frame that draws the form and the pop-up layer.
    void Step() {
        Frame();
        orvex::cWidgets::Render(4);
    }
    void MoveTo(float x, float y) {
        mouse = orvex::cVec2(x, y);
        Move(x, y);
        Step();
    }
    void Down(int code) {
        Key(code, true, mouse.x, mouse.y);
        Step();
    }
    void Up(int code) {
        Key(code, false, mouse.x, mouse.y);
        Step();
    }
    void Press(int code) {
        Down(code);
        Up(code);
    }
    void ClickAt(float x, float y) {
        MoveTo(x, y);
        Press(orvex::cInputCode::LeftButton);
    }
    // An editing key's character event, as a held key repeats it.
    void Repeat(int code) {
        KeyChar(code);
        Step();
    }
    // The centre of item i's rectangle in the open list.
    static orvex::cVec2 RowCentre(const orvex::cComboBoxDropDown* list, int i) {
        const orvex::cRect& r = list->ItemRects[i];
        return orvex::cVec2(0.5f * (r.Left + r.Right), 0.5f * (r.Top + r.Bottom));
    }
    int Messages() const {
        int n = 0;
        for (const std::string& line : form->Log) n += line == "msg 3";
        return n;
    }
};

}  // namespace orvex_test
