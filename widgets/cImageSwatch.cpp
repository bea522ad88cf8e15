#include "widgets/cImageSwatch.h"

#include <cmath>

#include "image/cFormat.h"
#include "render/cRender.h"
#include "widgets/cControl.h"

namespace orvex {

namespace {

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
    int id = *Texture;
    bool alpha = id != -1 && HasAlpha(cRender::GetTextureFormat(id));
    float w = alpha ? t.ImageSwatchAlphaSize.x : t.ImageSwatchSize.x;
    float h = alpha ? t.ImageSwatchAlphaSize.y : t.ImageSwatchSize.y;
    int texWidth = id == -1 ? 0 : cRender::GetTextureWidth(id);
    if (texWidth != 0) {
        float d = std::fmax(t.EditHeight, float(cRender::GetTextureHeight(id)) / float(texWidth) * w);
        if (d > h) w = w * h / d;
        else h = d;
    }
    return cVec2(std::floor(w + 0.5f), std::floor(h + 0.5f));
}

void cImageSwatch::CalcRelBounds() {
    const cTheme& t = GetTheme();
    cVec2 size = SwatchSize();
    SwatchRel = cRect(0, 0, size.x, size.y);
    SwatchRel.AlignPoint(Align, Pos.x, Pos.y);
    float caption = Caption.IsEmpty() ? 0 : 2 * t.CaptionGap + cRender::MeasureStringCells(t.ImageSwatchFontID, Caption).Width();
    CaptionRel = cControl::CaptionLeftOf(SwatchRel, caption);
    RelBounds = cControl::Union(SwatchRel, CaptionRel);
}

void cImageSwatch::CalcRects() {
    if (cControl::Round(Parent ? Parent->Content : cRect::Empty).IsEmpty()) return;
    CalcRelBounds();
    cControl::LayOutSwatch(this, SwatchRel, CaptionRel, &CaptionRect);
}

void cImageSwatch::OnRender() {
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    cWnd::CalcTends();
    static cTheme::DrawArgs args;  // kept: its texts keep their storage
    args.Part = cTheme::Parts::ImageSwatch;
    args.Rect = Bounds;
    cControl::SetCommonArgs(this, &args);
    args.Text = Caption;
    args.CaptionRect = CaptionRect;
    args.TextureID = *Texture;
    GetTheme().Draw(args);
}

}  // namespace orvex
