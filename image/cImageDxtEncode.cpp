// cImage::Compress: the closed-form DXT1 and DXT5 encoders. One min/max
// pass, one sums pass and one index pass per block, integers only; nothing
// is searched, so equal input always gives equal bytes.
#include "foundation/cBytes.h"
#include "image/cImage.h"
#include "image/cImageLevels.h"

namespace orvex {

namespace {

// The texels of one block that lie inside its level: Columns x Rows of them
// from First, TexelStep bytes apart in a row, RowStep bytes between rows.
struct BlockTexels {
    const unsigned char* First;
    int Columns, Rows;
    int TexelStep;
    int64_t RowStep;

    const unsigned char* At(int c, int k) const { return First + k * RowStep + c * TexelStep; }
};

// Index bits of the texels inside the block, for an index word of 2 bits a texel.
uint32_t InsideMask(const BlockTexels& t) {
    uint32_t mask = 0;
    for (int k = 0; k < t.Rows; k++) {
        for (int c = 0; c < t.Columns; c++) mask |= 3u << (2 * c + 8 * k);
    }
    return mask;
}

int Clamp255(int64_t v) { return v < 0 ? 0 : v > 255 ? 255 : int(v); }

uint64_t PackColourBlock(uint32_t colour0, uint32_t colour1, uint32_t indices) {
    return uint64_t(colour0) | uint64_t(colour1) << 16 | uint64_t(indices) << 32;
}

/*
================================================================================
EncodeGrayDXTColorBlock (R8 sources)

Endpoints are 5-bit grey levels (m * 2039614 + 1019807) >> 24, the rounded
m * 31 / 255; equal levels are moved apart by one so that colour 0 stays
above colour 1. Each texel takes the nearest third between m and M.
================================================================================
*/
uint64_t EncodeGrayDXTColorBlock(const BlockTexels& t) {
    static const int kRemap[4] = {1, 3, 2, 0};
    int m = 255, M = 0;
    for (int k = 0; k < t.Rows; k++) {
        for (int c = 0; c < t.Columns; c++) {
            int p = *t.At(c, k);
            if (p < m) m = p;
            if (p > M) M = p;
        }
    }
    int u = (m * 2039614 + 1019807) >> 24, v = (M * 2039614 + 1019807) >> 24;
    if (u == v) {
        if (M == 255) {
            m--;
            u--;
        } else {
            M++;
            v++;
        }
    }
    auto grey = [](uint32_t g) { return g << 11 | (2 * g) << 5 | g; };
    int range = M - m;
    uint32_t indices = 0;
    for (int k = 0; k < t.Rows; k++) {
        for (int c = 0; c < t.Columns; c++) {
            int third = (3 * (*t.At(c, k) - m) + range / 2) / range;
            indices |= uint32_t(kRemap[third]) << (2 * c + 8 * k);
        }
    }
    return PackColourBlock(grey(v), grey(u), indices);
}

/*
================================================================================
EncodeDXTColorBlock (Rgb8 and Rgba8 sources)

The channel of the largest range (red before green before blue on ties)
gives the endpoints' extremes; the other two are fitted to it by integer
least squares. Texels take the nearest of the four palette colours of the
8-bit endpoints; the endpoints are then truncated to 5:6:5 and ordered so
that colour 0 is above colour 1 (four-colour mode).
================================================================================
*/
// Phase 1: the endpoints a (the principal channel's maximum) and b (its
// minimum), the other channels fitted by least squares.
void FitEndpoints(const BlockTexels& t, int a[3], int b[3]) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int k = 0; k < t.Rows; k++) {
        for (int c = 0; c < t.Columns; c++) {
            const unsigned char* p = t.At(c, k);
            for (int j = 0; j < 3; j++) {
                if (p[j] < lo[j]) lo[j] = p[j];
                if (p[j] > hi[j]) hi[j] = p[j];
            }
        }
    }
    int principal = 0;
    if (hi[1] - lo[1] > hi[0] - lo[0]) principal = 1;
    if (hi[2] - lo[2] > hi[principal] - lo[principal]) principal = 2;

    a[principal] = hi[principal];
    b[principal] = lo[principal];
    int64_t n = int64_t(t.Columns) * t.Rows;
    for (int j = 0; j < 3; j++) {
        if (j == principal) continue;
        if (lo[j] == hi[j]) {
            a[j] = b[j] = lo[j];
            continue;
        }
        int64_t sx = 0, sxx = 0, sy = 0, sxy = 0;
        for (int k = 0; k < t.Rows; k++) {
            for (int c = 0; c < t.Columns; c++) {
                const unsigned char* p = t.At(c, k);
                int64_t x = p[principal], y = p[j];
                sx += x;
                sxx += x * x;
                sy += y;
                sxy += x * y;
            }
        }
        int64_t d = n * sxx - sx * sx, e = n * sxy - sy * sx, offset = sy * sxx - sxy * sx;
        a[j] = Clamp255((offset + e * a[principal]) / d);
        b[j] = Clamp255((offset + e * b[principal]) / d);
    }
}

// Phase 2: each texel's index of the nearest of the four palette colours of
// the 8-bit endpoints.
uint32_t NearestIndices(const BlockTexels& t, const int a[3], const int b[3]) {
    int palette[4][3];
    for (int j = 0; j < 3; j++) {
        palette[0][j] = a[j];
        palette[1][j] = b[j];
        palette[2][j] = (2 * a[j] + b[j]) / 3;
        palette[3][j] = (a[j] + 2 * b[j]) / 3;
    }
    uint32_t indices = 0;
    for (int k = 0; k < t.Rows; k++) {
        for (int c = 0; c < t.Columns; c++) {
            const unsigned char* p = t.At(c, k);
            int best = 0, bestDistance = 0x7FFFFFFF;
            for (int i = 0; i < 4; i++) {
                int dr = p[0] - palette[i][0], dg = p[1] - palette[i][1], db = p[2] - palette[i][2];
                int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            indices |= uint32_t(best) << (2 * c + 8 * k);
        }
    }
    return indices;
}

// Phase 3: the endpoints truncated to 5:6:5 and ordered colour 0 above
// colour 1, the indices following a swap.
uint64_t PackOrdered(const BlockTexels& t, const int a[3], const int b[3], uint32_t indices) {
    auto pack565 = [](const int* rgb) { return uint32_t((rgb[0] & 0xF8) << 8 | (rgb[1] & 0xFC) << 3 | rgb[2] >> 3); };
    uint32_t colourA = pack565(a), colourB = pack565(b);
    if (colourA > colourB) return PackColourBlock(colourA, colourB, indices);
    if (colourA < colourB) return PackColourBlock(colourB, colourA, indices ^ (0x55555555u & InsideMask(t)));
    return PackColourBlock(colourA | 0x20, colourA & 0xFFDF, indices);
}

uint64_t EncodeDXTColorBlock(const BlockTexels& t) {
    int a[3], b[3];
    FitEndpoints(t, a, b);
    return PackOrdered(t, a, b, NearestIndices(t, a, b));
}

/*
================================================================================
EncodeDXT5AlphaBlock

Endpoints are the extremes (moved apart by one when equal), byte 0 above
byte 1 so the block is in eight-value mode; each texel takes the nearest
seventh between them.
================================================================================
*/
uint64_t EncodeDXT5AlphaBlock(const BlockTexels& t) {
    static const int kRemap[8] = {1, 7, 6, 5, 4, 3, 2, 0};
    int m = 255, M = 0;
    for (int k = 0; k < t.Rows; k++) {
        for (int c = 0; c < t.Columns; c++) {
            int alpha = t.At(c, k)[3];
            if (alpha < m) m = alpha;
            if (alpha > M) M = alpha;
        }
    }
    int high = M, low = m;
    if (m == M) {
        high = M == 255 ? 255 : M + 1;
        low = M == 255 ? 254 : M;
    }
    int range = high - low;
    uint64_t bits = uint64_t(high) | uint64_t(low) << 8;
    for (int k = 0; k < t.Rows; k++) {
        for (int c = 0; c < t.Columns; c++) {
            int seventh = (7 * (t.At(c, k)[3] - low) + range / 2) / range;
            bits |= uint64_t(kRemap[seventh]) << (16 + 12 * k + 3 * c);
        }
    }
    return bits;
}

// Every block of one face or slice, block rows from the first stored row.
void CompressPicture(cFormat::Enum source, const unsigned char* picture, int width, int height, unsigned char* out) {
    int bytes = cFormat::BytesPerPixel(source);
    for (int by = 0; by < (height + 3) / 4; by++) {
        for (int bx = 0; bx < (width + 3) / 4; bx++) {
            BlockTexels t;
            t.TexelStep = bytes;
            t.RowStep = int64_t(width) * bytes;
            t.First = picture + 4 * by * t.RowStep + int64_t(4) * bx * bytes;
            t.Columns = width - 4 * bx < 4 ? width - 4 * bx : 4;
            t.Rows = height - 4 * by < 4 ? height - 4 * by : 4;
            if (source == cFormat::R8) {
                cBytes::PutU64(out, EncodeGrayDXTColorBlock(t));
            } else if (source == cFormat::Rgb8) {
                cBytes::PutU64(out, EncodeDXTColorBlock(t));
            } else {
                cBytes::PutU64(out, EncodeDXT5AlphaBlock(t));
                cBytes::PutU64(out + 8, EncodeDXTColorBlock(t));
                out += 8;
            }
            out += 8;
        }
    }
}

}  // namespace

bool cImage::Compress() {
    if (!Pixels || (Format != cFormat::R8 && Format != cFormat::Rgb8 && Format != cFormat::Rgba8)) return false;
    cFormat::Enum target = Format == cFormat::Rgba8 ? cFormat::Dxt5 : cFormat::Dxt1;
    unsigned char* block = NewBlock(GetMipMappedSize(0, MipMapCount, target));
    if (!block) return false;
    cFormat::Enum format = Format;
    cImageLevels::ConvertPictures(
        Format, target, Width, Height, Depth, MipMapCount, Pixels, block,
        [format](const unsigned char* in, int w, int h, unsigned char* out) { CompressPicture(format, in, w, h, out); });
    Adopt(block, target, Width, Height, Depth, MipMapCount);
    return true;
}

}  // namespace orvex
