// cFreeViewer: the orbit camera of the main view. A viewer that keeps an
// orbit centre and a distance, and turns mouse drags with Alt, the wheel,
// the number-pad keys, gestures and a gamepad into camera moves.
#pragma once

#include "foundation/cAngles.h"
#include "foundation/cBounds.h"
#include "foundation/cMat3.h"
#include "foundation/cMat4.h"
#include "foundation/cRect.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"
#include "render/cViewer.h"

namespace orvex {

/*
================================================================================
cFreeViewer

Every operation changes the navigation state (Center, Distance, Orient,
Zoom, OrthoMode, Shift) and ends with Update, which writes the viewer's Pos,
Ortho and OrthoZoom from it. The eye sits Distance behind Center along the
view; in orthographic mode it sits at Center. Turns are written as in the
camera's own frame (about Right, Up, Forward of the camera) or about world
axes. Source files:
  cFreeViewer.cpp        construction, Update, home, axis views, navigation
  cFreeViewerInput.cpp   keys, Alt drags, the wheel, gamepad flight, marker
  cFreeViewerFrame.cpp   framing, centre override, plane pan, look-at,
                         transforms, snapping
================================================================================
*/
class cFreeViewer : public cViewer {
public:
    struct CtorArgs : cViewer::CtorArgs {
        cVec3 HomeCenter = cVec3::Zero;
        cAngles HomeAngles = cAngles(-28, 45, 0);  // pitch, yaw, roll
        float HomeDistance = 20;
        float HomeOrthoZoom = 20;

        // The viewer's defaults with OrthoDepth 5000, then the home values above.
        void SetDefaults();
    };

    // The axis views; forward, right, up of the camera in the comments.
    struct OrthoView {
        enum Enum {
            None = 0,          // orientation kept
            Right = 1,         // -X, -Z, +Y
            TopAlongX = 2,     // -Y, +Z, +X
            Front = 3,         // -Z, +X, +Y
            Left = 4,          // +X, +Z, +Y
            BottomAlongX = 5,  // +Y, +Z, -X
            Back = 6,          // +Z, -X, +Y
            Top = 7,           // -Y, +X, -Z
            Bottom = 8,        // +Y, +X, +Z
        };
    };

    // DragMode values.
    struct Drag {
        enum Enum {
            None = 0,
            Track = 1,   // Alt + middle drag
            Tumble = 2,  // Alt + left drag
            Dolly = 3,   // Alt + right drag
            Armed = 4,   // Alt still held after a drag or a wheel step
        };
    };

    bool KeysEnabled = true;  // false: keys, buttons and the wheel start nothing
    bool ShowCenter = true;   // the orbit-centre marker may be drawn

    cVec3 HomeCenter = cVec3::Zero;
    cAngles HomeAngles = cAngles::Zero;
    float HomeDistance = 0;
    float HomeOrthoZoom = 1;

    cVec3 Center = cVec3::Zero;  // orbit centre
    float Distance = 0;          // eye behind Center (perspective only)
    float Zoom = 1;              // orthographic window pixels per world unit
    bool OrthoMode = false;
    bool UseShift = false;           // Shift moves the eye off the orbit line
    cVec2 Shift = cVec2::Zero;       // along Right (x) and Up (y)
    int DragMode = Drag::None;       // Drag::Enum
    bool Aimed = false;  // Center moved by Aim or the wheel: the marker shows while Alt is held

    float TrackSpeed = 0.001f;
    float TumbleSpeed = 0.3f;  // degrees per unit of mouse delta
    float DollySpeed = 0.2f;
    float RollSpeed = 0.3f;    // degrees per unit
    float WheelSpeed = 1.2f;   // distance per wheel unit
    float ZoomSpeed = 0.002f;
    float MaxZoom = 1000;
    // A zoom step of -1 or below would make Zoom zero or negative, which no
    // projection can use.
    float MinZoom = 0.001f;

    // The gamepad step uses at most this frame time, so a long stall (a
    // paused debugger, a modal dialog) does not fling the camera.
    static constexpr float MaxGamepadFrameSec = 0.1f;

    // The viewer part starts from the plain viewer defaults: only ZNear,
    // ZFar and the home values are taken from args.
    explicit cFreeViewer(const CtorArgs& args);
    ~cFreeViewer() override;

    using cViewer::Update;
    void Update();
    // Perspective, home centre, orientation and distance; Zoom unchanged.
    void Home();
    void SetView(OrthoView::Enum view);
    // Orthographic; a view other than None also resets Zoom to HomeOrthoZoom.
    void SetOrthoProj(OrthoView::Enum view);
    void SetPerspProj();
    // Center and Distance for a Pos and Orient set from outside; no Update.
    void UpdateFromState();

    // Mouse-delta navigation (window pixels).
    void Tumble(const cVec2& delta);  // pitch about the camera's X, yaw about world Y
    void Track(const cVec2& delta);   // pans Center (or Shift) in the view plane
    void Dolly(const cVec2& delta);   // x - y: closer, or zoom in when orthographic
    void Roll(const cVec2& delta);    // about the camera's forward axis
    void ScreenTumble(const cVec2& delta);  // about the current Right and Up
    void ScreenRoll(const cVec2& delta);
    // Slides Center along the view, the eye fixed; perspective without shift only.
    void Aim(float amount);
    void HandleGesture(cGestureType::Enum type, const cVec2& delta, float angle, float scale);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
    // Gamepad flight, then the orbit-centre marker.
    void OnRender() override;
    bool IsHot(bool claimed) override;
    bool OnSetCursor(cInput::Cursor::Enum* cursor) override;

    // Fits the box, transformed by m, into rect (window pixels) keeping the
    // orientation and projection; an empty box or rectangle changes nothing.
    void Frame(const cBounds& box, const cMat4& m, const cRect& rect);
    // Moves the orbit centre to p; the eye stays, through Shift and Distance.
    void OverrideCenter(const cVec3& p);
    // Pans in the plane of the (unit) normal.
    void PlaneTrack(const cVec2& delta, const cVec3& normal);
    // A zero direction keeps the orientation.
    void LookAt(const cVec3& center, const cVec3& dir);
    // Turns by m's rotation in the camera's frame and moves Center by its translation.
    void Transform(const cMat4& m);
    // Each camera axis to its nearest world axis.
    void SnapAxis();
    // Each camera axis to the nearest of the enabled direction sets: a the
    // 26 cube directions, b and c steeper sets about Y. All false: SnapAxis.
    void SnapAxisEx(bool a, bool b, bool c);
    void SnapAxisEx2(bool resetCenter, bool lookDown, bool resetHeading);

private:
    // Orient turned about the camera's own axes, or about world axes.
    static cQuat TurnLocal(const cQuat& orient, const cMat3& turn);
    static cQuat TurnWorld(const cMat3& turn, const cQuat& orient);
    // Moves Shift, or Center along x and y, by the pan step of a mouse delta.
    void Pan(const cVec2& delta, const cVec3& x, const cVec3& y);
    // Zooms (orthographic) or moves closer (perspective) by amount; no Update.
    void Approach(float amount);
    // The Alt-drag state machine for a press.
    bool DragButtonDown(int code);
    void FlyWithGamepad();
    void DrawCenterMarker();
};

}  // namespace orvex
