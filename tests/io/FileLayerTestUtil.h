// Helpers shared by the file-layer tests: the bytes of a cFile as a string,
// and a stand-in for the desktop's user-folder query.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "foundation/cFile.h"
#include "tests/support/TempFiles.h"

namespace orvex_test {

inline std::string Text(const orvex::cFile& f) {
    return std::string(reinterpret_cast<const char*>(f.Data.Ptr()), size_t(f.Size()));
}

// Puts a shell script named xdg-user-dir into folder/bin and that folder
// first on PATH.
inline void FakeXdgUserDir(const std::string& folder, const std::string& script) {
    std::string bin = folder + "/bin";
    MakeFolders(bin);
    ASSERT_TRUE(WriteText(bin + "/xdg-user-dir", "#!/bin/sh\n" + script));
    chmod((bin + "/xdg-user-dir").c_str(), 0755);
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
}

}  // namespace orvex_test
