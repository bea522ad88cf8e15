// libFuzzer target: the ZIP reader on arbitrary bytes. The input is written
// to a file of a private temporary folder and opened as an archive; every
// entry is read by index and by name, and the whole archive is extracted
// into a folder beside it.
//
// Checked beyond memory safety: an entry that reads successfully holds
// exactly its declared size, and extraction writes nothing outside its
// folder (the private folder holds only the input and that folder after it).
#include <dirent.h>
#include <ftw.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "foundation/cMutex.h"
#include "io/cZip.h"

using namespace orvex;

namespace {

// Archives declaring more are opened but not read: each run stays short and
// writes little to disk (refusing such archives is not the reader's job).
const uint64_t kMaxReadBytes = uint64_t(8) << 20;

const std::string& Root() {
    static std::string root;
    if (root.empty()) {
        char name[] = "/tmp/orvex-fuzz-zip-XXXXXX";
        if (!mkdtemp(name)) __builtin_trap();
        root = name;
    }
    return root;
}

bool WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool written = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && written;
}

void ReadEveryEntryByIndex(cIO::SourceZip& zip) {
    if (!zip.Disk.Open(zip.Path.Ptr(), cFileDisk::Mode::Read)) return;
    for (int i = 0; i < zip.Files.Count(); i++) {
        cFile file;
        if (zip.ReadEntry(i, &file, nullptr, nullptr) && uint64_t(file.Size()) != zip.Files[i].UncompressedSize)
            __builtin_trap();
    }
    zip.Disk.Close();
}

void ReadEveryEntryByName(const cIO::SourceZip& zip) {
    for (int i = 0; i < zip.Files.Count(); i++) {
        cFile file;
        if (!zip.Load(zip.Files[i].Name.Ptr(), &file)) continue;
        // The name as Load looks it up (its joining may tidy it).
        cStr name;
        name.AppendPath(zip.Files[i].Name.Ptr());
        int found = zip.FindEntry(name.Ptr());
        if (found < 0 || uint64_t(file.Size()) != zip.Files[found].UncompressedSize) __builtin_trap();
    }
}

int RemoveOne(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void RemoveRoot() { nftw(Root().c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS); }

// Extracts into root/out; afterwards root holds in.zip and out alone.
void ExtractInside(cIO::SourceZip& zip) {
    std::string out = Root() + "/out";
    zip.ExtractAll(out.c_str(), nullptr);
    DIR* folder = opendir(Root().c_str());
    if (!folder) __builtin_trap();
    while (struct dirent* entry = readdir(folder)) {
        const char* name = entry->d_name;
        if (strcmp(name, ".") && strcmp(name, "..") && strcmp(name, "in.zip") && strcmp(name, "out")) __builtin_trap();
    }
    closedir(folder);
    nftw(out.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

}  // namespace

// The engine's process-wide mutexes exist before anything logs; the private
// folder goes when the fuzzer ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cMutex::GetInstance();
    Root();
    atexit(RemoveRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // The log keeps every line for its dialog; refused entries are logged.
    cLog::s_LogForDialog.Clear();
    std::string path = Root() + "/in.zip";
    if (!WriteInput(path, data, size)) __builtin_trap();
    cIO::SourceZip zip(path.c_str(), nullptr);
    if (zip.Valid && zip.TotalUncompressedSize <= kMaxReadBytes) {
        ReadEveryEntryByIndex(zip);
        ReadEveryEntryByName(zip);
        ExtractInside(zip);
    }
    return 0;
}
