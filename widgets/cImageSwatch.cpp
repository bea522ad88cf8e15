/*
 * Shows a texture swatch with a caption as a control. Its size comes from the theme and the
 * texture's aspect ratio, and cControl helpers place it and fill its draw arguments. The texture
 * id is read through the stored pointer at each layout and draw, so a new id there shows on the
 * next frame. Clicks are never handled.
 */
#include "widgets/cImageSwatch.h"

#include <cmath>

#include "image/cFormat.h"
#include "render/cRender.h"
#include "widgets/cControl.h"

namespace orvex {

namespace {

// Formats listed here get the theme's alpha swatch size instead of the plain one.
bool HasAlpha(cFormat::Enum format) {
    switch (format) {
        case cFormat::Rgba8:
        case cFormat::Rgba16:
        case cFormat::Rgba16f:
        case cFormat::Rgba32f:
        case cFormat::Dxt3:
        case cFormat::Dxt5:
        case cFormat::PvrRgba: return true;
        default: return false;
    }
}

}  // namespace

/* ==== cImageSwatch ==== */

cImageSwatch::cImageSwatch(cWnd* parent, int* texture, const char* caption, float x, float y, int align,
                           bool visible, bool enabled)
    : Caption(caption ? caption : ""),
      Texture(texture),
      RelBounds(cRect::Empty),
      SwatchRel(cRect::Empty),
      CaptionRel(cRect::Empty),
      CaptionRect(cRect::Empty) {
    cControl::Place(this, parent, x, y, align, visible, enabled);
}

cImageSwatch::~cImageSwatch() {}

bool cImageSwatch::OnButtonDown(int) { return false; }
int cImageSwatch::GetType() const { return Types::ImageSwatch; }
cRect cImageSwatch::GetRelBounds() { return RelBounds; }

cVec2 cImageSwatch::SwatchSize() const {
    const cTheme& t = GetTheme();
    // An id of -1 means no texture, so the theme's size is used unscaled.
    int id = *Texture;
    bool alpha = id != -1 && HasAlpha(cRender::GetTextureFormat(id));
    float w = alpha ? t.ImageSwatchAlphaSize.x : t.ImageSwatchSize.x;
    float h = alpha ? t.ImageSwatchAlphaSize.y : t.ImageSwatchSize.y;
    int texWidth = id == -1 ? 0 : cRender::GetTextureWidth(id);
    // The height is the width scaled by the texture's aspect, but never below EditHeight; if that
    // exceeds the theme height, the width shrinks instead. With w 64, h 32, a 128 by 256 texture
    // and EditHeight 20, d is 128, so w becomes 16 and h stays 32.
    if (texWidth != 0) {
        float d = std::fmax(t.EditHeight, float(cRender::GetTextureHeight(id)) / float(texWidth) * w);
        if (d > h) w = w * h / d;
        else h = d;
    }
    // Both sides are rounded to whole pixels.
    return cVec2(std::floor(w + 0.5f), std::floor(h + 0.5f));
}

void cImageSwatch::CalcRelBounds() {
    const cTheme& t = GetTheme();
    RelBounds = cControl::SwatchRelBounds(this, SwatchSize(), t.ImageSwatchFontID, Caption, &SwatchRel, &CaptionRel);
}

void cImageSwatch::CalcRects() { cControl::LayOutSwatch(this, &SwatchRel, &CaptionRel, &CaptionRect); }

void cImageSwatch::OnRender() {
    cVec2 corner;
    // Nothing is laid out or drawn when ContentCorner fails.
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    cWnd::CalcTends();
    static cTheme::DrawArgs args;  // kept: its texts keep their storage
    cControl::SwatchArgs(this, cTheme::Parts::ImageSwatch, Caption, CaptionRect, &args);
    args.TextureID = *Texture;
    GetTheme().Draw(args);
}

}  // namespace orvex
