// cMaterial_Decal: members, texture loading, the animated colour and the
// scrolling texture matrix.
#include "assets/cMaterial_Decal.h"

#include <cmath>
#include <utility>

#include "assets/cMaterial_Import.h"
#include "foundation/cMath.h"
#include "foundation/cTimer.h"

namespace orvex {

/* ==== cMaterial_Decal ==== */

void cMaterial_Decal::RegisterMemberList() {
    ORVEX_MATERIAL_BUTTON(cMaterial_Decal, ReCreate);
    cClass::SimpleMode = true;
    Member(&DecalMap, "DecalMap");
    ORVEX_MATERIAL_BUTTON(cMaterial_Decal, ImportDecalMap);
    cClass::SimpleMode = true;
    Member(&Color0, "Color0");
    cClass::SimpleMode = true;
    Member(&Color1, "Color1");
    Member(&PeriodSec, "PeriodSec");
    ORVEX_MATERIAL_BUTTON(cMaterial_Decal, SwapColors);
    Member(&UPeriodSec, "UPeriodSec");
    Member(&VPeriodSec, "VPeriodSec");
    Member(&ForceShadows, "ForceShadows");
}

void cMaterial_Decal::CustomCtor() {
    DecalMapID = -1;
    StartTimeSec = 0;
    PeriodSec = 1.0f;
}

void cMaterial_Decal::Create() {
    if (DecalMapID != -1) return;
    ReCreate();
}

void cMaterial_Decal::ReCreate() {
    cMaterial_LoadMap(DecalMap, &DecalMapID);
    StartTimeSec = cTimer::GetTimeSec();
}

void cMaterial_Decal::ListTextureFiles(cList<cStr>* out) { out->Add(DecalMap.File); }

void cMaterial_Decal::ImportDecalMap() {
    if (cMaterial_ImportColorMap(&DecalMap.File, false, true)) ReCreate();
}

void cMaterial_Decal::SwapColors() {
    std::swap(Color0.Color, Color1.Color);
    std::swap(Color0.Multiplier, Color1.Multiplier);
}

// The time into the current period of length period (any sign).
static float TimeIntoPeriod(float t, float period) {
    return t - float(std::floor(double(t) / double(period))) * period;
}

static cColor Ease(const cColor& from, const cColor& to, float s) {
    return cColor(from.r + (to.r - from.r) * s, from.g + (to.g - from.g) * s, from.b + (to.b - from.b) * s,
                  from.a + (to.a - from.a) * s);
}

cColor cMaterial_Decal::GetColor() const {
    const cColor c0 = cMaterial_Multiplied(Color0), c1 = cMaterial_Multiplied(Color1);
    const float period = PeriodSec;
    if (period == 0 || !std::isfinite(period)) return c0;
    const float t = cTimer::GetTimeSec() - StartTimeSec;
    const float m = TimeIntoPeriod(t, period);
    // Minus the number of whole periods, rounded. Kept in a double: after
    // hours of clock with a tiny period it is far beyond an int.
    const double k = std::trunc(double((m - t) / period) + (m > t ? 0.5 : -0.5));
    const float s = sinf(m * cMath::HalfPi / period);
    if (!std::isfinite(k) || !std::isfinite(s)) return c0;
    const bool odd = std::fmod(k, 2.0) != 0;
    return odd ? Ease(c1, c0, s) : Ease(c0, c1, s);
}

// The fraction of its period that has passed, signed like the period; 0 for
// a period of 0 or one that is not finite.
static float ScrollOffset(float period, float t) {
    const float p = std::fabs(period);
    if (!(p > 0) || !std::isfinite(p)) return 0;
    const float f = TimeIntoPeriod(t, p) / p;
    return period > 0 ? f : -f;
}

cMat4 cMaterial_Decal::GetTextureMatrix() const {
    const float t = cTimer::GetTimeSec() - StartTimeSec;
    return cMat4::Translation(ScrollOffset(UPeriodSec, t), ScrollOffset(VPeriodSec, t));
}

}  // namespace orvex
