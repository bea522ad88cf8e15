// cMaterial_Interface: a material of one interface map, optionally lit with
// specular highlights.
#pragma once

#include "assets/cMaterial.h"

namespace orvex {

/*
================================================================================
cMaterial_Interface
================================================================================
*/
class cMaterial_Interface : public cMaterial {
    ORVEX_CLASS_DERIVED(cMaterial_Interface, cMaterial)
    void CustomCtor() override { InterfaceMapID = -1; }

    int GetType() const override { return 4; }
    // Loads the map unless it is loaded.
    void Create() override;
    void ListTextureFiles(cList<cStr>* out) override { out->Add(InterfaceMap.File); }
    bool UseSpecular() const override { return Specular; }
    int GetInterfaceMapID() const override { return InterfaceMapID; }

    // Loads the map again.
    void ReCreate();
    void ImportInterfaceMap();

    cImageFile InterfaceMap;
    bool Specular;
    // Not a member:
    int InterfaceMapID;
};

}  // namespace orvex
