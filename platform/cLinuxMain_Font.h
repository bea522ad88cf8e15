// Text in a system font: the current Pango font, the font dialog, and
// drawing a text into an engine image (white on black, for a caption's
// texture). Main thread only; drawing needs the main window.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

class cImage;

// True once after the font changed (also on the first call, which makes the
// font "Sans 72"); clears the flag.
bool cMain_GetFontChanged();
cStr cMain_GetFontName();
// The font dialog; OK or Apply take the chosen font. Held keys are released after.
void cMain_ChooseFont();
// The size in device pixels; the name and the changed flag stay.
void cMain_SetTextSize(int size);
// The size in whole points or pixels, as the font holds it.
int cMain_GetTextSize();
// Draws text (UTF-8) into image, Rgba8, W x H with each side the next power
// of two of the text's size (width 32-16384, height 32-4096); the text fills
// the first *width pixels of the last *height rows (rows run bottom-up).
// False without a realised main window or when the image cannot be made.
bool cMain_DrawText(const char* text, cImage* image, int* width, int* height);

}  // namespace orvex
