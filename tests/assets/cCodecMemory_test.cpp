// Memory of the animation and MD5 readers on crafted files, each read in a
// child process: the peak stays within a small multiple of the file, and
// memory that runs out makes a refusal, not an aborted program.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "assets/cAnim.h"
#include "assets/cModel.h"
#include "tests/assets/AnimTestUtil.h"
#include "tests/assets/MeshImportTestUtil.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ProcessMemory.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Starts the peak over from the present resident size, which it returns.
int64_t RestartPeakBytes() {
    FILE* f = fopen("/proc/self/clear_refs", "w");
    if (f) {
        fputs("5", f);
        fclose(f);
    }
    return ProcessMemoryBytes("VmRSS");
}

struct CraftedFile {
    const char* Name;
    std::function<std::string()> Bytes;
    std::function<bool(const cFile&)> Decode;
};

// Decoding with the codec into a fresh asset.
template <class Asset, class Codec>
std::function<bool(const cFile&)> Reader(Codec* codec) {
    return [codec](const cFile& file) {
        Asset asset;
        return codec->Decode(file, &asset);
    };
}

// n bytes of comment lines of 64 bytes, so that no line or token is long.
std::string PaddingLines(size_t n) {
    std::string text;
    for (; n >= 64; n -= 64) text += Padding(64);
    return text + std::string(n, '\n');
}

const char* const OneJointClip = "numJoints 1\nhierarchy {\n\"root\" -1 0 0\n}\nbaseframe {\n( 0 0 0 ) ( 0 0 0 )\n}\n";
const char* const OneJointMesh = "numJoints 1\nnumMeshes 1\njoints {\n\"root\" -1 ( 0 0 0 ) ( 0 0 0 )\n}\nmesh {\n";

cFile FileOf(const std::string& bytes) {
    cFile file;
    file.Copy(bytes.data(), int(bytes.size()), "crafted");
    return file;
}

}  // namespace

// Counts of one entry per byte of padding, refused; and a "ca" file whose
// bytes back its half a million one-joint frames, read.
TEST(cCodecMemory, PeakStaysWithinAMultipleOfTheFile) {
    const size_t fourMegabytes = 4 << 20;
    const std::pair<CraftedFile, bool> files[] = {
        {{"clip of 4 million frames",
          [=] { return "numFrames 4000000\n" + std::string(OneJointClip) + Padding(fourMegabytes); },
          Reader<cAnim>(AnimCodecFor("md5anim"))},
         false},
        {{"mesh of 4 million vertices",
          [=] { return std::string(OneJointMesh) + "numverts 4000000\n" + Padding(fourMegabytes) + "}\n"; },
          Reader<cModel>(ModelCodecFor("md5mesh"))},
         false},
        {{"\"ca\" file of 16 MB", [] { return AnimFileBytes(1, 560000, 560000 * 30); }, Reader<cAnim>(AnimCodecFor("canim"))}, true},
    };
    for (const auto& crafted : files) {
        const CraftedFile& c = crafted.first;
        const bool accepted = crafted.second;
        SCOPED_TRACE(c.Name);
        ORVEX_IN_FRESH_PROCESS({
            const cFile file = FileOf(c.Bytes());
            const int64_t start = RestartPeakBytes();
            ORVEX_CHILD_CHECK(c.Decode(file) == accepted);
            const int64_t grown = ProcessMemoryBytes("VmHWM") - start;
            const int64_t bound = (int64_t(64) << 20) + 4 * int64_t(file.Size());
            fprintf(stderr, "%s: %d bytes, peak grew by %lld bytes\n", c.Name, file.Size(), (long long)grown);
            ORVEX_CHILD_CHECK(start > 0 && grown < bound);
        });
    }
}

// Files each reader accepts, given the memory; under an address-space limit
// little above what the process holds, they are refused with a log line.
TEST(cCodecMemory, MemoryRunningOutIsARefusalWithALogLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing under an address-space limit; runs in the "
                    "build without sanitizers";
#endif
    const CraftedFile files[] = {
        {"MD5 animation",  // 16 million poses of 40 bytes
         [] {
             std::string text = "numFrames 16000\nnumJoints 1000\nhierarchy {\n";
             for (int j = 0; j < 1000; j++) text += "\"j\" -1 0 0\n";
             return text + "}\n" + PaddingLines(200000);
         },
         Reader<cAnim>(AnimCodecFor("md5anim"))},
        {"MD5 mesh", [] { return std::string(OneJointMesh) + "numverts 400000\n" + PaddingLines(6000000) + "}\n"; },
         Reader<cModel>(ModelCodecFor("md5mesh"))},
        {"Animation file", [] { return AnimFileBytes(1, 560000, 560000 * 30); }, Reader<cAnim>(AnimCodecFor("canim"))},
    };
    for (const CraftedFile& c : files) {
        SCOPED_TRACE(c.Name);
        ORVEX_IN_FRESH_PROCESS({
            const cFile file = FileOf(c.Bytes());
            const rlimit limit = {rlim_t(ProcessMemoryBytes("VmSize") + (16 << 20)), RLIM_INFINITY};
            ORVEX_CHILD_CHECK(setrlimit(RLIMIT_AS, &limit) == 0);
            bool read = true;
            const std::string log = LoggedDuring([&] { read = c.Decode(file); });
            fprintf(stderr, "%s", log.c_str());
            ORVEX_CHILD_CHECK(!read);
            ORVEX_CHILD_CHECK(log.find(std::string(c.Name) + ": not enough memory for what the file holds; refused") !=
                              std::string::npos);
        });
    }
}
