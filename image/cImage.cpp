// cImage: construction, copies and the size walk.
#include "image/cImage.h"

#include <cstring>
#include <new>

#include "foundation/cSizeCheck.h"
#include "image/cImageLevels.h"

namespace orvex {

namespace {

// Depth 0 is accepted (a cube map), and block and container formats pass. None, the depth formats
// and out-of-range values are rejected.
bool MeasuresMakeImage(cFormat::Enum format, int width, int height, int depth, int levels) {
    bool holdable = cFormat::IsValid(format) && format != cFormat::None && !cFormat::IsDepth(format);
    return holdable && width >= 1 && height >= 1 && depth >= 0 && levels >= 1;
}

// The bytes of count levels from start: the end of the last walked level, its offset plus its size
// added through cSizeCheck. When the walk yields no level, the result is 0.
int64_t WalkSize(cFormat::Enum format, int width, int height, int depth, int start, int count) {
    cImageLevels::Level levels[cImageLevels::MaxLevels];
    int n = cImageLevels::Walk(format, width, height, depth, start, count, levels);
    if (n == 0) return 0;
    return cSizeCheck::Add(levels[n - 1].Offset, levels[n - 1].Size);
}

// A rectangle coordinate truncated toward zero and clipped to 0..limit.
int ClipCoordinate(float value, int limit) {
    // Examples: 3.7 with limit 10 gives 3, -2 gives 0, 12 gives 10. NaN fails every comparison, so
    // it is caught by the negated test.
    if (!(value > 0.0f)) return 0;  // NaN too
    if (value >= float(limit)) return limit;
    return int(value);
}

}  // namespace

/*
================================================================================
Blocks
================================================================================
*/

unsigned char* cImage::NewBlock(int64_t size) {
    // CalcImageSize's -1 for bad measures fails size < 1, which is why
    // NewBlock(CalcImageSize(...)) needs no separate check. The nothrow new returns null when
    // memory is short.
    if (size < 1 || size > MaxBytes) return nullptr;
    return new (std::nothrow) unsigned char[size_t(size)];
}

int cImage::HeldLevels(int width, int height, int depth, int levels) {
    int all = cImageLevels::CountAll(width, height, depth);
    return levels < all ? levels : all;
}

// The old block is deleted only here, after the caller has filled the new one, so a source lying
// inside the old block has already been read.
void cImage::Adopt(unsigned char* block, cFormat::Enum format, int width, int height, int depth, int levels) {
    delete[] Pixels;
    Pixels = block;
    Width = width;
    Height = height;
    Depth = depth;
    Format = format;
    MipMapCount = levels;
}

/*
================================================================================
Construction
================================================================================
*/

cImage::cImage(const cImage& src) { Copy(src); }

cImage::cImage(const cImage& src, const cRect& rect) { Copy(src, rect); }

cImage::cImage(ECopyCtor, const void* data, cFormat::Enum format, int width, int height, int depth, int levels) {
    Copy(data, format, width, height, depth, levels);
}

cImage::cImage(ESetCtor, void* data, cFormat::Enum format, int width, int height, int depth, int levels) {
    Set(data, format, width, height, depth, levels);
}

cImage::cImage(cFormat::Enum format, int width, int height, int depth, int levels) {
    Create(format, width, height, depth, levels);
}

cImage::~cImage() { delete[] Pixels; }

cImage& cImage::operator=(const cImage& src) {
    Copy(src);
    return *this;
}

// The old image stays intact until NewBlock succeeds; a refusal still empties it through Free.
bool cImage::Create(cFormat::Enum format, int width, int height, int depth, int levels) {
    unsigned char* block = NewBlock(CalcImageSize(format, width, height, depth, levels));
    if (!block) {
        Free();
        return false;
    }
    Adopt(block, format, width, height, depth, HeldLevels(width, height, depth, levels));
    return true;
}

bool cImage::Set(void* data, cFormat::Enum format, int width, int height, int depth, int levels) {
    if (!data || !IsCreatable(format, width, height, depth, levels)) {
        // A foreign block is freed here because the image owns it from the call on. When data is
        // the current block, Free below releases it, so it is never deleted twice.
        if (data != Pixels) delete[] static_cast<unsigned char*>(data);
        Free();
        return false;
    }
    // Clearing Pixels stops Adopt's delete[] from freeing the very block it then takes over.
    if (data == Pixels) Pixels = nullptr;  // the current block again: keep it
    Adopt(static_cast<unsigned char*>(data), format, width, height, depth, HeldLevels(width, height, depth, levels));
    return true;
}

bool cImage::Copy(const cImage& src) {
    if (&src == this) return true;
    // An empty source empties this image and counts as success, unlike the data overload, which
    // refuses null data.
    if (!src.Pixels) {
        Free();
        return true;
    }
    return Copy(src.Pixels, src.Format, src.Width, src.Height, src.Depth, src.MipMapCount);
}

bool cImage::Copy(const void* data, cFormat::Enum format, int width, int height, int depth, int levels) {
    int64_t size = CalcImageSize(format, width, height, depth, levels);
    unsigned char* block = data ? NewBlock(size) : nullptr;
    if (!block) {
        Free();
        return false;
    }
    // The copy happens before Adopt frees the old block, so data may point inside it. size is at
    // least 1 here because NewBlock succeeded.
    memcpy(block, data, size_t(size));
    Adopt(block, format, width, height, depth, HeldLevels(width, height, depth, levels));
    return true;
}

bool cImage::Copy(const cImage& src, const cRect& rect) {
    int bytes = cFormat::BytesPerPixel(src.Format);
    int left = ClipCoordinate(rect.Left, src.Width), right = ClipCoordinate(rect.Right, src.Width);
    int top = ClipCoordinate(rect.Top, src.Height), bottom = ClipCoordinate(rect.Bottom, src.Height);
    // Example: Left 2.5 and Right 6.9 on a source 5 wide clip to 2 and 5, giving width 3. A
    // reversed or empty rectangle gives width 0 or less and is refused below.
    int width = right - left, height = bottom - top;
    unsigned char* block = nullptr;
    // bytes > 0 excludes the depth and block formats, whose BytesPerPixel is -1.
    if (src.Pixels && bytes > 0 && width > 0 && height > 0) block = NewBlock(CalcImageSize(src.Format, width, height, 1, 1));
    if (!block) {
        Free();
        return false;
    }
    size_t rowSize = size_t(width) * bytes, srcRowSize = size_t(src.Width) * bytes;
    for (int i = 0; i < height; i++) {
        // Row i of the copy is source row top + i of level 0. The offsets are computed in size_t,
        // so large images do not overflow int.
        memcpy(block + i * rowSize, src.Pixels + (top + i) * srcRowSize + size_t(left) * bytes, rowSize);
    }
    Adopt(block, src.Format, width, height, 1, 1);
    return true;
}

void cImage::Free() {
    delete[] Pixels;
    Pixels = nullptr;
    // Zeroing Depth along with clearing Pixels keeps IsCubeMap false for an empty image.
    Width = Height = Depth = MipMapCount = 0;
    Format = cFormat::None;
}

/*
================================================================================
Sizes
================================================================================
*/

unsigned char* cImage::GetPixels(int level) const {
    if (!Pixels || level < 0 || level >= MipMapCount) return nullptr;
    // A level starts where the levels before it end, so its offset is the size of levels
    // 0..level-1.
    return Pixels + GetMipMappedSize(0, level);
}

int64_t cImage::GetMipMappedSize(int start, int count, cFormat::Enum format) const {
    return WalkSize(format == cFormat::None ? Format : format, Width, Height, Depth, start, count);
}

int64_t cImage::GetSliceSize(int level, cFormat::Enum format) const {
    cImageLevels::Level levels[cImageLevels::MaxLevels];
    int n = cImageLevels::Walk(format == cFormat::None ? Format : format, Width, Height, Depth, level, 1, levels);
    return n ? levels[0].SliceSize : 0;
}

int64_t cImage::GetRowSize(int level, cFormat::Enum format) const {
    cImageLevels::Level levels[cImageLevels::MaxLevels];
    cFormat::Enum own = format == cFormat::None ? Format : format;
    int n = cImageLevels::Walk(own, Width, Height, Depth, level, 1, levels);
    if (n == 0) return 0;
    bool container = own == cFormat::PvrRgb || own == cFormat::PvrRgba;
    // A container level reports at least 32 bytes a row, so a walked row of 8 bytes gives 32.
    return container && levels[0].RowSize < 32 ? 32 : levels[0].RowSize;
}

int64_t cImage::GetPixelCount(int start, int count) const {
    // The walk runs as R8, one byte a pixel, so the walked bytes equal the pixel count.
    return WalkSize(cFormat::R8, Width, Height, Depth, start, count);  // one byte a pixel
}

int cImage::GetMipMapCountFromDimensions() const {
    int largest = Width > Height ? Width : Height;
    int count = 0;
    // Example: 300 halves through 150, 75, 37, 18, 9, 4, 2 and 1, giving 9.
    for (; largest > 0; largest /= 2) count++;
    return count;
}

int64_t cImage::CalcImageSize(cFormat::Enum format, int width, int height, int depth, int levels) {
    // -1 marks measures that make no image, apart from the 0 a walk yielding nothing would give.
    if (!MeasuresMakeImage(format, width, height, depth, levels)) return -1;
    return WalkSize(format, width, height, depth, 0, levels);
}

bool cImage::IsCreatable(cFormat::Enum format, int width, int height, int depth, int levels) {
    int64_t size = CalcImageSize(format, width, height, depth, levels);
    // A -1 from CalcImageSize fails size >= 1, so invalid measures and oversized blocks are
    // refused alike.
    return size >= 1 && size <= MaxBytes;
}

}  // namespace orvex
