#include "tests/support/TestDataFolder.h"

#include <errno.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "io/cIO.h"
#include "platform/cMain.h"
#include "tests/support/ScratchFolder.h"

namespace orvex_test {

static std::string s_Folder;
static pid_t s_Owner = 0;  // the process that made the temporary folder; a forked child leaves it alone

static int RemoveBelowFolder(const char* path, const struct stat*, int, struct FTW* at) {
    if (at->level > 0) remove(path);
    return 0;
}

// A folder that cannot be made stops the process: no test runs on in a
// folder it shares with others.
static std::string MakeFolder() {
    if (const char* named = getenv("ORVEX_TEST_DATA_DIR")) {
        if (*named) {
            struct stat info;
            if (mkdir(named, 0775) != 0 && errno != EEXIST) StopWithoutFolder(named, errno);
            if (stat(named, &info) != 0) StopWithoutFolder(named, errno);
            if (!S_ISDIR(info.st_mode)) StopWithoutFolder(named, ENOTDIR);
            return named;
        }
    }
    static ScratchFolder temporary("orvex-test-");  // removed at exit
    s_Owner = getpid();
    return temporary.Path();
}

void EmptyTestDataFolder() {
    if (s_Owner == getpid() && !s_Folder.empty()) nftw(s_Folder.c_str(), RemoveBelowFolder, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TestDataFolder() { return orvex::cIO::GetDefaultSourceFolder().Ptr(); }

void UseTestPathCallback() {}

}  // namespace orvex_test

namespace orvex {

void cMain_OnInitPath(cStr* folder) {
    static std::string fixture = orvex_test::MakeFolder();
    orvex_test::s_Folder = fixture;
    *folder = fixture.c_str();
}

}  // namespace orvex
