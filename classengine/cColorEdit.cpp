#include "classengine/cColorEdit.h"

namespace orvex {

// The channel sliders' range, kept by their records for the whole run.
static cClass_RangeF s_UnitRange = {0, 1};

// A slider on one channel of Color: shown, never saved.
#define ORVEX_CHANNEL(field, name)                            \
    cClass::NoSaveMode = true;                                \
    Member<_cEditSliderF>(&Color.field, name, &s_UnitRange)

void cColorEdit::RegisterMemberList() {
    Member(&Color, "Color");
    ORVEX_CHANNEL(r, "Red");
    ORVEX_CHANNEL(g, "Green");
    ORVEX_CHANNEL(b, "Blue");
    Member<_cSliderRangedF>(&Multiplier, "Multiplier");
    ORVEX_CHANNEL(a, "Alpha");
}

#undef ORVEX_CHANNEL

void cColorEdit::CustomCtor() {
    Color = cColor::White;
    Multiplier[0] = 1;
    Multiplier[1] = 0;
    Multiplier[2] = 2;
}

}  // namespace orvex
