#include "tests/support/TestDataFolder.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "io/cIO.h"
#include "platform/cMain.h"

namespace orvex_test {

static std::string s_Folder;
static pid_t s_Owner = 0;  // a forked child must not remove its parent's folder

static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

static void RemoveTemporaryFolder() {
    if (s_Owner == getpid() && !s_Folder.empty()) nftw(s_Folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

static int RemoveBelowFolder(const char* path, const struct stat*, int, struct FTW* at) {
    if (at->level > 0) remove(path);
    return 0;
}

static std::string MakeFolder() {
    if (const char* named = getenv("ORVEX_TEST_DATA_DIR")) {
        if (*named) {
            mkdir(named, 0775);
            return named;
        }
    }
    char name[] = "/tmp/orvex-test-XXXXXX";
    if (!mkdtemp(name)) return std::string();
    s_Owner = getpid();
    atexit(RemoveTemporaryFolder);
    return name;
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
