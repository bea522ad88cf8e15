// cFilePn: a file-path field: a read-only edit bound to a caller's path and
// a small browse button that opens the file dialog of the field's kind and
// writes the chosen path, reporting FileChanged when it differs.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

class cButton;
class cEdit;

/*
================================================================================
cFilePn

A plain window owning its edit and browse button, constructed with this
window's parent as theirs. The button calls this window first (as its
Receiver), so the dialog has run when the parent hears the click.
================================================================================
*/
class cFilePn : public cWnd {
public:
    // Which dialog the button opens.
    struct Kind {
        enum Enum {
            Image = 0,   // images; primed with the file
            Model = 1,   // models ("cModel" files primed as the file, others by their folder)
            Anim = 2,    // animations ("cAnim")
            Camera = 3,  // cameras ("cCamera")
            Bsp = 4,     // BSP trees ("cBsp")
            Sound = 5,   // sounds; primed with the file
            Xml = 6,     // XML files; primed with the file
        };
    };

    cStr* Value;  // the bound path, the caller's
    int FileKind;  // Kind; Image after construction, set by the owner
    cRect RelBounds;

    // The owner sets FileKind, Pos and Align and adds the field with
    // parent->AddChild.
    cFilePn(cWnd* parent, cStr* value, const char* caption, bool visible, bool enabled);
    ~cFilePn() override;

    void OnRender() override;
    int GetType() const override;
    // Browses on the button's ButtonClicked; every other message is dropped.
    void MsgProc(int id, int code, const void* oldValue, const void* newValue) override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;

    cEdit* GetEdit() const;
    cButton* GetButton() const;

private:
    void PrimeDialog() const;
    bool RunDialog(cStr* result) const;
    void ClearDialogFile() const;
};

}  // namespace orvex
