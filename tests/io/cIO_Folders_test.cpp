// Folders and searches: listings merged with the write-folder copy, removal,
// the user folders through a stand-in xdg-user-dir, and disk questions.
#include <unistd.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "io/cIO.h"
#include "tests/io/FileLayerTestUtil.h"
#include "tests/support/OwnProcess.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

std::vector<std::string> Strings(const cList<cStr>& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); i++) out.push_back(list[i].Ptr());
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct cIOFolders : testing::Test {
    std::string data = TestDataFolder();
    std::string write = data + "-write";
    void TearDown() override {
        cIO::SetDefaultSourceWriteFolder(nullptr);
        cIO::RemoveFolder(write.c_str(), true);
    }
};

}  // namespace

TEST_F(cIOFolders, SearchesMergeTheWriteCopyUnderTheCallersPath) {
    ASSERT_TRUE(WriteTree(data + "/m/both.txt", ""));
    ASSERT_TRUE(WriteTree(data + "/m/data.txt", ""));
    MakeFolders(data + "/m/sub");
    cList<cStr> found;
    cIO::SearchFiles("m", &found, true);
    EXPECT_EQ(Sorted(Strings(found)), (std::vector<std::string>{"m/both.txt", "m/data.txt"}));

    ASSERT_TRUE(WriteTree(write + "/m/BOTH.txt", ""));
    ASSERT_TRUE(WriteTree(write + "/m/write.txt", ""));
    MakeFolders(write + "/m/wsub");
    cIO::SetDefaultSourceWriteFolder(write.c_str());
    cIO::SearchFiles("m", &found, true);
    EXPECT_EQ(Sorted(Strings(found)), (std::vector<std::string>{"m/both.txt", "m/data.txt", "m/write.txt"}));
    cIO::SearchFiles("m", &found, false);
    EXPECT_EQ(found.Count(), 2);
    cIO::SearchFolders((data + "/m").c_str(), &found);
    EXPECT_EQ(Sorted(Strings(found)), (std::vector<std::string>{data + "/m/sub", data + "/m/wsub"}));
    // No folder: the default folder, listed by bare names.
    cIO::SearchFolders(nullptr, &found);
    EXPECT_EQ(Strings(found), (std::vector<std::string>{"m"}));
}

// An entry is judged by its path as the listing writes it, where a backslash
// of the name becomes '/': a folder named back\slash is no folder at back/slash.
TEST_F(cIOFolders, AnEntryIsJudgedByThePathTheListingGives) {
    MakeFolders(data + "/b/back\\slash");
    cList<cStr> found;
    cIO::SearchFiles("b", &found, true);
    EXPECT_EQ(Strings(found), (std::vector<std::string>{"b/back/slash"}));
    cIO::SearchFolders("b", &found);
    EXPECT_EQ(found.Count(), 0);
}

TEST_F(cIOFolders, ExtensionFiltersAndRecursiveOrder) {
    for (const char* name : {"a.png", "b.JPG", "c.tga", "d.bmp", "e", "sub/f.png", "sub/deeper/g.png", "z/h.png"})
        ASSERT_TRUE(WriteTree(data + "/t/" + name, ""));
    cList<cStr> found;
    cIO::SearchFiles("t", &found, "png, jpg;tga");
    EXPECT_EQ(Sorted(Strings(found)), (std::vector<std::string>{"t/a.png", "t/b.JPG", "t/c.tga"}));
    cIO::SearchFiles("t", &found, " ,;\t");
    EXPECT_EQ(found.Count(), 0);

    cIO::SearchFilesRecursive("t", &found, "png");
    std::vector<std::string> all = Strings(found);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], "t/a.png");  // a folder's own files come first
    auto at = [&](const char* name) { return std::find(all.begin(), all.end(), name) - all.begin(); };
    // A subfolder's whole tree stays together.
    EXPECT_EQ(std::abs(at("t/sub/f.png") - at("t/sub/deeper/g.png")), 1);
}

// Links that lead back into the walk would repeat it without end (two links
// to their own folder double it at each level until the kernel's link limit).
// Each real folder is walked once, so each file is listed once.
TEST_F(cIOFolders, RecursiveSearchWalksEachRealFolderOnce) {
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links;  // link -> target, below the data folder
        bool WriteCopy;                                          // the loop lies in the write-folder copy
    };
    const Case cases[] = {
        {"two links to their own folder", {{"/l/one", "."}, {"/l/two", "."}}, false},
        {"a link up from a subfolder", {{"/l/sub/up", ".."}, {"/l/sub/root", "../../l"}}, false},
        {"a loop in the write copy", {{"-write/l/back", "."}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cIO::RemoveFolder("l", true);
        ASSERT_TRUE(WriteTree(data + "/l/a.txt", ""));
        ASSERT_TRUE(WriteTree(data + "/l/sub/b.txt", ""));
        std::vector<std::string> expected = {"l/a.txt", "l/sub/b.txt"};
        if (c.WriteCopy) {
            ASSERT_TRUE(WriteTree(write + "/l/w.txt", ""));
            cIO::SetDefaultSourceWriteFolder(write.c_str());
            expected.push_back("l/w.txt");
        }
        for (const auto& link : c.Links) ASSERT_EQ(symlink(link.second.c_str(), (data + link.first).c_str()), 0);
        cList<cStr> found;
        cIO::SearchFilesRecursive("l", &found);
        EXPECT_EQ(Sorted(Strings(found)), expected);
        cIO::SetDefaultSourceWriteFolder(nullptr);
    }
}

// A link to a file, or to a folder the walk has not entered, is followed as
// before; a second link to the same folder is not walked again (the first by
// name keeps it).
TEST_F(cIOFolders, RecursiveSearchFollowsLinksToNewFoldersAndFiles) {
    ASSERT_TRUE(WriteTree(data + "/outside/x.txt", ""));
    ASSERT_TRUE(WriteTree(data + "/k/a.txt", ""));
    ASSERT_EQ(symlink("../outside", (data + "/k/ext").c_str()), 0);
    ASSERT_EQ(symlink("../outside/x.txt", (data + "/k/file").c_str()), 0);
    cList<cStr> found;
    cIO::SearchFilesRecursive("k", &found);
    EXPECT_EQ(Sorted(Strings(found)), (std::vector<std::string>{"k/a.txt", "k/ext/x.txt", "k/file"}));

    ASSERT_EQ(symlink("../outside", (data + "/k/again").c_str()), 0);
    cIO::SearchFilesRecursive("k", &found);
    EXPECT_EQ(Sorted(Strings(found)), (std::vector<std::string>{"k/a.txt", "k/again/x.txt", "k/file"}));
}

// A folder the walk reaches both by its own path and through a link is listed
// under its own path, and one it reaches only through links under the first
// link in name order, whichever entry the disk happens to list first: each
// pair of names is tried both ways round, in the folder and in its write copy.
TEST_F(cIOFolders, RecursiveSearchKeepsThePathWithoutLinksElseTheFirstLinkByName) {
    struct Case {
        const char* Name;
        std::vector<std::string> Files;                          // below the data folder ("-write" = its write folder)
        std::vector<std::pair<std::string, std::string>> Links;  // link -> target
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"a link named before the real folder", {"/n/z-real/x.txt"}, {{"/n/a-link", "z-real"}}, {"n/z-real/x.txt"}},
        {"a link named after the real folder", {"/n/a-real/x.txt"}, {{"/n/z-link", "a-real"}}, {"n/a-real/x.txt"}},
        {"a link in a folder named before the real folder",
         {"/n/a/y.txt", "/n/z-real/x.txt"},
         {{"/n/a/link", "../z-real"}},
         {"n/a/y.txt", "n/z-real/x.txt"}},
        {"two links to a folder outside, made in name order",
         {"/out/x.txt"},
         {{"/n/a-link", "../out"}, {"/n/b-link", "../out"}},
         {"n/a-link/x.txt"}},
        {"two links to a folder outside, made the other way",
         {"/out/x.txt"},
         {{"/n/b-link", "../out"}, {"/n/a-link", "../out"}},
         {"n/a-link/x.txt"}},
        {"in the write copy, a link named before the real folder",
         {"/n/d.txt", "-write/n/z-real/x.txt"},
         {{"-write/n/a-link", "z-real"}},
         {"n/d.txt", "n/z-real/x.txt"}},
        {"in the write copy, a link named after the real folder",
         {"/n/d.txt", "-write/n/a-real/x.txt"},
         {{"-write/n/z-link", "a-real"}},
         {"n/a-real/x.txt", "n/d.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bool writeCopy = false;
        for (const std::string& file : c.Files) {
            ASSERT_TRUE(WriteTree(data + file, ""));
            writeCopy = writeCopy || file.rfind("-write", 0) == 0;
        }
        MakeFolders(data + "/n");
        for (const auto& link : c.Links) ASSERT_EQ(symlink(link.second.c_str(), (data + link.first).c_str()), 0);
        cIO::SetDefaultSourceWriteFolder(writeCopy ? write.c_str() : nullptr);
        cList<cStr> found;
        cIO::SearchFilesRecursive("n", &found);
        EXPECT_EQ(Sorted(Strings(found)), c.Expected);

        cIO::SetDefaultSourceWriteFolder(write.c_str());
        cIO::RemoveFolder("n", true);
        cIO::RemoveFolder("out", true);
        cIO::SetDefaultSourceWriteFolder(nullptr);
    }
}

TEST_F(cIOFolders, RemovalOfFilesAndTrees) {
    ASSERT_TRUE(WriteTree(data + "/r/a.txt", ""));
    ASSERT_TRUE(WriteTree(data + "/r/s/b.txt", ""));
    ASSERT_TRUE(WriteTree(write + "/r/s/c.txt", ""));
    // A link inside the tree to a folder outside it.
    ASSERT_TRUE(WriteTree(data + "/outside/keep.txt", "keep"));
    ASSERT_EQ(symlink((data + "/outside").c_str(), (data + "/r/link").c_str()), 0);
    cIO::SetDefaultSourceWriteFolder(write.c_str());

    EXPECT_FALSE(cIO::RemoveFolder("r", false));
    EXPECT_TRUE(Exists(data + "/r/a.txt"));
    EXPECT_TRUE(cIO::RemoveFolder("r", true));
    EXPECT_FALSE(Exists(data + "/r"));
    EXPECT_FALSE(Exists(write + "/r"));
    EXPECT_EQ(ReadText(data + "/outside/keep.txt"), "keep");

    ASSERT_TRUE(WriteTree(data + "/x.txt", ""));
    EXPECT_TRUE(cIO::RemoveFile("x.txt"));
    EXPECT_FALSE(cIO::RemoveFile("x.txt"));
}

TEST_F(cIOFolders, WritabilityProbeCreatesTheFolderAndSparesUserFiles) {
    EXPECT_TRUE(cIO::CheckIfPathWritable("new/folder"));
    cList<cStr> left;
    cIO::SearchFiles("new/folder", &left, false);
    EXPECT_EQ(left.Count(), 0);
    EXPECT_TRUE(Exists(data + "/new/folder"));

    ASSERT_TRUE(WriteText(data + "/new/testwritefile.dat", "user data"));
    EXPECT_TRUE(cIO::CheckIfPathWritable((data + "/new").c_str()));
    EXPECT_EQ(ReadText(data + "/new/testwritefile.dat"), "user data");
    ASSERT_TRUE(WriteText(data + "/plain.txt", ""));
    EXPECT_FALSE(cIO::CheckIfPathWritable((data + "/plain.txt/under-a-file").c_str()));
}

TEST_F(cIOFolders, ChangeTimesAndDevices) {
    ASSERT_TRUE(WriteText(data + "/old.txt", ""));
    ASSERT_TRUE(WriteText(data + "/new.txt", ""));
    utimbuf oldTime = {1000, 1000}, newTime = {2000, 2000};
    utime((data + "/old.txt").c_str(), &oldTime);
    utime((data + "/new.txt").c_str(), &newTime);
    EXPECT_TRUE(cIO::CompareFileChangeTimes("old.txt", "new.txt"));
    EXPECT_FALSE(cIO::CompareFileChangeTimes("new.txt", "old.txt"));
    EXPECT_FALSE(cIO::CompareFileChangeTimes("new.txt", "new.txt"));
    EXPECT_TRUE(cIO::CompareFileChangeTimes("missing.txt", "new.txt"));

    EXPECT_FALSE(cIO::CheckDifferentDisks("old.txt", "not/yet/there.txt"));
    EXPECT_TRUE(cIO::CheckDifferentDisks("old.txt", "/proc/self"));
    EXPECT_GT(cIO::GetDiskFreeSpace(), 0.0f);
}

TEST_F(cIOFolders, UserFoldersComeFromXdgUserDirAsOneLine) {
    ORVEX_IN_OWN_PROCESS();
    FakeXdgUserDir(data, "case \"$1\" in\n"
                   "DOCUMENTS) printf '/home/u/Docs\\n\\nsecond line\\n' ;;\n"
                   "DOWNLOAD) printf '/home/u/Down/' ;;\n"
                   "*) printf '%s' \"$1\" ;;\n"
                   "esac\n");
    EXPECT_EQ(cIO::GetDocumentsFolder(), "/home/u/Docs/");
    EXPECT_EQ(cIO::GetDownloadsFolder(), "/home/u/Down/");
    // The name is one argument, never shell text.
    cStr echoed;
    cIO::GetLinuxFolder(&echoed, "X; touch pwned $(id)");
    EXPECT_EQ(echoed, "X; touch pwned $(id)");
    EXPECT_FALSE(Exists("pwned"));
    EXPECT_NE(cIO::GetCacheFolder().Length, 0);
}

TEST_F(cIOFolders, AnEmptyAnswerIsAskedAgain) {
    ORVEX_IN_OWN_PROCESS();
    FakeXdgUserDir(data, "[ -f \"" + data + "/ready\" ] && echo /home/u/Docs\nexit 0\n");
    EXPECT_EQ(cIO::GetDocumentsFolder(), "");
    ASSERT_TRUE(WriteText(data + "/ready", ""));
    EXPECT_EQ(cIO::GetDocumentsFolder(), "/home/u/Docs/");
    setenv("PATH", "/nonexistent", 1);
    cStr none("x");
    cIO::GetLinuxFolder(&none, "DOCUMENTS");
    EXPECT_EQ(none, "");
}

TEST_F(cIOFolders, DialogFoldersPerKind) {
    ORVEX_IN_OWN_PROCESS();
    EXPECT_EQ(cIO::GetFileDialogInitialFolder("Image"), data.c_str());
    EXPECT_FALSE(cIO::GetFileDialogPrefExists("Image"));
    cIO::SetFileDialogInitialFolder("Image", "Textures");
    cIO::SetFileDialogInitialFolder("Image", "/x/y");
    cIO::SetFileDialogInitialFolder("image", "/other");
    EXPECT_EQ(cIO::GetFileDialogInitialFolder("Image"), "/x/y");
    EXPECT_EQ(cIO::GetFileDialogInitialFolder("image"), "/other");
    EXPECT_TRUE(cIO::GetFileDialogPrefExists("Image"));

    cIO::SetDefaultSourceWriteFolder(write.c_str());
    EXPECT_EQ(cIO::GetFileDialogInitialFolder("Sound"), write.c_str());
}
