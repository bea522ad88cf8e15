// File sources: loading through the write folder, the data folder and other
// sources; saving to the write folder or the data folder, safely.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "io/cIO.h"
#include "tests/io/FileLayerTestUtil.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// A source that serves one name, to show the order in which sources are asked.
class OneFileSource : public cIO::Source {
public:
    OneFileSource(const char* name, const char* text) : m_Name(name), m_Text(text) {}
    // ComparePath decides the match; the test below shows that "Only\\There.txt" is served for
    // "only/there.txt".
    bool Load(const char* path, cFile* file) const override {
        if (cStr::ComparePath(path, m_Name.Ptr()) != 0) return false;
        file->WriteString(m_Text.Ptr());
        return true;
    }
    // This source refuses every save, so saves never land here.
    bool Save(const char*, const void*, unsigned long, bool) const override { return false; }
    const cStr& GetPath() const override { return m_Name; }

private:
    cStr m_Name, m_Text;
};

// The write folder is a sibling named with "-write". SetUp only creates it, and tests that want
// the mapping set it themselves. TearDown clears the setting and deletes the folder with its
// contents.
struct cIOSources : testing::Test {
    std::string data = TestDataFolder();
    std::string write = data + "-write";
    AddedSources sources;

    void SetUp() override { MakeFolders(write); }
    void TearDown() override {
        cIO::SetDefaultSourceWriteFolder(nullptr);
        cIO::RemoveFolder(write.c_str(), true);
    }
};

}  // namespace

TEST_F(cIOSources, RelativePathsAskSourcesInOrder) {
    ASSERT_TRUE(WriteTree(data + "/both.txt", "from folder"));
    // These sources are added after the data folder. "both.txt" therefore comes from disk, and
    // "only/there.txt" is reached only through the second added source.
    cIO::GetSourcesMutable().Add(new OneFileSource("both.txt", "from other"));
    cIO::GetSourcesMutable().Add(new OneFileSource("only/there.txt", "from other"));

    // The same cFile is reused, so each successful load replaces its contents and must leave Pos
    // at 0.
    cFile f;
    ASSERT_TRUE(cIO::LoadFile("both.txt", &f, false));
    EXPECT_EQ(Text(f), "from folder");
    EXPECT_EQ(f.Pos, 0);
    ASSERT_TRUE(cIO::LoadFile("Only\\There.txt", &f, false));
    EXPECT_EQ(Text(f), "from other");
    EXPECT_EQ(f.Pos, 0);
    // An absolute path reads from disk only.
    EXPECT_FALSE(cIO::LoadFile("/only/there.txt", &f, false));
}

TEST_F(cIOSources, LoadsWholeFilesAndEmptyOnes) {
    // The embedded NUL checks that all three bytes are read rather than stopping at a string end.
    ASSERT_TRUE(WriteTree(data + "/sub/a.bin", std::string("a\0b", 3)));
    ASSERT_TRUE(WriteTree(data + "/empty.txt", ""));
    cFile f;
    ASSERT_TRUE(cIO::LoadFile((data + "/sub/a.bin").c_str(), &f, false));
    EXPECT_EQ(Text(f), std::string("a\0b", 3));
    EXPECT_EQ(f.FileName, (data + "/sub/a.bin").c_str());
    ASSERT_TRUE(cIO::LoadFile("empty.txt", &f, false));
    // An empty file still loads successfully, with size 0.
    EXPECT_EQ(f.Size(), 0);
    // A folder is not a file.
    EXPECT_FALSE(cIO::LoadFile("sub", &f, false));
    // A null path or a null cFile fails instead of being dereferenced.
    EXPECT_FALSE(cIO::LoadFile(nullptr, &f, false));
    EXPECT_FALSE(cIO::LoadFile("empty.txt", nullptr, false));
}

TEST_F(cIOSources, FailedLoadWarnsOnlyWhenAskedAndLeavesTheFileEmpty) {
    cFile f;
    // The old contents show that a failed load empties the file.
    f.WriteString("old");
    {
        LogDialogAnswer answer("Ignore");
        EXPECT_FALSE(cIO::LoadFile("missing.txt", &f, true));
        EXPECT_EQ(f.Size(), 0);
        // Without a display no dialog can open, so the count is checked only when one exists.
        if (LogDialogAnswer::HasDisplay()) {
            ASSERT_EQ(answer.Count(), 1);
            EXPECT_NE(answer.Last().Text.find("Can't load file \"missing.txt\""), std::string::npos);
        }
    }
    // From here any dialog fails the test, so a false warn flag must stay silent for both load and
    // save.
    LogDialogAnswer none(FailOnDialog{});
    EXPECT_FALSE(cIO::LoadFile("missing.txt", &f, false));
    EXPECT_FALSE(cIO::SaveFile("no/such/folder/x.txt", "x", 1, false, false));
}

TEST_F(cIOSources, WriteFolderIsReadFirstAndTakesEverySave) {
    ASSERT_TRUE(WriteTree(data + "/both.txt", "data"));
    ASSERT_TRUE(WriteTree(write + "/both.txt", "write"));
    ASSERT_TRUE(WriteTree(data + "/only-data.txt", "data"));
    // Once the write folder is set, it is read first for both relative and absolute data-folder
    // paths. Files missing there fall back to the data folder.
    cIO::SetDefaultSourceWriteFolder(write.c_str());

    cFile f;
    ASSERT_TRUE(cIO::LoadFile("both.txt", &f, false));
    EXPECT_EQ(Text(f), "write");
    ASSERT_TRUE(cIO::LoadFile((data + "/both.txt").c_str(), &f, false));
    EXPECT_EQ(Text(f), "write");
    ASSERT_TRUE(cIO::LoadFile("only-data.txt", &f, false));
    EXPECT_EQ(Text(f), "data");

    // Every save, relative or absolute under the data folder, goes to the write folder and nothing
    // is written to the data folder.
    EXPECT_TRUE(cIO::SaveFile("new.txt", "n", 1, false, false));
    EXPECT_TRUE(cIO::SaveFile((data + "/abs.txt").c_str(), "a", 1, false, false));
    EXPECT_EQ(ReadText(write + "/new.txt"), "n");
    EXPECT_EQ(ReadText(write + "/abs.txt"), "a");
    EXPECT_FALSE(Exists(data + "/new.txt"));
    EXPECT_FALSE(Exists(data + "/abs.txt"));
}

TEST_F(cIOSources, SavesReplaceOrAppendAndNeverCreateFolders) {
    EXPECT_TRUE(cIO::SaveFile("a.txt", "first", 5, false, false));
    // The true append flag adds to the file; the false one in the next save replaces it, giving
    // "new".
    EXPECT_TRUE(cIO::SaveFile("a.txt", "+more", 5, true, false));
    EXPECT_EQ(ReadText(data + "/a.txt"), "first+more");
    EXPECT_TRUE(cIO::SaveFile("a.txt", "new", 3, false, false));
    EXPECT_EQ(ReadText(data + "/a.txt"), "new");

    // A save into a folder that does not exist fails without creating that folder.
    EXPECT_FALSE(cIO::SaveFile("missing/a.txt", "x", 1, false, false));
    EXPECT_FALSE(Exists(data + "/missing"));
    // A path ending in a slash names no file and is refused, as is a null buffer.
    EXPECT_FALSE(cIO::SaveFile((data + "/").c_str(), "x", 1, false, false));
    EXPECT_FALSE(cIO::SaveFile("a.txt", nullptr, 1, false, false));

    cFile empty;
    // An empty cFile is refused and creates nothing.
    EXPECT_FALSE(cIO::SaveFile("empty.txt", empty, false, false));
    EXPECT_FALSE(Exists(data + "/empty.txt"));
    cFile named;
    named.Copy("abc", 3, (data + "/named.txt").c_str());
    // With a null path, the cFile's own FileName is used as the target.
    EXPECT_TRUE(cIO::SaveFile(nullptr, named, false, false));
    EXPECT_EQ(ReadText(data + "/named.txt"), "abc");
}

TEST_F(cIOSources, ReplacingKeepsPermissionsAndLinksAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(WriteTree(data + "/real.txt", "old"));
    chmod((data + "/real.txt").c_str(), 0640);
    ASSERT_EQ(symlink((data + "/real.txt").c_str(), (data + "/link.txt").c_str()), 0);

    // Saving through the link rewrites the target: the link stays a link and the target keeps mode
    // 0640.
    EXPECT_TRUE(cIO::SaveFile("link.txt", "new", 3, false, false));
    EXPECT_EQ(ReadText(data + "/real.txt"), "new");
    struct stat info;
    ASSERT_EQ(lstat((data + "/link.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat((data + "/real.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    cList<cStr> files;
    // Exactly two entries show that replacing the file left no temporary file beside it.
    cIO::SearchFiles(data.c_str(), &files, false);
    EXPECT_EQ(files.Count(), 2);  // real.txt and link.txt, nothing beside them
}

// A pipe, a socket or a device is refused as a file that cannot be read is,
// without waiting for a writer, and named in the log: in the data folder,
// and as the write folder's copy, which then gives way to the data folder's.
TEST_F(cIOSources, FilesThatAreNotRegularAreRefusedAtOnceAndLogged) {
    cIO::SetDefaultSourceWriteFolder(write.c_str());
    // For each kind, one special file sits in the data folder under name. Another sits in the
    // write folder under copy, with a regular file of the same name in the data folder.
    for (SpecialFile::Kind kind : SpecialFile::kAll) {
        const std::string name = "special-" + std::to_string(int(kind)) + ".txt";
        const std::string copy = "copied-" + std::to_string(int(kind)) + ".txt";
        SpecialFile inData(kind, data + "/" + name);
        SpecialFile inWrite(kind, write + "/" + copy);
        SCOPED_TRACE(inData.Name());
        ASSERT_TRUE(inData.Made() && inWrite.Made());
        ASSERT_TRUE(WriteText(data + "/" + copy, "data"));
        // The log length is taken as a mark so that only lines logged in this round are searched.
        const int mark = cLog::s_LogForDialog.Length;

        cFile f;
        {
            LogDialogAnswer answer("Ignore");
            EXPECT_FALSE(cIO::LoadFile(name.c_str(), &f, true));
            EXPECT_EQ(f.Size(), 0);
            if (LogDialogAnswer::HasDisplay()) {
                ASSERT_EQ(answer.Count(), 1);
                EXPECT_NE(answer.Last().Text.find("Can't load file \"" + name + "\"\r\n"), std::string::npos);
            }
        }
        // The direct load that bypasses the write folder refuses the special file as well.
        EXPECT_FALSE(cIO::SourceFolder::LoadAbsPath_NoWritePath((data + "/" + name).c_str(), &f));
        // The write folder's copy is special, so the load falls back to the data folder's regular
        // file, which holds "data".
        ASSERT_TRUE(cIO::LoadFile(copy.c_str(), &f, false));
        EXPECT_EQ(Text(f), "data");
        EXPECT_FALSE(inData.ReaderWaited());
        EXPECT_FALSE(inWrite.ReaderWaited());
        // Offsetting the log pointer by mark yields only the text added since this round began.
        const std::string logged = cLog::s_LogForDialog.Ptr() + mark;
        for (const std::string& path : {data + "/" + name, write + "/" + copy})
            EXPECT_NE(logged.find("Refused file \"" + path + "\": it is not a regular file\r\n"), std::string::npos)
                << path << " in " << logged;
    }
}

// A write that fails part way (here: past the process's file-size limit)
// reports failure and leaves the old file as it was.
TEST(cIOSourcesFailure, FailedReplaceLeavesTheOldFileWhole) {
    // A fresh process keeps the file-size limit and the ignored SIGXFSZ from reaching the test
    // runner. With the signal ignored, an oversized write returns an error instead of ending the
    // process. The 100000 bytes exceed the 4096-byte limit, so the save fails; the old text and a
    // single file remain. The append that follows fails too.
    ORVEX_IN_FRESH_PROCESS({
        std::string folder = TestDataFolder();
        ORVEX_CHILD_CHECK(WriteText(folder + "/keep.txt", "precious"));
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {4096, 4096};
        ORVEX_CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &limit) == 0);
        std::string big(100000, 'x');
        ORVEX_CHILD_CHECK(!cIO::SaveFile("keep.txt", big.data(), big.size(), false, false));
        ORVEX_CHILD_CHECK(ReadText(folder + "/keep.txt") == "precious");
        cList<cStr> files;
        cIO::SearchFiles(folder.c_str(), &files, false);
        ORVEX_CHILD_CHECK(files.Count() == 1);
        ORVEX_CHILD_CHECK(!cIO::SaveFile("keep.txt", big.data(), big.size(), true, false));
    });
}
