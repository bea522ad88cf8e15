// cMath: the engine's numeric constants and tolerances, and a handful of
// scalar services: the random generator, half floats, byte-order swaps, Swap.
#pragma once

#include <cfloat>
#include <climits>
#include <cmath>

namespace orvex {

/*
================================================================================
cMath

The constants are constexpr with hexadecimal literals, so every file sees the
same bits from the start: static initialisers of any file may read them.
================================================================================
*/
class cMath {
public:
    static constexpr float Pi = 0x1.921fb6p+1f;                   // 3.1415927 (0x40490FDB)
    static constexpr float TwoPi = 0x1.921fb6p+2f;                // 6.2831855 (0x40C90FDB)
    static constexpr float HalfPi = 0x1.921fb6p+0f;               // 1.5707964 (0x3FC90FDB)
    static constexpr float QuarterPi = 0x1.921fb6p-1f;            // 0.7853982 (0x3F490FDB)
    static constexpr float RadsPerDeg = 0x1.1df46ap-6f;           // 0.017453292 (0x3C8EFA35)
    static constexpr float DegsPerRad = 0x1.ca5dc0p+5f;           // 180 / Pi in float: 57.295776 (0x42652EE0)
    static constexpr float SecsPerMs = 0x1.0624dep-10f;           // 0.001 (0x3A83126F)
    static constexpr float MsPerSec = 1000.0f;
    static constexpr float Epsilon = 0x1.0624dep-10f;             // 0.001, the general geometric tolerance
    static constexpr float EpsilonSq = 0x1.0c6f7cp-20f;           // Epsilon * Epsilon in float (0x358637BE), not 1e-6
    static constexpr float SpaceEpsilon = 0.1f;
    static constexpr float MatrixEpsilon = 0x1.0c6f7ap-20f;       // 1e-6 (0x358637BD)
    static constexpr float MatrixInvertEpsilon = 0x1.6849b8p-47f; // 1e-14 (0x283424DC): singular below
    static constexpr double dMatrixInvertEpsilon = 0x1.357c2ap-80; // the float 1e-24 widened
    static constexpr double dEpsilon = 1e-6;
    static constexpr float Sqrt1Over2 = 0x1.6a09e6p-1f;           // 0.70710677 (0x3F3504F3)
    static constexpr float Sqrt1Over3 = 0x1.279a74p-1f;           // 0.57735026 (0x3F13CD3A)
    static constexpr float FloatMaxValue = FLT_MAX;
    static constexpr float FloatMinValue = FLT_MIN;               // smallest normal float
    static constexpr double DoubleMaxValue = DBL_MAX;
    static constexpr double DoubleMinValue = DBL_MIN;             // smallest normal double
    static constexpr int IntMaxValue = INT_MAX;
    static constexpr int IntMinValue = INT_MIN;

    // --- random generator (one unguarded state, 0 until seeded) ---

    static void Randomize(unsigned seed);
    static float Rand01();      // [0, 1)
    static bool RandBool();
    static float RandRange1();  // [-1, 1)

    // --- IEEE binary16 ---

    // Rounds half away from zero; overflow gives infinity, NaNs stay NaNs.
    static unsigned short Float2Half(float f);
    // Exact for every half, NaN payloads kept.
    static float Half2Float(unsigned short h);

    // --- byte order ---

    // Reverse the bytes of each of count items; return data advanced past them.
    static void* EndianSwap2(void* data, int count);
    static void* EndianSwap4(void* data, int count);
    static void* EndianSwap8(void* data, int count);
    // Swaps count records described by a layout such as "4d2w": 'b' skips a
    // byte, 'w', 'd', 'q' reverse 2, 4, 8 bytes, a number repeats the letter
    // after it. Returns the position after the last record.
    static void* EndianSwap(void* data, const char* layout, int count);

    // --- inverse trigonometry of rounded values ---

    // acos and asin with the argument clamped to [-1, 1], so that a cosine or
    // sine rounded just past ±1 gives the end angle instead of NaN.
    template <class T>
    static T ClampedAcos(T c) {
        return c <= -1 ? T(Pi) : c >= 1 ? T(0) : std::acos(c);
    }
    template <class T>
    static T ClampedAsin(T s) {
        return s <= -1 ? -T(HalfPi) : s >= 1 ? T(HalfPi) : std::asin(s);
    }

    // Swaps by three copies through a temporary (strings copy their text).
    template <class T>
    static void Swap(T& a, T& b) {
        T temporary = a;
        a = b;
        b = temporary;
    }
};

}  // namespace orvex
