// cViewer: the engine's camera. A small state (pose, viewport, projection
// settings) and, after each Update, the matrices and clip planes that the
// renderer, text culling, frustum drawing and picking read.
#pragma once

#include "foundation/cAngles.h"
#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cPlane.h"
#include "foundation/cQuat.h"
#include "foundation/cRect.h"
#include "foundation/cSeg.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"
#include "widgets/cWidget.h"

namespace orvex {

class cFrustum;

/*
================================================================================
cViewerState

What PushState saves. A default-constructed state is all zero but for
OrthoZoom 1. Angles are degrees; the viewport is in window pixels, origin
at the bottom left.
================================================================================
*/
struct cViewerState {
    cVec3 Pos = cVec3::Zero;             // eye position, world units
    cQuat Orient = cQuat(0, 0, 0, 0);    // camera to world
    cRect Viewport = cRect(0, 0, 0, 0);  // width = Right - Left, height = Bottom - Top
    bool Infinite = false;               // perspective with the far plane at infinity
    float Fov = 0;                       // vertical field of view
    float ZNear = 0;
    float ZFar = 0;
    float Aspect = 0;                    // 0: width / height of Viewport
    bool UseClipPlane = false;           // ClipPlane becomes the near clipping plane
    cPlane ClipPlane = cPlane(cVec3::Zero, 0);  // world space
    bool Ortho = false;
    float OrthoZoom = 1;                 // window pixels per world unit
    float OrthoDepth = 0;                // the volume reaches this far behind and in front of the eye
};

/*
================================================================================
cViewer

A widget so that it can live in the widget registry; the base viewer handles
no input. The camera looks down its own -Z with +Y up. Every change of a
state field must be followed by Update.

A projection that would hold inf or NaN (zero-area viewport, Fov outside
0..180, near 0, near = far, zero ortho zoom or depth, a clip plane parallel
to the view direction) is not taken: Proj and the viewport matrices keep
their last good values, so culling and picking stay finite.
================================================================================
*/
class cViewer : public cWidget, public cViewerState {
public:
    using State = cViewerState;

    struct CtorArgs {
        cVec3 Pos = cVec3::Zero;
        cAngles Angles = cAngles::Zero;  // pitch, yaw, roll
        float Fov = 0;
        float ZNear = 0;
        float ZFar = 0;
        bool Infinite = false;
        float OrthoDepth = 0;

        // Origin, no turn, Fov 67.5, near 1, far 2000, finite, ortho depth 5000.
        void SetDefaults();
    };

    cList<State> States;  // the state stack

    cVec3 Forward, Right, Up;  // unit axes of Orient
    float EffectiveAspect = 1;  // the aspect the last Update used
    cVec2 DXY = cVec2::Zero;    // sub-pixel projection shift, in pixels

    cMat4 View = cMat4::Identity;         // world to camera
    cMat4 ViewInverse = cMat4::Identity;  // rows Right, Up, -Forward, Pos
    cMat4 Proj = cMat4::Identity;
    cMat4 ProjInverse = cMat4::Identity;
    cMat4 ViewportMat = cMat4::Identity;         // normalised device coordinates to window pixels
    cMat4 ViewportMatInverse = cMat4::Identity;  // window pixels to normalised device coordinates
    cMat4 ViewProj = cMat4::Identity;
    cMat4 ViewProjInverse = cMat4::Identity;
    cMat4 ViewProjViewport = cMat4::Identity;         // world to window
    cMat4 ViewProjViewportInverse = cMat4::Identity;  // window to world
    cMat4 ProjViewport = cMat4::Identity;             // camera to window
    cMat4 ProjViewportInverse = cMat4::Identity;      // window to camera
    // Unit normals into the view volume: right, left, top, bottom, far, near.
    cPlane Planes[6];

    explicit cViewer(const CtorArgs& args);
    cViewer();  // with the CtorArgs::SetDefaults values
    ~cViewer() override;

    // Recomputes everything derived from the state. turn: follow the device's
    // home-button orientation setting.
    void Update(bool turn);
    // OrthoDepth becomes 20000; aspect, clip plane and ortho are reset.
    void SetLookAtViewProjection(const cVec3& eye, const cVec3& target, float fov, const cRect& viewport,
                                 float zNear, float zFar);
    void SetDXY(float dx, float dy);
    void PushState();
    // Nothing on an empty stack.
    void PopState();

    // True (culled) when the point is outside any plane; on a plane is inside.
    bool CullPoint(const cVec3& p) const;
    // The world ray under a window point, from window depth 0: along Forward
    // when orthographic, else away from Pos.
    cSeg GetPickRay(const cVec2& p) const;

    // The perspective volume between the two distances, also when orthographic.
    void CalcFrustum(cFrustum* f, float nearDist, float farDist) const;
    void CalcFrustum(cFrustum* f, float farDist) const;  // from ZNear
    // The window position of p, clamped into the view when it lies outside
    // the side or near planes; true when no clamping was needed. nearOnly
    // gets the position clamped to the near plane only. Either may be null.
    bool WorldToClosestScreenPoint(const cVec3& p, cVec2* closest, cVec2* nearOnly) const;

private:
    bool UpdateProjection(bool turn, float width, float height);
};

// The orientation that looks along dir with +Y up (+X when dir is within
// about 6 degrees of vertical); a zero dir is used as it is.
void cViewer_CalcOrientFromForwardDir(cQuat* out, const cVec3& dir);

}  // namespace orvex
