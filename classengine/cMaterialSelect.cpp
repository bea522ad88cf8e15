#include "classengine/cMaterialSelect.h"

#include "assets/cMaterials.h"
#include "explorer/cClassExplorer.h"
#include "widgets/cComboBoxDropDown.h"
#include "widgets/cWidgets.h"

namespace orvex {

cMaterialSelect* cMaterialSelect_Ptr = nullptr;
static cList<cStr> cMaterialSelect_Items;  // the names of the open list

void cMaterialSelect::RegisterMemberList() {
    Member(&Name, "Name");
    ORVEX_BUTTON(cMaterialSelect, Select);
}

// An open list outlives the object it was opened for: its choice must not
// reach a dead object.
void cMaterialSelect::CustomDtor() {
    if (cMaterialSelect_Ptr == this) cMaterialSelect_Ptr = nullptr;
}

void cMaterialSelect::OnProcess() {
    if (cStr::CompareNoCase(Name.Ptr(), m_LastName.Ptr()) == 0) return;
    m_LastName = Name;
    MaterialID = Name.IsEmpty() ? -1 : g_Materials->GetMaterialID(Name.Ptr());
}

cStr cMaterialSelect::ToString(bool* handled) {
    if (handled) *handled = true;
    cStr text;
    if (!Name.IsEmpty()) {
        text = " - ";
        text.Append(Name);
    }
    return text;
}

// Free lists live on the pop-up layer.
static constexpr int ListLayer = 4;

void cMaterialSelect::Select() {
    cMaterialSelect_Ptr = this;
    g_Materials->ListMaterials(&cMaterialSelect_Items);
    int current = -1;
    for (int i = 0; i < cMaterialSelect_Items.Count() && current < 0; i++)
        if (cStr::CompareNoCase(cMaterialSelect_Items[i].Ptr(), Name.Ptr()) == 0) current = i;
    cWidgets::AddWidget(new cComboBoxDropDown(cMaterialSelect_Proc, cMaterialSelect_Items, current), ListLayer);
}

void cMaterialSelect_Proc(int index) {
    if (!cMaterialSelect_Ptr || index < 0 || index >= cMaterialSelect_Items.Count()) return;
    cMaterialSelect_Ptr->Name = cMaterialSelect_Items[index];
    cClassExplorer::ReCreateControls();
}

}  // namespace orvex
