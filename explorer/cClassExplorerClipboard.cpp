// The explorer's clipboard: one saved value shared by all explorer windows
// for the run, named by the kind of value that may take it back.
#include "classengine/cClassSave.h"
#include "classengine/cEnums.h"
#include "classengine/cErrorPager.h"
#include "classengine/cXml.h"
#include "explorer/cClassExplorerCommands.h"

namespace orvex {

// The value last copied; its tag names what it holds, "" at start.
static cXml cClassExplorer_ClipBoard;

/* ==== cClassExplorer::Stub: clipboard ==== */

namespace {

// Values that share a clipboard name although their descriptors differ.
struct ClipBoardAlias {
    const char* ClassName;
    const char* ClipBoardName;
};

const ClipBoardAlias s_ClipBoardAliases[] = {
    {"_cSliderF", "_cFloat"},    {"_cEditSliderF", "_cFloat"}, {"_cSliderI", "_cInt"},
    {"_cEditSliderI", "_cInt"},  {"_cImageFile", "_cStr"},     {"_cModelFile", "_cStr"},
    {"_cAnimFile", "_cStr"},     {"_cCameraFile", "_cStr"},    {"_cBspFile", "_cStr"},
    {"_cSoundFile", "_cStr"},    {"_cXmlFile", "_cStr"},
};

}  // namespace

cStr cClassExplorer::Stub::GetClipBoardName(cClass* cls, void* extra) {
    const char* name = cls ? cls->GetClassName() : nullptr;
    if (!name) return cStr();
    // An index takes only values of its own enumeration.
    if (cStr::Compare(name, "_cIndex") == 0) return extra ? static_cast<cEnum*>(extra)->Name : cStr();
    for (const ClipBoardAlias& alias : s_ClipBoardAliases)
        if (cStr::Compare(name, alias.ClassName) == 0) return cStr(alias.ClipBoardName);
    return cStr(name);
}

bool cClassExplorer::Stub::ClipBoardIsCompatible() {
    if (!Focus.Class) return false;
    // An empty clipboard would match an index without enumeration (name "").
    const char* tag = cClassExplorer_ClipBoard.GetQuoteName();
    if (!tag || !*tag) return false;
    return GetClipBoardName(Focus.Class, Focus.Extra) == tag;
}

void cClassExplorer_Copy(cClassExplorer::Stub& window) {
    const cClassExplorer::FocusKey& value = window.Focus;
    if (!value.Class) return;
    cXml& clipboard = cClassExplorer_ClipBoard;
    clipboard.ClearAll();
    cClass_SaveWatch watch;
    value.Class->Save(clipboard, value.Data, value.Extra);
    // A value saved in part would paste back in part: then nothing is kept,
    // and the untagged clipboard takes no paste.
    if (watch.Whole(&clipboard, "copy", value.Class->GetClassName()) && cStr(clipboard.GetQuoteName()).IsEmpty()) {
        // A plain value leaves the tag to its kind; an object names its class.
        clipboard.SetQuoteName(window.GetClipBoardName(value.Class, value.Extra).Ptr());
    }
    window.ReCreateControls(0);  // refreshes the focus and with it "Paste"
}

void cClassExplorer_Paste(cClassExplorer::Stub& window) {
    if (!window.ClipBoardIsCompatible()) return;
    const cClassExplorer::FocusKey value = window.Focus;
    window.ClearUndoRedo();
    value.Class->CallDtor(value.Data);
    value.Class->CallCtor(value.Data);
    cErrorPager pager;
    value.Class->Load(cClassExplorer_ClipBoard, value.Data, &pager, value.Extra);
    window.ReCreateControls(0);
}

}  // namespace orvex
