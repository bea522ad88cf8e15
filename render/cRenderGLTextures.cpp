// The OpenGL device's textures: the records (shared with render targets),
// loading by file name or from an image with power-of-two expansion and DXT
// fallback, 1D, 2D, 3D and cube uploads, updates, reload, unload, the
// queries, sampler states applied when a texture is bound, and screenshots.
//
// Sections: records, creation, file textures, updates, binding, queries.
#include <cstdint>

#include "foundation/cLog.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cMain.h"
#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

namespace orvex {

/* ==== records ==== */

static cList<cRenderGL_TEXTURE> s_Textures;
static cList<int> s_TexturesFreeID;

// Returns null for a negative or too large id and for a freed slot (Live false), so callers may
// pass any int, such as the -1 that failed additions return.
cRenderGL_TEXTURE* cRenderGL_GetTexture(int id) {
    return id >= 0 && id < s_Textures.Count() && s_Textures[id].Live ? &s_Textures[id] : nullptr;
}

// Freed ids are reused newest first before the list grows: after freeing 3 and then 5, the next
// two additions get 5 and then 3, so an id stays at its own index for the life of its texture.
int cRenderGL_AddTextureRecord(const cRenderGL_TEXTURE& record) {
    int id;
    if (s_TexturesFreeID.IsEmpty()) {
        id = s_Textures.Add(record);
    } else {
        id = s_TexturesFreeID.Last();
        s_TexturesFreeID.SetCount(s_TexturesFreeID.Count() - 1);
        s_Textures[id] = record;
    }
    // Live is set here whatever the copied record held, so every record this function stores can
    // be found by cRenderGL_GetTexture.
    s_Textures[id].Live = true;
    return id;
}

// Render targets share these records, so a GL_RENDERBUFFER name must go to glDeleteRenderbuffers
// and any other name to glDeleteTextures. Clearing Name and Target leaves the record itself in
// place, and SetTexture takes Target 0 as the sign to reload the file.
void cRenderGL_TEXTURE::DeleteObject() {
    if (Name && Target == GL_RENDERBUFFER)
        glDeleteRenderbuffers(1, &Name);
    else if (Name)
        glDeleteTextures(1, &Name);
    Name = 0;
    Target = 0;
}

// Deletes the GL object of every record, live or freed, before emptying both lists, so every id
// handed out so far becomes invalid.
void cRenderGL_FreeTextures() {
    for (int i = 0; i < s_Textures.Count(); i++) s_Textures[i].DeleteObject();
    s_Textures.Clear();
    s_TexturesFreeID.Clear();
}

/* ==== creation ==== */

static bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Formats other than the three DXT ones always count as supported, so only a DXT format can fail
// this check.
static bool DeviceHasDxt(cFormat::Enum format) {
    if (format == cFormat::Dxt1) return glExt_Supported::TextureCompressionDXT1;
    if (format == cFormat::Dxt3) return glExt_Supported::TextureCompressionDXT3;
    if (format == cFormat::Dxt5) return glExt_Supported::TextureCompressionDXT5;
    return true;
}

// Bytes GL reads for one face or slice set of a level: w x h x d pixels, or
// their 4x4 blocks for the DXT formats. 0 for formats GL takes no data for.
static int64_t GLReadSize(cFormat::Enum format, int width, int height, int depth) {
    if (format >= cFormat::Dxt1 && format <= cFormat::Dxt5)
        return int64_t((width + 3) / 4) * ((height + 3) / 4) * depth * cFormat::BlockBytes(format);
    return int64_t(width) * height * depth * cFormat::BytesPerPixel(format);
}

// Depth 0 marks a cube map, and the order of the tests decides the rest: 64x1x1 is 1D, 64x64x0 a
// cube, 64x64x8 3D and 64x64x1 2D, while a height of 0 with depth 1 falls through to 1D.
static GLenum TargetOf(const cImage& image) {
    if (image.Height == 1 && image.Depth == 1) return GL_TEXTURE_1D;
    if (image.Depth == 0) return GL_TEXTURE_CUBE_MAP;
    if (image.Depth > 1) return GL_TEXTURE_3D;
    if (image.Height >= 2 && image.Depth == 1) return GL_TEXTURE_2D;
    return GL_TEXTURE_1D;
}

// Uploads the levels of image to the bound target. False, with nothing more
// read, when a level holds fewer bytes than GL would read for it.
static bool UploadLevels(const cImage& image, GLenum target) {
    cFormat::Enum format = image.Format;
    GLenum internal = cRenderGL_INTERNAL_FORMAT[format];
    GLenum source = cRenderGL_SRC_FORMAT[cFormat::ChannelCount(format)];
    GLenum type = cRenderGL_SRC_TYPE[format];
    bool compressed = cFormat::IsBlock(format);
    // The byte size of all levels together, which bounds where any single level may end.
    int64_t blockSize = image.GetMipMappedSize(0, image.MipMapCount);
    for (int level = 0; image.GetPixels(level); level++) {
        const unsigned char* pixels = image.GetPixels(level);
        // Each dimension halves per level but never drops below 1: a width of 10 gives 5, 2, 1,
        // then 1 again once 10 >> 4 is 0.
        int w = image.Width >> level > 1 ? image.Width >> level : 1;
        int h = image.Height >> level > 1 ? image.Height >> level : 1;
        int d = image.Depth >> level > 1 ? image.Depth >> level : 1;
        int64_t levelSize = image.GetMipMappedSize(level, 1);
        // A cube level holds its six faces back to back, and depth counts only for 3D targets, so
        // a 2D or cube level is measured as one slice.
        int faces = target == GL_TEXTURE_CUBE_MAP ? 6 : 1;
        int64_t needed = GLReadSize(format, w, h, target == GL_TEXTURE_3D ? d : 1) * faces;
        // Both the level's own size and its end within the whole image are checked before GL reads
        // anything. Earlier levels may already be uploaded when this fails, and CreateTexture then
        // deletes the whole texture.
        if (needed > levelSize || (pixels - image.Pixels) + levelSize > blockSize) {
            cLog::Warning("Texture level %d holds %lld bytes, %lld needed: not uploaded.", level,
                          (long long)levelSize, (long long)needed);
            return false;
        }
        switch (target) {
            case GL_TEXTURE_CUBE_MAP:
                for (int face = 0; face < 6; face++) {
                    // Face i starts i sixths of the way into the level, and a compressed face is
                    // given a sixth of the level's bytes.
                    const unsigned char* data = pixels + levelSize / 6 * face;
                    GLenum side = GL_TEXTURE_CUBE_MAP_POSITIVE_X + GLenum(face);
                    if (compressed)
                        glCompressedTexImage2D(side, level, internal, w, h, 0, GLsizei(levelSize / 6), data);
                    else
                        glTexImage2D(side, level, GLint(internal), w, h, 0, source, type, data);
                }
                break;
            case GL_TEXTURE_3D:
                if (compressed)
                    glCompressedTexImage3D(target, level, internal, w, h, d, 0, GLsizei(levelSize), pixels);
                else
                    glTexImage3D(target, level, GLint(internal), w, h, d, 0, source, type, pixels);
                break;
            case GL_TEXTURE_2D:
                if (compressed)
                    glCompressedTexImage2D(target, level, internal, w, h, 0, GLsizei(levelSize), pixels);
                else
                    glTexImage2D(target, level, GLint(internal), w, h, 0, source, type, pixels);
                break;
            default:
                glTexImage1D(target, level, GLint(internal), w, 0, source, type, pixels);
                break;
        }
    }
    return true;
}

// Makes the GL texture of image into record. scratch receives conversions
// and may be image itself; null: a local copy is made when one is needed.
static bool CreateTexture(const cImage& image, cRenderGL_TEXTURE* record, cImage* scratch) {
    // When scratch is image itself, use already equals scratch, so convert copies nothing and the
    // conversions change the caller's image in place. After a first conversion the same holds, so
    // a second one works on the first one's result instead of copying the original again.
    cImage local;
    if (!scratch) scratch = &local;
    const cImage* use = &image;
    auto convert = [&]() {
        if (use != scratch && !scratch->Copy(image)) return false;
        use = scratch;
        return true;
    };
    // Only images with a side that is not a power of two are expanded, and only when the renderer
    // asks for it: 100x64 is expanded, 64x64 is left alone.
    if (!(IsPowerOfTwo(image.Width) && IsPowerOfTwo(image.Height)) && cRender::GetExpandTexturesToPowerOfTwo())
        if (!convert() || !scratch->MakePowerOfTwo()) return false;
    cFormat::Enum format = use->Format;
    bool dxt = format >= cFormat::Dxt1 && format <= cFormat::Dxt5;
    // Block data is decompressed for volume images, and for 2D DXT images the device cannot take.
    if (cFormat::IsBlock(format) &&
        (use->Depth > 1 || (use->Height >= 2 && use->Depth == 1 && dxt && !DeviceHasDxt(format))))
        if (!convert() || !scratch->Uncompress()) return false;
    // Checked after the conversions, since they can change the pixels and the format.
    if (!use->Pixels || !cFormat::IsValid(use->Format) || use->Format == cFormat::None) return false;

    record->Width = use->Width;
    record->Height = use->Height;
    record->Depth = use->Depth;
    record->MipMapCount = use->MipMapCount;
    record->Format = use->Format;
    record->CubeRenderTarget = false;
    // -1 equals no sampler state, so the first SetTexture sets the texture's parameters.
    record->AppliedSamplerState = -1;
    GLenum target = TargetOf(*use);
    GLuint name = 0;
    // The new name is bound first because UploadLevels writes to whatever texture is bound to the
    // target on the active unit.
    glGenTextures(1, &name);
    glBindTexture(target, name);
    if (!UploadLevels(*use, target)) {
        glDeleteTextures(1, &name);
        return false;
    }
    // Name and Target change only on success, so a failed creation leaves the record's previous
    // values untouched.
    record->Name = name;
    record->Target = target;
    return true;
}

int cRenderGL::AddTexture(const cImage& image) {
    cRenderGL_TEXTURE record;
    // A null scratch means any conversion happens in a local copy and the caller's image is never
    // changed.
    if (!CreateTexture(image, &record, nullptr)) return -1;
    return cRenderGL_AddTextureRecord(record);
}

/* ==== file textures ==== */

int cRenderGL::AddTexture(const char* fileName) {
    if (!fileName || !*fileName) return -1;
    // The absolute path is stored, so the same file named by a relative path matches it later in
    // GetTextureID and ReloadTexture.
    cStr path = cIO::EnsureAbsolutePath(fileName);
    cImage image;
    if (!cIO::LoadImage(path.Ptr(), &image)) return -1;
    cRenderGL_TEXTURE record;
    if (!CreateTexture(image, &record, &image)) return -1;
    record.FileName = path;
    return cRenderGL_AddTextureRecord(record);
}

// A linear, case-insensitive search of live file textures; textures made from images carry no file
// name and never match. A miss loads the file, so the result is the new id or -1.
int cRenderGL::GetTextureID(const char* fileName) {
    if (!fileName || !*fileName) return -1;
    cStr path = cIO::EnsureAbsolutePath(fileName);
    for (int i = 0; i < s_Textures.Count(); i++)
        if (s_Textures[i].Live && !s_Textures[i].FileName.IsEmpty() &&
            cStr::CompareNoCase(s_Textures[i].FileName.Ptr(), path.Ptr()) == 0)
            return i;
    return AddTexture(path.Ptr());
}

// The new object is built in a copy, so when loading or creation fails the old GL object and
// record stay as they were; the old object is deleted only after success.
bool cRenderGL::ReloadTexture(int id) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    if (!texture || texture->FileName.IsEmpty()) return false;
    cImage image;
    if (!cIO::LoadImage(texture->FileName.Ptr(), &image)) return false;
    cRenderGL_TEXTURE fresh = *texture;
    fresh.Name = 0;
    if (!CreateTexture(image, &fresh, &image)) return false;
    texture->DeleteObject();
    // The new object has had no sampler parameters set yet, and a reloaded file becomes a plain
    // texture, not a render target.
    fresh.AppliedSamplerState = -1;
    fresh.CubeRenderTarget = fresh.RenderTarget = false;
    *texture = fresh;
    return true;
}

void cRenderGL::ReloadTexture(const char* fileName) {
    if (!fileName || !*fileName) return;
    cStr path = cIO::EnsureAbsolutePath(fileName);
    for (int i = 0; i < s_Textures.Count(); i++)
        if (s_Textures[i].Live && cStr::ComparePath(s_Textures[i].FileName.Ptr(), path.Ptr()) == 0) ReloadTexture(i);
}

void cRenderGL::ReloadTextures() {
    cStr rule;
    rule.Append('-', 60);
    cLog::Message("%s", rule.Ptr());
    int reloaded = 0;
    // ReloadTexture refuses freed slots and records without a file name, so the count covers only
    // file textures that loaded again.
    for (int i = 0; i < s_Textures.Count(); i++)
        if (ReloadTexture(i)) reloaded++;
    cLog::Message("%s%sReloaded %d textures.", rule.Ptr(), cStr::EndLn, reloaded);
}

void cRenderGL::UnloadTextures() {
    int unloaded = 0;
    for (int i = 0; i < s_Textures.Count(); i++) {
        cRenderGL_TEXTURE& texture = s_Textures[i];
        // Only file textures are unloaded, since only they can be rebuilt; their records stay live
        // with Target 0, and the next SetTexture reloads them.
        if (!texture.Live || texture.FileName.IsEmpty()) continue;
        texture.DeleteObject();
        unloaded++;
    }
    cLog::Message("Unloaded %d Textures.", unloaded);
}

void cRenderGL::FreeTexture(int id) {
    // Unknown and already freed ids are rejected here, before anything is deleted or queued.
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    if (!texture) return;
    texture->DeleteObject();
    *texture = cRenderGL_TEXTURE();
    s_TexturesFreeID.Add(id);
}

/* ==== updates ==== */

// Rectangles are whole pixels inside the texture, and each image covers its
// rectangle; anything else is skipped, so no image is read past its end.
bool cRenderGL::UpdateTexture(int id, const cList<cImage*>& images, const cList<cRect>& rects) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    // Only 2D colour textures are updated, and each image must match the texture's format exactly,
    // since nothing is converted.
    if (!texture || texture->Target != GL_TEXTURE_2D || !cFormat::IsColour(texture->Format)) return false;
    glBindTexture(GL_TEXTURE_2D, texture->Name);
    cFormat::Enum format = texture->Format;
    for (int i = 0; i < rects.Count() && i < images.Count(); i++) {
        const cImage* image = images[i];
        if (!image || !image->Pixels || image->Format != format) continue;
        const cRect& r = rects[i];
        // The rectangle's edges are truncated to whole pixels: a Left of 2.7 becomes 2.
        int x = int(r.Left), y = int(r.Top), w = int(r.Right - r.Left), h = int(r.Bottom - r.Top);
        if (x < 0 || y < 0 || w < 0 || h < 0) continue;
        // Summed in 64 bits, so an x near the int limit cannot wrap past the check.
        if (int64_t(x) + w > texture->Width || int64_t(y) + h > texture->Height) continue;
        // An image larger than its rectangle is accepted; only its top-left w by h pixels are
        // sent.
        if (image->Width < w || image->Height < h) continue;
        // An image wider than its rectangle is read row by row at its own width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, image->Width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, cRenderGL_SRC_FORMAT[cFormat::ChannelCount(format)],
                        cRenderGL_SRC_TYPE[format], image->Pixels);
        // Reset so that later uploads read tightly packed rows again.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    // True even when every rectangle was skipped.
    return true;
}

/* ==== binding ==== */

void cRenderGL::SetSamplerState(int texture, int samplerState) {
    cRenderGL_TEXTURE* record = cRenderGL_GetTexture(texture);
    // Only the index is stored; SetTexture sets the GL parameters at the next bind, when it
    // differs from the one already applied.
    if (!record || samplerState < 0 || !cRenderGL_GetSamplerState(samplerState)) return;
    record->SamplerState = samplerState;
}

// Wrap T is set for every target but 1D and wrap R only for 3D. Anisotropy is used only on 2D
// textures, at the device's maximum, when the device reports one.
static void SetupSampler(GLenum target, const cRenderGL_SAMPLER_STATE& state) {
    glTexParameteri(target, GL_TEXTURE_WRAP_S, state.WrapS);
    if (target != GL_TEXTURE_1D) glTexParameteri(target, GL_TEXTURE_WRAP_T, state.WrapT);
    if (target == GL_TEXTURE_3D) glTexParameteri(target, GL_TEXTURE_WRAP_R, state.WrapR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, state.MagFilter);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, state.MinFilter);
    if (target == GL_TEXTURE_2D && state.Anisotropic && glExt_Supported::MaxAnisotropy > 0)
        glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(glExt_Supported::MaxAnisotropy));
}

void cRenderGL::SetTexture(int sampler, int texture) {
    int unit = cRenderGL_GetSamplerUnit(sampler);
    cRenderGL_TEXTURE* record = cRenderGL_GetTexture(texture);
    if (unit < 0 || !record) return;
    // The state is looked up before any reload; ReloadTexture keeps SamplerState, so it still
    // matches afterwards.
    const cRenderGL_SAMPLER_STATE* state = cRenderGL_GetSamplerState(record->SamplerState);
    if (!state) return;
    // The unit is chosen before a possible reload, since creation binds the new texture on the
    // active unit.
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    // Target 0 marks an unloaded file texture, which is reloaded here on first use.
    if (!record->Target && !ReloadTexture(texture)) return;
    record = cRenderGL_GetTexture(texture);
    if (record->Target == GL_RENDERBUFFER) return;  // depth buffers are not textures
    glBindTexture(record->Target, record->Name);
    // GL keeps sampler parameters with each texture object, so they are set again only when the
    // texture's sampler state has changed.
    if (record->SamplerState == record->AppliedSamplerState) return;
    record->AppliedSamplerState = record->SamplerState;
    // A texture of one level cannot be sampled through mip levels.
    cRenderGL_SAMPLER_STATE applied = *state;
    if (applied.MipMapped && record->MipMapCount <= 1) {
        // Both filters are forced to GL_LINEAR and anisotropy is turned off.
        applied.MinFilter = applied.MagFilter = GL_LINEAR;
        applied.Anisotropic = false;
    }
    SetupSampler(record->Target, applied);
}

/* ==== queries ==== */

bool cRenderGL::SupportsNonPowerOfTwo() { return true; }

const cStr* cRenderGL::GetTextureFilePn(int id) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    return texture ? &texture->FileName : nullptr;
}

int cRenderGL::GetTextureWidth(int id) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    return texture ? texture->Width : -1;
}

int cRenderGL::GetTextureHeight(int id) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    return texture ? texture->Height : -1;
}

int cRenderGL::GetTextureDepth(int id) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    return texture ? texture->Depth : -1;
}

cFormat::Enum cRenderGL::GetTextureFormat(int id) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    return texture ? texture->Format : cFormat::None;
}

int cRenderGL::GetTextureMipMapCount(int id) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    // A missing texture reports one level, while the size queries above report -1.
    return texture ? texture->MipMapCount : 1;
}

int cRenderGL::GetTextureRenderTargetUsage(int id) {
    cRenderGL_TEXTURE* texture = cRenderGL_GetTexture(id);
    return texture && texture->RenderTarget ? 1 : 0;
}

bool cRenderGL::ScreenShot(cImage* image) {
    // The client size is in points: 800x600 at 2 pixels per point reads 1600x1200 pixels.
    // glReadPixels starts at the lower left, so rows arrive bottom first.
    int width = cMain_GetClientWidth(), height = cMain_GetClientHeight();
    if (width <= 0 || height <= 0) return false;
    width *= cRender::PixelsPerPoint;
    height *= cRender::PixelsPerPoint;
    if (!image->Create(cFormat::Rgb8, width, height, 1, 1)) return false;
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image->Pixels);
    return true;
}

}  // namespace orvex
