// cMaterial_Decal: a material of a decal map whose colour eases between two
// colours and whose texture scrolls, both on the frame clock.
#pragma once

#include "assets/cMaterial.h"

namespace orvex {

/*
================================================================================
cMaterial_Decal

The clock starts when the map is first created (StartTimeSec). The colour
eases out from Color0 to Color1 in one PeriodSec and back in the next; the
texture scrolls one repeat per UPeriodSec and VPeriodSec, backwards for a
negative period, not at all for 0.
================================================================================
*/
class cMaterial_Decal : public cMaterial {
    ORVEX_CLASS_DERIVED(cMaterial_Decal, cMaterial)
    void CustomCtor() override;

    int GetType() const override { return 3; }
    // Loads the map and starts the clock, once.
    void Create() override;
    void ListTextureFiles(cList<cStr>* out) override;
    cColor GetColor() const override;
    int GetDecalMapID() const override { return DecalMapID; }
    cMat4 GetTextureMatrix() const override;
    bool GetForceShadows() const override { return ForceShadows; }

    // Loads the map again and restarts the clock.
    void ReCreate();
    void ImportDecalMap();
    // Exchanges the two colours with their multipliers.
    void SwapColors();

    cImageFile DecalMap;
    cColorEdit Color0;
    cColorEdit Color1;
    float PeriodSec;
    float UPeriodSec;
    float VPeriodSec;
    bool ForceShadows;
    // Not members:
    int DecalMapID;
    float StartTimeSec;
};

}  // namespace orvex
