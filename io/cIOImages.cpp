// Image files by path: loading with recognition of the format by the first
// bytes, saving by extension, and the two tools built on them (combining and
// comparing two image files).
#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/cBytes.h"
#include "foundation/cFileRegular.h"
#include "foundation/cLog.h"
#include "image/cImage.h"
#include "io/cIOState.h"

namespace orvex {

/*
================================================================================
Sections
  Extensions   the "temp" rule
  Recognition  GetActualFileExtensionByMagic
  Load, save   LoadImage, SaveImage
  Tools        CombineImages, CompareImages
================================================================================
*/

/*
================================================================================
Extensions
================================================================================
*/

static bool ContainsNoCase(const char* text, const char* part) {
    // Tries part at each starting position of text, comparing length characters without case, so
    // "TempFile" holds "temp" at position 0.
    int length = int(strlen(part));
    for (; *text; text++)
        if (cStr::CompareNoCase(text, part, length) == 0) return true;
    return false;
}

// A file being written under a temporary name keeps its real extension in
// front: "x.png.temp" counts as png, "x.tempfile" has none.
static cStr ExtensionByRule(const char* path) {
    cStr name(path);
    cStr ext = name.GetFileExtension();
    // For "x.png.temp" the extension holds "temp", so it is dropped and "png" comes back. For
    // "x.tempfile" the remaining "x" has no extension, giving an empty one.
    if (!ContainsNoCase(ext.Ptr(), "temp")) return ext;
    name.RemoveFileExtension();
    return name.GetFileExtension();
}

/*
================================================================================
Recognition
================================================================================
*/

bool cIO::GetActualFileExtensionByMagic(unsigned int magic, cStr& ext) {
    cIO_Init();
    // The extension is upper-cased letter by letter before it meets the codec table and
    // CheckMagic.
    cStr up(ext);
    for (int i = 0; i < up.Length; i++)
        if (up.Str[i] >= 'a' && up.Str[i] <= 'z') up.Str[i] = char(up.Str[i] - 'a' + 'A');

    // The codecs of the extension first: the extension stands when they agree.
    for (int i = 0; i < cIO_ImageCodecs.Count(); i++) {
        const ImageCodecInfo& row = cIO_ImageCodecs[i];
        if (cStr::CompareNoCase(row.Extension.Ptr(), up.Ptr()) == 0 && row.Codec->CheckMagic(magic, up.Ptr()) == 1)
            return true;
    }
    // When no codec of the given extension accepts the bytes, the first codec in table order whose
    // CheckMagic gives 1 wins. Its extension replaces ext, and false reports that the given one
    // does not stand.
    for (int i = 0; i < cIO_ImageCodecs.Count(); i++) {
        const ImageCodecInfo& row = cIO_ImageCodecs[i];
        if (row.Codec->CheckMagic(magic, row.Extension.Ptr()) == 1) {
            ext = row.Extension;
            return false;
        }
    }
    // Bytes no codec recognises leave ext unchanged and count as standing.
    return true;
}

bool cIO::GetActualFileExtensionByMagic(const char* path, cStr& ext) {
    cIO_Init();
    cStr abs = EnsureAbsolutePath(path);
    // The bytes are read from whatever path ReplaceReadPath leaves in abs, and ext starts as that
    // path's own extension.
    ReplaceReadPath(&abs);
    ext = abs.GetFileExtension();
    cStr given(ext);

    FILE* f = cFileRegular::OpenStream(abs.Ptr());
    // An unreadable file returns false with ext still the path's own extension.
    if (!f) return false;
    unsigned char bytes[4] = {0, 0, 0, 0};
    size_t got = fread(bytes, 1, 4, f);
    (void)got;  // a shorter file leaves the missing high bytes 0
    fclose(f);

    bool stands = GetActualFileExtensionByMagic(cBytes::GetU32(bytes), ext);
    // A name whose extension holds "temp" sets no message. This test is case-sensitive, unlike
    // ExtensionByRule.
    if (!stands && !strstr(given.Ptr(), "temp")) {
        ImageCodecInfo::ErrorMessage = cStr::Format("Incorrect extension of %s.\n The file looks like %s.",
                                                    cStr(path).GetFileName().Ptr(), ext.Ptr());
    }
    return stands;
}

/*
================================================================================
Load, save
================================================================================
*/

bool cIO::LoadImage(const char* path, cImage* image) {
    cIO_Init();
    if (!image) return false;
    // A null path is read as empty. The absolute path is passed through RemoveFileAbsPath with the
    // default source folder, and the result is the name loaded and logged.
    cStr rel = EnsureAbsolutePath(path ? path : "");
    rel.RemoveFileAbsPath(GetDefaultSourceFolder().Ptr());
    cStr ext = ExtensionByRule(rel.Ptr());

    cFile file;
    if (!LoadFile(rel.Ptr(), &file, false)) {
        cLog::Warning("Can't load image file \"%s\"", rel.Ptr());
        return false;
    }
    // Files shorter than 4 bytes get magic 0. Pos is set to 0 so the decoder starts at the first
    // byte.
    unsigned int magic = file.Size() >= 4 ? cBytes::GetU32(file.Data.Ptr()) : 0;
    file.Pos = 0;
    // The result is ignored: when the bytes name another codec, ext is swapped for that codec's
    // extension and that codec decodes.
    GetActualFileExtensionByMagic(magic, ext);

    ImageCodec* codec = FindImageCodec(ext.Ptr());
    if (!codec || !codec->Decode(file, image)) {
        cLog::Warning("Can't decode image file \"%s\"", rel.Ptr());
        return false;
    }
    cLog::Message("Loaded image file \"%s\"", rel.Ptr());
    return true;
}

bool cIO::SaveImage(const char* path, const cImage& image) {
    cIO_Init();
    if (!path) return false;
    cStr ext = cStr(path).GetFileExtension();
    if (ext.IsEmpty()) return false;
    ImageCodec* codec = FindImageCodec(ext.Ptr());
    if (!codec) return false;

    cFile file;
    file.FileName = path;
    if (!codec->Encode(image, &file)) {
        cLog::Warning("Can't encode image \"%s\"", path);
        return false;
    }
    // An encoding of no bytes returns true without calling SaveFile.
    if (file.Size() == 0) return true;
    return SaveFile(path, file.Data.Ptr(), (unsigned long)file.Size(), false, true);
}

/*
================================================================================
Tools
================================================================================
*/

static bool ToRgba8(cImage* image) {
    // Block-compressed formats are uncompressed first, then converted unless they are already
    // Rgba8.
    if (cFormat::IsBlock(image->Format) && !image->Uncompress()) return false;
    return image->Format == cFormat::Rgba8 || image->ToFormat(cFormat::Rgba8);
}

// Loads both images of a tool as Rgba8 of equal measures.
static bool LoadPairAsRgba8(const char* first, const char* second, cImage* a, cImage* b) {
    if (!first || !second) return false;
    // Both extensions need a codec before either file is loaded, and the images must match in
    // depth as well as width and height.
    if (!cIO::FindImageCodec(ExtensionByRule(first).Ptr()) || !cIO::FindImageCodec(ExtensionByRule(second).Ptr()))
        return false;
    if (!cIO::LoadImage(first, a) || !cIO::LoadImage(second, b)) return false;
    if (a->Width != b->Width || a->Height != b->Height || a->Depth != b->Depth) return false;
    return ToRgba8(a) && ToRgba8(b);
}

bool cIO::CombineImages(const char* first, const char* second, const char* out) {
    cIO_Init();
    cImage a, b;
    if (!LoadPairAsRgba8(first, second, &a, &b)) return false;

    // Only level 0's first face or slice is copied, so the result is one
    // plain 2D level whatever the sources held.
    int64_t rowBytes = int64_t(a.Width) * 4;
    int height = 2 * a.Height + 32;
    if (!cImage::IsCreatable(cFormat::Rgba8, a.Width, height, 1, 1)) return false;
    unsigned char* block = new (std::nothrow) unsigned char[size_t(rowBytes * height)];
    if (!block) return false;
    int64_t half = rowBytes * a.Height;
    memcpy(block, a.Pixels, size_t(half));
    unsigned char* band = block + half;
    // Each band pixel gets 0xFF in its first three bytes and 0 in its fourth.
    for (int64_t i = 0; i < rowBytes * 32; i += 4) {
        band[i] = band[i + 1] = band[i + 2] = 0xFF;
        band[i + 3] = 0;
    }
    memcpy(band + rowBytes * 32, b.Pixels, size_t(half));

    cImage combined;
    if (!combined.Set(block, cFormat::Rgba8, a.Width, height, 1, 1)) return false;
    return SaveImage(EnsureAbsolutePath(out ? out : "").Ptr(), combined);
}

bool cIO::CompareImages(const char* first, const char* second, int tolerance, cList<cVec2>* differences) {
    cIO_Init();
    cImage a, b;
    if (!LoadPairAsRgba8(first, second, &a, &b)) return false;

    bool same = true;
    // Both pixel arrays are walked in step, 4 bytes per pixel, row by row.
    const unsigned char* p = a.Pixels;
    const unsigned char* q = b.Pixels;
    for (int r = 0; r < a.Height; r++) {
        for (int x = 0; x < a.Width; x++, p += 4, q += 4) {
            bool differs = false;
            for (int c = 0; c < 4; c++)
                if ((p[c] > q[c] ? p[c] - q[c] : q[c] - p[c]) > tolerance) differs = true;
            if (!differs) continue;
            // Without a list, the first difference returns false at once. With one, every
            // differing pixel is collected before returning.
            if (!differences) return false;
            // Rows are flipped: with a height of 50, row 0 of the pixel data is reported as y 49.
            differences->Add(cVec2(float(x), float(a.Height - 1 - r)));
            same = false;
        }
    }
    return same;
}

}  // namespace orvex
