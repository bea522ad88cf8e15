// cClassExplorer: the object list, start-up, reloading and the window
// toggles. The window itself: cClassExplorerStub.cpp.
#include "explorer/cClassExplorer.h"

#include "app/cSettings.h"
#include "explorer/cDebug.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== cClassExplorer::Object ==== */

void cClassExplorer::Object::AfterReload() {
    // Index -1 with an emptied list leaves neither Undo nor Redo a step; the stored scroll
    // position and focus key are reset with it, since the focus key's pointers named members of
    // the old contents.
    UndoRedo.Clear();
    UndoRedoIndex = -1;
    ViewPos = cVec2(0, 0);
    ClearFocus();
}

/* ==== cClassExplorer ==== */

cList<cClassExplorer::Object> cClassExplorer::s_Objects;
// Each ID and index below uses -1 for none, and GetStub turns an ID of -1 into null.
int cClassExplorer::s_ClassExplorerID = -1;
int cClassExplorer::s_MainMenuID = -1;
int cClassExplorer::s_MainMenuObjIndex = -1;
// Indices into s_Objects with a cursor in s_SessionHistoryIndex; IsActive reads the entry under
// the cursor, and AddObject shifts every entry.
cList<int> cClassExplorer::s_SessionHistory_ObjIndex;
int cClassExplorer::s_SessionHistoryIndex = -1;
int cClassExplorer::s_ClassExplorerNormalStateAlignTl = -1;
int cClassExplorer::s_ClassExplorerNormalStateAlignBr = -1;
cVec2 cClassExplorer::s_ClassExplorerNormalStateRelPosTl = cVec2(0, 0);
cVec2 cClassExplorer::s_ClassExplorerNormalStateRelPosBr = cVec2(0, 0);
int cClassExplorer::s_ClassExplorerMinStateAlign = -1;
cVec2 cClassExplorer::s_ClassExplorerMinStateRelPos = cVec2(0, 0);
bool cClassExplorer::s_ClassExplorerIsMaximized = false;
int cClassExplorer::s_ClassExplorerToolBarScrollPos = 0;
int cClassExplorer::s_MainMenuNormalStateAlignTl = -1;
int cClassExplorer::s_MainMenuNormalStateAlignBr = -1;
cVec2 cClassExplorer::s_MainMenuNormalStateRelPosTl = cVec2(0, 0);
cVec2 cClassExplorer::s_MainMenuNormalStateRelPosBr = cVec2(0, 0);
int cClassExplorer::s_MainMenuMinStateAlign = -1;
cVec2 cClassExplorer::s_MainMenuMinStateRelPos = cVec2(0, 0);
bool cClassExplorer::s_MainMenuIsMaximized = false;

namespace {

// Null gives false; the extension is compared with "Xml" ignoring case, so "Settings.xml" and
// "Settings.XML" both count.
bool IsXmlPath(const char* path) {
    return path && cStr::CompareNoCase(cStr(path).GetFileExtension().Ptr(), "Xml") == 0;
}

// The registration temporary registers T's class and is deleted again.
template <class T>
void RegisterWithTemporary() {
    T* temporary = new T;
    cClass_RegClass<T>(temporary, nullptr);
    delete temporary;
}

}  // namespace

void cClassExplorer::Init() {
    static bool Inited = false;
    if (Inited) return;
    Inited = true;  // first: the calls below come back here
    // AddObject inserts at the front, so "DEBUG" goes in first at index 0 and is pushed to index 1
    // when "SETTINGS" takes index 0.
    RegisterWithTemporary<cDebug>();
    AddObject("DEBUG", cDebug::GetInstance(), nullptr);
    RegisterWithTemporary<cSettings>();
    AddObject("SETTINGS", cSettings::GetInstance(), "Xmls/Settings.Xml");
    cWidgets::AddWidget(cSettings::GetInstance(), 4);
}

void cClassExplorer::AddObject(const char* name, cClass* object, const char* path) {
    Init();
    Object record;
    record.Name = name ? name : "";
    record.Class = object;
    // "Xmls/Settings.Xml" becomes XmlFile and is read below; "Xmls" becomes the dialogs' folder,
    // and null becomes "", both leaving XmlFile empty so nothing is read.
    if (IsXmlPath(path)) {
        record.XmlFile = path;
    } else {
        record.XmlDialogPath = path ? path : "";
    }
    // The read's result is not checked here.
    if (!record.XmlFile.IsEmpty() && object) object->ReadFromFile(record.XmlFile.Ptr());
    s_Objects.Insert(0, record, 1);
    // Example: a menu showing index 2 now shows index 3, because the new record took index 0.
    if (s_MainMenuObjIndex != -1) s_MainMenuObjIndex++;
    // Every index into the list moves up with it, so open windows and the
    // history keep naming the same objects.
    for (int i = 0; i < s_SessionHistory_ObjIndex.Count(); i++) s_SessionHistory_ObjIndex[i]++;
    for (int id : {s_ClassExplorerID, s_MainMenuID}) {
        Stub* window = GetStub(id);
        if (!window) continue;
        // -1 stays -1: that window shows no object.
        if (window->CurObjIndex != -1) window->CurObjIndex++;
        window->RefreshObjectCombo();
    }
}

void cClassExplorer::AddMenuObject(const char* name, cClass* object, const char* path) {
    AddObject(name, object, path);
    // Set after AddObject, whose shift would otherwise move a 0 set beforehand to 1.
    s_MainMenuObjIndex = 0;
}

void cClassExplorer::ReloadObject(cClass* object, const char* path) {
    Init();
    Object* record = nullptr;
    // The first record whose Class matches is taken.
    for (int i = 0; i < s_Objects.Count() && !record; i++)
        if (s_Objects[i].Class == object) record = &s_Objects[i];
    if (!record || !object || !IsXmlPath(path)) return;
    // XmlFile names the new path even when the read below fails.
    record->XmlFile = path;
    ReadFresh(object, record->XmlFile.Ptr());
    // Runs whether or not the read succeeded, so undo steps and the focus key are dropped either
    // way.
    record->AfterReload();
}

bool cClassExplorer::ReadFresh(cClass* object, const char* path) {
    // A file that cannot be read leaves the object as it was.
    cClass* fresh = object->new_element();
    // Reading into a separate instance means a failed read never touches object.
    bool read = fresh && fresh->ReadFromFile(path);
    if (read) object->FullCopy(fresh, nullptr, object, object, nullptr, nullptr);
    // Deleted in both cases; deleting null does nothing.
    delete fresh;
    return read;
}

bool cClassExplorer::GetVisible() {
    // An explorer window counts in any state; the main-menu form counts only when not minimized.
    if (GetStub(s_ClassExplorerID)) return true;
    Stub* menu = GetStub(s_MainMenuID);
    return menu && menu->GetFormState() != cForm::States::Minimized;
}

cClassExplorer::Stub* cClassExplorer::GetStub(int id) {
    return id == -1 ? nullptr : static_cast<Stub*>(cWidgets::GetWidget(id));
}

void cClassExplorer::ShowClassExplorer() {
    // At most one explorer window; a second call while it exists does nothing.
    if (s_ClassExplorerID != -1) return;
    Stub* window = new Stub(true);
    s_ClassExplorerID = cWidgets::AddWidget(window, 3);
    window->Activate();
}

void cClassExplorer::CloseClassExplorer() {
    // The ID is not reset here: the Stub destructor clears it when the widget is freed.
    if (s_ClassExplorerID != -1) cWidgets::FreeWidget(s_ClassExplorerID, true);
}

void cClassExplorer::ToggleClassExplorer() {
    Stub* window = GetStub(s_ClassExplorerID);
    if (!window) {
        ShowClassExplorer();
    } else if (window->GetFormState() == cForm::States::Minimized) {
        window->Minimize();
    } else {
        CloseClassExplorer();
    }
}

void cClassExplorer::ToggleMinimize() {
    if (Stub* window = GetStub(s_ClassExplorerID)) window->Minimize();
}

void cClassExplorer::ToggleShowMinimize() {
    if (Stub* window = GetStub(s_ClassExplorerID)) {
        window->Minimize();
    } else {
        ShowClassExplorer();
    }
}

void cClassExplorer::ReCreateControls() {
    // Only the explorer window is flagged; the main-menu form is not.
    if (Stub* window = GetStub(s_ClassExplorerID)) window->NeedRecreate = true;
}

void cClassExplorer::FocusObject(cClass* object) {
    if (Stub* window = GetStub(s_ClassExplorerID)) window->FocusObject(object);
}

void cClassExplorer::ToggleMainMenu() {
    if (s_MainMenuID != -1) {
        // The Stub destructor sets s_MainMenuID back to -1, so the next call opens a new form.
        cWidgets::FreeWidget(s_MainMenuID, true);
        return;
    }
    Stub* form = new Stub(false);
    s_MainMenuID = cWidgets::AddWidget(form, 3);
    form->Activate();
}

bool cClassExplorer::IsActive(const cClass* object) {
    // A cursor of -1 (no history yet) or past the end gives false.
    if (s_SessionHistoryIndex < 0 || s_SessionHistoryIndex >= s_SessionHistory_ObjIndex.Count()) return false;
    int index = s_SessionHistory_ObjIndex[s_SessionHistoryIndex];
    // The stored index is checked against the list as well before its record is read.
    return index >= 0 && index < s_Objects.Count() && s_Objects[index].Class == object;
}

}  // namespace orvex
