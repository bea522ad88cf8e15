// cImage::Uncompress: DXT1, DXT3 and DXT5 blocks to Rgb8 and Rgba8 texels.
#include "foundation/cBytes.h"
#include "image/cImage.h"
#include "image/cImageLevels.h"

namespace orvex {

namespace {

// Endpoints widened by shifting alone (no bit replication).
void Expand565(unsigned c, int* rgb) {
    rgb[0] = int(c >> 11) << 3;
    rgb[1] = int((c >> 5) & 63) << 2;
    rgb[2] = int(c & 31) << 3;
}

// The four colours of a colour block. Dxt1 blocks whose colour 0 is not
// above colour 1 are in three-colour mode: index 3 is black (transparent in
// the format, but Rgb8 has no alpha).
void ColourPalette(const unsigned char* block, bool alwaysFourColours, int palette[4][3]) {
    unsigned c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
    Expand565(c0, palette[0]);
    Expand565(c1, palette[1]);
    for (int j = 0; j < 3; j++) {
        int p0 = palette[0][j], p1 = palette[1][j];
        if (alwaysFourColours || c0 > c1) {
            palette[2][j] = (2 * p0 + p1 + 1) / 3;
            palette[3][j] = (p0 + 2 * p1 + 1) / 3;
        } else {
            palette[2][j] = (p0 + p1 + 1) >> 1;
            palette[3][j] = 0;
        }
    }
}

// The 16 alpha values of a DXT5 block, texel (c, k) at 4k + c.
void InterpolatedAlpha(const unsigned char* block, int alpha[16]) {
    int a0 = block[0], a1 = block[1];
    int values[8] = {a0, a1};
    for (int code = 2; code < 8; code++) {
        if (a0 > a1) values[code] = ((8 - code) * a0 + (code - 1) * a1) / 7;
        else if (code <= 5) values[code] = ((6 - code) * a0 + (code - 1) * a1) / 5;
        else values[code] = code == 6 ? 0 : 255;
    }
    uint64_t bits = cBytes::GetU64(block);
    for (int i = 0; i < 16; i++) alpha[i] = values[(bits >> (16 + 3 * i)) & 7];
}

// The 16 alpha values of a DXT3 block: 4-bit values times 17.
void ExplicitAlpha(const unsigned char* block, int alpha[16]) {
    uint64_t bits = cBytes::GetU64(block);
    for (int i = 0; i < 16; i++) alpha[i] = int((bits >> (4 * i)) & 15) * 17;
}

// Every block of one face or slice; only texels inside the level are written.
void UncompressPicture(cFormat::Enum format, const unsigned char* in, int width, int height, unsigned char* picture) {
    int bytes = format == cFormat::Dxt1 ? 3 : 4;
    int blockBytes = cFormat::BlockBytes(format);
    int64_t rowStep = int64_t(width) * bytes;
    for (int by = 0; by < (height + 3) / 4; by++) {
        for (int bx = 0; bx < (width + 3) / 4; bx++, in += blockBytes) {
            int alpha[16];
            if (format == cFormat::Dxt3) ExplicitAlpha(in, alpha);
            if (format == cFormat::Dxt5) InterpolatedAlpha(in, alpha);
            const unsigned char* colour = blockBytes == 16 ? in + 8 : in;
            int palette[4][3];
            ColourPalette(colour, format != cFormat::Dxt1, palette);
            uint32_t indices = colour[4] | colour[5] << 8 | colour[6] << 16 | uint32_t(colour[7]) << 24;
            int columns = width - 4 * bx < 4 ? width - 4 * bx : 4;
            int rows = height - 4 * by < 4 ? height - 4 * by : 4;
            for (int k = 0; k < rows; k++) {
                unsigned char* out = picture + (4 * by + k) * rowStep + int64_t(4) * bx * bytes;
                for (int c = 0; c < columns; c++, out += bytes) {
                    const int* rgb = palette[(indices >> (2 * c + 8 * k)) & 3];
                    out[0] = (unsigned char)rgb[0];
                    out[1] = (unsigned char)rgb[1];
                    out[2] = (unsigned char)rgb[2];
                    if (bytes == 4) out[3] = (unsigned char)alpha[4 * k + c];
                }
            }
        }
    }
}

}  // namespace

// The container formats' blocks are not interpreted, so they stay as they are.
bool cImage::Uncompress() {
    if (!Pixels || (Format != cFormat::Dxt1 && Format != cFormat::Dxt3 && Format != cFormat::Dxt5)) return false;
    cFormat::Enum target = Format == cFormat::Dxt1 ? cFormat::Rgb8 : cFormat::Rgba8;
    // Mip levels of sizes that are not powers of two are dropped.
    int levels = cImageLevels::ArePowersOfTwo(Width, Height) ? MipMapCount : 1;
    unsigned char* block = NewBlock(CalcImageSize(target, Width, Height, Depth, levels));
    if (!block) return false;
    cFormat::Enum format = Format;
    int n = cImageLevels::ConvertPictures(
        Format, target, Width, Height, Depth, levels, Pixels, block,
        [format](const unsigned char* in, int w, int h, unsigned char* out) { UncompressPicture(format, in, w, h, out); });
    Adopt(block, target, Width, Height, Depth, n);
    return true;
}

}  // namespace orvex
