// Stands in for the X keyboard while it lives, so that the keyboard poll
// (cInput::Acquire) sees held keys and modifiers set by hand. Letters give
// their lower-case character, upper case with Shift held; digits and Space
// give theirs; other keys give none unless SetChar says.
//
//   orvex_test::FakeKeyboard keys;
//   keys.Press(orvex::cInputCode::Control);
//   keys.Press(orvex::cInputCode::A + 2);  // C
//   orvex::cInput::Acquire();              // queues a character event with Code 54
#pragma once

namespace orvex_test {

/*
================================================================================
FakeKeyboard
================================================================================
*/
class FakeKeyboard {
public:
    FakeKeyboard();   // every key up
    ~FakeKeyboard();  // the X keyboard again
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    void Press(int code);    // a keyboard code 0-92
    void Release(int code);
    void ReleaseAll();
    // The character the key gives from now on (-1: none), whatever the modifiers.
    void SetChar(int code, int ch);
};

}  // namespace orvex_test
