// Sections: the shared per-frame step, then each file value's loading and
// description.
#include "classengine/cFileValue.h"

#include "assets/cModel.h"
#include "io/cIO.h"
#include "platform/cAudio.h"
#include "render/cRender.h"

namespace orvex {

/* ==== cFileValue ==== */

void cFileValue::OnProcess() {
    if (cStr::CompareNoCase(File.Ptr(), m_LastFile.Ptr()) == 0) return;
    m_LastFile = File;
    ID = -1;
    Info.Clear();
    if (File.IsEmpty()) return;
    ID = Load();
    // The next frame sees the emptied path and forgets the failed one.
    if (ID == -1)
        File.Clear();
    else
        FillInfo();
}

cStr cFileValue::ToString(bool* handled) {
    if (handled) *handled = true;
    cStr text;
    if (!File.IsEmpty()) {
        text = " - ";
        text.Append(File);
    }
    return text;
}

/* ==== cImageFile ==== */

void cImageFile::RegisterMemberList() {
    Member<_cImageID>(&ID, "Image");
    Member<_cLabel>(&Info, "Info");
    Member<_cImageFile>(&File, "File");
}

// -1 leaves the texture's sampler state as it is.
int cImageFile::Load() { return cRender::GetTextureID(File.Ptr(), -1); }

// The dimension a texture's height and depth make; None for sizes no texture has.
static cDimension::Enum DimensionOf(int height, int depth) {
    if (depth == 0) return cDimension::Cube;
    if (depth > 1) return cDimension::Tex3D;
    if (depth == 1 && height == 1) return cDimension::Tex1D;
    if (depth == 1 && height >= 2) return cDimension::Tex2D;
    return cDimension::None;
}

void cImageFile::FillInfo() {
    Info.Clear();
    if (ID == -1) return;
    const int height = cRender::GetTextureHeight(ID);
    const int depth = cRender::GetTextureDepth(ID);
    const cDimension::Enum dimension = DimensionOf(height, depth);
    if (dimension == cDimension::None) return;
    Info.AppendFormat("%d", cRender::GetTextureWidth(ID));
    if (dimension != cDimension::Tex1D) Info.AppendFormat(" x %d", height);
    if (dimension == cDimension::Tex3D) Info.AppendFormat(" x %d", depth);
    const char* format = cFormat::ToString(cRender::GetTextureFormat(ID));
    Info.AppendFormat(", %s, %s, ", format ? format : "", cDimension::ToString(dimension));
    const int mips = cRender::GetTextureMipMapCount(ID);
    if (mips == 1)
        Info.Append("No");
    else
        Info.AppendFormat("%d", mips);
    Info.Append(" mipmaps");
}

/* ==== cSoundFile ==== */

void cSoundFile::RegisterMemberList() {
    Member<_cSoundFile>(&File, "File");
    Member<_cLabel>(&Info, "Info");
}

int cSoundFile::Load() { return cAudio::GetSoundID(File.Ptr()); }

void cSoundFile::FillInfo() {
    Info.Clear();
    if (ID == -1) return;
    if (const cAudio::SoundInfo* sound = cAudio::GetSoundInfo(ID)) Info = sound->ToString();
}

void cSoundFile::Play() { cAudio::Play(ID, 1.0f, false); }

/* ==== cModelFile ==== */

void cModelFile::RegisterMemberList() {
    Member<_cModelFile>(&File, "File");
    Member<_cLabel>(&Info, "Info");
}

// false: the model gets its render buffers.
int cModelFile::Load() { return cIO::GetModelID(File.Ptr(), false); }

void cModelFile::FillInfo() {
    Info.Clear();
    if (ID == -1) return;
    if (const cModel* model = cIO::GetModelPtr(ID)) Info = model->IsStatic ? "Static" : "Anim";
}

}  // namespace orvex
