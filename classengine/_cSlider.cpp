/*
 * Sets the defaults of the ranged sliders: value 0, minimum 0, maximum 1, in that order.
 */
#include "classengine/_cSlider.h"

namespace orvex {

void _cSliderRangedI::CallCtor(void* data) {
    int* values = static_cast<int*>(data);
    values[0] = 0;
    values[1] = 0;
    values[2] = 1;
}

void _cSliderRangedF::CallCtor(void* data) {
    float* values = static_cast<float*>(data);
    values[0] = 0.0f;
    values[1] = 0.0f;
    values[2] = 1.0f;
}

}  // namespace orvex
