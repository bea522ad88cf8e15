// cScaleTool: a cube at the end of each of the object's axes and one at the
// centre, changing a bound scale by dragging: one axis, the two others with
// Control, or every usable axis from the centre. The axes follow the
// object's orientation and the sign of its scale.
#pragma once

#include "explorer/cManipulatorBase.h"
#include "foundation/cAngles.h"

namespace orvex {

/*
================================================================================
cScaleTool

Scale, Rotation and Position are its owner's, all three set or all null. The
frame is not recomputed during a drag: the handles stay where they were
grabbed while the cubes follow the factors.
================================================================================
*/
class cScaleTool : public cManipulatorBase {
public:
    struct Mode {
        enum Enum {
            None = 0,
            X = 1,  // an axis cube
            Y = 2,
            Z = 3,
            Uniform = 4,  // the centre cube
        };
    };
    // The running drag (the member) beside its enumeration (the type).
    using cManipulatorBase::Mode;

    // Geometry of the frame and of the drag; index 3 is the centre handle.
    struct tFrame {
        cVec3 Directions[4];  // unit axis directions; the fourth is the viewer's right
        cVec3 Ends[4];        // the axis ends; the fourth is the origin
        float Length;         // H
        float CentreRadius;
        cSeg Ray;             // the pick ray of the frame
        bool Visible[4];      // the fourth is always true
        cVec3 StartScale;     // *Scale at the start of the drag, zeros made 1
        cVec3 Factor;         // current factors of the drag
        cVec3 StartPoint;     // the grabbed point on the handle's line

        // Zero components of StartScale become 1, so a drag can grow them.
        void EnsureNonZeroAbsScale();
    };

    float CentreFactor;  // pick radius of a cube, a fraction of H
    float AxisDotMax;
    cVec3* Scale;
    cAngles* Rotation;
    cVec3* Position;  // in the parent's space
    bool Planar;      // the running axis drag scales the two other axes
    tFrame Frame;

    cScaleTool();
    cScaleTool(cVec3* scale, cAngles* rotation, cVec3* position);
    ~cScaleTool() override;

    void Bind(cVec3* scale, cAngles* rotation, cVec3* position);
    void SetParent(const cMat4& parent) { Parent = parent; }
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
    void OnDragEnd() override { Planar = false; }
    void Drag() override;

private:
    void StartHandleDrag(int handle);
    // Whether axis i is drawn (it may be hidden or not follow the drag).
    bool IsShown(int i) const;
    void RenderStartFrame(const bool* shown);
    void RenderLabels(const bool* shown, const cVec3* ends);
};

}  // namespace orvex
