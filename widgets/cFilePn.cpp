/*
 * A file-path field: a read-only edit bound to the caller's string and a "..." browse button that
 * sends its clicks to this window. CalcRelBounds puts the button after a string-width edit. On
 * ButtonClicked, MsgProc primes the dialog of FileKind with the current path, runs it, clears the
 * priming, then writes the chosen path only if the edit is still bound to the same string and
 * reports FileChanged to the parent with old and new text.
 */
#include "widgets/cFilePn.h"

#include "io/cIO.h"
#include "widgets/cButton.h"
#include "widgets/cControl.h"
#include "widgets/cEdit.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== cFilePn: construction and layout ==== */

cFilePn::cFilePn(cWnd* parent, cStr* value, const char* caption, bool visible, bool enabled)
    : Value(value), FileKind(Kind::Image), RelBounds(cRect::Empty) {
    cControl::Place(this, parent, 0, 0, 0, visible, enabled);
    cEdit* edit = new cEdit(parent, value, caption, 0, 0, 0, visible, enabled);
    // ForceReadOnly makes the edit reassert ReadOnly on every render.
    edit->ReadOnly = edit->ForceReadOnly = true;
    AddChild(edit);
    cButton* browse = new cButton(parent, "...", 0, 0, 0, visible, enabled);
    browse->Browse = true;
    // With this window as Receiver, MsgProc gets the click.
    browse->Receiver = this;
    AddChild(browse);
}

cFilePn::~cFilePn() {}

int cFilePn::GetType() const { return Types::FilePn; }
cRect cFilePn::GetRelBounds() { return RelBounds; }
cEdit* cFilePn::GetEdit() const { return static_cast<cEdit*>(Children[0]); }
cButton* cFilePn::GetButton() const { return static_cast<cButton*>(Children[1]); }

void cFilePn::OnRender() { CalcRects(); }
void cFilePn::CalcRects() { cControl::LayOutComposite(this); }

void cFilePn::CalcRelBounds() {
    const cTheme& t = GetTheme();
    cRect edit = cControl::PlaceChild(GetEdit(), Pos.x, Pos.y, Align);
    // The button starts after the edit's full width plus the browse gap.
    float x = Pos.x + t.BrowseGap + 2 * t.EditTextInset + t.EditStringWidth;
    // Example: button 24 high and edit 20 give Pos.y + 2.
    cRect button = cControl::PlaceChild(GetButton(), x, Pos.y + (t.BrowseButtonHeight - t.EditHeight) / 2, Align);
    RelBounds = cControl::Union(edit, button);
}

/* ==== cFilePn: browsing ==== */

namespace {

// The own format of a model kind, whose files the dialog proposes directly;
// null for the kinds proposed by file always.
const char* OwnExtension(int kind) {
    switch (kind) {
        case cFilePn::Kind::Model: return "cModel";
        case cFilePn::Kind::Anim: return "cAnim";
        case cFilePn::Kind::Camera: return "cCamera";
        case cFilePn::Kind::Bsp: return "cBsp";
        default: return nullptr;
    }
}

void SetDialogFile(int kind, const char* file) {
    switch (kind) {
        case cFilePn::Kind::Model: cIO::SetModelDialogInitialFile(file); break;
        case cFilePn::Kind::Anim: cIO::SetAnimDialogInitialFile(file); break;
        case cFilePn::Kind::Camera: cIO::SetCameraDialogInitialFile(file); break;
        case cFilePn::Kind::Bsp: cIO::SetBspDialogInitialFile(file); break;
        case cFilePn::Kind::Sound: cIO::SetSoundDialogInitialFile(file); break;
        case cFilePn::Kind::Xml: cIO::SetXmlDialogInitialFile(file); break;
        // Image and any unlisted kind share the image dialog.
        default: cIO::SetImageDialogInitialFile(file); break;
    }
}

}  // namespace

void cFilePn::PrimeDialog() const {
    // An empty path leaves the dialog unprimed.
    if (Value->IsEmpty()) return;
    const char* own = OwnExtension(FileKind);
    // Kinds without an own extension, or a path already in it, prime the dialog with the whole
    // file; e.g. a Model path ending in another extension primes only its path part for the model,
    // anim, camera and bsp dialogs.
    if (!own || cStr::CompareNoCase(Value->GetFileExtension(), own) == 0) SetDialogFile(FileKind, *Value);
    else cIO::SetModelAnimCameraBspDialogsInitialPath(Value->GetFilePath());
}

bool cFilePn::RunDialog(cStr* result) const {
    switch (FileKind) {
        case Kind::Model: return cIO::LoadModelDialog(result);
        case Kind::Anim: return cIO::LoadAnimDialog(result);
        case Kind::Camera: return cIO::LoadCameraDialog(result);
        case Kind::Bsp: return cIO::LoadBspDialog(result);
        case Kind::Sound: return cIO::LoadSoundDialog(result);
        case Kind::Xml: return cIO::LoadXmlDialog(result);
        default: return cIO::LoadImageDialog(result);
    }
}

// Clearing after each run keeps this file from priming a later dialog of the same kind.
void cFilePn::ClearDialogFile() const { SetDialogFile(FileKind, nullptr); }

// The dialog runs frames of its own: the owner may unbind the edit (and free
// the path) meanwhile, so the path is written only while the edit still
// shows it.
void cFilePn::MsgProc(int, int code, const void*, const void*) {
    if (code != Msgs::ButtonClicked) return;
    // The old text is copied first because the dialog may change or free the bound string.
    cStr old(*Value);
    PrimeDialog();
    cStr chosen;
    bool accepted = RunDialog(&chosen);
    ClearDialogFile();
    // A cancelled dialog, or an edit now bound to another string, leaves the path untouched.
    if (!accepted || GetEdit()->StrValue != Value) return;
    *Value = chosen;
    // Choosing the same path sends no message.
    if (cStr::Compare(*Value, old) == 0) return;
    // Old and new are passed as pointers to the local copy and the bound string, valid during the
    // call.
    if (Parent) Parent->MsgProc(cWidgets::GetWidgetID(this), Msgs::FileChanged, old.Ptr(), Value->Ptr());
}

}  // namespace orvex
