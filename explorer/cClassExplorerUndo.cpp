// The explorer's undo: each listed object keeps its own list of value
// changes, which the explorer window records, undoes and redoes.
#include "explorer/cClassExplorerCommands.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== cClassExplorer::UndoRedoNode ==== */

void cClassExplorer::UndoRedoNode::Do(int step) {
    // Step -1 (undo) writes the before value at index 0; any other step (redo) writes the after
    // value at index 1. Only the first non-null target is written, checked in the order bool, int,
    // float, string.
    int side = step == -1 ? 0 : 1;
    if (BoolTarget) {
        *BoolTarget = Bool[side];
    } else if (IntTarget) {
        *IntTarget = Int[side];
    } else if (FloatTarget) {
        *FloatTarget = Float[side];
    } else if (StrTarget) {
        *StrTarget = Str[side];
    }
}

/* ==== cClassExplorer::Stub: undo ==== */

cClassExplorer::Object* cClassExplorer_CurrentRecord(cClassExplorer::Stub& window) {
    // An index outside s_Objects gives null, so every caller skips its work when no object is
    // shown.
    int index = window.CurObjIndex;
    if (index < 0 || index >= cClassExplorer::s_Objects.Count()) return nullptr;
    return &cClassExplorer::s_Objects[index];
}

void cClassExplorer_EnableTool(int id, bool enabled) {
    // An ID of -1 is skipped without looking up a widget.
    if (id == -1) return;
    if (cWnd* tool = static_cast<cWnd*>(cWidgets::GetWidget(id))) tool->Enabled = enabled;
}

void cClassExplorer::Stub::ClearUndoRedo() {
    if (Object* record = cClassExplorer_CurrentRecord(*this)) {
        record->UndoRedo.Clear();
        record->UndoRedoIndex = -1;
    }
}

void cClassExplorer::Stub::AddUndoRedoNode(UndoRedoNode& node) {
    // Only the explorer window records changes; any other stub drops the node.
    Object* record = IsExplorer ? cClassExplorer_CurrentRecord(*this) : nullptr;
    if (!record) return;
    // A new change drops the steps that were undone.
    if (record->UndoRedoIndex < record->UndoRedo.Count() - 1) record->UndoRedo.SetCount(record->UndoRedoIndex + 1);
    record->UndoRedo.Add(node);
    record->UndoRedoIndex = record->UndoRedo.Count() - 1;
    UpdateUndoRedoTools();
}

void cClassExplorer::Stub::UpdateUndoRedo(int step) {
    Object* record = IsExplorer ? cClassExplorer_CurrentRecord(*this) : nullptr;
    if (!record) return;
    // The index always names the last applied node, or -1 when none is applied. Redo first
    // advances and then applies. Undo first applies and then steps back: with 3 nodes and index 2,
    // undo reverts node 2 and leaves the index at 1.
    if (step == 1 && record->UndoRedoIndex < record->UndoRedo.Count() - 1) {
        record->UndoRedoIndex++;
        record->UndoRedo[record->UndoRedoIndex].Do(step);
    } else if (step == -1 && record->UndoRedoIndex >= 0) {
        record->UndoRedo[record->UndoRedoIndex].Do(step);
        record->UndoRedoIndex--;
    }
    UpdateUndoRedoTools();
}

}  // namespace orvex
