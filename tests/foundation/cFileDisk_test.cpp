// Disk files: modes, sizes and the debug object's open-files counter.
#include "foundation/cFileDisk.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <string>

#include "explorer/cDebug.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

TEST(cFileDisk, ModesSizesAndTheOpenFilesCounter) {
    std::string data = orvex_test::TestDataFolder();
    int& open = cDebug::GetInstance()->OpenFilesCount;
    int before = open;
    ASSERT_TRUE(WriteText(data + "/hundred.bin", std::string(100, 'x')));

    cFileDisk f;
    EXPECT_FALSE(f.Open("missing.bin", cFileDisk::Mode::Read));
    EXPECT_EQ(open, before);
    EXPECT_EQ(f.GetPos(), 0);

    ASSERT_TRUE(f.Open("hundred.bin", cFileDisk::Mode::Append));  // relative: the data folder
    EXPECT_EQ(f.Size, 100);
    EXPECT_EQ(open, before + 1);
    EXPECT_TRUE(f.Write("yz", 2));

    // Opening again closes the first file (its bytes reach the disk).
    ASSERT_TRUE(f.Open((data + "/hundred.bin").c_str(), cFileDisk::Mode::Read));
    EXPECT_EQ(open, before + 1);
    EXPECT_EQ(f.Size, 102);
    EXPECT_EQ(f.GetPos(), 0);
    f.SetPos(98);
    f.SeekCur(2);
    char two[3] = {};
    EXPECT_EQ(f.Read(two, 5), 2ul);
    EXPECT_STREQ(two, "yz");
    f.SeekEnd();
    EXPECT_EQ(f.GetPos(), 102);

    ASSERT_TRUE(f.Open("written.bin", cFileDisk::Mode::Write));
    EXPECT_EQ(f.GetPos(), 0);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(open, before);
    EXPECT_TRUE(Exists(data + "/written.bin"));
    EXPECT_FALSE(f.Write("x", 1));
    f.Close();
    EXPECT_EQ(open, before);
}

// A resolved path is opened as given, with no case repair; the growth check
// refuses what the position or the file system cannot take.
TEST(cFileDisk, ResolvedOpeningAndTheGrowthCheck) {
    std::string data = orvex_test::TestDataFolder();
    ASSERT_TRUE(WriteText(data + "/Mixed.bin", "abc"));
    cFileDisk f;
    EXPECT_TRUE(f.Open("mixed.BIN", cFileDisk::Mode::Read));
    EXPECT_FALSE(f.OpenResolved((data + "/mixed.BIN").c_str(), cFileDisk::Mode::Read));
    EXPECT_FALSE(f.OpenResolved(nullptr, cFileDisk::Mode::Read));
    EXPECT_FALSE(f.CanGrowBy(0));  // not open

    ASSERT_TRUE(f.OpenResolved((data + "/grown.bin").c_str(), cFileDisk::Mode::Write));
    struct statvfs disk;
    ASSERT_EQ(statvfs(data.c_str(), &disk), 0);
    uint64_t room = uint64_t(disk.f_bavail) * disk.f_frsize;
    EXPECT_TRUE(f.CanGrowBy(0));
    EXPECT_TRUE(f.CanGrowBy(4096));
    EXPECT_FALSE(f.CanGrowBy(room * 2 + (uint64_t(1) << 30)));
    EXPECT_FALSE(f.CanGrowBy(UINT64_MAX));
    EXPECT_TRUE(f.Close());
    EXPECT_TRUE(Exists(data + "/grown.bin"));
}

// Reading opens regular files only: a pipe would wait for a writer, a device
// would read without end. Writing is left as it was.
TEST(cFileDisk, ReadingRefusesPipesSocketsDevicesAndFolders) {
    std::string data = orvex_test::TestDataFolder();
    int& open = cDebug::GetInstance()->OpenFilesCount;
    const int before = open;
    MakeFolders(data + "/folder");
    cFileDisk f;
    EXPECT_FALSE(f.Open("folder", cFileDisk::Mode::Read));
    for (SpecialFile::Kind kind : SpecialFile::kAll) {
        SpecialFile file(kind, data + "/special-" + std::to_string(int(kind)));
        SCOPED_TRACE(file.Name());
        ASSERT_TRUE(file.Made());
        EXPECT_FALSE(f.Open(file.Path().c_str(), cFileDisk::Mode::Read));
        EXPECT_FALSE(f.OpenResolved(file.Path().c_str(), cFileDisk::Mode::Read));
        EXPECT_FALSE(f.IsOpen());
        EXPECT_EQ(open, before);
        EXPECT_FALSE(file.ReaderWaited());
    }
    ASSERT_TRUE(f.Open("/dev/null", cFileDisk::Mode::Write));
    EXPECT_TRUE(f.Close());
}
