// cMoveTool: three axis arrows and a centre circle that move a bound
// position by dragging: along an arrow, in a plane facing the viewer from
// the centre, or, with Control on an arrow, in the world plane across it.
#pragma once

#include "explorer/cSpaceTool.h"
#include "foundation/cPlane.h"

namespace orvex {

/*
================================================================================
cMoveTool

Angles (the object's orientation, for local space) and Position are its
owner's; the tool writes Position while it is dragged. Axes are segments of
world length H from Origin, the screen-constant size of Size pixels.
================================================================================
*/
class cMoveTool : public cSpaceTool {
public:
    struct Mode {
        enum Enum {
            None = 0,
            X = 1,  // along an axis
            Y = 2,
            Z = 3,
            Plane = 4,  // in DragPlane
        };
    };
    // The running drag (the member) beside its enumeration (the type).
    using cManipulatorBase::Mode;

    float CentreFactor;  // centre radius and pick distance, a fraction of H
    float AxisDotMax;    // largest |cos| between an axis and the view for it to be usable
    cVec3 Origin;        // handle centre in world space, this frame
    cSeg Axes[3];        // from Origin, each of length H
    float CentreRadius;
    bool AxisVisible[3];
    cVec3 DragPoint;     // the grabbed point, on the axis line or on DragPlane
    cVec3 StartOrigin;
    cPlane DragPlane;
    cSeg StartAxes[3];

    cMoveTool();
    // Moves a bare position: world space always.
    explicit cMoveTool(cVec3* position);
    // Moves the object of an orientation and a position.
    cMoveTool(cAngles* angles, cVec3* position, cSpace::Enum space);
    ~cMoveTool() override;

    void Bind(cVec3* position);
    void Bind(cAngles* angles, cVec3* position, cSpace::Enum space);
    void SetSpace(cSpace::Enum space) override;
    void Init();

    // The handles of this frame; false when nothing can be shown.
    bool CalcFrame();
    Mode::Enum CalcMode(bool begin);
    Mode::Enum ContinueMode(Mode::Enum mode);

    void OnRender() override;

    // Whether component i follows the running drag (snapped and shown).
    bool FollowsDrag(int i) const;

protected:
    int HitMode(bool begin) override { return CalcMode(begin); }
    int Continue(int mode) override { return ContinueMode(Mode::Enum(mode)); }
    int RememberedMode() const override;
    void Remember() override;
    void Drag() override;

private:
    // The plane a centre drag uses: across the hidden axis (Z, then Y, then
    // X), or facing the viewer when all are shown.
    void SetDefaultDragPlane();
    void SaveStart();
    void RenderStartFrame(const bool* shown);
    void RenderLabels(const bool* shown, float length);
};

}  // namespace orvex
