// Member descriptors shown as sliders. The plain and edit sliders describe one
// int or float and take their range {min, max} from the member's extra; the
// ranged sliders keep value, min and max inside the member.
#pragma once

#include "classengine/_cScalar.h"
#include "classengine/_cVector.h"

namespace orvex {

// Extra data of the int sliders: two ints, minimum then maximum.
struct cClass_RangeI {
    int Min, Max;
};
// Extra data of the float sliders: two floats, minimum then maximum.
struct cClass_RangeF {
    float Min, Max;
};

class _cSliderI : public _cInt {
    ORVEX_DESCRIPTOR(_cSliderI)
};
class _cSliderF : public _cFloat {
    ORVEX_DESCRIPTOR(_cSliderF)
};
class _cEditSliderI : public _cInt {
    ORVEX_DESCRIPTOR(_cEditSliderI)
};
class _cEditSliderF : public _cFloat {
    ORVEX_DESCRIPTOR(_cEditSliderF)
};

/*
================================================================================
_cSliderRangedI: 3 ints value, min, max; default 0 0 1
================================================================================
*/
class _cSliderRangedI : public _cVec3i {
    ORVEX_DESCRIPTOR(_cSliderRangedI)
    void CallCtor(void* data) override;
};

/*
================================================================================
_cSliderRangedF: 3 floats value, min, max; default 0 0 1
================================================================================
*/
class _cSliderRangedF : public _cFloat3 {
    ORVEX_DESCRIPTOR(_cSliderRangedF)
    void CallCtor(void* data) override;
};

}  // namespace orvex
