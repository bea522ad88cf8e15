// cAngles: Euler angles in degrees (pitch about X, yaw about Y, roll about Z),
// the orientation form of cameras, manipulators and spline nodes.
#pragma once

#include <ostream>

#include "foundation/cStr.h"
#include "foundation/cVec3.h"

namespace orvex {

template <class T>
class cMat3T;
template <class T>
class cMat4T;
class cQuat;

/*
================================================================================
cAngles

The rotation is cMat3::RotationXYZ(Pitch, Yaw, Roll): pitch first, then yaw,
then roll, about the fixed axes. Forward of (p, y, 0) is
(-cos p · sin y, sin p, -cos p · cos y).
================================================================================
*/
class cAngles {
public:
    float Pitch, Yaw, Roll;

    cAngles() = default;
    constexpr cAngles(float pitch, float yaw, float roll) : Pitch(pitch), Yaw(yaw), Roll(roll) {}

    static const cAngles Zero;

    bool operator==(const cAngles& b) const { return Pitch == b.Pitch && Yaw == b.Yaw && Roll == b.Roll; }
    bool operator!=(const cAngles& b) const { return !(*this == b); }

    // The three values with the given decimals, one blank apart.
    cStr ToString(int decimals) const;
    // Each field into [0, 360) (a tiny negative value may round to 360).
    void Normalize360();
    // Each field into (-180, 180].
    void Normalize180();

    cQuat ToQuat() const;
    cMat3T<float> ToMat3() const;
    cMat4T<float> ToMat4() const;
    // Null outputs are skipped.
    void ToVectors(cVec3* forward, cVec3* right, cVec3* up) const;
    cVec3 ToForward() const;
    cVec3 ToRight() const;
    cVec3 ToUp() const;

    // Normalises both to (-180, 180] and moves each field of to within 180
    // degrees of from, so a linear blend takes the short way (to may leave
    // the range: 170 -> -170 gives to = 190).
    static void EnsureShortestPath(cAngles* from, cAngles* to);
};

constexpr cAngles cAngles::Zero(0, 0, 0);

// "[Pitch, Yaw, Roll]", each as a double in the stream's format.
std::ostream& operator<<(std::ostream& out, const cAngles& a);

}  // namespace orvex
