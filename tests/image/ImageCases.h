// Helpers of the image tests: images from byte lists, and the reference
// cases under tests/image/data (one case a line, fields split by blanks,
// byte fields as hex).
#pragma once

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "image/cImage.h"

namespace orvex_test {

using orvex::cFormat;
using orvex::cImage;
using Bytes = std::vector<unsigned char>;

inline Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back((unsigned char)std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The lines of a case file, each split into its fields.
inline std::vector<std::vector<std::string>> ReadCases(const char* name) {
    std::vector<std::vector<std::string>> cases;
    std::ifstream file(std::string(ORVEX_TEST_SOURCE_DIR) + "/image/data/" + name);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::vector<std::string> row;
        std::string field;
        while (fields >> field) row.push_back(field);
        if (!row.empty()) cases.push_back(row);
    }
    return cases;
}

// An image holding a copy of bytes (which must be the run size).
inline cImage MakeImage(cFormat::Enum format, int width, int height, int depth, int levels, const Bytes& bytes) {
    cImage image(format, width, height, depth, levels);
    if (image.Pixels && int64_t(bytes.size()) == image.GetMipMappedSize(0, image.MipMapCount)) {
        memcpy(image.Pixels, bytes.data(), bytes.size());
    }
    return image;
}

// The whole block of an image.
inline Bytes BlockOf(const cImage& image) {
    if (!image.Pixels) return Bytes();
    return Bytes(image.Pixels, image.Pixels + image.GetMipMappedSize(0, image.MipMapCount));
}

// Bytes 0, 1, 2, ... (mod 256), a block whose every byte tells where it was.
inline Bytes Counting(size_t count, int start = 0) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; i++) bytes[i] = (unsigned char)(start + i);
    return bytes;
}

}  // namespace orvex_test
