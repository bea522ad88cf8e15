// The test registry's entry points: the application's callbacks create the
// tests named in the settings at start, and call them every frame and on a
// developer click.
#pragma once

namespace orvex {

// Once, from the init callback, after the main viewer exists.
void Tests_OnInit();
// Every frame, after the widget layers.
void Tests_OnRender();
// The settings' developer hot key for the left button; true takes the click.
bool Tests_OnClick();

}  // namespace orvex
