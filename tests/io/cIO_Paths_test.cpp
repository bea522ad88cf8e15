// Paths: absolute forms with the case repaired on a real tree, URLs, "~",
// the write-folder mapping and folder creation.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "io/cIO.h"
#include "io/cIOState.h"
#include "tests/io/FileLayerTestUtil.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The cStr returned by EnsureAbsolutePath is a temporary, so its text is copied into a std::string
// before it goes; EXPECT_EQ then compares contents rather than pointers.
std::string Abs(const char* path) { return cIO::EnsureAbsolutePath(path).Ptr(); }

// The write folder is set through a static call and so outlives the fixture; TearDown clears it so
// that one test's mapping does not change the next test's paths.
struct cIOPaths : testing::Test {
    std::string data = TestDataFolder();
    void TearDown() override { cIO::SetDefaultSourceWriteFolder(nullptr); }
};

}  // namespace

// Each case pairs a path with whether cIO_PathIsURL should accept it. The scheme is matched
// without case ("HTTP", "Ftp"), while a longer scheme ("httpx") or a single slash ("http:/x") is
// rejected.
TEST(cIOPathsUrl, UrlsComeBackUnchanged) {
    struct Case {
        const char* Path;
        bool Url;
    } cases[] = {{"https://x.org/A", true}, {"HTTP://x", true}, {"Ftp://x", true},
                 {"httpx://x", false},      {"http:/x", false}, {nullptr, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(cIO_PathIsURL(c.Path), c.Url) << (c.Path ? c.Path : "null");
        // Only URL cases go through Abs, so the null path is checked by cIO_PathIsURL alone.
        if (c.Url) {
            EXPECT_EQ(Abs(c.Path), c.Path);
        }
    }
}

// The tree has a file "item" and a folder "ITEM" side by side, and a file "middle" where a folder
// might be looked for. Relative paths resolve against the data folder, as the "" case shows.
TEST_F(cIOPaths, MissingComponentsAreMatchedWithoutCaseOnDisk) {
    ASSERT_TRUE(WriteTree(data + "/textures/wood.png", "w"));
    ASSERT_TRUE(WriteTree(data + "/mixed/item", "file"));
    MakeFolders(data + "/mixed/ITEM");
    MakeFolders(data + "/onlyfolder/sub");
    ASSERT_TRUE(WriteTree(data + "/middle", "a file, not a folder"));
    // The target is relative, so the link resolves inside the data folder to textures.
    ASSERT_EQ(symlink("textures", (data + "/linked").c_str()), 0);

    struct Case {
        std::string Path;
        std::string Expected;
    } cases[] = {
        {"Textures/Wood.PNG", data + "/textures/wood.png"},
        {"TEXTURES\\wood.png", data + "/textures/wood.png"},
        // The last component prefers a plain file to a folder.
        {"mixed/Item", data + "/mixed/item"},
        // A middle component only matches folders.
        {"MIDDLE/x", data + "/MIDDLE/x"},
        // No match: kept as written, and so are the components below it.
        {"Nothere/Textures", data + "/Nothere/Textures"},
        {"OnlyFolder/SUB/", data + "/onlyfolder/sub/"},
        {"", data},
        {"/", "/"},
        {data + "/./textures", data + "/./textures"},
        // Found as written: kept so, in the separators the repair gives.
        {"mixed/ITEM", data + "/mixed/ITEM"},
        {"mixed//ITEM\\", data + "/mixed/ITEM/"},
        {"linked/../mixed/item", data + "/linked/../mixed/item"},
        {"Linked/../Mixed/Item", data + "/linked/../mixed/item"},
    };
    // Trace of the first case: "Textures" is missing as written and matches the folder "textures",
    // then "Wood.PNG" matches the file "wood.png". A backslash becomes a slash, as in the second
    // case.
    for (const Case& c : cases) EXPECT_EQ(Abs(c.Path.c_str()), c.Expected) << c.Path;
}

TEST_F(cIOPaths, TildeIsTheDocumentsFolder) {
    // The faked helper prints the documents folder with a trailing slash, and GetUserFolder is
    // expected without it. After "~" expands, "Notes" is repaired to "notes", while the missing
    // "a.txt" stays as written.
    ASSERT_NO_FATAL_FAILURE(FakeXdgUserDir(data, "echo \"" + data + "/docs/\"\n"));
    MakeFolders(data + "/docs/notes");

    EXPECT_EQ(cIO::GetUserFolder(), (data + "/docs").c_str());
    EXPECT_EQ(Abs("~/Notes/a.txt"), data + "/docs/notes/a.txt");
}

TEST_F(cIOPaths, WriteFolderMapping) {
    std::string write = data + "-w";
    cStr path((data + "/a/b.txt").c_str());
    // With no write folder set, nothing maps and the path is left untouched.
    EXPECT_FALSE(cIO::ReplaceReadPath(&path));
    EXPECT_EQ(path, (data + "/a/b.txt").c_str());

    cIO::SetDefaultSourceWriteFolder(write.c_str());
    struct Case {
        std::string Path;
        bool Mapped;
        std::string Result;
    } cases[] = {
        {data + "/a/b.txt", true, write + "/a/b.txt"},
        {"a/b.txt", true, write + "/a/b.txt"},
        {data, true, write},
        {write + "/a", false, write + "/a"},
        {"/elsewhere/a", false, "/elsewhere/a"},
        {data + "x/a", false, data + "x/a"},  // not at a folder boundary
    };
    // A path under the data folder, absolute or relative, keeps its tail under the write folder.
    // The data folder itself maps to the write folder. The "x" case shares the prefix text but not
    // at a separator, so it stays unmapped.
    for (const Case& c : cases) {
        cStr p(c.Path.c_str());
        EXPECT_EQ(cIO::ReplaceReadPath(&p), c.Mapped) << c.Path;
        if (c.Mapped) {
            EXPECT_EQ(std::string(p.Ptr()), c.Result) << c.Path;
        }
        // CheckReadPath gives the same yes or no as ReplaceReadPath without changing the path.
        EXPECT_EQ(cIO::CheckReadPath(c.Path.c_str()), c.Mapped) << c.Path;
    }

    // The write-folder copy is picked only when it exists.
    MakeFolders(write);
    ASSERT_TRUE(WriteText(data + "/f.txt", "data"));
    cStr existing("f.txt");
    // With no copy in the write folder, the call returns false but still leaves the path absolute
    // in the data folder.
    EXPECT_FALSE(cIO::ReplaceReadPathForExistingFile(&existing));
    EXPECT_EQ(existing, (data + "/f.txt").c_str());
    ASSERT_TRUE(WriteText(write + "/f.txt", "write"));
    EXPECT_TRUE(cIO::ReplaceReadPathForExistingFile(&existing));
    EXPECT_EQ(existing, (write + "/f.txt").c_str());
    cStr missing("none.txt");
    EXPECT_FALSE(cIO::ReplaceReadPathForExistingFile(&missing));
    // When neither folder has the file, the relative path is kept as written.
    EXPECT_EQ(missing, "none.txt");
    // A pipe as the copy is passed over without waiting for a writer.
    ASSERT_TRUE(WriteText(data + "/p.txt", "data"));
    // Opening a FIFO for reading blocks until a writer appears; ReaderWaited shows that no such
    // open was attempted.
    SpecialFile pipe(SpecialFile::Pipe, write + "/p.txt");
    ASSERT_TRUE(pipe.Made());
    cStr piped("p.txt");
    EXPECT_FALSE(cIO::ReplaceReadPathForExistingFile(&piped));
    EXPECT_EQ(piped, (data + "/p.txt").c_str());
    EXPECT_FALSE(pipe.ReaderWaited());
    // The true argument removes the folder together with its contents.
    cIO::RemoveFolder(write.c_str(), true);
}

TEST_F(cIOPaths, CreatePathTakesALastComponentWithAnExtensionForAFile) {
    // A last component with an extension is taken as a file name, so only the folders before it
    // are made. A trailing slash, as in "d/e.f/", makes it a folder.
    EXPECT_TRUE(cIO::CreatePath("a/b/c.txt"));
    EXPECT_TRUE(Exists(data + "/a/b"));
    EXPECT_FALSE(Exists(data + "/a/b/c.txt"));
    cIO::CreatePath("d/e.f");
    EXPECT_TRUE(Exists(data + "/d"));
    EXPECT_FALSE(Exists(data + "/d/e.f"));
    cIO::CreatePath("d/e.f/");
    EXPECT_TRUE(Exists(data + "/d/e.f"));
}
