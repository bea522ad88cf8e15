// cColorEdit: a colour with channel sliders and a multiplier, embedded as a
// member object by hosts (material tints) or taken as a base (clear colour).
#pragma once

#include "classengine/cClass.h"

namespace orvex {

/*
================================================================================
cColorEdit

Only "Color" and "Multiplier" are saved; the channel sliders are second views
on the colour's floats.
================================================================================
*/
class cColorEdit : public cClass {
    ORVEX_CLASS(cColorEdit)
    void CustomCtor() override;

    cColor Color;
    float Multiplier[3];  // value, minimum, maximum
};

}  // namespace orvex
