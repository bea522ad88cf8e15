// cMaterial_Import: the dialogs of an import around the image steps that
// prepare, convert, blend, mip-map and compress the map.
#include "assets/cMaterial_Import.h"

#include <cmath>

#include "io/cIO.h"
#include "render/cRender.h"

namespace orvex {

/*
================================================================================
Sections
  Image steps   prepare, convert, blend, finish
  Dialogs       cMaterial_Import with its proposal of the output name
================================================================================
*/

// The folder of the last imported source image, where the next open dialog starts.
static cStr cMaterial_ImportPath;

/* ==== Image steps ==== */

// Red, green and blue kept, alpha dropped.
static void KeepColourOnly(cImage* image) { image->RemoveChannels(true, true, true, false); }

bool cMaterial_ImportPrepare(cImage* image, bool allowR8) {
    image->Uncompress();
    image->RemoveMipMaps();
    if (!image->MakePowerOfTwo()) return false;
    const cFormat::Enum format = image->Format;
    return format == cFormat::Rgb8 || format == cFormat::Rgba8 || (allowR8 && format == cFormat::R8);
}

bool cMaterial_ImportConvert(const cMaterial_ImportArgs& args, cImage* image) {
    typedef cMaterial::ImportType Type;
    switch (args.Type) {
        case Type::ColorMap:
            if (!args.KeepAlpha) KeepColourOnly(image);
            return true;
        case Type::NormalMap:
            if (!args.KeepAlphaAsGloss) KeepColourOnly(image);
            if (args.InvertGreen) image->InvertChannel(1);
            return true;
        case Type::HeightMap:
        case Type::HeightOverNormalMap:
            if (!image->ToNormalMap(cFormat::Rgba8, args.HeightStrength, false)) return false;
            if (args.Type != Type::HeightMap || !args.SaveHeightAsAlpha) KeepColourOnly(image);
            return true;
        case Type::InterfaceMap:
        case Type::Particle:
            KeepColourOnly(image);
            return true;
    }
    return false;
}

// A byte as a component of a unit vector.
static float Signed(unsigned char c) { return c * 0.003921569f * 2 - 1; }

// Divides by the length when it is above 0.
static void NormaliseIfLong(float v[3]) {
    const float length = sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(length > 0)) return;
    for (int i = 0; i < 3; i++) v[i] /= length;
}

static unsigned char Unsigned(float v) {
    const float scaled = (v + 1) * 0.5f * 255;
    return scaled <= 0 ? 0 : scaled >= 255 ? 255 : (unsigned char)(int)scaled;
}

void cMaterial_ImportBlend(const cImage& normals, cImage* image) {
    if (normals.Width != image->Width || normals.Height != image->Height) return;
    if (normals.Format != cFormat::Rgb8 || image->Format != cFormat::Rgb8) return;
    const unsigned char* a = normals.GetPixels(0);
    unsigned char* b = image->GetPixels(0);
    const int64_t pixels = int64_t(image->Width) * image->Height;
    for (int64_t i = 0; i < pixels; i++, a += 3, b += 3) {
        float n[3] = {Signed(a[0]), Signed(a[1]), Signed(a[2])};
        float m[3] = {Signed(b[0]), Signed(b[1]), Signed(b[2])};
        NormaliseIfLong(n);
        NormaliseIfLong(m);
        float r[3] = {n[0] + m[0], n[1] + m[1], n[2]};
        NormaliseIfLong(r);
        for (int c = 0; c < 3; c++) b[c] = Unsigned(r[c]);
    }
}

bool cMaterial_ImportFinish(const cMaterial_ImportArgs& args, cImage* image) {
    typedef cMaterial::ImportType Type;
    const bool mipMaps = args.Type == Type::ColorMap ? args.MipMaps : args.Type != Type::Particle;
    if (mipMaps) image->CreateMipMaps(127);
    return image->Compress();
}

/* ==== Dialogs ==== */

namespace {

// The image dialogs' remembered file and folder, put back when a source
// cannot be used.
struct DialogState {
    cStr File, Path;
    DialogState() : File(cIO::GetImageDialogInitialFile()), Path(cIO::GetImageDialogInitialPath()) {}
    void Restore() const {
        cIO::SetImageDialogInitialFile(File.Ptr());
        cIO::SetImageDialogInitialPath(Path.Ptr());
    }
};

// The next open dialog starts in folder with no file proposed.
void StartOpenDialogsIn(const cStr& folder) {
    cIO::SetImageDialogInitialFile("");
    cIO::SetImageDialogInitialPath(folder.Ptr());
}

// Asks for a source image and prepares it; its path (as the dialog gave it) in file.
bool PickSource(cImage* image, bool allowR8, cStr* file) {
    if (!cIO::LoadImageDialog(file)) return false;
    if (!cIO::LoadImage(file->Ptr(), image)) return false;
    return cMaterial_ImportPrepare(image, allowR8);
}

// The caller's path field the type reads and writes; null for none.
cStr* PathOf(const cMaterial_ImportArgs& args) {
    typedef cMaterial::ImportType Type;
    switch (args.Type) {
        case Type::ColorMap: return args.ColorMapPath;
        case Type::NormalMap:
        case Type::HeightMap:
        case Type::HeightOverNormalMap: return args.NormalMapPath;
        case Type::InterfaceMap: return args.InterfaceMapPath;
        case Type::Particle: return nullptr;
    }
    return nullptr;
}

// Sets the dialogs' file (and for some types their folder) to the output
// name proposed for a map made from the source file.
void ProposeOutput(const cMaterial_ImportArgs& args, const cStr& source, const DialogState& before) {
    typedef cMaterial::ImportType Type;
    if (args.Type == Type::Particle) {
        cStr proposal("Textures/Particles");
        proposal.AppendPath(source.GetFileName().Ptr());
        proposal.SetFileExtension("dds");
        cIO::SetImageDialogInitialFile(proposal.Ptr());
        cIO::SetImageDialogInitialPath(proposal.GetFilePath().Ptr());
        return;
    }
    const cStr* path = PathOf(args);
    cStr proposal = path ? *path : cStr();
    if (args.Type == Type::InterfaceMap) {
        cIO::SetImageDialogInitialFile(proposal.Ptr());
        cIO::SetImageDialogInitialPath(proposal.IsEmpty() ? before.Path.Ptr() : proposal.GetFilePath().Ptr());
        return;
    }
    if (proposal.IsEmpty()) {
        proposal = before.Path;
        proposal.AppendPath(source.GetFileBase().Ptr());
        proposal.SetFileExtension("dds");
    }
    cIO::SetImageDialogInitialFile(proposal.Ptr());
}

bool IsKnownType(int type) { return type >= cMaterial::ImportType::ColorMap && type <= cMaterial::ImportType::Particle; }

}  // namespace

void cMaterial_Import(cMaterial_ImportArgs* args) {
    if (!args) return;
    args->Done = false;
    typedef cMaterial::ImportType Type;
    // An interface map has nowhere to store its path without one.
    if (!IsKnownType(args->Type) || (args->Type == Type::InterfaceMap && !args->InterfaceMapPath)) return;

    const DialogState before;
    if (cMaterial_ImportPath.IsEmpty()) cMaterial_ImportPath = before.Path;
    StartOpenDialogsIn(cMaterial_ImportPath);

    cImage normals;
    if (args->Type == Type::HeightOverNormalMap) {
        cStr file;
        if (!PickSource(&normals, false, &file)) return before.Restore();
        KeepColourOnly(&normals);
        if (args->InvertGreen) normals.InvertChannel(1);
        cMaterial_ImportPath = file.GetFilePath();
        StartOpenDialogsIn(cMaterial_ImportPath);
    }

    cImage image;
    cStr source;
    if (!PickSource(&image, true, &source) || !cMaterial_ImportConvert(*args, &image)) return before.Restore();
    if (args->Type == Type::HeightOverNormalMap) cMaterial_ImportBlend(normals, &image);
    cMaterial_ImportFinish(*args, &image);

    ProposeOutput(*args, source, before);
    cStr saved;
    if (!cIO::SaveImageDialog(&saved)) return;
    saved.SetFileExtension("dds");
    if (!cIO::SaveImage(saved.Ptr(), image)) return;
    cRender::ReloadTexture(saved.Ptr());
    cMaterial_ImportPath = source.GetFilePath();

    saved.RemoveFileAbsPath(cIO::GetDefaultSourceFolder().Ptr());
    if (cStr* path = PathOf(*args)) *path = saved;
    args->Done = true;
}

bool cMaterial_ImportColorMap(cStr* file, bool keepAlpha, bool mipMaps) {
    cMaterial_ImportArgs args;
    args.Type = cMaterial::ImportType::ColorMap;
    args.KeepAlpha = keepAlpha;
    args.MipMaps = mipMaps;
    args.KeepAlphaAsGloss = false;
    args.InvertGreen = false;
    args.HeightStrength = 1.0f;
    args.SaveHeightAsAlpha = true;
    args.ColorMapPath = file;
    cMaterial_Import(&args);
    return args.Done;
}

}  // namespace orvex
