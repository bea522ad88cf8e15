/*
 * Drains cInput's event queue into owned events and writes each event as one short text line, so a
 * test can compare a whole sequence as strings. Describe picks the form by the event's kind and
 * hands key and mouse events to DescribeKeyMouse; every coordinate goes through Point and Number.
 * TakeDescribed chains TakeEvents and Describe, oldest event first.
 */
#include "tests/support/InputQueue.h"

#include <cmath>
#include <cstdio>

using namespace orvex;

namespace orvex_test {

std::vector<std::unique_ptr<cInputEvent>> TakeEvents() {
    std::vector<std::unique_ptr<cInputEvent>> events;
    while (cInputEvent* e = cInput::GetEvent()) events.emplace_back(e);
    return events;
}

static std::string Number(float v) {
    char text[32];
    // Whole values print through int and others with two decimals: 3.0 gives "3", -2.0 gives "-2",
    // 2.5 gives "2.50".
    if (v == std::floor(v)) snprintf(text, sizeof(text), "%d", int(v));
    else snprintf(text, sizeof(text), "%.2f", v);
    return text;
}

static std::string Point(const cVec2& p) { return Number(p.x) + "," + Number(p.y); }

static const char* PhaseName(int phase) {
    switch (phase) {
        case cInputPhase::Down: return "down";
        case cInputPhase::Up: return "up";
        case cInputPhase::Move: return "move";
        default: return "?";
    }
}

static const char* GesturePhaseName(int phase) {
    switch (phase) {
        case cGesturePhase::Down: return "down";
        case cGesturePhase::Move: return "move";
        case cGesturePhase::Up: return "up";
        default: return "?";
    }
}

static std::string DescribeKeyMouse(const cInputKeyMouse& k) {
    char text[64];
    if (k.Type == cInputType::Char) {
        // A negative Char prints the key code instead, as in "char #54".
        if (k.Char >= 0) snprintf(text, sizeof(text), "char '%c'", char(k.Char));
        else snprintf(text, sizeof(text), "char #%d", k.Code);
        return text;
    }
    if (k.Type == cInputType::Move) return "move " + Point(k.Pos) + " d" + Point(k.Delta);
    // Only the wheel's sign is printed, so amounts 2.5 and 1 both read "+1"; a wheel event is
    // recognised before the key form.
    if (k.Wheel != 0.0f) return "wheel " + std::to_string(k.Code) + (k.Wheel > 0 ? " +1 " : " -1 ") + Point(k.Pos);
    std::string line = "key " + std::to_string(k.Code) + (k.Down ? " down" : " up");
    if (k.DoubleClick) line += " double";
    // A position of exactly 0,0 is left out, giving lines such as "key 39 up".
    if (k.Pos != cVec2::Zero) line += " " + Point(k.Pos);
    return line;
}

std::string Describe(const cInputEvent& e) {
    char text[32];
    switch (e.Kind) {
        case cInputKind::KeyMouse: return DescribeKeyMouse(e.KeyMouse);
        case cInputKind::Touch:
            return "touch " + std::to_string(e.Touch.Id) + " " + PhaseName(e.Touch.Phase) + " " + Point(e.Touch.Pos);
        case cInputKind::Pen:
            snprintf(text, sizeof(text), " p%.2f", e.Pen.Pressure);
            return std::string(e.Pen.Eraser ? "pen! " : "pen ") + PhaseName(e.Pen.Phase) + " " + Point(e.Pen.Pos) + text;
        case cInputKind::Gesture: {
            std::string line = "gesture" + std::to_string(e.Gesture.GestureType) + " " +
                               GesturePhaseName(e.Gesture.Phase) + " " + Point(e.Gesture.Pos);
            // Delta, angle and scale are printed only for the Move phase; down and up stop after
            // the position.
            if (e.Gesture.Phase != cGesturePhase::Move) return line;
            snprintf(text, sizeof(text), " a%.1f s%.2f", e.Gesture.Angle, e.Gesture.Scale);
            return line + " d" + Point(e.Gesture.Delta) + text;
        }
    }
    return "?";
}

std::vector<std::string> TakeDescribed() {
    std::vector<std::string> lines;
    for (const auto& e : TakeEvents()) lines.push_back(Describe(*e));
    return lines;
}

}  // namespace orvex_test
