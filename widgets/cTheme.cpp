#include "widgets/cTheme.h"

namespace orvex {

float cTheme::CharRepeatDelaySec = 0.4f;
float cTheme::CharRepeatRateSec = 0.04f;
float cTheme::ToolTipDelaySec = 0.5f;
float cTheme::GamepadRepeatDelaySec = 0.3f;
float cTheme::GamepadRepeatRateSec = 0.12f;

}  // namespace orvex
