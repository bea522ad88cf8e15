/*
 * Sets cTheme's shared input timings and creates the two built-in themes on demand. Init builds
 * only the ones still null, so calling it again keeps the existing instances.
 */
#include "widgets/cTheme.h"

#include "widgets/cTheme_Fragile.h"
#include "widgets/cTheme_WindowsStandard.h"

namespace orvex {

/* ==== cTheme ==== */

float cTheme::CharRepeatDelaySec = 0.4f;
float cTheme::CharRepeatRateSec = 0.04f;
float cTheme::ToolTipDelaySec = 0.5f;
float cTheme::GamepadRepeatDelaySec = 0.3f;
float cTheme::GamepadRepeatRateSec = 0.12f;

cTheme* cTheme::Fragile = nullptr;
cTheme* cTheme::WindowsStandard = nullptr;

void cTheme::Init() {
    if (!Fragile) Fragile = new cTheme_Fragile();
    if (!WindowsStandard) WindowsStandard = new cTheme_WindowsStandard();
}

}  // namespace orvex
