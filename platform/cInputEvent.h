// cInputEvent: one queued input record (a key, button, wheel step, pointer
// move or character; a finger; a pen contact; a gesture), made with new and
// owned by the queue until cInput::GetEvent hands it out.
#pragma once

#include "foundation/cVec2.h"

namespace orvex {

struct cInputKind {
    enum Enum {
        KeyMouse = 0,  // keys, mouse buttons, wheel, pointer motion, characters, gamepad buttons
        Touch = 1,     // one finger of a touch screen (no source on this platform)
        Pen = 2,       // stylus or eraser contact
        Gesture = 3,   // one- or two-finger gesture made by the recogniser
    };
};

struct cInputType {
    enum Enum {
        Key = 1,   // a key or button went down or up
        Move = 2,  // the pointer moved
        Char = 3,  // a character, or a repeated editing key
    };
};

// Phases of fingers and pens.
struct cInputPhase {
    enum Enum { Down = 1, Up = 2, Move = 3 };
};

struct cGestureType {
    enum Enum { OneFinger = 1, TwoFingers = 2 };
};

// Phases of gestures: a different order from cInputPhase.
struct cGesturePhase {
    enum Enum { Down = 1, Move = 2, Up = 3 };
};

// Positions are client pixels of the drawing area, origin at the bottom left,
// y up; movements use the same axes.
struct cInputKeyMouse {
    int Type;          // cInputType::Enum
    int Code;          // key code 0-123; -1 for a move and for a character that carries Char
    bool Down;         // Key: pressed or released; false otherwise
    bool DoubleClick;  // a mouse-button press that was the second of a double click
    cVec2 Pos;         // pointer position of mouse events; (0, 0) for keys and characters
    cVec2 Delta;       // Move: movement since the previous motion
    float Wheel;       // wheel codes: +1 or -1
    int Char;          // Char: the character; -1 when the event carries a key code
};

struct cInputTouch {
    int Id;     // finger identifier
    int Phase;  // cInputPhase::Enum
    cVec2 Pos;
    cVec2 Delta;
};

struct cInputPen {
    bool Eraser;     // the eraser end touches
    int Phase;       // cInputPhase::Enum
    cVec2 Pos;
    cVec2 Delta;
    float Pressure;  // 0..1
};

struct cInputGesture {
    int GestureType;  // cGestureType::Enum
    int Phase;        // cGesturePhase::Enum
    cVec2 Pos;
    cVec2 Delta;
    float Angle;  // degrees, counter-clockwise positive
    float Scale;  // ratio of the squared finger distances
};

/*
================================================================================
cInputEvent

Kind says which record is valid. Every live record counts in
cDebug::InputEventsCount. The New* makers fill one record completely; the
plain constructor leaves a zeroed key/mouse record.
================================================================================
*/
struct cInputEvent {
    cInputKind::Enum Kind;
    union {
        cInputKeyMouse KeyMouse;
        cInputTouch Touch;
        cInputPen Pen;
        cInputGesture Gesture;
    };

    cInputEvent();
    cInputEvent(const cInputEvent& other);
    cInputEvent& operator=(const cInputEvent& other) = default;
    ~cInputEvent();

    bool IsKey() const { return Kind == cInputKind::KeyMouse && KeyMouse.Type == cInputType::Key; }

    // A key or button press or release (Char -1, no movement).
    static cInputEvent* NewKey(int code, bool down, const cVec2& pos = cVec2::Zero);
    // A wheel step: a press of code with Wheel +1 or -1 (no release follows).
    static cInputEvent* NewWheel(int code, float wheel, const cVec2& pos);
    // A pointer move (Code -1).
    static cInputEvent* NewMove(const cVec2& pos, const cVec2& delta);
    // A character: ch with Code -1, or Code code with ch -1.
    static cInputEvent* NewChar(int code, int ch);
    static cInputEvent* NewTouch(int id, cInputPhase::Enum phase, const cVec2& pos, const cVec2& delta);
    static cInputEvent* NewPen(bool eraser, cInputPhase::Enum phase, const cVec2& pos, const cVec2& delta,
                               float pressure);
    // Angle 0 and Scale 1; the recogniser sets them on two-finger moves.
    static cInputEvent* NewGesture(cGestureType::Enum type, cGesturePhase::Enum phase, const cVec2& pos,
                                   const cVec2& delta);
};

}  // namespace orvex
