// cImage::Flip: turns every level, face and slice upside down; block formats
// exchange their block rows and the texel rows inside each block.
#include <cstring>

#include "foundation/cBytes.h"
#include "foundation/cLog.h"
#include "image/cImage.h"
#include "image/cImageLevels.h"

namespace orvex {

namespace {

void SwapBytes(unsigned char* a, unsigned char* b, int64_t count) {
    for (int64_t i = 0; i < count; i++) {
        unsigned char t = a[i];
        a[i] = b[i];
        b[i] = t;
    }
}

// Exchanges rows i and rows - 1 - i of a picture.
void FlipRows(unsigned char* picture, int rows, int64_t rowSize) {
    for (int i = 0; i < rows / 2; i++) SwapBytes(picture + i * rowSize, picture + (rows - 1 - i) * rowSize, rowSize);
}

// The texel rows a block holds in a picture of height rows: rows 0..n-1 of
// the block are reversed, n = min(4, height).
int UsedRows(int height) { return height < 4 ? height : 4; }

// Colour part: bytes 4 to 7 hold one row of 2-bit indices each.
void FlipColourBlock(unsigned char* block, int used) {
    for (int k = 0; k < used / 2; k++) SwapBytes(block + 4 + k, block + 4 + used - 1 - k, 1);
}

// Dxt3 alpha: four little-endian 16-bit rows of 4-bit values.
void FlipExplicitAlphaBlock(unsigned char* block, int used) {
    for (int k = 0; k < used / 2; k++) SwapBytes(block + 2 * k, block + 2 * (used - 1 - k), 2);
}

// Dxt5 alpha: bits 16 to 63 of the little-endian first 8 bytes are four rows
// of 12 bits (four 3-bit indices each).
void FlipInterpolatedAlphaBlock(unsigned char* block, int used) {
    uint64_t bits = cBytes::GetU64(block);
    uint64_t row[4];
    for (int k = 0; k < 4; k++) row[k] = (bits >> (16 + 12 * k)) & 0xFFF;
    for (int k = 0; k < used / 2; k++) {
        uint64_t t = row[k];
        row[k] = row[used - 1 - k];
        row[used - 1 - k] = t;
    }
    bits &= 0xFFFF;
    for (int k = 0; k < 4; k++) bits |= row[k] << (16 + 12 * k);
    cBytes::PutU64(block, bits);
}

void FlipUncompressedImage(unsigned char* picture, const cImageLevels::Level& level) {
    FlipRows(picture, level.Rows, level.RowSize);
}

// Block rows exchange places, then the rows inside every block. A level whose
// height is not a multiple of 4 (the mip levels of a picture whose height is
// not a power of two) cannot be flipped exactly in blocks: its picture ends
// up shifted by the padding rows of the last block row.
void FlipCompressedImage(unsigned char* picture, const cImageLevels::Level& level, cFormat::Enum format) {
    FlipRows(picture, level.Rows, level.RowSize);
    int used = UsedRows(level.Height);
    if (used < 2) return;
    int blockBytes = cFormat::BlockBytes(format);
    int64_t blocks = int64_t(level.Rows) * ((level.Width + 3) / 4);
    for (int64_t i = 0; i < blocks; i++) {
        unsigned char* block = picture + i * blockBytes;
        if (format == cFormat::Dxt3) FlipExplicitAlphaBlock(block, used);
        if (format == cFormat::Dxt5) FlipInterpolatedAlphaBlock(block, used);
        FlipColourBlock(blockBytes == 16 ? block + 8 : block, used);
    }
}

}  // namespace

bool cImage::Flip() {
    if (!Pixels || cFormat::IsDepth(Format) || !cFormat::IsValid(Format)) return false;
    bool block = cFormat::IsBlock(Format);
    if (block && (Width % 4 != 0 || Height % 4 != 0)) {
        cLog::Warning("Compressed images must have dimensions that are multiples of 4");
        return false;
    }
    int64_t size = GetMipMappedSize(0, MipMapCount);
    unsigned char* flipped = NewBlock(size);
    if (!flipped) return false;
    memcpy(flipped, Pixels, size_t(size));
    if (Height != 1 || Depth != 1) {
        cImageLevels::Level levels[cImageLevels::MaxLevels];
        int n = cImageLevels::Walk(Format, Width, Height, Depth, 0, MipMapCount, levels);
        for (int l = 0; l < n; l++) {
            for (int s = 0; s < levels[l].Slices; s++) {
                unsigned char* picture = flipped + levels[l].Offset + s * levels[l].SliceSize;
                if (block) FlipCompressedImage(picture, levels[l], Format);
                else FlipUncompressedImage(picture, levels[l]);
            }
        }
    }
    Adopt(flipped, Format, Width, Height, Depth, MipMapCount);
    return true;
}

}  // namespace orvex
