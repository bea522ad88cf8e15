// cRotation: a rotation by an angle in degrees about an axis, belonging to an
// origin point, that caches its matrix for the shape drawers that build one.
#pragma once

#include "foundation/cMat3.h"
#include "foundation/cVec3.h"

namespace orvex {

class cAngles;
class cQuat;
template <class T>
class cMat4T;

/*
================================================================================
cRotation

Whoever changes Axis or Angle clears CacheValid; the conversions refill the
cache through a const object, without a lock (one thread per object).
================================================================================
*/
class cRotation {
public:
    cVec3 Origin;  // the point the rotation belongs to; no conversion reads it
    cVec3 Axis;    // expected of unit length, not normalised here
    float Angle;   // degrees, right-hand rule about Axis
    mutable cMat3 CachedMatrix;
    mutable bool CacheValid;

    cRotation() : Origin(cVec3::Zero), Axis(cVec3::AxisZ), Angle(0), CachedMatrix(cMat3::Identity), CacheValid(false) {}
    cRotation(const cVec3& origin, const cVec3& axis, float angle)
        : Origin(origin), Axis(axis), Angle(angle), CachedMatrix(cMat3::Identity), CacheValid(false) {}

    // The cached cMat3::Rotation(Axis, Angle), computed first when invalid.
    const cMat3& ToMat3() const;
    cAngles ToAngles() const;
    // From Axis and Angle directly; the cache is neither read nor filled.
    cQuat ToQuat() const;
    cMat4T<float> ToMat4() const;
    // Axis times the angle in radians.
    cVec3 ToAngularVelocity() const;
    // Angle into (-180, 180] or [0, 360]; the cache stays (the rotation is the same).
    void Normalize180();
    void Normalize360();
};

}  // namespace orvex
