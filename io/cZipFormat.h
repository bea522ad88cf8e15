// Record layouts of the ZIP format shared by the archive reader and writer:
// signatures, sizes and checked offset sums (fields are read through cBytes).
#pragma once

#include <cstdint>

#include "foundation/cBytes.h"

namespace orvex {
namespace zip {

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;

constexpr int kLocalSize = 30;
constexpr int kCentralSize = 46;
constexpr int kEndSize = 22;
constexpr int kZip64EndSize = 56;
constexpr int kZip64LocatorSize = 20;
constexpr int kZip64ExtraSize = 32;  // header, three 8-byte values, disk number
constexpr int kMaxCommentSize = 0xFFFF;

constexpr uint16_t kZip64ExtraId = 1;
constexpr uint32_t kInZip64 = 0xFFFFFFFF;  // a 32-bit field whose value is in the ZIP64 extra
constexpr uint16_t kCountInZip64 = 0xFFFF;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflate = 8;
constexpr uint16_t kFlagEncrypted = 1;

// Deflate's largest expansion: no stream inflates to more than this many
// bytes for each byte it holds.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Data move in pieces of this size through buffers allocated once.
constexpr unsigned kPiece = 65536;

}  // namespace zip
}  // namespace orvex
