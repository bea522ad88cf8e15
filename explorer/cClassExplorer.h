// cClassExplorer: the property editor's service: the list of objects that
// can be edited (each under a name, with an optional XML file), the explorer
// window and the main-menu form that show them, and the placements those
// windows leave behind for the run.
#pragma once

#include "classengine/cClass.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "widgets/cForm.h"

namespace orvex {

/*
================================================================================
cClassExplorer

Static state only, main thread only. Init runs at the first use of the
service and lists "SETTINGS" (read from its file) in front of "DEBUG".
================================================================================
*/
class cClassExplorer {
public:
    // One undoable change of one value: before [0] and after [1]; exactly
    // one target is set.
    struct UndoRedoNode {
        bool Bool[2] = {false, false};
        int Int[2] = {0, 0};
        float Float[2] = {0, 0};
        cStr Str[2];
        bool* BoolTarget = nullptr;
        int* IntTarget = nullptr;
        float* FloatTarget = nullptr;
        cStr* StrTarget = nullptr;

        // Writes the before value (step -1) or the after value (any other
        // step) into the first set target; nothing without one.
        void Do(int step);
    };

    // The control that had the focus when an object was last shown; all
    // zero when none.
    struct FocusKey {
        cClass* Class = nullptr;
        void* Data = nullptr;
        void* FocusData = nullptr;
        void* Extra = nullptr;
        int Type = 0;
    };

    // One listed object; the service never deletes Class.
    struct Object {
        cStr Name;
        cClass* Class = nullptr;
        cStr XmlDialogPath;  // folder the XML dialogs start in
        cStr XmlFile;        // the object's XML file
        cList<UndoRedoNode> UndoRedo;
        int UndoRedoIndex = -1;  // last applied step, -1 nothing to undo
        cVec2 ViewPos = cVec2(0, 0);
        FocusKey Focus;

        // After a reload: the undo steps pointed into the old contents.
        void AfterReload();
        void ClearFocus() { Focus = FocusKey(); }
    };

    class Stub;

    static cList<Object> s_Objects;  // most recently added first
    static int s_ClassExplorerID;    // explorer window, -1 none
    static int s_MainMenuID;         // main-menu form, -1 none
    static int s_MainMenuObjIndex;   // object the main-menu form shows, -1 none
    static cList<int> s_SessionHistory_ObjIndex;
    static int s_SessionHistoryIndex;
    // Placements stored when a window is freed; -1 alignments: none stored.
    static int s_ClassExplorerNormalStateAlignTl, s_ClassExplorerNormalStateAlignBr;
    static cVec2 s_ClassExplorerNormalStateRelPosTl, s_ClassExplorerNormalStateRelPosBr;
    static int s_ClassExplorerMinStateAlign;
    static cVec2 s_ClassExplorerMinStateRelPos;
    static bool s_ClassExplorerIsMaximized;
    static int s_ClassExplorerToolBarScrollPos;
    static int s_MainMenuNormalStateAlignTl, s_MainMenuNormalStateAlignBr;
    static cVec2 s_MainMenuNormalStateRelPosTl, s_MainMenuNormalStateRelPosBr;
    static int s_MainMenuMinStateAlign;
    static cVec2 s_MainMenuMinStateRelPos;
    static bool s_MainMenuIsMaximized;

    // Once per process: lists "DEBUG", then "SETTINGS" (read from
    // "Xmls/Settings.Xml"), and adds the settings widget to layer 4.
    static void Init();
    // Lists object in front; a path ending in ".xml" (any case) is its XML
    // file and is read at once, any other is the dialogs' folder.
    static void AddObject(const char* name, cClass* object, const char* path);
    // AddObject, and the object becomes the main menu's.
    static void AddMenuObject(const char* name, cClass* object, const char* path);
    // Re-reads a listed object from an XML file; nothing for an unlisted
    // object or another extension. A file that cannot be read leaves the
    // object as it was.
    static void ReloadObject(cClass* object, const char* path);
    // Reads an XML file into a fresh instance of object's class and copies
    // that over object only when the read succeeded.
    static bool ReadFresh(cClass* object, const char* path);

    static bool GetVisible();
    static void ShowClassExplorer();
    static void CloseClassExplorer();
    static void ToggleClassExplorer();
    static void ToggleMinimize();
    static void ToggleShowMinimize();
    static void ReCreateControls();
    static void FocusObject(cClass* object);
    static void ToggleMainMenu();
    static bool IsActive(const cClass* object);

    // The window of an ID, null for -1 or an empty slot.
    static Stub* GetStub(int id);
};

/*
================================================================================
cClassExplorer::Stub

The explorer window (with tool bar) or the main-menu form, registered in
layer 3. The destructor clears the service's ID of it.
================================================================================
*/
class cClassExplorer::Stub : public cForm {
public:
    cStr BaseCaption;  // "Class Explorer"
    // Tool bar control IDs; all -1 in the main-menu form.
    int ClearID = -1, LoadID = -1, SaveID = -1, BackID = -1, ForwardID = -1;
    int UndoID = -1, RedoID = -1, CopyID = -1, PasteID = -1, DeleteID = -1;
    int AddID = -1, ClassComboID = -1, MoveUpID = -1, MoveDownID = -1, ObjectComboID = -1;
    int ClassIndex = -1;     // entry of the Class combo, bound to it
    cList<cStr> ClassItems;  // the Class combo's items
    cList<cStr> ClassNames;  // what "Add" expands with, parallel to ClassItems
    int CurObjIndex;         // index in s_Objects of the object shown, -1 none

    // Control records: one index across the eight lists, one record per
    // generated control, panel or part of a composite control.
    cList<cClass*> ControlClasses;    // the class that describes the value
    cList<cClass*> ControlParents;    // the object owning the member, null for the root
    cList<void*> ControlDatas;        // the edited value
    cList<void*> ControlFocusDatas;   // the value this very window writes
    cList<void*> ControlExtras;       // the member's extra pointer
    cList<cWnd*> Controls;
    cList<int> ControlIDs;
    cList<cStr> ControlNames;         // the member name as registered

    FocusKey Focus;     // the focused control's key
    bool IsExplorer;    // the explorer window; else the main-menu form
    bool NeedRecreate;  // rebuild the controls at the next render

    explicit Stub(bool explorer);
    ~Stub() override;

    // The tool bar of the explorer window with its 26 controls.
    void CreateToolBar();

    // --- cWidget, cWnd ---
    void OnRender() override;
    // Records the focus key of the window and updates the tool bar.
    void SetFocus(cWnd* w) override;

    // Window, navigation, focus keeping, exchange and layout.
    void ApplyCurIndex();
    void GoToObject(int index);
    void GoBack();
    void GoForward();
    void ClearForwardSessionHistory();
    void CreateControls();
    void LoadViewIndex(const cVec2& position);
    void StoreFocus();
    void RestoreFocus();
    void RefreshFocus();
    void DoExchange();
    void ReCreateControls(int step);
    void AlignControls();
    // Opens the panels that lead to object and focuses its control.
    void FocusObject(cClass* object);
    // The shown object, null when CurObjIndex names no record.
    cClass* GetCurObject() const;
    // Keeps the scroll position and the focus key in the shown record.
    void StoreView();
    // The Object combo lists the records of s_Objects by name.
    void RefreshObjectCombo();
    // "Undo" and "Redo" after the shown record's undo position.
    void UpdateUndoRedoTools();

    // Member control factory: the windows that edit one value, appended
    // with their records under parent.
    void CreateControls(cWnd* parent, cClass* parentClass, cClass* cls, void* data, void* extra,
                        const char* name, bool simple);
    // The label of a member name: "ShowClassExplorerOnStartup" gives
    // "Show Class Explorer On Startup".
    static cStr GetDisplayName(const char* name);

    // Commands, clipboard and undo.
    void MsgProc(int id, int code, const void* a, const void* b) override;
    cStr GetClipBoardName(cClass* cls, void* extra);
    bool ClipBoardIsCompatible();
    void ClearUndoRedo();
    void AddUndoRedoNode(UndoRedoNode& node);
    void UpdateUndoRedo(int step);
};

}  // namespace orvex
