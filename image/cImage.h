// cImage: the engine's one image and texture record: a single pixel block
// that holds every mip level, cube face and volume slice of a picture.
#pragma once

#include <cstdint>

#include "foundation/cRect.h"
#include "image/cFormat.h"

namespace orvex {

/*
================================================================================
cImage

Layout of the pixel block:
  - levels follow one another, level 0 first; level l measures
    max(1, Width >> l) x max(1, Height >> l) x max(1, Depth >> l);
  - Depth 1 is a 2D image, more than 1 a volume whose slices follow one
    another inside each level, 0 a cube map whose six faces follow one another
    inside each level (a cube level counts one slice);
  - rows follow one another bottom-up: the first stored row is the bottom row
    of the picture; every codec converts its file's row order to this;
  - pixels go left to right with their channels interleaved; block formats
    store rows of 4x4 blocks instead, the first block row covering the first
    four stored rows.
Invariant: Pixels holds exactly GetMipMappedSize(0, MipMapCount) bytes.

Sizes are 64-bit. A block larger than MaxBytes, or measures that make no
image (width or height below 1, depth below 0, no levels, format None, a
depth format or a value out of range), are refused: the operation returns
false and allocates nothing. Allocation never throws. MipMapCount never
exceeds the levels the measures have (the walk ends at 1x1x1), so a count
read from a file is cut to that.

Every operation that changes the image builds its new block completely and
only then frees the old one, so a source inside the image itself is safe and
a refusal leaves the image as it was (unless its comment says otherwise).

Sections of the implementation:
  cImage.cpp           construction, copies, sizes
  cImageFlip.cpp       Flip (rows, block rows and the texels inside blocks)
  cImageMipMaps.cpp    RemoveMipMaps, CreateMipMaps
  cImageResize.cpp     MakePowerOfTwo, Resize and the rescalers
  cImageLayout.cpp     Make2D, MergeRgb8, CreateSevenLods
  cImageDxtEncode.cpp  Compress (the DXT1 and DXT5 encoders)
  cImageDxtDecode.cpp  Uncompress (the DXT1, DXT3 and DXT5 decoders)
  cImageConvert.cpp    ToFormat, ToGrayScale
  cImageChannels.cpp   SwapChannels, RemoveChannels, InvertChannel, CopyChannel
  cImageNormalMap.cpp  ToNormalMap
================================================================================
*/
class cImage {
public:
    struct ECopyCtor {};  // selects the constructor that copies a block
    struct ESetCtor {};   // selects the constructor that adopts a block

    // The largest pixel block: 2^31 bytes, so every byte offset inside a
    // block fits in an int.
    static constexpr int64_t MaxBytes = int64_t(1) << 31;

    int Width = 0;                          // width of level 0 in pixels
    int Height = 0;                         // height of level 0 in pixels
    int Depth = 0;                          // 1 for 2D, slices of a volume, 0 for a cube map
    cFormat::Enum Format = cFormat::None;   // pixel format
    int MipMapCount = 0;                    // levels held, 1 or more for an image with pixels
    unsigned char* Pixels = nullptr;        // the block (array new, owned); null when empty

    // --- construction (cImage.cpp) ---
    // A constructor that is refused leaves the image empty.

    cImage() = default;
    cImage(const cImage& src);
    // Empty, then Copy(src, rect).
    cImage(const cImage& src, const cRect& rect);
    // Copies the run size of all levels from data.
    cImage(ECopyCtor, const void* data, cFormat::Enum format, int width, int height, int depth, int levels);
    // Adopts data as the block (freed later with array delete; at once when refused).
    cImage(ESetCtor, void* data, cFormat::Enum format, int width, int height, int depth, int levels);
    // An uninitialised block of the run size.
    cImage(cFormat::Enum format, int width, int height, int depth, int levels);
    ~cImage();
    cImage& operator=(const cImage& src);

    // A new uninitialised block of the run size; refused: the image is empty.
    bool Create(cFormat::Enum format, int width, int height, int depth, int levels);
    // Adopts data, a block other than the current one of at least the run
    // size. The image owns data from the call on: when the measures are
    // refused it is freed at once and the image is empty.
    bool Set(void* data, cFormat::Enum format, int width, int height, int depth, int levels);
    // Fields and block of src; src may be the image itself.
    bool Copy(const cImage& src);
    // The run size of all levels copied from data (which may lie inside the
    // current block); refused: the image is empty.
    bool Copy(const void* data, cFormat::Enum format, int width, int height, int depth, int levels);
    // A one-level 2D copy of the rectangle of level 0 of src (the first face
    // or slice), the float coordinates truncated and clipped to the source;
    // Top is the first stored row, so row 0 is the picture's bottom row.
    // Block and depth formats, and a rectangle outside the source, leave the
    // image empty and give false.
    bool Copy(const cImage& src, const cRect& rect);
    // Releases the block; every field zero.
    void Free();
    void SetHeight(int height) { Height = height; }

    // --- sizes (cImage.cpp); format None means the image's own ---

    // Start of a level (for a cube map its first face); null when level is
    // not in 0..MipMapCount-1.
    unsigned char* GetPixels(int level) const;
    // Bytes of count levels from level start.
    int64_t GetMipMappedSize(int start, int count, cFormat::Enum format = cFormat::None) const;
    // Bytes of one face or slice of a level.
    int64_t GetSliceSize(int level, cFormat::Enum format = cFormat::None) const;
    // Bytes of one row, or of one row of blocks, of a level.
    int64_t GetRowSize(int level, cFormat::Enum format = cFormat::None) const;
    // Pixels in count levels from level start, faces included.
    int64_t GetPixelCount(int start, int count) const;
    // How often max(Width, Height) halves before reaching 0: 1 for 1, 9 for
    // 256, 0 for an empty image.
    int GetMipMapCountFromDimensions() const;
    bool IsCubeMap() const { return Depth == 0 && Pixels != nullptr; }
    bool IsVolume() const { return Depth > 1; }

    // Bytes of levels levels of an image of these measures; -1 when they make
    // no image (see above). Saturates at INT64_MAX instead of overflowing.
    static int64_t CalcImageSize(cFormat::Enum format, int width, int height, int depth, int levels);
    // True when an image of these measures can be created: valid measures
    // and a block of at most MaxBytes. Codecs ask this before reading pixels.
    static bool IsCreatable(cFormat::Enum format, int width, int height, int depth, int levels);

    // --- layout: flips, mip levels, sizes (cImageFlip.cpp, cImageMipMaps.cpp,
    //     cImageResize.cpp, cImageLayout.cpp) ---
    // Each returns false and leaves the image unchanged when refused.

    // Turns the picture upside down (every level, face and slice). Refuses
    // depth formats and empty images, and block formats whose Width or Height
    // is not a multiple of 4 (with a warning in the log).
    bool Flip();
    // Keeps level 0 only (all faces and slices).
    void RemoveMipMaps();
    // Box-filtered mip levels down from level 0, at most
    // GetMipMapCountFromDimensions() of them; uncompressed colour formats only.
    bool CreateMipMaps(int count);
    // Each size to a power of two: the next one up, or the one below when the
    // size is under three quarters of the next one. True when nothing changes.
    bool MakePowerOfTwo();
    // Rescales level 0 (linear; nearest for half floats). Block formats are
    // uncompressed first and mip levels removed; cube maps and the container
    // formats are refused.
    bool Resize(int width, int height);
    // Unrolls a volume's level 0 into a 2D atlas: every step-th slice, or for
    // a negative step every slice -step times; square arranges the n tiles as
    // a sqrt(n) x sqrt(n) grid (n must be a square), else one row.
    bool Make2D(bool square, int step);
    // Pastes src into this image at (x, y), both Rgb8; pixels that fall
    // outside are left out. Other formats: nothing happens.
    void MergeRgb8(const cImage& src, int x, int y);
    // A 64x64 Dxt1 image of 7 levels, each of one colour (red, orange,
    // yellow, green, blue, indigo, violet) to show which level is sampled;
    // saved to path when it is not null (see cImageLayout.cpp).
    void CreateSevenLods(const char* path);

    // --- DXT (cImageDxtEncode.cpp, cImageDxtDecode.cpp) ---

    // R8 and Rgb8 to Dxt1, Rgba8 to Dxt5, all levels, faces and slices.
    // False (and unchanged) for other formats.
    bool Compress();
    // Dxt1 to Rgb8, Dxt3 and Dxt5 to Rgba8. When Width or Height is not a
    // power of two the mip levels are removed first. False (and unchanged)
    // for other formats, the container formats included.
    bool Uncompress();

    // --- pixel conversion and channels (cImageConvert.cpp, cImageChannels.cpp,
    //     cImageNormalMap.cpp) ---
    // These cover every pixel of every level, face and slice, and refuse
    // (false, unchanged) the block and depth formats.

    // Converts between the uncompressed colour formats through floats
    // (clamped to 0..1 for integer targets; grey for one-channel targets).
    bool ToFormat(cFormat::Enum target);
    // Rgb8, Rgba8 to R8 and Rgb16, Rgba16 to R16: (77 R + 151 G + 28 B + 128) >> 8.
    bool ToGrayScale();
    bool SwapChannels(int a, int b);
    // Keeps the flagged channels, in the order R, G, B, A, in the format with
    // that many channels; false when none would remain.
    bool RemoveChannels(bool r, bool g, bool b, bool a);
    // v becomes max - v (1 - v for floats).
    bool InvertChannel(int channel);
    bool CopyChannel(int from, int to);
    // Turns a height map (R8, Rgb8, Rgba8 or a block format, made grey) into
    // a normal map: Rgba8 (X, Y, Z, height) or Rg8 (Y, X) for 2D images,
    // Rgb8 or Rgba8 for volumes. Block formats are uncompressed, mip levels
    // removed and the sizes made powers of two first, and stay so when a
    // later step refuses. keepAlpha keeps an Rgba8 source's alpha in an
    // Rgba8 result. Cube maps are refused unchanged.
    bool ToNormalMap(cFormat::Enum target, float strength, bool keepAlpha);

private:
    // A new block of size bytes, null when size is not in 1..MaxBytes or
    // memory is short: NewBlock(CalcImageSize(...)) refuses all that
    // IsCreatable refuses.
    static unsigned char* NewBlock(int64_t size);
    // Frees the current block and takes over block with these fields.
    void Adopt(unsigned char* block, cFormat::Enum format, int width, int height, int depth, int levels);
    // The level count Create keeps: levels cut to what the measures have.
    static int HeldLevels(int width, int height, int depth, int levels);
};

}  // namespace orvex
