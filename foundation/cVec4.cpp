/*
 * Defines ToString for both precisions and instantiates the float and double vector templates.
 */
#include "foundation/cVec4.h"

namespace orvex {

template <class T>
cStr cVec4T<T>::ToString(int decimals) const {
    const T components[4] = {x, y, z, w};
    return cStr::ToString(components, 4, decimals, " ");
}

template class cVec4T<float>;
template class cVec4T<double>;

}  // namespace orvex
