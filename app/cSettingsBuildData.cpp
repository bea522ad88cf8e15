// cSettings::BuildData: copies the data folder for a mobile platform into a
// sibling folder named after it and the platform ("Data.Penmark.iOS"): the
// asset kinds the platform reads unchanged, the textures converted to the
// platform's container.
#include <sys/stat.h>
#include <unistd.h>

#include "app/cSettings.h"
#include "classengine/cEnums.h"
#include "foundation/cLog.h"
#include "image/cCodecPvr.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cMessageBox.h"

namespace orvex {

namespace {

// The asset kinds copied unchanged, in this order: folder below the data
// folder, extension (any case).
struct CopyRow {
    const char* Folder;
    const char* Extension;
};
const CopyRow CopyTable[] = {
    {"Models", "cModel"}, {"Models", "cAnim"}, {"Models", "cCamera"}, {"Models", "cBsp"}, {"Shaders", "glsl"},
    {"Xmls", "Xml"},      {"Fonts", "cFont"},  {"Fonts", "png"},      {"Sounds", "wav"},
};

const char* const TextureFolder = "Textures";
const char* const TextureExtensions = "dds;bmp";
const char* const NormalMapEnding = "_n.dds";

enum Platform { iOS = 0, Tizen = 1 };

// The item of "cSettings_Platform" whose value is index; empty when none.
cStr PlatformName(int index) {
    const cList<cStrHash::StrIndex>& items = cEnums::Get("cSettings_Platform")->Items.List;
    for (int i = 0; i < items.Count(); i++)
        if (items[i].Index == index) return items[i].Str;
    return cStr();
}

// The container a platform's textures are converted to; null when the
// platform gets no textures.
const char* TextureExtension(int platform) { return platform == iOS ? cCodecPvr::FileExtension : nullptr; }

bool IsNormalMap(const cStr& path) {
    int length = int(sizeof("_n.dds") - 1);
    return path.Length >= length && cStr::CompareNoCase(path.Ptr() + path.Length - length, NormalMapEnding) == 0;
}

bool IsSymbolicLink(const char* path) {
    struct stat info;
    return lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

// A target that is itself a link is unlinked, never entered: removing the
// old build must not reach the folder it points to.
void RemoveOldBuild(const cStr& target) {
    if (IsSymbolicLink(target.Ptr()))
        unlink(target.Ptr());
    else
        cIO::RemoveFolder(target.Ptr(), true);
}

// The place of a file below sourceFolder at the same relative place below
// targetFolder.
cStr Destination(const cStr& file, const cStr& sourceFolder, const cStr& targetFolder) {
    cStr relative = file;
    relative.RemoveFileAbsPath(sourceFolder.Ptr());
    cStr destination = targetFolder;
    destination.AppendPath(relative.Ptr());
    return destination;
}

void CopyFiles(const cStr& source, const cStr& target, const CopyRow& row) {
    cStr from = source, to = target;
    from.AppendPath(row.Folder);
    to.AppendPath(row.Folder);
    cList<cStr> files;
    cIO::SearchFilesRecursive(from.Ptr(), &files, row.Extension);
    cFile file;
    for (int i = 0; i < files.Count(); i++) {
        if (!cIO::LoadFile(files[i].Ptr(), &file, true)) continue;
        cStr destination = Destination(files[i], from, to);
        cIO::CreatePath(destination.Ptr());
        cIO::SaveFile(destination.Ptr(), file.Data.Ptr(), (unsigned long)file.Size(), false, true);
    }
}

// Whether images can be written as extension: a small probe is encoded once,
// so a container without a writer costs one warning instead of one per texture.
bool CanEncode(const char* extension) {
    cIO::ImageCodec* codec = cIO::FindImageCodec(extension);
    if (!codec) return false;
    cImage probe(cFormat::Rgba8, 4, 4, 1, 1);
    if (!probe.Pixels) return false;
    for (int64_t i = 0; i < probe.GetMipMappedSize(0, 1); i++) probe.Pixels[i] = 0xFF;
    cFile encoded;
    return codec->Encode(probe, &encoded);
}

void ConvertTextures(const cStr& source, const cStr& target, int platform, bool includeNormalMaps) {
    const char* extension = TextureExtension(platform);
    if (!extension) return;
    cStr from = source, to = target;
    from.AppendPath(TextureFolder);
    to.AppendPath(TextureFolder);
    cList<cStr> found, textures;
    cIO::SearchFilesRecursive(from.Ptr(), &found, TextureExtensions);
    for (int i = 0; i < found.Count(); i++)
        if (includeNormalMaps || !IsNormalMap(found[i])) textures.Add(found[i]);
    if (textures.IsEmpty()) return;
    if (!CanEncode(extension)) {
        cLog::Warning("Can't encode images as \"%s\": %d textures left out of the build", extension, textures.Count());
        return;
    }
    cImage image;
    for (int i = 0; i < textures.Count(); i++) {
        if (!cIO::LoadImage(textures[i].Ptr(), &image)) continue;
        cStr destination = Destination(textures[i], from, to);
        destination.SetFileExtension(extension);
        cIO::CreatePath(destination.Ptr());
        cIO::SaveImage(destination.Ptr(), image);
    }
}

}  // namespace

void cSettings::BuildData() {
    cStr source = cIO::GetDefaultSourceFolder();
    source.TrimEnd("/\\");
    cStr platform = PlatformName(BuildPlatform);
    cStr target = source;
    target += ".";
    target += platform;

    cStr caption = "Confirm Build Data For ";
    caption += platform;
    if (!cMessageBox::YesNo(caption.Ptr(),
                            "Are you sure you want to build data from folder \"%s\" for %s platform within folder "
                            "\"%s\"?",
                            source.Ptr(), platform.Ptr(), target.Ptr()))
        return;

    RemoveOldBuild(target);
    for (const CopyRow& row : CopyTable) CopyFiles(source, target, row);
    ConvertTextures(source, target, BuildPlatform, IncludeNormalMaps);
}

}  // namespace orvex
