// The steps the three asset caches share (io/cIOAssetCaches.h).
#include "io/cIOAssetCaches.h"

namespace orvex {

// Builds a request's absolute path and its form relative to the default source folder (a null path
// counts as empty), and logs the dashed rule that brackets a whole-cache reload.
cIO_AssetPath cIO_MakeAssetPath(const char* path) {
    cIO_AssetPath paths;
    paths.Abs = cIO::EnsureAbsolutePath(path ? path : "");
    paths.Rel = paths.Abs;
    paths.Rel.RemoveFileAbsPath(cIO::GetDefaultSourceFolder().Ptr());
    return paths;
}

static const char* const s_ReloadRule = "------------------------------------------------------------";
// sizeof counts the terminating null, so 61 means 60 dashes.
static_assert(sizeof("------------------------------------------------------------") == 61, "a rule of 60 dashes");

void cIO_LogReloadStart() { cLog::Message("%s", s_ReloadRule); }

void cIO_LogReloadEnd(const char* counts) { cLog::Message("%s%sReloaded %s", s_ReloadRule, cStr::EndLn, counts); }

}  // namespace orvex
