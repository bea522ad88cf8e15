// Path strings (parts, changes, relative paths, comparison) and decoding to
// UTF-16. The decoding references in data/ come from Python's codecs and
// glibc's iconv program (data/make_decoding_tables.py).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/cStr.h"

using namespace orvex;

namespace {

// Copies the decoded UTF-16 units into a vector so whole outputs compare and print.
std::vector<unsigned short> Units(const cList<unsigned short>& list) {
    return std::vector<unsigned short>(list.Ptr(), list.Ptr() + list.Count());
}

// Reads whitespace-separated hexadecimal words; std::stoul throws on a word that is not hex.
std::vector<unsigned> ParseHex(const std::string& text) {
    std::vector<unsigned> values;
    std::istringstream in(text);
    std::string word;
    while (in >> word) values.push_back(unsigned(std::stoul(word, nullptr, 16)));
    return values;
}

// Fixture paths are ORVEX_TEST_SOURCE_DIR joined with foundation/data/.
std::ifstream OpenFixture(const char* name) {
    return std::ifstream(std::string(ORVEX_TEST_SOURCE_DIR) + "/foundation/data/" + name);
}

}  // namespace

/*
================================================================================
Path parts
================================================================================
*/

TEST(cStrPath, Queries) {
    struct Case {
        const char* path;
        const char* extension;
        const char* name;
        const char* base;
        const char* folder;
    };
    const Case cases[] = {
        {"dir/archive.tar.gz", "gz", "archive.tar.gz", "archive", "dir/"},
        {"a.b/c", "", "c", "c", "a.b/"},
        {"C:\\data\\x.PNG", "PNG", "x.PNG", "x", "C:\\data\\"},
        {"file", "", "file", "file", ""},
        {"/", "", "", "/", "/"},
        {"dir/sub/", "", "", "sub/", "dir/sub/"},  // a trailing separator belongs to the base
        {".hidden", "hidden", ".hidden", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        cStr s(c.path);
        EXPECT_STREQ(s.GetFileExtension().Ptr(), c.extension) << c.path;
        EXPECT_STREQ(s.GetFileName().Ptr(), c.name) << c.path;
        EXPECT_STREQ(s.GetFileBase().Ptr(), c.base) << c.path;
        EXPECT_STREQ(s.GetFilePath().Ptr(), c.folder) << c.path;
    }
    // A string with no buffer still gives empty parts.
    cStr none;
    EXPECT_STREQ(none.GetFileName().Ptr(), "");
    EXPECT_STREQ(none.GetFileBase().Ptr(), "");
}

TEST(cStrPath, ExtensionChanges) {
    cStr s("dir/archive.tar.gz");
    // Only the last extension is removed.
    s.RemoveFileExtension();
    EXPECT_STREQ(s.Ptr(), "dir/archive.tar");
    cStr plain("dir/archive.tar.gz");
    plain.SetFileExtension("zip");
    EXPECT_STREQ(plain.Ptr(), "dir/archive.tar.zip");
    cStr dotted("dir/archive.tar.gz");
    // A leading dot in the new extension is not doubled.
    dotted.SetFileExtension(".zip");
    EXPECT_STREQ(dotted.Ptr(), "dir/archive.tar.zip");

    cStr folderDot("a.b/c");
    // The dot belongs to the folder, so nothing is removed.
    folderDot.RemoveFileExtension();
    EXPECT_STREQ(folderDot.Ptr(), "a.b/c");
    folderDot.SetFileDefaultExtension("txt");
    EXPECT_STREQ(folderDot.Ptr(), "a.b/c.txt");
    // A default extension is added only when the name has none.
    folderDot.SetFileDefaultExtension("png");
    EXPECT_STREQ(folderDot.Ptr(), "a.b/c.txt");
}

TEST(cStrPath, RemoveFileNameAndPath) {
    struct Case {
        const char* path;
        const char* withoutName;
        const char* withoutFolder;
    };
    // RemoveFileName drops the name with its separator and RemoveFilePath drops the folder with
    // its separator, so "/file" loses its root and becomes "".
    const Case cases[] = {
        {"/file", "", "file"},       {"dir\\file", "dir", "file"}, {"a/b/c.txt", "a/b", "c.txt"},
        {"file", "", "file"},        {"dir/", "dir", ""},          {"", "", ""},
    };
    for (const Case& c : cases) {
        cStr name(c.path);
        name.RemoveFileName();
        EXPECT_STREQ(name.Ptr(), c.withoutName) << c.path;
        // Length is checked as well, so each removal must update it and not only move the
        // terminator.
        EXPECT_EQ(name.Length, int(strlen(c.withoutName)));
        cStr folder(c.path);
        folder.RemoveFilePath();
        EXPECT_STREQ(folder.Ptr(), c.withoutFolder) << c.path;
        EXPECT_EQ(folder.Length, int(strlen(c.withoutFolder)));
    }
}

TEST(cStrPath, AppendPathPutsOneSlashBetween) {
    struct Case {
        const char* path;
        const char* part;
        const char* expected;
    };
    // One separator joins the parts: separators leading the part are dropped and its backslashes
    // become slashes, a trailing separator already on the path is kept whatever its kind, and an
    // empty path takes the part without its leading slash.
    const Case cases[] = {
        {"data", "\\sub\\x.png", "data/sub/x.png"},
        {"data/", "\\sub\\x.png", "data/sub/x.png"},
        {"data\\", "sub", "data\\sub"},
        {"", "/abs", "abs"},
        {"data", "", "data"},
        {"data", nullptr, "data"},
        {"a-folder-name-of-thirty-chars", "and-a-long-file-name.extension", "a-folder-name-of-thirty-chars/and-a-long-file-name.extension"},
    };
    for (const Case& c : cases) {
        cStr s(c.path);
        s.AppendPath(c.part);
        EXPECT_STREQ(s.Ptr(), c.expected);
        EXPECT_EQ(s.Length, int(strlen(c.expected)));
    }
    cStr self("self-appended-path-of-some-length");
    // Appending its own text grows it from 33 to 67 characters, past the slot, so the source must
    // still read correctly after the buffer changes.
    self.AppendPath(self.Ptr());
    EXPECT_STREQ(self.Ptr(), "self-appended-path-of-some-length/self-appended-path-of-some-length");
}

TEST(cStrPath, FolderChangesAndSeparators) {
    cStr moved("old/dir/x.png");
    // The new folder is kept as written and joined to the name with a slash.
    moved.SetFilePath("new\\place");
    EXPECT_STREQ(moved.Ptr(), "new\\place/x.png");
    cStr bare("x.png");
    bare.SetFileDefaultPath("data");
    EXPECT_STREQ(bare.Ptr(), "data/x.png");
    cStr placed("dir/x.png");
    placed.SetFileDefaultPath("data");
    // A default folder is added only when the path has none.
    EXPECT_STREQ(placed.Ptr(), "dir/x.png");

    cStr slash("a"), kept("a\\"), empty("");
    slash.EnsureTrailingSlash();
    kept.EnsureTrailingSlash();
    // An empty string gets no separator.
    empty.EnsureTrailingSlash();
    EXPECT_STREQ(slash.Ptr(), "a/");
    EXPECT_STREQ(kept.Ptr(), "a\\");
    EXPECT_STREQ(empty.Ptr(), "");
    cStr back("a");
    back.EnsureTrailingBackslash();
    EXPECT_STREQ(back.Ptr(), "a\\");

    cStr mixed("a/b\\c/d");
    mixed.SlashesToBackSlashes();
    EXPECT_STREQ(mixed.Ptr(), "a\\b\\c\\d");
    mixed.BackSlashesToSlashes();
    EXPECT_STREQ(mixed.Ptr(), "a/b/c/d");
}

/*
================================================================================
Relative paths
================================================================================
*/

TEST(cStrPath, RemoveFileAbsPath) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/b/c.txt", "/A/b", "c.txt"},
        {"/a/b/c.txt", "/a/x/y", "../../b/c.txt"},
        {"/a/b/c.txt", "/z", "/a/b/c.txt"},
        {"/ab/c", "/a", "b/c"},  // a prefix of characters, not of components
        {"\\a\\b\\c.txt", "/a/x", "../b/c.txt"},
        {"/a/b", "/a/b/c/d", "../.."},
        {"/a/b/c", "/a/b/", "c"},
        {"", "/a", ""},
        {"relative/x", "/abs", "relative/x"},
    };
    for (const Case& c : cases) {
        cStr s(c.path);
        s.RemoveFileAbsPath(c.base);
        EXPECT_STREQ(s.Ptr(), c.expected) << c.path << " from " << c.base;
        EXPECT_EQ(s.Length, int(strlen(c.expected)));
    }
    cStr none;
    none.RemoveFileAbsPath("/a");
    // A string with no buffer still has none afterwards.
    EXPECT_EQ(none.Str, nullptr);
}

/*
================================================================================
Comparison
================================================================================
*/

TEST(cStrPath, ComparePath) {
    struct Case {
        const char* a;
        const char* b;
        int n;
        int expected;
    };
    // Case and the kind of separator are ignored; -1 as n compares the whole texts; where two
    // paths part, the one going on into a sub-folder sorts after the one that names a file there.
    const Case cases[] = {
        {"Dir/File", "dir\\file", -1, 0},
        {"a/b", "a/c", -1, -1},
        {"a/c", "a/b", -1, 1},
        {"a/b/x", "a/c", -1, 1},  // the sub-folder sorts after the file
        {"a/c", "a/b/x", -1, -1},
        {"a/b/x", "a/c/y", -1, -1},  // both folders: by name
        {"a/", "a", 2, 0},
        {"a", "a/", 2, 0},
        {"/", "\\", 1, 0},
        {"/", "x", 1, -1},
        {"/data/x", "/data", 5, 0},
        {"/database", "/data", 5, 1},
        {"/data", "/database", 5, -1},
        {"abc", "ABD", 2, -1},
        {"", "", -1, 0},
        {"a", "", -1, 1},
        {"", "a", -1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(cStr::ComparePath(c.a, c.b, c.n), c.expected) << c.a << " | " << c.b << " | " << c.n;
}

/*
================================================================================
Decoding
================================================================================
*/

TEST(cStrDecode, CodePage1251AgreesWithPythonAndIconvOnEveryByte) {
    std::ifstream table = OpenFixture("cp1251.txt");
    ASSERT_TRUE(table.is_open());
    std::string line;
    std::string allBytes;
    std::vector<unsigned short> allUnits;
    cList<unsigned short> out;
    int rows = 0;
    while (std::getline(table, line)) {
        // Each fixture row is a two-digit hex byte, a separator character, then the expected
        // UTF-16 unit in hex, or "-" for a byte with no mapping, which must decode to U+FFFD.
        unsigned byte = unsigned(std::stoul(line.substr(0, 2), nullptr, 16));
        bool undefined = line.substr(3) == "-";
        unsigned short unit = undefined ? 0xFFFD : (unsigned short)std::stoul(line.substr(3), nullptr, 16);
        char text[1] = {char(byte)};
        // The same output list is reused for every byte, so Decode must replace its earlier
        // content.
        cStr s(text, 1);
        s.Decode(cStr::CodePage::Windows1251, &out);
        EXPECT_EQ(Units(out), std::vector<unsigned short>{unit}) << std::hex << byte;
        allBytes.push_back(char(byte));
        allUnits.push_back(unit);
        rows++;
    }
    // 256 rows means every byte value was covered.
    ASSERT_EQ(rows, 256);
    // The byte the converter rejects (0x98) stands alone; the text around it survives.
    cStr whole(allBytes.data(), int(allBytes.size()));
    // Decoding all bytes in one text must give the same units as decoding them one at a time.
    whole.Decode(cStr::CodePage::Windows1251, &out);
    EXPECT_EQ(Units(out), allUnits);
}

TEST(cStrDecode, CodePage1251OfAnEmptyText) {
    cList<unsigned short> out;
    // The stale 7 checks that decoding an empty text clears the output.
    out.Add(7);
    cStr().Decode(cStr::CodePage::Windows1251, &out);
    EXPECT_EQ(out.Count(), 0);
    cStr("\xC0").Decode(cStr::CodePage::Windows1251, &out);
    EXPECT_EQ(Units(out), std::vector<unsigned short>{0x0410});
}

TEST(cStrDecode, Utf8AgreesWithPython) {
    std::ifstream table = OpenFixture("utf8_cases.txt");
    ASSERT_TRUE(table.is_open());
    std::string line;
    cList<unsigned short> out;
    int rows = 0;
    while (std::getline(table, line)) {
        // A row holds the bytes, then the expected units, then a status separated by bars; "ok"
        // after the last bar marks a sequence that decodes without error.
        size_t bar1 = line.find('|'), bar2 = line.rfind('|');
        std::vector<unsigned> bytes = ParseHex(line.substr(0, bar1));
        std::vector<unsigned> units = ParseHex(line.substr(bar1 + 1, bar2 - bar1 - 1));
        bool ok = line.find("ok", bar2) != std::string::npos;
        std::string text(bytes.begin(), bytes.end());
        cStr s(text.data(), int(text.size()));
        // The stale unit checks that DecodeUTF8 replaces the output and does not append, even when
        // it fails.
        out.Add(0xABCD);  // a stale unit must not survive
        EXPECT_EQ(s.DecodeUTF8(&out), ok) << line;
        EXPECT_EQ(Units(out), std::vector<unsigned short>(units.begin(), units.end())) << line;
        rows++;
    }
    // Requiring more than 300 rows catches a fixture that was read empty or short.
    EXPECT_GT(rows, 300);
}

// Malformed sequences at the very end of a buffer the sanitizer watches
// (capacity 256 comes from the general heap): nothing is read or written
// beyond the text and the output list.
TEST(cStrDecode, TruncatedSequencesAtTheEndOfTheBuffer) {
    for (const char* tail : {"\xF0", "\xF0\x9F", "\xF0\x9F\x98", "\xE2\x82", "\xC3", "\x80"}) {
        // 255 bytes plus the terminator fill the 256-byte buffer exactly, so the malformed tail
        // sits against its end.
        std::string text = std::string(255 - strlen(tail), 'a') + tail;
        cStr s(text.c_str());
        ASSERT_EQ(s.Capacity, 256);
        cList<unsigned short> out;
        EXPECT_FALSE(s.DecodeUTF8(&out));
        // Each 'a' gives one unit and the cut tail gives none, and the call reports failure.
        EXPECT_EQ(out.Count(), int(255 - strlen(tail)));
        // From the tail's first byte CalcUTF8Length gives the bytes left before the end, not the
        // full length the lead byte announces.
        EXPECT_EQ(s.CalcUTF8Length(int(255 - strlen(tail))), int(strlen(tail)));
    }
    std::string pairs;
    // 60 four-byte characters take 240 bytes, and each becomes a surrogate pair, giving 120 units.
    for (int i = 0; i < 60; i++) pairs += "\xF0\x9F\x98\x80";
    cStr s(pairs.c_str());
    cList<unsigned short> out;
    EXPECT_TRUE(s.DecodeUTF8(&out));
    EXPECT_EQ(out.Count(), 120);
}

TEST(cStrDecode, CalcUTF8Length) {
    cStr s("a\xE2\x82\xAC\xF0\x9F\x98\x80\xC3\xA9\x80z\xE2\x82");
    struct Case {
        int start;
        int length;
    };
    // A start on a lead byte gives that sequence's length (1, 3, 4, 2); the cut lead at 12 gives
    // the 2 bytes left; a start at the end, past it, or negative gives 0.
    const Case cases[] = {{0, 1}, {1, 3}, {4, 4}, {8, 2}, {10, 4}, {11, 1}, {12, 2}, {13, 1}, {14, 0}, {99, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(s.CalcUTF8Length(c.start), c.length) << c.start;
    EXPECT_EQ(cStr().CalcUTF8Length(0), 0);
}
