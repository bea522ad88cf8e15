// cRender: textures, samplers, buffers and draws, forwarded to the back end.
// The front end adds the power-of-two switch and cuts one image into the
// sub-images of an update.
#include "image/cImage.h"
#include "render/cRender.h"

namespace orvex {

// Starts true and is written and read only through the two accessors below.
static bool cRender_ExpandTexturesToPowerOfTwo = true;

// The back end. Most functions here call it without testing it, so they need it to exist; the Free
// functions test it first, so they can run once it is gone.
static cRender::Stub* Device() { return cRender::GetInstance(); }

/* ==== textures ==== */

int cRender::GetTextureID(const char* fileName, int samplerState) {
    // The sampler state is applied to the returned id before the id goes back to the caller.
    int id = Device()->GetTextureID(fileName);
    Device()->SetSamplerState(id, samplerState);
    return id;
}

int cRender::AddTexture(const char* fileName, int samplerState) {
    int id = Device()->AddTexture(fileName);
    Device()->SetSamplerState(id, samplerState);
    return id;
}

int cRender::AddTexture(const cImage& image, int samplerState) {
    int id = Device()->AddTexture(image);
    Device()->SetSamplerState(id, samplerState);
    return id;
}

// Cuts one sub-image of image per rectangle, so images[i] pairs with rects[i]. Passes both lists
// to the back end, then deletes the copies, so the back end may use them only during the call. An
// empty rects list forwards two empty lists.
void cRender::UpdateTexture(int id, const cImage& image, const cList<cRect>& rects) {
    cList<cImage*> images;
    for (int i = 0; i < rects.Count(); i++) images.Add(new cImage(image, rects[i]));
    Device()->UpdateTexture(id, images, rects);
    for (int i = 0; i < images.Count(); i++) delete images[i];
}

// Here the caller owns the images, and each must match the rectangle at the same index.
void cRender::UpdateTexture(int id, const cList<cImage*>& images, const cList<cRect>& rects) {
    Device()->UpdateTexture(id, images, rects);
}

void cRender::ReloadTextures() { Device()->ReloadTextures(); }
bool cRender::ReloadTexture(int id) { return Device()->ReloadTexture(id); }
void cRender::ReloadTexture(const char* fileName) { Device()->ReloadTexture(fileName); }
void cRender::UnloadTextures() { Device()->UnloadTextures(); }

// Does nothing when no back end exists.
void cRender::FreeTexture(int id) {
    if (Device()) Device()->FreeTexture(id);
}

const cStr* cRender::GetTextureFilePn(int id) { return Device()->GetTextureFilePn(id); }
int cRender::GetTextureWidth(int id) { return Device()->GetTextureWidth(id); }
int cRender::GetTextureHeight(int id) { return Device()->GetTextureHeight(id); }
int cRender::GetTextureDepth(int id) { return Device()->GetTextureDepth(id); }
cFormat::Enum cRender::GetTextureFormat(int id) { return Device()->GetTextureFormat(id); }
int cRender::GetTextureMipMapCount(int id) { return Device()->GetTextureMipMapCount(id); }
// Converts the back end's result to bool, with any nonzero value meaning true.
bool cRender::GetTextureRenderTargetUsage(int id) { return Device()->GetTextureRenderTargetUsage(id) != 0; }

void cRender::SetSamplerState(int texture, int samplerState) { Device()->SetSamplerState(texture, samplerState); }

// sampler is the slot to bind to, and samplerState is applied to the texture just before it is
// bound there.
void cRender::SetTexture(int sampler, int texture, int samplerState) {
    Device()->SetSamplerState(texture, samplerState);
    Device()->SetTexture(sampler, texture);
}

bool cRender::GetExpandTexturesToPowerOfTwo() { return cRender_ExpandTexturesToPowerOfTwo; }
void cRender::SetExpandTexturesToPowerOfTwo(bool expand) { cRender_ExpandTexturesToPowerOfTwo = expand; }
bool cRender::SupportsNonPowerOfTwo() { return Device()->SupportsNonPowerOfTwo(); }
bool cRender::ScreenShot(cImage* image) { return Device()->ScreenShot(image); }

/* ==== buffers and draws ==== */

int cRender::AddVertexBuffer(const void* data, unsigned long bytes) { return Device()->AddVertexBuffer(data, bytes); }

int cRender::AddIndexBuffer(const void* data, int count, int indexSize) {
    return Device()->AddIndexBuffer(data, count, indexSize);
}

// Same null test as FreeTexture, so freeing is allowed after the back end is gone.
void cRender::FreeVertexBuffer(int id) {
    if (Device()) Device()->FreeVertexBuffer(id);
}

void cRender::FreeIndexBuffer(int id) {
    if (Device()) Device()->FreeIndexBuffer(id);
}

void cRender::SetVertexBuffer(int id) { Device()->SetVertexBuffer(id); }
void cRender::SetIndexBuffer(int id) { Device()->SetIndexBuffer(id); }
void cRender::DrawArrays(cTopology::Enum topology) { Device()->DrawArrays(topology); }
void cRender::DrawIndexed(cTopology::Enum topology) { Device()->DrawIndexed(topology); }

void cRender::DrawArrays(cTopology::Enum topology, const void* vertices, int count) {
    Device()->DrawArrays(topology, vertices, count);
}

// indexSize is the size of one index in bytes; callers in this code pass 4 with int arrays.
void cRender::DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount, const void* indices,
                          int indexCount, int indexSize) {
    Device()->DrawIndexed(topology, vertices, vertexCount, indices, indexCount, indexSize);
}

}  // namespace orvex
