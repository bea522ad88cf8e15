// BSP tree files: a three-byte header ("c", "b", version 0) in front of the
// tree's node dump, read and written through the file sources.
#include "assets/cBsp.h"
#include "foundation/cBytes.h"
#include "foundation/cLog.h"
#include "io/cIOState.h"

namespace orvex {

static const unsigned BspMagic = 0x6263;  // "c", "b" read little-endian
static const unsigned char BspVersion = 0;
static const char* const BspExtension = "cBsp";

// Reads the header and leaves the position at the dump; false for a short
// or foreign file.
static bool ReadBspHeader(const cFile& file) {
    unsigned char header[3];
    if (file.ReadBytes(header, 2) != 2 || cBytes::GetU16(header) != BspMagic) return false;
    return file.ReadBytes(header + 2, 1) == 1 && header[2] == BspVersion;
}

bool cIO::LoadBsp(const char* path, cBsp* tree) {
    cIO_Init();
    cStr rel = EnsureAbsolutePath(path);
    rel.SetFileDefaultExtension(BspExtension);
    rel.RemoveFileAbsPath(GetDefaultSourceFolder().Ptr());
    cFile file;
    if (!LoadFile(rel.Ptr(), &file, true)) {
        cLog::Warning("Can't load BSP file \"%s\"", rel.Ptr());
        return false;
    }
    if (!ReadBspHeader(file)) {
        cLog::Warning("Can't decode BSP file \"%s\"", rel.Ptr());
        tree->Free();
        return false;
    }
    if (!tree->Load(file)) {
        const bool refused = tree->MemoryRefused();
        tree->Free();  // before the warning, which needs memory of its own
        if (refused) {
            cLog::Warning("Not enough memory to load BSP file \"%s\"", rel.Ptr());
        } else {
            cLog::Warning("Can't decode BSP file \"%s\"", rel.Ptr());
        }
        return false;
    }
    cLog::Message("Loaded BSP file \"%s\"", rel.Ptr());
    return true;
}

bool cIO::SaveBsp(const char* path, const cBsp& tree) {
    cIO_Init();
    cStr target(path);
    target.SetFileDefaultExtension(BspExtension);
    const unsigned char header[3] = {'c', 'b', BspVersion};
    cFile file;
    file.WriteBytes(header, 3);
    // A tree too big for one file would leave a header without its nodes.
    if (!tree.Save(&file)) {
        cLog::Warning("Can't encode BSP file \"%s\"", target.Ptr());
        return false;
    }
    return SaveFile(target.Ptr(), file, false, true);
}

}  // namespace orvex
