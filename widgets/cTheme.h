// cTheme: how windows are drawn and measured. Windows fill a DrawArgs record
// for one part of themselves and hand it to Draw; the input timings here are
// shared with the keyboard poll and the widget registry.
#pragma once

#include "foundation/cColor.h"
#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cRect.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "foundation/cVec4.h"

namespace orvex {

/*
================================================================================
cTheme

Abstract: a theme instance is built once and never modified, so windows may
share it through a const pointer.
================================================================================
*/
class cTheme {
public:
    // The part a Draw call draws; windows also name the part under the mouse
    // with it.
    struct Parts {
        enum Enum {
            None = 0,
            VScrollTrack = 1,     // whole vertical scroll bar
            HScrollTrack = 2,     // whole horizontal scroll bar
            VScrollThumb = 3,
            HScrollThumb = 4,
            VScrollPageUp = 5,    // vertical track above the thumb
            VScrollPageDown = 6,  // vertical track below the thumb
            HScrollPageLeft = 7,
            HScrollPageRight = 8,
            VScrollUp = 9,  // arrows
            VScrollDown = 10,
            HScrollLeft = 11,
            HScrollRight = 12,
            FormFrame = 13,  // frame with its client area
            FormSizeGrip = 14,
            FormClose = 15,
            FormClient = 16,  // also the part pressed while the middle button drags content
            FormCaption = 17,
            FormMinimize = 18,
            FormMaximize = 19,
            FormRestoreMin = 20,  // restore in place of minimize, on a minimized form
            FormRestoreMax = 21,  // restore in place of maximize, on a maximized form
            FormCaptionText = 22,
            FormGhost = 23,  // docking region of a dragged or sized form
            SizeLeft = 24,   // sizing borders and corners: hit-testing and cursors only
            SizeTop = 25,
            SizeRight = 26,
            SizeBottom = 27,
            SizeBottomRight = 28,
            SizeTopLeft = 29,
            SizeBottomLeft = 30,
            SizeTopRight = 31,
            Button = 32,  // text or icon push button
            BindButton = 33,
            Slider = 34,
            CheckBox = 35,
            ComboBox = 36,
            DropDownList = 37,  // open list of a combo box
            ToolTip = 38,
            Edit = 39,
            Panel = 40,
            Separator = 41,
            ImageSwatch = 42,
            ColorSwatch = 43,
            Label = 44,
        };
    };

    // One Draw call's arguments. Callers set the fields the part they draw
    // reads; the rest start at zero so that no part reads an unset value.
    struct DrawArgs {
        Parts::Enum Part = Parts::None;
        cRect ClipRect{};      // the window's clip; empty draws nothing for most parts
        cRect Rect{};          // the part's rectangle
        bool Pressed{};        // mouse or key held on it (combo: held or open; edit: editing)
        bool Active{};         // the form is the active one
        float Activity{};      // the form's active tend, 0..1
        float Hot{};           // the part's hot tend, 0..1
        bool PressStarted{};   // the press began on this part (form buttons)
        bool MouseOver{};      // the mouse is over this part (form buttons)
        cStr Text{};           // main text: caption, button text, item, value
        bool Minimized{};      // the form is minimized (frame only)
        cMat4 World;         // growth as a scaling about the control's centre
        float StateTend{};     // the control's own animated value, 0..1
        cStr Caption{};        // second text: caption beside, key name, slider value
        cRect CaptionRect{};   // caption beside the control; slider stretch; panel title box
        cRect AuxRect{};       // slider caption
        cStr MinText{};        // texts at a slider's two ends
        cStr MaxText{};
        cRect LeftRect{};      // slider left end; bind button caption box
        cRect RightRect{};     // slider right end; bind button key box
        bool Checked{};        // check box state
        bool Enabled{};        // enabled along the parent chain
        float EnabledTend{};   // 0..1
        bool Visible{};        // visible along the parent chain; controls draw nothing when false
        float VisibleTend{};   // 0..1
        cList<cStr> Items{};   // drop-down list items
        cList<cRect> ItemRects{};
        int Selected{};        // highlighted item
        bool Focused{};        // has the keyboard focus
        cVec2 TipPos;        // tooltip anchor
        int TipAlign{};        // cRect::AlignPoint code of the tooltip's anchor
        bool HasScrollBar{};   // the drop-down list shows its scroll bar
        int CaretPos{};        // in characters
        int SelStart{};        // selection: first character and count
        int SelLength{};
        float CaretTime{};     // when the caret last moved; blinking restarts from it
        float ScrollX{};       // horizontal scroll of the edit text
        bool ReadOnly{};
        bool Expanded{};       // panel
        bool HasToolBar{};     // the form shows its tool bar
        int IconIndex{};       // tool-bar icon cell, -1 for a text button
        bool InToolBar{};      // separator inside a tool bar
        float Alpha{};         // alpha multiplier of everything drawn
        int TextureID{};       // image swatch
        cColor Color{};        // colour swatch
        bool NoExpander{};     // panel without an expander button

    };

    // --- behaviour and animation (rates per second, "max" is instant) ---
    bool FocusFollowsMouse{};           // a control turning hot in the active form takes the focus
    float HotRate{};                    // per-second rate of the hot tends (controls and scroll-bar parts)
    float VisibleRate{};                // rate of the visibility tends
    float EnabledRate{};                // rate of the enabled tends and of the scroll-bar active tends
    float ActiveRate{};                 // rate of the active (focused form) tend
    float PressedGrowth{};              // growth of a captured combo box or key-moved slider
    float NormalGrowth{};               // growth of a control neither hot nor focused
    float HotGrowth{};                  // growth target of a hot or focused control
    float GrowthRate{};                 // pixels per second at which a control's growth moves toward its target
    float RowSpacing{};                 // vertical gap between rows of controls laid out by panels and ranged sliders
    float PanelChildSpacing{};          // inner margin of an expanded panel above its first row and below its last
    float PartGap{};                    // gap between the parts of composite controls
    float BrowseGap{};                  // gap before the browse button of a file-path field
    float CaptionGap{};                 // gap between a control's caption and the control
    float CaretBlinkSec = 0.5f;         // half period of the edit caret's blinking
    float FocusScrollMargin = 10;       // margin kept around the focused control when a form scrolls it into view
    bool TabActivates = true;           // Tab wraps around past the last tab stop
    float ScrollBarWidth{};             // thickness of a scroll bar
    float ScrollArrowLength{};          // length of a scroll-bar arrow button (0: no arrows)
    float ScrollThumbMinLength{};       // shortest thumb
    float ArrowScrollStep{};            // pixels scrolled by one arrow step
    float ScrollRepeatDelaySec = 0.4f;  // delay before a held scroll arrow or page area repeats
    float ScrollRepeatIntervalSec = 0.06f; // interval of the repeats
    bool ScrollBarsTakeRoom{};          // scroll bars shrink the client area
    float WheelScrollStep{};            // pixels scrolled by one wheel notch
    float VScrollRightOffset{};         // offset of the vertical track's right edge from the client area's right edge
    float VScrollTopOffset{};           // offset of its upper end
    float VScrollBottomOffset{};        // offset of its lower end
    float HScrollLeftOffset{};          // offset of the horizontal track's left end
    float HScrollBottomOffset{};        // offset of its lower edge
    float HScrollRightOffset{};         // offset of its right end

    // --- forms, in pixels: offsets inward are positive on the left and bottom ---
    // (4 floats: width, height, x from the right edge, y from the top for the
    // caption buttons; left, top, right, bottom for the insets)
    float SizingBorderWidth{};          // width of the sizing borders
    float SizingCornerSize{};           // size of the sizing corners
    float DragAlpha{};                  // alpha of a form while its caption, size grip or a sizing border is dragged
    float FormNormalWidth{};            // corner probes that keep a normal form on screen;
    float FormNormalHeight{};           // also its smallest size
    float FormMinimizedWidth{};         // size of a minimized form
    float FormMinimizedHeight{};        // size of a minimized form
    cVec4 CloseButton{};                // close button of the caption
    cVec4 MinimizeButton{};             // minimize button
    cVec4 MaximizeButton{};             // maximize button
    cVec4 CaptionInsets{};              // caption bar inside the form's rectangle
    cVec4 ClientInsets{};               // client area inside the form's rectangle
    cVec2 SizeGripSize{};               // size grip
    cVec2 SizeGripOffset{};             // size grip offset from the lower right corner

    // --- controls: each group begins with its font ID (-1 when missing) ---
    int ButtonFontID = -1;              // button text
    float ButtonPadding{};              // horizontal padding on each side of a text button's text
    float ButtonMinTextWidth{};         // text width below which a text button does not shrink
    float ButtonHeight{};               // text button height
    float IconButtonWidth{};            // size of a button that shows a tool-bar icon
    float IconButtonHeight{};           // size of a button that shows a tool-bar icon
    float BrowseButtonWidth{};          // size of the small browse button of a file-path field
    float BrowseButtonHeight{};         // size of the small browse button of a file-path field
    int BindButtonFontID = -1;          // key-binding button
    float BindButtonPadding{};          // padding of its texts
    float BindButtonMinCaptionWidth{};  // minimum width of its caption
    float BindButtonMinKeyWidth{};      // minimum width of its key-name button
    float BindButtonHeight{};           // height
    bool BindButtonCaptionOutside{};    // the caption lies in a caption rectangle beside the button
    int SliderFontID = -1;              // slider texts
    float SliderLeftWidth{};            // widths of the slider's end pieces
    float SliderRightWidth{};           // widths of the slider's end pieces
    float SliderWidth{};                // total slider width
    float SliderHeight{};               // slider height
    float SliderTextPadding{};          // padding of the value text
    int SliderDecimals{};               // decimals of a float slider's value text
    int SliderLeftMode{};               // layout modes of the slider's pieces
    int SliderMiddleMode{};             // layout modes of the slider's pieces
    int SliderRightMode{};              // layout modes of the slider's pieces
    bool SliderCaptionLeft{};           // the caption stands left of the slider
    cStr SliderValueSeparator{};        // text placed between the caption and the value in the scaled theme's slider
    float SliderFloatKeySteps = 20;     // key steps over a float slider's range
    int SliderKeySteps = 20;            // key steps over an int slider's range (each at least 1)
    int CheckBoxFontID = -1;            // check box caption
    float CheckBoxTextGap{};            // gap between box and caption
    float CheckBoxMinTextWidth{};       // minimum caption width
    float CheckBoxSize{};               // box size and control height
    int ComboBoxFontID = -1;            // combo box and its drop-down list
    float ComboBoxTextInset{};          // left inset of the selected item's text
    float ComboBoxButtonWidth{};        // room kept for the drop-down button
    float ComboBoxMinWidth{};           // smallest width of the item text area
    float ComboBoxHeight{};             // height
    bool ComboBoxCaptureMode{};         // capture behaviour of the combo box
    float DropDownBorder{};             // border of the drop-down list
    float DropDownRowHeight{};          // row height of the list
    bool DropDownInForm{};              // the list belongs to the combo box's form
    int DropDownMaxRows = 8;            // rows shown at most and at least
    int DropDownMinRows = 3;            // rows shown at most and at least
    int EditFontID = -1;                // edit box
    float EditTextInset{};              // left inset of the text
    float EditHeight{};                 // height
    float EditNumberWidth{};            // width of a numeric edit box
    float EditStringWidth{};            // width of a text edit box
    float EditScrollMargin{};           // margin kept between the caret and the box edge when the text scrolls
    int LabelFontID = -1;               // label text
    float LabelTextInset{};             // left inset of the text
    float LabelHeight{};                // height of labels and separators
    float LabelWidth{};                 // width of a label
    int PanelFontID = -1;               // panel caption
    float PanelCaptionInset{};          // left inset of an expanded panel's client; the indent per level
    float PanelRightInset{};            // right inset of the client area
    float PanelTopInset{};              // the client starts PanelCaptionHeight - this below the top
    float PanelBottomInset{};           // lower inset of the client area
    float PanelCaptionHeight{};         // height of the panel's caption bar
    cVec2 PanelPadding{};               // title box corners from the title row's corners
    bool PanelIndentsChildren{};        // the title box has the fixed size PanelIndent
    cVec2 PanelIndent{};                // title box lower right corner from the row's upper left
    float PanelCaptionColumn{};         // caption column's share of a panel's width, and its minimum
    float PanelControlColumn{};         // the control column's share
    bool CaptionBlockAlign{};           // panel rows and caption blocks are centred
    bool PanelPressAnywhere{};          // a panel toggles when the press on its title ends
    float PanelHotGrow{};               // growth target of a hot or focused panel title
    float PanelHotRate{};               // rate of that growth
    cVec2 PanelFrameInsets{};           // title strip: row moved in by x, out by y
    bool PanelTabStop{};                // a panel's caption takes the keyboard focus
    float SeparatorHeight{};            // thickness of a separator
    int SeparatorFontID = -1;           // separator caption
    float SeparatorToolBarWidth{};      // width of a separator inside a tool bar
    float ToolBarHeight{};              // tool bar height
    float ToolBarPadding{};             // padding around the tool bar
    int ToolBarTextureID = -1;          // icon atlas of 24 by 24 pixel cells for icon buttons
    int ImageSwatchFontID = -1;         // image swatch caption
    cVec2 ImageSwatchSize{};            // swatch size for a texture without alpha
    cVec2 ImageSwatchAlphaSize{};       // swatch size for a texture with alpha (the two-picture display)
    int ColorSwatchFontID = -1;         // colour swatch caption
    float ColorSwatchWidth{};           // colour swatch size
    float ColorSwatchHeight{};          // colour swatch size

    // Input timings in seconds.
    static float CharRepeatDelaySec;     // before a held key repeats its character
    static float CharRepeatRateSec;      // between character repeats
    static float ToolTipDelaySec;        // hover time before a tooltip shows
    static float GamepadRepeatDelaySec;  // before a held gamepad button repeats
    static float GamepadRepeatRateSec;   // between gamepad repeats

    // The two built-in themes, null until Init; they live until the process
    // ends.
    static cTheme* Fragile;
    static cTheme* WindowsStandard;
    // Creates whichever of the two is still missing. Their constructors load
    // fonts and a texture, so the renderer must be up.
    static void Init();

    virtual ~cTheme() {}
    // The fixed pixel metrics of the bevelled theme, without its fonts, its
    // tool-bar texture and the slider padding taken from a font. Tests give
    // them to a theme of their own.
    void SetStandardMetrics();
    virtual void Draw(const DrawArgs& args) const = 0;
};

}  // namespace orvex
