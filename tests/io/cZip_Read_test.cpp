// Reading and mounting archives: made by zip and by Python's zipfile in every
// form, with prefixes, comments, ZIP64, damage, forged sizes, zip-slip and
// links already in the target folder.
#include "io/cZip.h"

#include <dirent.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/cLog.h"
#include "io/cIO.h"
#include "tests/io/FileLayerTestUtil.h"
#include "tests/io/ZipTestTree.h"
#include "tests/support/LogDialog.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// SetUp writes the sample tree into the data folder's name with "-tree" appended, and TearDown
// deletes it, so every test starts from the same files. The archives and the extraction output go
// into the data folder itself.
struct cZipRead : testing::Test {
    std::string data = TestDataFolder();
    std::string tree = data + "-tree";
    TreeFiles files = ZipSampleTree();
    AddedSources sources;

    void SetUp() override { WriteTreeFiles(tree, files); }
    void TearDown() override { RunTool("rm -rf '" + tree + "'"); }

    // Every file of the tree reads back byte for byte from the archive.
    void ExpectEveryFileReads(const cIO::SourceZip& zip, const std::string& prefix = "") {
        ASSERT_TRUE(zip.Valid);
        for (const auto& file : files) {
            cFile f;
            EXPECT_TRUE(zip.Load((prefix + file.first).c_str(), &f)) << file.first;
            EXPECT_TRUE(Text(f) == file.second) << file.first;
        }
    }

    // How many of this process's descriptors are open on something under
    // folder.
    static int DescriptorsUnder(const std::string& folder) {
        int count = 0;
        DIR* fds = opendir("/proc/self/fd");
        // The DIR stream's own descriptor is listed too, but it points into /proc, so it never
        // matches the folder prefix.
        while (struct dirent* entry = fds ? readdir(fds) : nullptr) {
            char target[4096];
            // readlink writes no terminating zero, so only the n bytes it returns are used.
            ssize_t n = readlink(("/proc/self/fd/" + std::string(entry->d_name)).c_str(), target, sizeof target);
            // Appending "/" keeps a sibling such as "data-tree" from counting as under "data".
            if (n > 0 && std::string(target, size_t(n)).rfind(folder + "/", 0) == 0) count++;
        }
        if (fds) closedir(fds);
        return count;
    }

    // The bytes of a file, to damage them.
    std::string Bytes(const std::string& path) { return ReadText(path); }
};

}  // namespace

TEST_F(cZipRead, ArchivesOfOtherToolsReadByteForByte) {
    struct Maker {
        const char* Name;
        std::string Command;
    } makers[] = {
        {"zip -r -9", "cd '" + tree + "' && zip -q -r -9 '" + data + "/zip9.zip' ."},
        {"zip -fz", "cd '" + tree + "' && zip -q -r -fz '" + data + "/zipfz.zip' ."},
        {"zipfile stored", ZipTool() + " make stored '" + data + "/stored.zip' '" + tree + "'"},
        {"zipfile deflated", ZipTool() + " make deflated '" + data + "/deflated.zip' '" + tree + "'"},
        {"zipfile zip64", ZipTool() + " make zip64 '" + data + "/zip64.zip' '" + tree + "'"},
        {"zipfile comments", ZipTool() + " make comments '" + data + "/comments.zip' '" + tree + "'"},
    };
    const char* archives[] = {"zip9.zip", "zipfz.zip", "stored.zip", "deflated.zip", "zip64.zip", "comments.zip"};
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(makers[i].Name);
        std::string output;
        ASSERT_EQ(RunTool(makers[i].Command, &output), 0) << output;
        cIO::SourceZip zip((data + "/" + archives[i]).c_str(), nullptr);
        ExpectEveryFileReads(zip);
        // Equality shows that directory entries for folders are not listed among Files, even from
        // zip, which records them.
        EXPECT_EQ(zip.Files.Count(), int(files.size()));  // folder entries left out
    }
}

TEST_F(cZipRead, MountedArchivesServeRelativePathsUnderTheirPrefix) {
    std::string packed = data + "-packed";
    WriteTree(packed + "/Data.Penmark/Textures/A.png", "png bytes");
    WriteTree(packed + "/Data.Penmark/only-in-zip.txt", "zip");
    WriteTree(packed + "/Data.Penmark/both.txt", "zip");
    WriteTree(packed + "/outside.txt", "not under the prefix");
    // The source tree is deleted once it is zipped, so the only copies of these files are in the
    // archive and in the data folder.
    ASSERT_EQ(RunTool("cd '" + packed + "' && zip -q -r '" + data + "/pack.cZip' . && rm -rf '" + packed + "'"), 0);
    WriteTree(data + "/both.txt", "folder");
    // The upper-case extension is still picked up by the search, so this non-archive is tried and
    // produces the dialog checked below.
    WriteTree(data + "/other.CZIP", "not an archive at all, but named like one");

    LogDialogAnswer answer("Ignore");
    cIO::SearchZipSources("Data.Penmark");
    // Dialog contents are checked only when a display exists; the log line and the source count
    // are checked either way.
    if (LogDialogAnswer::HasDisplay()) {
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_NE(answer.Last().Text.find("Can't add source ZIP \"other.CZIP\""), std::string::npos);
    }
    std::string log = cLog::s_LogForDialog.Ptr();
    EXPECT_NE(log.find("Added source ZIP \"" + data + "/pack.cZip\"\r\n"), std::string::npos);
    // other.CZIP was refused, so the only source that joins is pack.cZip.
    ASSERT_EQ(cIO::GetSources().Count(), 2);

    cFile f;
    // The case is folded, the backslash acts as a slash and the Data.Penmark prefix is stripped,
    // so this finds Data.Penmark/Textures/A.png.
    ASSERT_TRUE(cIO::LoadFile("textures\\a.PNG", &f, false));
    EXPECT_EQ(Text(f), "png bytes");
    ASSERT_TRUE(cIO::LoadFile("only-in-zip.txt", &f, false));
    EXPECT_EQ(Text(f), "zip");
    ASSERT_TRUE(cIO::LoadFile("both.txt", &f, false));
    EXPECT_EQ(Text(f), "folder");
    // outside.txt lies outside the prefix in the archive, so no relative path can reach it.
    EXPECT_FALSE(cIO::LoadFile("outside.txt", &f, false));

    // Mounting again, by another form of the path, changes nothing.
    LogDialogAnswer none(FailOnDialog{});
    cIO::AddSourceZip("PACK.czip", "Data.Penmark");
    EXPECT_EQ(cIO::GetSources().Count(), 2);
}

TEST_F(cZipRead, EmptyArchivesAndFolderEntries) {
    ASSERT_EQ(RunTool(ZipTool() + " make empty '" + data + "/empty.zip' '" + tree + "'"), 0);
    cIO::SourceZip empty((data + "/empty.zip").c_str(), nullptr);
    EXPECT_TRUE(empty.Valid);
    EXPECT_EQ(empty.Files.Count(), 0);

    ASSERT_EQ(RunTool(ZipTool() + " make stored '" + data + "/stored.zip' '" + tree + "'"), 0);
    cIO::SourceZip stored((data + "/stored.zip").c_str(), nullptr);
    cFile f;
    // The stored archive holds a directory entry, and a load by that name finds no file.
    EXPECT_FALSE(stored.Load("folder/", &f));
    uint64_t total = 0;
    for (const auto& file : files) total += file.second.size();
    // Folder entries add nothing to the totals. Stored data are not compressed, so both totals
    // equal the summed sizes of the tree's files.
    EXPECT_EQ(stored.TotalUncompressedSize, total);
    EXPECT_EQ(stored.TotalCompressedSize, total);
}

TEST_F(cZipRead, MethodsItCannotDecodeAreRefused) {
    ASSERT_EQ(RunTool(ZipTool() + " make bzip2 '" + data + "/bz.zip' '" + tree + "'"), 0);
    cIO::SourceZip zip((data + "/bz.zip").c_str(), nullptr);
    ASSERT_TRUE(zip.Valid);
    cFile f;
    EXPECT_FALSE(zip.Load("a.txt", &f));
    // A refused entry leaves the target empty, with no partial bytes.
    EXPECT_EQ(f.Size(), 0);
}

// Damage in the data or in the recorded sizes and checksums fails the read
// and leaves nothing behind in the file.
TEST_F(cZipRead, DamageAndForgedSizesFail) {
    ASSERT_EQ(RunTool(ZipTool() + " make deflated '" + data + "/good.zip' '" + tree + "'"), 0);
    std::string good = Bytes(data + "/good.zip");
    cIO::SourceZip reference((data + "/good.zip").c_str(), nullptr);
    ASSERT_TRUE(reference.Valid);
    int index = -1;
    for (int i = 0; i < reference.Files.Count(); i++)
        if (reference.Files[i].Name == "sub2/deeper/long.txt") index = i;
    ASSERT_GE(index, 0);
    const cIO::SourceZip::FileInfo& entry = reference.Files[index];
    // The ZIP local header is 30 fixed bytes followed by the name. This counts no extra field, so
    // the test relies on the archive writing none. With the 20-character name the data start 50
    // bytes past the header.
    size_t dataAt = size_t(entry.LocalHeaderOffset) + 30 + entry.Name.Length;
    // The next copy of the name after the data sits in the central directory, right after that
    // record's 46 fixed bytes.
    size_t central = good.find(entry.Name.Ptr(), dataAt + 1) - 46;  // this entry's central record

    auto patched = [&](size_t at, const std::string& bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // Produces the four bytes of a value in little-endian order, as ZIP stores it; 0x12345678
    // becomes 78 56 34 12.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    struct Case {
        const char* What;
        std::string Archive;
    } cases[] = {
        {"deflate data damaged", patched(dataAt + 40, std::string(8, '\xFF'))},
        {"CRC-32 differs", patched(central + 16, le32(entry.Crc32 ^ 1))},
        {"declared size smaller than the data", patched(central + 24, le32(uint32_t(entry.UncompressedSize / 2)))},
        {"declared size larger than the data", patched(central + 24, le32(uint32_t(entry.UncompressedSize + 1)))},
        {"compressed size beyond the file", patched(central + 20, le32(0x7FFFFFF0))},
        {"data cut short", patched(central + 20, le32(uint32_t(entry.CompressedSize / 2)))},
    };
    for (const Case& c : cases) {
        WriteText(data + "/bad.zip", c.Archive);
        cIO::SourceZip zip((data + "/bad.zip").c_str(), nullptr);
        ASSERT_TRUE(zip.Valid) << c.What;
        cFile f;
        // Prior contents show that a failed load restores the target instead of clearing it.
        f.WriteString("kept");
        EXPECT_FALSE(zip.Load("sub2/deeper/long.txt", &f)) << c.What;
        EXPECT_EQ(Text(f), "kept") << c.What;
        // Entry bytes go in at the position; a failed read takes out just those.
        cFile middle;
        middle.WriteString("kept tail");
        middle.Pos = 4;
        EXPECT_FALSE(zip.Load("sub2/deeper/long.txt", &middle)) << c.What;
        EXPECT_EQ(Text(middle), "kept tail") << c.What;
        EXPECT_EQ(middle.Pos, 4) << c.What;
        cFile other;
        // Damage in one entry leaves the rest of the archive readable.
        EXPECT_TRUE(zip.Load("a.txt", &other)) << c.What;
        // Extracted over an older copy, the damaged entry leaves it whole
        // and nothing beside it.
        WriteTree(data + "/out/sub2/deeper/long.txt", "older copy");
        EXPECT_FALSE(cIO::ExtractZip("bad.zip", "out", nullptr)) << c.What;
        EXPECT_EQ(ReadText(data + "/out/sub2/deeper/long.txt"), "older copy") << c.What;
        std::string beside;
        // Lists hidden names too, so a leftover temporary file next to the target would show.
        RunTool("ls -A '" + data + "/out/sub2/deeper'", &beside);
        EXPECT_EQ(beside, "long.txt\n") << c.What;
    }

    // A directory cut short, or no end record at all, makes no valid archive.
    for (size_t cut : {size_t(1), size_t(30), good.size() - central - 10}) {
        WriteText(data + "/bad.zip", good.substr(0, good.size() - cut));
        EXPECT_FALSE(cIO::SourceZip((data + "/bad.zip").c_str(), nullptr).Valid) << cut;
    }
}

TEST_F(cZipRead, ExtractionWritesEveryFileAndReportsRisingProgress) {
    ASSERT_EQ(RunTool("cd '" + tree + "' && zip -q -r -9 '" + data + "/all.zip' ."), 0);
    // Static, so the lambda needs no capture; it is cleared because a static outlives the test.
    static std::vector<int> values;
    values.clear();
    EXPECT_TRUE(cIO::ExtractZip("all.zip", "out", [](int v) { values.push_back(v); }));
    for (const auto& file : files) EXPECT_TRUE(ReadText(data + "/out/" + file.first) == file.second) << file.first;
    ASSERT_FALSE(values.empty());
    // Each report is strictly larger than the one before it, so no value repeats.
    for (size_t i = 1; i < values.size(); i++) EXPECT_GT(values[i], values[i - 1]);
    EXPECT_EQ(values.back(), 100);
    EXPECT_FALSE(cIO::ExtractZip("missing.zip", "out", nullptr));
}

TEST_F(cZipRead, ExtractionRefusesNamesLeadingOutsideTheFolder) {
    ASSERT_EQ(RunTool(ZipTool() + " slip '" + data + "/slip.zip'"), 0);
    std::string target = data + "/deep/target";
    MakeFolders(target);
    EXPECT_FALSE(cIO::ExtractZip("slip.zip", target.c_str(), nullptr));
    EXPECT_EQ(ReadText(target + "/fine/inside.txt"), "data of fine/inside.txt");
    // Two dots inside a name are not a path step, so the name is written.
    EXPECT_EQ(ReadText(target + "/dots..name.txt"), "data of dots..name.txt");
    std::string listing;
    RunTool("cd '" + data + "' && find . -type f | sort", &listing);
    // Listing every file under the data folder shows that no entry landed outside the target,
    // beside it or above it.
    EXPECT_EQ(listing, "./deep/target/dots..name.txt\n./deep/target/fine/inside.txt\n./slip.zip\n");
    EXPECT_FALSE(Exists("/absolute.txt"));
}

// Links already in the target folder: an entry whose way passes a symbolic
// link is refused and logged, wherever the link stands and wherever it
// points; the other entries still extract and the result is false. A hard
// link or a plain file is replaced by name. Nothing outside changes.
TEST_F(cZipRead, ExtractionNeverWritesThroughLinksInTheFolder) {
    std::string outside = data + "/outside", target = data + "/target";
    WriteTree(outside + "/target.txt", "outside target");
    WriteTree(outside + "/hard.txt", "outside hard");
    MakeFolders(target + "/real");
    WriteText(target + "/plain.txt", "old plain");
    chmod((target + "/plain.txt").c_str(), 0640);
    // The links cover a folder link, a file link, a dangling link, a link one level down and a
    // link that stays inside the target. Each of them must stop any entry whose path passes it.
    const std::pair<std::string, std::string> links[] = {
        {"link", "../outside"},
        {"linked.txt", "../outside/target.txt"},
        {"dangling.txt", "../outside/new.txt"},
        {"real/up", "../../outside"},
        {"inner", "real"},
    };
    for (const auto& each : links) ASSERT_EQ(symlink(each.second.c_str(), (target + "/" + each.first).c_str()), 0);
    // A hard link shares the outside file's data, so writing into it would change
    // outside/hard.txt. Replacing it by name leaves the outside copy as it was.
    ASSERT_EQ(link((outside + "/hard.txt").c_str(), (target + "/hard.txt").c_str()), 0);
    // Records type, mode, path and link target for every item, then a hash of every file, so any
    // change outside the target shows up.
    auto snapshot = [](const std::string& folder) {
        std::string listing;
        RunTool("cd '" + folder + "' && find . -printf '%y %m %p %l\\n' | sort && find . -type f -exec sha256sum {} + | sort",
                &listing);
        return listing;
    };
    std::string outsideBefore = snapshot(outside);

    struct Case {
        const char* Entry;
        bool Refused;
        const char* Written;  // where the entry's data land, relative to the target
    } cases[] = {
        {"link/evil.txt", true, nullptr},
        {"linked.txt", true, nullptr},
        {"dangling.txt", true, nullptr},
        {"real/up/deep.txt", true, nullptr},
        {"link\\back.txt", true, nullptr},
        {"./inner/x.txt", true, nullptr},
        {"hard.txt", false, "hard.txt"},
        {"plain.txt", false, "plain.txt"},
        {"real/./new/file.txt", false, "real/new/file.txt"},
    };
    std::string names;
    for (const Case& c : cases) names += " '" + std::string(c.Entry) + "'";
    ASSERT_EQ(RunTool(ZipTool() + " entries '" + data + "/links.zip'" + names), 0);
    EXPECT_FALSE(cIO::ExtractZip("links.zip", target.c_str(), nullptr));
    EXPECT_EQ(DescriptorsUnder(data), 0);  // every folder opened on the way is closed

    std::string log = cLog::s_LogForDialog.Ptr();
    for (const Case& c : cases) {
        std::string message = "Refused ZIP entry behind a symbolic link \"" + std::string(c.Entry) + "\"";
        // Entries not refused must produce no such message, so a message for the wrong entry fails
        // too.
        EXPECT_EQ(log.find(message) != std::string::npos, c.Refused) << c.Entry;
        if (c.Written) {
            EXPECT_EQ(ReadText(target + "/" + c.Written), "data of " + std::string(c.Entry));
        }
    }
    // The links themselves still point where they did; extraction never replaced or followed them.
    for (const auto& each : links) {
        char points[256] = {};
        EXPECT_GT(readlink((target + "/" + each.first).c_str(), points, sizeof points - 1), 0) << each.first;
        EXPECT_EQ(points, each.second);
    }
    struct stat plain;
    ASSERT_EQ(stat((target + "/plain.txt").c_str(), &plain), 0);
    EXPECT_EQ(plain.st_mode & 0777, 0640u);
    EXPECT_EQ(snapshot(outside), outsideBefore);
    std::string inside;
    RunTool("cd '" + target + "' && find . -type f | sort", &inside);
    EXPECT_EQ(inside, "./hard.txt\n./plain.txt\n./real/new/file.txt\n");  // no file left beside

    // Links out of the way stop nothing.
    ASSERT_EQ(RunTool(ZipTool() + " entries '" + data + "/safe.zip' fresh.txt real/fresh.txt"), 0);
    EXPECT_TRUE(cIO::ExtractZip("safe.zip", target.c_str(), nullptr));
    EXPECT_EQ(snapshot(outside), outsideBefore);
}

// Entries that share bytes, or declared sizes no archive of this size could
// hold, refuse the whole archive when its directory is read: nothing mounts
// and nothing is extracted.
TEST_F(cZipRead, OverlappingEntriesAndImpossibleSizesRefuseTheArchive) {
    // Data descriptors (written when zip streams) stand between entries
    // without making them overlap.
    ASSERT_EQ(RunTool("cd '" + tree + "' && zip -q -r - . > '" + data + "/streamed.zip'"), 0);
    // A streamed zip writes each entry's sizes in a descriptor after its data, so the data are
    // followed by extra bytes and the next header starts later.
    ExpectEveryFileReads(cIO::SourceZip((data + "/streamed.zip").c_str(), nullptr));

    const char* kinds[] = {"shared", "shared-stored", "nested", "lying"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        std::string archive = data + "/" + kind + ".zip";
        ASSERT_EQ(RunTool(ZipTool() + " hostile " + kind + " '" + archive + "'"), 0);
        EXPECT_FALSE(cIO::SourceZip(archive.c_str(), nullptr).Valid);
        EXPECT_FALSE(cIO::ExtractZip(archive.c_str(), "out", nullptr));
        // The archive is refused before any write, so not even the output folder is created.
        EXPECT_FALSE(Exists(data + "/out"));
    }

    LogDialogAnswer answer("Ignore");
    cIO::AddSourceZip("shared.zip", nullptr);
    EXPECT_NE(std::string(cLog::s_LogForDialog.Ptr()).find("Can't add source ZIP \"shared.zip\""), std::string::npos);
    // The failed mount adds nothing, and the count stays at the one source present before it.
    EXPECT_EQ(cIO::GetSources().Count(), 1);
}

// A local header whose extra field moves the entry's data onto the next
// entry's is caught when the entry is read; the other entries still read.
TEST_F(cZipRead, AnEntryReachingIntoTheNextFailsAlone) {
    std::string archive = data + "/long.zip";
    ASSERT_EQ(RunTool(ZipTool() + " hostile long-local '" + archive + "'"), 0);
    cIO::SourceZip zip(archive.c_str(), nullptr);
    ASSERT_TRUE(zip.Valid);
    cFile a, b;
    EXPECT_FALSE(zip.Load("a.bin", &a));
    EXPECT_EQ(a.Size(), 0);
    ASSERT_TRUE(zip.Load("b.bin", &b));
    // The other entry still reads in full, so the failure stays with a.bin.
    EXPECT_EQ(Text(b), std::string(64, 'z'));
}

// Names are indexed once; the look-up keeps the case rule (letters folded,
// either slash) and gives the first entry in directory order.
TEST_F(cZipRead, NamesAreFoundByTheCaseRuleFirstEntryFirst) {
    std::string archive = data + "/names.zip";
    ASSERT_EQ(RunTool(ZipTool() + " hostile names '" + archive + "'"), 0);
    cIO::SourceZip zip(archive.c_str(), nullptr);
    ASSERT_TRUE(zip.Valid);
    struct Case {
        const char* Path;
        const char* Content;  // null: not found
    } cases[] = {
        {"dup.txt", "first"}, {"DUP.TXT", "first"}, {"dir/x.txt", "back"}, {"DIR\\X.txt", "back"},
        {"dup", nullptr},     {"dup.txt2", nullptr}, {"n/300.txt", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        cFile f;
        EXPECT_EQ(zip.Load(c.Path, &f), c.Content != nullptr) << c.Path;
        EXPECT_EQ(Text(f), c.Content ? c.Content : "") << c.Path;
    }
    // All 300 names are looked up in reverse order and in upper case, so each one must be found by
    // the folded name.
    for (int i = 299; i >= 0; i--) {
        char name[32];
        snprintf(name, sizeof name, "N/%03d.TXT", i);
        cFile f;
        ASSERT_TRUE(zip.Load(name, &f)) << name;
        EXPECT_EQ(Text(f), "entry " + std::to_string(i));
    }
}

TEST(cZipInflateRaw, InflatesWholeBlocksAndFailsOnDamage) {
    std::string text;
    // Digits and spaces make text that compresses well, giving a long deflate block; it is cut to
    // exactly 200000 bytes.
    for (int i = 0; text.size() < 200000; i++) text += std::to_string(i * 7919 % 1000) + " ";
    text.resize(200000);
    z_stream stream = {};
    // Negative window bits make zlib write raw deflate with no header or checksum, the form ZIP
    // entries use.
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string block(deflateBound(&stream, text.size()), 0);
    stream.next_in = reinterpret_cast<Bytef*>(&text[0]);
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(&block[0]);
    stream.avail_out = uInt(block.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    block.resize(stream.total_out);
    deflateEnd(&stream);

    cFile f;
    // The leading ">" shows that inflated bytes are added after what the file already holds.
    f.WriteString(">");
    ASSERT_TRUE(cIO::ZipInflateRaw(block.data(), block.size(), &f));
    EXPECT_TRUE(Text(f) == ">" + text);
    cFile empty;
    // Empty input succeeds and writes nothing.
    EXPECT_TRUE(cIO::ZipInflateRaw(nullptr, 0, &empty));
    EXPECT_EQ(empty.Size(), 0);

    cFile damaged;
    // Half the block ends before the final block, so the stream never completes and the call
    // fails.
    EXPECT_FALSE(cIO::ZipInflateRaw(block.data(), block.size() / 2, &damaged));
    std::string broken = block;
    broken[0] = char(0xFF);  // a reserved block type
    EXPECT_FALSE(cIO::ZipInflateRaw(broken.data(), broken.size(), &damaged));
}
