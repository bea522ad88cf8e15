// cManipulatorBase: what the move, rotate and scale tools share: the drag and
// middle-button repeat protocol of their handlers, the handle size kept
// constant on screen, the parent transform, the axis visibility rule, safe
// normalisation and snapping.
#pragma once

#include "foundation/cColor.h"
#include "foundation/cMat4.h"
#include "foundation/cSeg.h"
#include "foundation/cVec3.h"
#include "widgets/cWidget.h"

namespace orvex {

class cViewer;

// The space a tool works in; the values are those of g_ManipulatorsLocal.
struct cSpace {
    enum Enum {
        World = 0,  // handle axes along the parent's axes
        Local = 1,  // handle axes along the edited object's orientation
    };
};

/*
================================================================================
cManipulatorBase

The common handlers. A left click starts the drag under the mouse, a middle
click repeats the kind of drag last made with this very tool; the tool holds
the capture until the same button goes up. The tool's own steps are the
virtual hooks below.
================================================================================
*/
class cManipulatorBase : public cWidget {
public:
    static constexpr int LeftButton = 93;
    static constexpr int MiddleButton = 95;
    static constexpr int ControlKey = 48;

    int Mode = 0;        // running drag, 0 when none; the tool's own Mode::Enum
    int ButtonKey = -1;  // key that started the running drag, -1 when none
    int HotMode = 0;     // what a click would start now, highlighted while hovering
    bool Universal = false;  // shown together with the two other tools
    cMat4 Parent = cMat4::Identity;  // the bound values' space to world space
    float Size = 0;      // handle size in screen pixels

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnMouseMove() override;
    bool IsHot(bool found) override;

protected:
    // The handle under the mouse as a mode; begin is true for a click.
    virtual int HitMode(bool begin) = 0;
    // Starts a drag of the mode from the mouse position without a hit test.
    virtual int Continue(int mode) = 0;
    // The remembered mode when this is the remembered tool of its kind, else -1.
    virtual int RememberedMode() const = 0;
    // Zeroes the repeat record and remembers this tool and its Mode.
    virtual void Remember() = 0;
    virtual void OnDragStart() {}
    virtual void OnDragEnd() {}
    // Writes the values of the running drag for the current mouse position.
    virtual void Drag() = 0;
};

/* ==== shared steps ==== */

// The current viewer, or null when there is none.
cViewer* cManipulator_Viewer();
// The pick ray under the mouse; false without a viewer.
bool cManipulator_PickRay(cSeg* ray);
// p as a row vector times m, divided by w when w is not 1.
cVec3 cManipulator_Transform(const cVec3& p, const cMat4& m);
// v times the upper 3x3 of m (a direction: no translation).
cVec3 cManipulator_TransformDirection(const cVec3& v, const cMat4& m);
// v divided by its length; the zero vector when the length is at most 1e-6
// or not finite, so that callers' unit-length checks skip the write instead
// of turning about an invented axis.
cVec3 cManipulator_Normalized(const cVec3& v);
// The world length that sizePixels covers on screen at origin; false (no
// frame) when the origin does not project (behind the eye, not finite) or the
// length is not a positive finite number.
bool cManipulator_ScreenLength(const cVec3& origin, float sizePixels, float* length);
// The unit vector from origin to the eye, or minus the forward vector of an
// orthographic viewer.
cVec3 cManipulator_ViewVector(const cVec3& origin);
// Whether an axis may be drawn and picked: |direction . view| <= dotMax.
inline bool cManipulator_IsAxisVisible(const cVec3& direction, const cVec3& view, float dotMax) {
    float c = direction.Dot(view);
    return (c < 0 ? -c : c) <= dotMax;
}
// v to the nearest multiple of g_ManipulatorsSnap when snapping is on and
// the result is finite; v otherwise. The angle form multiplies by the
// reciprocal step, as rotations always have.
float cManipulator_Snap(float v);
float cManipulator_SnapAngle(float v);
// The point where the ray's line meets the plane through point with the
// normal; false when they are parallel.
bool cManipulator_IntersectPlane(const cSeg& ray, const cVec3& normal, const cVec3& point, cVec3* hit);
// The point of the line through start along dir nearest to the ray.
cVec3 cManipulator_ClosestOnLine(const cVec3& start, const cVec3& dir, const cSeg& ray);

// "Calibri 11", looked up once per renderer start.
int cManipulator_LabelFont();
// "%.2f" of v with a '.' in any locale, into out (at least 32 bytes).
void cManipulator_FormatValue(float v, char* out, int size);
// Axis i's colour, or yellow when lit.
cColor cManipulator_AxisColor(int axis, bool lit);

}  // namespace orvex
