// Helpers of the codec tests: fixture files read with plain stdio, decoding
// from bytes, reference pixels from ImageMagick, and picture rows in top-down
// order for comparing with tools that write the top row first.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "foundation/cFile.h"
#include "image/cImage.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/TempFiles.h"

namespace orvex_test {

inline std::string FixturePath(const std::string& name) {
    return std::string(ORVEX_TEST_SOURCE_DIR) + "/image/data/" + name;
}

inline std::string ReadBytes(const std::string& path) {
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

inline orvex::cFile FileOf(const std::string& bytes, const char* name = "test") {
    orvex::cFile file;
    file.Copy(bytes.data(), int(bytes.size()), name);
    return file;
}

inline orvex::cFile LoadFixture(const std::string& name) {
    std::string bytes = ReadBytes(FixturePath(name));
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
    return FileOf(bytes, name.c_str());
}

inline std::string BytesOf(const orvex::cFile& file) {
    return std::string(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size()));
}

// Decodes bytes with a new codec of type Codec.
template <class Codec>
bool DecodeBytes(const std::string& bytes, orvex::cImage* image) {
    orvex::cFile file = FileOf(bytes);
    return Codec().Decode(file, image);
}

// Writes v little-endian into bytes at..at + 3 of s.
inline void Put32(std::string* s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) (*s)[at + i] = char(v >> (8 * i));
}

// ImageMagick's raw pixels of a file, top row first: map is "gray", "rgb" or
// "rgba", depth 8 or 16 (16-bit samples little-endian). ImageMagick keeps a
// file's row order as a property (TGA's bottom-left origin), so the picture
// is turned upright first. A path may pick a frame: "x.dds[0]".
inline std::string MagickPixels(const std::string& path, const char* map, int depth) {
    ToolResult r = RunTool({"convert", path, "-auto-orient", "-depth", std::to_string(depth), "-endian", "LSB",
                            std::string(map) + ":-"});
    EXPECT_EQ(r.Status, 0) << "convert failed on " << path << ": " << r.Err;
    return r.Out;
}

// Level 0 (first face or slice) of an uncompressed image, top row first.
inline std::string TopDownRows(const orvex::cImage& image) {
    std::string rows;
    if (!image.Pixels) return rows;
    size_t rowBytes = size_t(image.Width) * size_t(orvex::cFormat::BytesPerPixel(image.Format));
    for (int y = image.Height - 1; y >= 0; y--)
        rows.append(reinterpret_cast<const char*>(image.Pixels) + y * rowBytes, rowBytes);
    return rows;
}

// The largest difference between bytes at the same place; 256 when the
// lengths differ.
inline int WorstDifference(const std::string& a, const std::string& b) {
    int worst = a.size() == b.size() ? 0 : 256;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) {
        int d = int((unsigned char)a[i]) - int((unsigned char)b[i]);
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

// Expects level 0 of image, top row first, to be ImageMagick's raw pixels of
// path (map and depth as for MagickPixels), each byte within tolerance.
inline void ExpectMagickPixels(const orvex::cImage& image, const std::string& path, const char* map, int depth = 8,
                               int tolerance = 0) {
    std::string ours = TopDownRows(image), reference = MagickPixels(path, map, depth);
    if (tolerance == 0) {
        EXPECT_TRUE(ours == reference) << "pixels differ from ImageMagick's";
    } else {
        EXPECT_LE(WorstDifference(ours, reference), tolerance);
    }
}

// A fixture, the format it decodes to and ImageMagick's raw layout of the
// same pixels.
struct MagickCase {
    const char* File;
    orvex::cFormat::Enum Format;
    const char* Map;    // "gray", "rgb" or "rgba"
    int Depth = 8;      // bits of ImageMagick's samples
    int Tolerance = 0;  // largest difference allowed in a byte
};

// Decodes the fixture of c with a new Codec and expects c's format and
// ImageMagick's pixels of the file (of its frame, "[0]" for the first picture
// of a file with levels). Returns the image for further checks.
template <class Codec>
orvex::cImage ExpectDecodesLikeMagick(const MagickCase& c, const char* frame = "") {
    SCOPED_TRACE(c.File);
    orvex::cFile file = LoadFixture(c.File);
    orvex::cImage image;
    bool decoded = Codec().Decode(file, &image);
    EXPECT_TRUE(decoded);
    if (!decoded) return image;
    EXPECT_EQ(image.Format, c.Format);
    ExpectMagickPixels(image, FixturePath(c.File) + frame, c.Map, c.Depth, c.Tolerance);
    return image;
}

// The whole block as stored (bottom row first).
inline std::string StoredBytes(const orvex::cImage& image) {
    if (!image.Pixels) return std::string();
    return std::string(reinterpret_cast<const char*>(image.Pixels), size_t(image.GetMipMappedSize(0, image.MipMapCount)));
}

// A picture of w x h in any uncompressed format whose bytes all differ from
// their neighbours, so that a swapped byte, row or channel shows.
inline orvex::cImage PatternImage(orvex::cFormat::Enum format, int w, int h) {
    orvex::cImage image(format, w, h, 1, 1);
    int64_t size = image.GetMipMappedSize(0, 1);
    for (int64_t i = 0; i < size; i++) image.Pixels[i] = (unsigned char)(i * 7 + i / 5 + 3);
    return image;
}

// Runs a tool and expects it to succeed.
inline std::string ToolOutput(const std::vector<std::string>& argv) {
    ToolResult r = RunTool(argv);
    EXPECT_EQ(r.Status, 0) << argv[0] << " failed: " << r.Err << r.Out;
    return r.Out;
}

// Runs job(0) .. job(count - 1) on threads of their own, all at once, and
// waits for them: codecs whose calls share state show it as wrong pixels or
// under the sanitizer.
template <class Job>
void RunAtOnce(int count, Job job) {
    std::vector<std::thread> threads;
    for (int i = 0; i < count; i++) threads.emplace_back(job, i);
    for (std::thread& t : threads) t.join();
}

}  // namespace orvex_test
