// cRotateTool: three axis rings on a sphere, an outer ring facing the viewer
// and the sphere's outline, turning a bound orientation by dragging: about a
// ring's axis, about the view direction from the outer ring, or freely like
// a trackball elsewhere on the sphere. The bound position is only read.
#pragma once

#include "explorer/cSpaceTool.h"

namespace orvex {

/*
================================================================================
cRotateTool

Angles and Position are its owner's, both set or both null. Radius is the
world length H of Size pixels; the rings and the sphere are RingFactor of it.
================================================================================
*/
class cRotateTool : public cSpaceTool {
public:
    struct Mode {
        enum Enum {
            None = 0,
            Free = 1,  // trackball
            X = 2,     // the ring of that axis
            Y = 3,
            Z = 4,
            Screen = 5,  // the outer ring, about the view direction
        };
    };
    // The running drag (the member) beside its enumeration (the type).
    using cManipulatorBase::Mode;

    float RingFactor;       // rings and sphere as a fraction of the outer radius
    float ToleranceFactor;  // outer ring: a fraction of the radius; axis rings: a cosine
    cVec3 Origin;           // centre in world space, this frame
    cVec3 Axes[3];          // unit rotation axes of this frame
    cVec3 ViewDirection;    // the viewer's forward vector of this frame
    float Radius;
    float RingRadius;
    float Tolerance;
    cVec3 StartVector;    // unit, from Origin to the grabbed point
    cAngles StartAngles;  // *Angles when the drag started
    cVec3 CurrentVector;  // unit, from Origin to the current point
    cVec3 RotationAxis;   // of a ring or screen drag

    cRotateTool();
    cRotateTool(cAngles* angles, cVec3* position, cSpace::Enum space);
    ~cRotateTool() override;

    void Bind(cAngles* angles, cVec3* position, cSpace::Enum space);
    void Init();

    bool CalcFrame();
    Mode::Enum CalcMode();
    Mode::Enum ContinueMode(Mode::Enum mode);

    void OnRender() override;

protected:
    int HitMode(bool) override { return CalcMode(); }
    int Continue(int mode) override { return ContinueMode(Mode::Enum(mode)); }
    int RememberedMode() const override;
    void Remember() override;
    void OnDragStart() override;
    void Drag() override;

private:
    // Where the ray meets the plane through Origin facing the viewer.
    bool ScreenPoint(const cSeg& ray, cVec3* point) const;
    // The nearer crossing of the ray's line with the sphere of RingRadius.
    bool SpherePoint(const cSeg& ray, cVec3* point) const;
    // The unit vector to the grabbed point of a mode: on the outer ring's
    // plane for Screen, else on the sphere or, off it, the ray's point
    // nearest the centre, with a ring's axis component removed.
    bool GrabVector(const cSeg& ray, int mode, cVec3* vector) const;
    void RenderDrag();
};

}  // namespace orvex
