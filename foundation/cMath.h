// cMath: numeric constants, tolerances and scalar helpers of the engine.
#pragma once

namespace orvex {

class cMath {
public:
    // Swaps by three copies through a temporary (strings copy their text).
    template <class T>
    static void Swap(T& a, T& b) {
        T temporary = a;
        a = b;
        b = temporary;
    }
};

}  // namespace orvex
