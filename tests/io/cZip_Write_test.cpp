// Writing archives: entry names, the archive's own place, write errors, and
// archives that unzip and Python's zipfile accept and extract byte for byte.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/cLog.h"
#include "io/cIO.h"
#include "tests/io/FileLayerTestUtil.h"
#include "io/cZip.h"
#include "tests/io/ZipTestTree.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

std::vector<std::string> Names(const char* archive) {
    cIO::SourceZip zip(archive, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < zip.Files.Count(); i++) names.push_back(zip.Files[i].Name.Ptr());
    return names;
}

struct cZipWrite : testing::Test {
    std::string data = TestDataFolder();
};

}  // namespace

TEST_F(cZipWrite, EntryNamesFollowTheFolderOrTheGivenName) {
    WriteTree(data + "/data/a.txt", "a");
    WriteTree(data + "/data/sub/b.txt", "b");
    ASSERT_TRUE(cIO::CreateZip_FromFolder("data", "plain.zip", false, nullptr));
    EXPECT_EQ(Names((data + "/plain.zip").c_str()), (std::vector<std::string>{"a.txt", "sub/b.txt"}));
    ASSERT_TRUE(cIO::CreateZip_FromFolder("data/", "named.zip", true, nullptr));
    EXPECT_EQ(Names((data + "/named.zip").c_str()), (std::vector<std::string>{"data/a.txt", "data/sub/b.txt"}));
    ASSERT_TRUE(cIO::CreateZip_FromFile("data/sub/b.txt", "inside/renamed.txt", "one.zip", nullptr));
    EXPECT_EQ(Names((data + "/one.zip").c_str()), (std::vector<std::string>{"inside/renamed.txt"}));
    ASSERT_TRUE(cIO::CreateZip_FromFile("data/sub/b.txt", nullptr, "own.zip", nullptr));
    EXPECT_EQ(Names((data + "/own.zip").c_str()), (std::vector<std::string>{"b.txt"}));

    MakeFolders(data + "/nothing/inside");
    EXPECT_FALSE(cIO::CreateZip_FromFolder("nothing", "none.zip", false, nullptr));
    EXPECT_FALSE(Exists(data + "/none.zip"));
}

// Written twice into the folder it archives, the archive never holds itself.
TEST_F(cZipWrite, AnArchiveInsideItsFolderIsLeftOut) {
    WriteTree(data + "/self/a.txt", "a");
    ASSERT_TRUE(cIO::CreateZip_FromFolder("self", "self/self.zip", false, nullptr));
    ASSERT_TRUE(cIO::CreateZip_FromFolder("self", "self/self.zip", false, nullptr));
    EXPECT_EQ(Names((data + "/self/self.zip").c_str()), (std::vector<std::string>{"a.txt"}));
    std::string output;
    EXPECT_EQ(RunTool("unzip -t '" + data + "/self/self.zip'", &output), 0) << output;
}

// Links to their own folder once made the archive hold a copy of every file
// per level of links (and two such links made it run without end): each file
// goes in once.
TEST_F(cZipWrite, LinksThatMakeLoopsArchiveEachFileOnce) {
    WriteTree(data + "/looped/a.txt", "a");
    WriteTree(data + "/looped/sub/b.txt", "b");
    ASSERT_EQ(symlink(".", (data + "/looped/one").c_str()), 0);
    ASSERT_EQ(symlink(".", (data + "/looped/two").c_str()), 0);
    ASSERT_EQ(symlink("..", (data + "/looped/sub/up").c_str()), 0);
    ASSERT_TRUE(cIO::CreateZip_FromFolder("looped", "looped.zip", false, nullptr));
    std::vector<std::string> names = Names((data + "/looped.zip").c_str());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "sub/b.txt"}));
}

// A linked folder goes in under its own name, whichever of the two names the
// disk lists first (a link named before its folder, and one named after).
TEST_F(cZipWrite, LinkedFoldersGoInUnderTheirOwnNames) {
    WriteTree(data + "/linked/z-real/x.txt", "x");
    WriteTree(data + "/linked/a-real/y.txt", "y");
    ASSERT_EQ(symlink("z-real", (data + "/linked/a-link").c_str()), 0);
    ASSERT_EQ(symlink("a-real", (data + "/linked/z-link").c_str()), 0);
    ASSERT_TRUE(cIO::CreateZip_FromFolder("linked", "linked.zip", false, nullptr));
    std::vector<std::string> names = Names((data + "/linked.zip").c_str());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a-real/y.txt", "z-real/x.txt"}));
}

// A pipe, a socket and a device among the files are left out, each named in
// the log once, without waiting for a writer; the rest is archived.
TEST_F(cZipWrite, FilesThatAreNotRegularAreLeftOutAndLogged) {
    WriteTree(data + "/mixed/a.txt", "a");
    WriteTree(data + "/mixed/sub/b.txt", "b");
    std::vector<std::unique_ptr<SpecialFile>> specials;
    for (SpecialFile::Kind kind : SpecialFile::kAll) {
        specials.emplace_back(new SpecialFile(kind, data + "/mixed/sub/special-" + std::to_string(int(kind))));
        ASSERT_TRUE(specials.back()->Made()) << specials.back()->Name();
    }
    const int mark = cLog::s_LogForDialog.Length;
    ASSERT_TRUE(cIO::CreateZip_FromFolder("mixed", "mixed.zip", false, nullptr));

    std::string output;
    EXPECT_EQ(RunTool(ZipTool() + " check '" + data + "/mixed.zip'", &output), 0) << output;
    EXPECT_EQ(output, "a.txt\nsub/b.txt\n");
    const std::string logged = cLog::s_LogForDialog.Ptr() + mark;
    for (const auto& special : specials) {
        SCOPED_TRACE(special->Name());
        EXPECT_FALSE(special->ReaderWaited());
        const std::string line = "Refused file \"" + special->Path() + "\": it is not a regular file\r\n";
        const size_t at = logged.find(line);
        EXPECT_NE(at, std::string::npos) << logged;
        EXPECT_EQ(logged.find(line, at + 1), std::string::npos) << "logged more than once";
    }
}

TEST_F(cZipWrite, ArchivesPassUnzipAndZipfileAndExtractByteForByte) {
    TreeFiles files = ZipSampleTree();
    WriteTreeFiles(data + "/tree", files);
    static std::vector<int> values;
    values.clear();
    ASSERT_TRUE(cIO::CreateZip_FromFolder("tree", "tree.zip", false, [](int v) { values.push_back(v); }));
    std::string archive = data + "/tree.zip";

    std::string output;
    EXPECT_EQ(RunTool("unzip -t '" + archive + "'", &output), 0) << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;
    EXPECT_EQ(RunTool(ZipTool() + " check '" + archive + "'", &output), 0) << output;
    ASSERT_EQ(RunTool("unzip -q '" + archive + "' -d '" + data + "/unzipped'", &output), 0) << output;

    cIO::SourceZip zip(archive.c_str(), nullptr);
    ASSERT_TRUE(zip.Valid);
    for (const auto& file : files) {
        EXPECT_TRUE(ReadText(data + "/unzipped/" + file.first) == file.second) << file.first;
        cFile f;
        EXPECT_TRUE(zip.Load(file.first.c_str(), &f)) << file.first;
        EXPECT_TRUE(Text(f) == file.second) << file.first;
    }
    ASSERT_FALSE(values.empty());
    for (size_t i = 1; i < values.size(); i++) EXPECT_GT(values[i], values[i - 1]);
    EXPECT_EQ(values.back(), 100);

    // Small inputs keep the plain records: no ZIP64 end record.
    EXPECT_EQ(ReadText(archive).find(std::string("PK\x06\x06", 4)), std::string::npos);
}

// A write that fails part way (past the process's file-size limit) fails
// the call and leaves no broken archive.
TEST_F(cZipWrite, WriteErrorsFailAndLeaveNoArchive) {
    ORVEX_IN_FRESH_PROCESS({
        std::string folder = TestDataFolder();
        WriteTreeFiles(folder + "/tree", ZipSampleTree());
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {100000, 100000};
        ORVEX_CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &limit) == 0);
        ORVEX_CHILD_CHECK(!cIO::CreateZip_FromFolder("tree", "big.zip", false, nullptr));
        ORVEX_CHILD_CHECK(!Exists(folder + "/big.zip"));
    });
}

// An input just over 1 GiB (a sparse file) switches every record to the
// ZIP64 form. Slow under the sanitizers, so it runs in the plain build only.
TEST_F(cZipWrite, InputsOverOneGibibyteTakeTheZip64Form) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "runs in the build without sanitizers";
#endif
    std::string big = data + "/big/sparse.bin";
    MakeFolders(data + "/big");
    WriteText(data + "/big/small.txt", "small");
    ASSERT_EQ(truncate((WriteText(big, "start"), big.c_str()), 0x40000001), 0);
    ASSERT_TRUE(cIO::CreateZip_FromFolder("big", "big.zip", false, nullptr));
    std::string archive = data + "/big.zip";
    RunTool("rm -f '" + big + "'");

    std::string output;
    EXPECT_EQ(RunTool("unzip -t '" + archive + "'", &output), 0) << output;
    EXPECT_EQ(RunTool(ZipTool() + " check '" + archive + "'", &output), 0) << output;
    EXPECT_NE(ReadText(archive).find(std::string("PK\x06\x06", 4)), std::string::npos);

    cIO::SourceZip zip(archive.c_str(), nullptr);
    ASSERT_TRUE(zip.Valid);
    ASSERT_EQ(zip.Files.Count(), 2);
    cFile small;
    EXPECT_TRUE(zip.Load("small.txt", &small));
    EXPECT_EQ(Text(small), "small");
    cFileDisk sink;
    ASSERT_TRUE(sink.Open("/dev/null", cFileDisk::Mode::Write));
    EXPECT_TRUE(zip.Load("sparse.bin", nullptr, &sink));
}
