// The state objects shared by the built-in 2D drawing.
#include "render/cRenderUI.h"

namespace orvex {

// Fetched once per renderer start and returned to every 2D primitive that blends, so they all
// share one blend state object.
int cRenderUI_AlphaBlend() {
    static int generation = -1, id = -1;
    if (cRenderUI_Stale(&generation))
        id = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    return id;
}

// Fetched once per renderer start; all three axes clamp, so UI textures never wrap at their edges.
int cRenderUI_LinearClamp() {
    static int generation = -1, id = -1;
    if (cRenderUI_Stale(&generation))
        id = cRender::GetSamplerStateID(cFilter::Linear, cAddressMode::Clamp, cAddressMode::Clamp,
                                        cAddressMode::Clamp);
    return id;
}

}  // namespace orvex
