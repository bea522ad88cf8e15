/*
 * Formats a colour as a lower-case web hex string, with red, green and blue each clamped and
 * rounded to a byte.
 */
#include "foundation/cColor.h"

namespace orvex {

namespace {

int ChannelByte(float channel) {
    if (channel >= 1.0f) return 255;
    if (channel <= 0.0f) return 0;
    return int(channel * 255.0f + 0.5f);
}

}  // namespace

cStr cColor::ToWebColor() const {
    cStr text("#");
    const float channels[3] = {r, g, b};
    for (float channel : channels) {
        int byte = ChannelByte(channel);
        // Two hex digits per byte, high nibble first, so 10 gives "0a".
        text.AppendFormat("%x%x", byte >> 4, byte & 15);
    }
    return text;
}

}  // namespace orvex
