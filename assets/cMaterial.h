// cMaterial: the reflected base of every material, with the getters a
// renderer reads (texture IDs, colours, a texture matrix, flags); its
// subclasses (cMaterial_Bump, cMaterial_Decal, cMaterial_Interface) fill them.
#pragma once

#include "classengine/cClass.h"
#include "classengine/cColorEdit.h"
#include "classengine/cFileValue.h"
#include "foundation/cColor.h"
#include "foundation/cMat4.h"

namespace orvex {

/*
================================================================================
cMaterial

Named by MaterialName inside its registry group; the getters' base answers
say "no texture, no effect". Create loads what the material needs and is
cheap once done, so the registry calls it on every lookup.
================================================================================
*/
class cMaterial : public cClass {
    ORVEX_CLASS(cMaterial)

    // The kinds of map an import makes (cMaterial_Import).
    struct ImportType {
        enum Enum {
            ColorMap = 0,
            NormalMap = 1,
            HeightMap = 2,            // turned into a normal map
            HeightOverNormalMap = 3,  // a height map's normal map blended onto a normal map
            InterfaceMap = 4,
            Particle = 5,
        };
    };

    // 0 none, 1 bump, 2 glass (no class returns it), 3 decal, 4 interface.
    virtual int GetType() const { return 0; }
    // Loads the textures the material shows.
    virtual void Create() {}
    // Appends the material's map file names (empty ones too).
    virtual void ListTextureFiles(cList<cStr>* out) { (void)out; }
    virtual cColor GetColorMultiplier() const { return cColor::White; }
    virtual int GetColorMapID() const { return -1; }
    virtual int GetNormalMapID() const { return -1; }
    virtual bool UseSpecular() const { return false; }
    virtual int GetInterfaceMapID() const { return -1; }
    virtual float GetRefractionDepth() const { return 0; }
    virtual float GetReflectionDepth() const { return 0; }
    virtual cColor GetColor() const { return cColor::Black; }
    virtual float GetAmbientBias() const { return 0; }
    virtual float GetDiffuseCoeff() const { return 0; }
    virtual float GetMixReflRefr() const { return 0; }
    virtual int GetDecalMapID() const { return -1; }
    virtual cMat4 GetTextureMatrix() const { return cMat4::Identity; }
    virtual bool GetForceShadows() const { return false; }

    // "2. Stone (Bump)": the position in the holding list, the name and the
    // type. A material outside a list has no position: "Stone (Bump)".
    cStr ToString() override;
    using cClass::ToString;

    cStr MaterialName;

private:
    int m_ListPlace = 0;  // the material's index when last looked up, checked before use

protected:
    // A button that is shown but never written to XML: it holds no value.
    template <class T>
    void UnsavedButton(void (T::*function)(), const char* name) {
        cClass::NoSaveMode = true;
        Button(function, name);
    }
};

// The button member "&T::Function" of a material class, not saved.
#define ORVEX_MATERIAL_BUTTON(T, Function) UnsavedButton(&T::Function, "&" #T "::" #Function)

// A cColorEdit's colour with its multiplier applied to red, green and blue.
cColor cMaterial_Multiplied(const cColorEdit& color);
// Loads a map's texture into id when the map names a file; otherwise id
// stays as it was.
void cMaterial_LoadMap(const cImageFile& map, int* id);

}  // namespace orvex
