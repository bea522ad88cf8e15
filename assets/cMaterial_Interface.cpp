// cMaterial_Interface: members, texture loading and the import button.
#include "assets/cMaterial_Interface.h"

#include "assets/cMaterial_Import.h"

namespace orvex {

/* ==== cMaterial_Interface ==== */

void cMaterial_Interface::RegisterMemberList() {
    ORVEX_MATERIAL_BUTTON(cMaterial_Interface, ReCreate);
    cClass::SimpleMode = true;
    Member(&InterfaceMap, "InterfaceMap");
    ORVEX_MATERIAL_BUTTON(cMaterial_Interface, ImportInterfaceMap);
    Member(&Specular, "Specular");
}

void cMaterial_Interface::Create() {
    // InterfaceMapID is -1 only until the first load, which CustomCtor ensures, so repeated Create
    // calls load the map once; ReCreate is the only path that loads it again.
    if (InterfaceMapID == -1) ReCreate();
}

void cMaterial_Interface::ReCreate() { cMaterial_LoadMap(InterfaceMap, &InterfaceMapID); }

void cMaterial_Interface::ImportInterfaceMap() {
    // Imports with alpha kept and no mip maps; the map is reloaded only when the import saved, so
    // a cancelled dialog keeps the texture already loaded.
    if (cMaterial_ImportColorMap(&InterfaceMap.File, true, false)) ReCreate();
}

}  // namespace orvex
