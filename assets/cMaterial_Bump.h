// cMaterial_Bump: a material of a colour map and a normal map under a
// colour multiplier, with buttons that import new maps.
#pragma once

#include "assets/cMaterial.h"

namespace orvex {

/*
================================================================================
cMaterial_Bump

The Import* members are the options the import buttons pass on; the two
texture IDs are caches of the maps' files, neither saved nor shown.
================================================================================
*/
class cMaterial_Bump : public cMaterial {
    ORVEX_CLASS_DERIVED(cMaterial_Bump, cMaterial)
    void CustomCtor() override;

    int GetType() const override { return 1; }
    // Loads both maps unless both are loaded already.
    void Create() override;
    void ListTextureFiles(cList<cStr>* out) override;
    cColor GetColorMultiplier() const override { return cMaterial_Multiplied(ColorMultiplier); }
    int GetColorMapID() const override { return ColorMapID; }
    int GetNormalMapID() const override { return NormalMapID; }

    // Loads both maps again.
    void ReCreate();
    void ImportColorMap();
    void ImportNormalMap();
    void ImportHeightMap();
    // Imports a map of the type into ColorMap or NormalMap; reloads on success.
    void Import(cMaterial::ImportType::Enum type);

    cColorEdit ColorMultiplier;
    cImageFile ColorMap;
    cImageFile NormalMap;
    bool ImportColorMapKeepAlpha;
    bool ImportNormalMapKeepAlphaAsGloss;
    float ImportHeightMapSmooth;
    bool ImportHeightMapSaveHeightAsAlpha;
    // Not members:
    int ColorMapID;
    int NormalMapID;
};

}  // namespace orvex
