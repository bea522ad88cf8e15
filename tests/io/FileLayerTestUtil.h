// Helpers shared by the file-layer tests: the bytes of a cFile as a string,
// a stand-in for the desktop's user-folder query, and a guard for the
// sources a test adds.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "foundation/cFile.h"
#include "io/cIO.h"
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

// The file layer keeps its sources for the process: the sources added while
// the guard lives are dropped with it, so a later test finds only its own.
class AddedSources {
public:
    AddedSources() : m_Count(orvex::cIO::GetSources().Count()) {}
    ~AddedSources() {
        orvex::cList<orvex::cIO::Source*>& sources = orvex::cIO::GetSourcesMutable();
        for (int i = m_Count; i < sources.Count(); i++) delete sources[i];
        if (sources.Count() > m_Count) sources.SetCount(m_Count);
    }
    AddedSources(const AddedSources&) = delete;
    AddedSources& operator=(const AddedSources&) = delete;

private:
    int m_Count;
};

}  // namespace orvex_test
