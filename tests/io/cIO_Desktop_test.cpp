#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "image/cImage.h"
#include "io/cIO.h"
#include "io/cIOState.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Programs first on PATH that write their arguments, one a line, to
// <data>/record/<name> and do nothing else: no browser or opener starts.
struct cIODesktop : testing::Test {
    std::string data = TestDataFolder();
    std::string bin = data + "/bin", record = data + "/record";

    // PATH gets bin in front only after the scripts exist, so later lookups of xdg-open and
    // recorder find these scripts first.
    void SetUp() override {
        MakeFolders(record);
        Recorder(bin + "/xdg-open", "xdg-open");
        Recorder(bin + "/recorder", "recorder");
        setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    }

    void Recorder(const std::string& path, const std::string& name) {
        std::string out = record + "/" + name;
        // The script prints each argument on its own line into a .part file and then renames it
        // into place, so a reader that sees the record file sees it complete.
        ASSERT_TRUE(WriteTree(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out +
                                        ".part'\nmv '" + out + ".part' '" + out + "'\n"));
        // Mode 0755 makes the script executable so it can be started.
        chmod(path.c_str(), 0755);
    }

    // The lines a recorder wrote; waits for it, as nothing waits for the start.
    std::vector<std::string> Recorded(const std::string& name) {
        std::string path = record + "/" + name;
        // Polls up to 500 × 10 ms, which is 5 seconds, because the program writes its record some
        // time after being started.
        for (int i = 0; i < 500 && !Exists(path); i++) usleep(10000);
        std::vector<std::string> lines;
        std::string text = ReadText(path), line;
        // ReadText's "<missing>" means no record appeared; "<nothing started>" then differs from
        // every expected list, empty ones included.
        if (text == "<missing>") return {"<nothing started>"};
        // Only newline-terminated text forms lines, and the script ends every argument with a
        // newline.
        for (char c : text) {
            if (c != '\n') line += c;
            else lines.push_back(line), line.clear();
        }
        // Removed so the next case waits for a record of its own.
        remove(path.c_str());
        return lines;
    }
};

// The clipboard belongs to the whole X server, on which other test programs
// run at the same time: these tests get a server of their own.
struct cIODesktopClipboard : testing::Test {
    // Created in SetUp and dropped with the fixture, so each clipboard test gets a fresh display.
    std::unique_ptr<PrivateDisplay> display;

    void SetUp() override {
        display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(display->Opened());
    }
};

std::string ClipboardText() {
    // gtk_clipboard_wait_for_text returns a newly allocated string, or NULL when no text is held;
    // NULL reads as empty, and the copy is released with g_free.
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

}  // namespace

/*
================================================================================
Starting programs
================================================================================
*/

TEST_F(cIODesktop, ExecStartsArgumentVectorsAndFallsBackToTheOpener) {
    // A real program whose path holds blanks, a single quote and double quotes, run with no
    // arguments.
    std::string odd = bin + "/dir with blank/it's \"q\"";
    Recorder(odd, "odd");
    // A file name, a URL or a program that isn't found goes to xdg-open with the path first and
    // the parsed arguments after it. A program found on PATH gets its arguments split as a shell
    // would: single quotes group, a backslash escapes a double quote inside double quotes, and
    // $HOME and ; stay plain text. Empty or blank-only arguments give none.
    struct Case {
        std::string Path;
        const char* Arguments;
        const char* Recorder;
        // The lines the named recorder must write, in order.
        std::vector<std::string> Arguments_;
    } cases[] = {
        {"X.PDF", nullptr, "xdg-open", {"X.PDF"}},
        {"https://host/a b?q='1';x", "--new", "xdg-open", {"https://host/a b?q='1';x", "--new"}},
        {"ftp://host/f", nullptr, "xdg-open", {"ftp://host/f"}},
        {"recorder", "one 'two three' \"fo\\\"ur\" $HOME;x", "recorder", {"one", "two three", "fo\"ur", "$HOME;x"}},
        {"recorder", "", "recorder", {}},
        {"recorder", "  \t ", "recorder", {}},
        {odd, nullptr, "odd", {}},
        {"missing-program", "a  'b c'", "xdg-open", {"missing-program", "a", "b c"}},
        {bin + "/missing dir/x.sh", nullptr, "xdg-open", {bin + "/missing dir/x.sh"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(cIO::Exec(c.Path.c_str(), c.Arguments, true)) << c.Path;
        EXPECT_EQ(Recorded(c.Recorder), c.Arguments_) << c.Path;
    }
}

TEST_F(cIODesktop, ExecRefusesBrokenQuotingAndAnEmptyPath) {
    // An unclosed quote, an empty path and a null path all fail before anything starts.
    EXPECT_FALSE(cIO::Exec("recorder", "'unclosed", false));
    EXPECT_FALSE(cIO::Exec("", "a", false));
    EXPECT_FALSE(cIO::Exec(nullptr, nullptr, false));
    // Waits 0.3 s so that a recorder started by mistake would have time to write its record.
    usleep(300000);
    EXPECT_FALSE(Exists(record + "/recorder"));
    EXPECT_FALSE(Exists(record + "/xdg-open"));
}

TEST_F(cIODesktop, ExploreOpensTheAbsolutePathAsOneArgument) {
    // The relative name is made absolute against the data folder and passed as a single argument,
    // blanks and quotes included.
    EXPECT_TRUE(cIO::Explore("My Textures/a 'b'"));
    EXPECT_EQ(Recorded("xdg-open"), std::vector<std::string>{data + "/My Textures/a 'b'"});
}

TEST_F(cIODesktop, ProcessCheckFindsARunningProgramByNameWithoutCase) {
    std::string program = bin + "/OrvexSleeper";
    // A copy of sleep under a mixed-case name, so the process runs under that name.
    ASSERT_EQ(system(("cp /bin/sleep " + program).c_str()), 0);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr};
    GPid child = 0;
    // G_SPAWN_DO_NOT_REAP_CHILD keeps the child until waitpid below collects it.
    ASSERT_TRUE(g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &child, nullptr));
    bool found = false;
    // Polls up to 5 seconds for the spawned program to show up under its name.
    for (int i = 0; i < 500 && !found; i++, usleep(10000)) found = cIO::CheckProcessInMemory("orvexsleeper");
    EXPECT_TRUE(found);
    EXPECT_TRUE(cIO::CheckProcessInMemory("ORVEXSLEEPER"));
    // A mere prefix of the name finds nothing.
    EXPECT_FALSE(cIO::CheckProcessInMemory("OrvexSleep"));
    kill(child, SIGKILL);
    // Reaped, so no entry for the child is left when the next check runs.
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(cIO::CheckProcessInMemory("OrvexSleeper"));
    EXPECT_FALSE(cIO::CheckProcessInMemory(nullptr));
}

/*
================================================================================
Restart and environment
================================================================================
*/

TEST_F(cIODesktop, RestartReplacesTheProcessWithoutItsArguments) {
    Recorder(bin + "/program", "program");
    // The fresh process has a data folder of its own: it runs this one's program.
    setenv("ORVEX_RESTARTED", (bin + "/program").c_str(), 0);
    ORVEX_IN_FRESH_PROCESS({
        cIO::GetThisFilePathName();
        cIO_ThisFilePathName = getenv("ORVEX_RESTARTED");
        cIO::RestartThisApplication();
        std::exit(1);  // not reached when the new run started
    });
    // An empty record means the program started with no arguments; no start at all would give
    // "<nothing started>".
    EXPECT_EQ(Recorded("program"), std::vector<std::string>{});
}

TEST_F(cIODesktop, RestartThatCannotStartReturnsMinusOne) {
    // The program path is set only after GetThisFilePathName has run, and it points at a file that
    // doesn't exist.
    cIO::GetThisFilePathName();
    cIO_ThisFilePathName = (bin + "/missing").c_str();
    // The restart cannot replace the process, so it returns -1 and this test keeps running.
    EXPECT_EQ(cIO::RestartThisApplication(), -1);
}

// Set, set to empty, unset and null all come back as strings, and the last three all read as
// empty.
TEST(cIODesktopEnvironment, VariablesReadEmptyWhenUnsetOrUnnamed) {
    setenv("ORVEX_SET", "a b", 1);
    setenv("ORVEX_EMPTY", "", 1);
    unsetenv("ORVEX_UNSET");
    EXPECT_EQ(cIO::GetEnvironmentVariable("ORVEX_SET"), "a b");
    EXPECT_EQ(cIO::GetEnvironmentVariable("ORVEX_EMPTY"), "");
    EXPECT_EQ(cIO::GetEnvironmentVariable("ORVEX_UNSET"), "");
    EXPECT_EQ(cIO::GetEnvironmentVariable(nullptr), "");
}

/*
================================================================================
Clipboard
================================================================================
*/

TEST_F(cIODesktopClipboard, TextRoundTripMendsBytesThatAreNotUtf8) {
    EXPECT_TRUE(cIO::CopyToClipboard("line 1\r\nline 2"));
    // CRLF line ends survive the round trip unchanged.
    EXPECT_EQ(ClipboardText(), "line 1\r\nline 2");
    EXPECT_TRUE(cIO::CopyToClipboard("caf\xE9"));
    // A lone 0xE9 byte is not valid UTF-8, so it arrives as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(ClipboardText(), "caf\xEF\xBF\xBD");
    cStr text("old");
    // Reading replaces "old" with the clipboard's mended text.
    EXPECT_TRUE(cIO::CopyFromClipboard(&text));
    EXPECT_EQ(text, "caf\xEF\xBF\xBD");
    EXPECT_FALSE(cIO::CopyToClipboard(static_cast<const char*>(nullptr)));
}

// An image of distinct bytes, the first stored row being the bottom row.
static cImage Numbered(cFormat::Enum format, int width, int height) {
    cImage image(format, width, height, 1, 1);
    // Byte i is 7 + 11·i mod 256, giving 7, 18, 29, and so on; as 11 is odd, the first 256 bytes
    // all differ, more than the 192 of the largest image here.
    for (int64_t i = 0; i < image.GetMipMappedSize(0, 1); i++) image.Pixels[i] = (unsigned char)(7 + i * 11);
    return image;
}

// gtk_clipboard_wait_for_image gives a new reference or NULL, and each caller unrefs it.
static GdkPixbuf* ClipboardPixbuf() { return gtk_clipboard_wait_for_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)); }

TEST_F(cIODesktopClipboard, ImagesTravelTopRowFirstAndComeBackBottomUp) {
    for (cFormat::Enum format : {cFormat::Rgb8, cFormat::Rgba8}) {
        cImage image = Numbered(format, 3, 2);
        int channels = cFormat::ChannelCount(format);
        ASSERT_TRUE(cIO::CopyToClipboard(image));

        GdkPixbuf* pixbuf = ClipboardPixbuf();
        ASSERT_TRUE(pixbuf);
        EXPECT_EQ(gdk_pixbuf_get_n_channels(pixbuf), channels);
        // The pixbuf's first row is the top row, the image's second stored row, which for width 3
        // starts at byte 3 × channels.
        const guchar* top = gdk_pixbuf_get_pixels(pixbuf);
        EXPECT_EQ(std::string((const char*)top, 3 * channels),
                  std::string((const char*)image.Pixels + 3 * channels, 3 * channels));
        g_object_unref(pixbuf);

        cImage back;
        // Reading back restores the format, the size, a single level and the original bottom-up
        // row order.
        ASSERT_TRUE(cIO::CopyFromClipboard(&back));
        EXPECT_EQ(back.Format, format);
        EXPECT_EQ(back.Width, 3);
        EXPECT_EQ(back.Height, 2);
        EXPECT_EQ(back.MipMapCount, 1);
        EXPECT_EQ(std::string((const char*)back.Pixels, 6 * channels),
                  std::string((const char*)image.Pixels, 6 * channels));
    }
    cStr text("old");
    // With an image on the clipboard a text read fails and leaves the text empty rather than
    // "old".
    EXPECT_FALSE(cIO::CopyFromClipboard(&text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(cIODesktopClipboard, GreyBlockAndDeepImages) {
    cImage grey = Numbered(cFormat::R8, 5, 3);  // rows of 5 bytes: no padding to lean on
    ASSERT_TRUE(cIO::CopyToClipboard(grey));
    cImage back;
    ASSERT_TRUE(cIO::CopyFromClipboard(&back));
    // Grey comes back as Rgb8, with each grey byte copied into all three channels.
    ASSERT_EQ(back.Format, cFormat::Rgb8);
    for (int i = 0; i < 15; i++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(back.Pixels[3 * i + c], grey.Pixels[i]) << i;

    // A block format arrives as its uncompressed level 0.
    cImage block = Numbered(cFormat::Rgb8, 8, 8);
    // Four levels, then block compression; because compression loses detail, the expected bytes
    // come from an uncompressed copy's level 0.
    ASSERT_TRUE(block.CreateMipMaps(4) && block.Compress());
    cImage level0(block);
    ASSERT_TRUE(level0.Uncompress());
    level0.RemoveMipMaps();
    ASSERT_TRUE(cIO::CopyToClipboard(block));
    ASSERT_TRUE(cIO::CopyFromClipboard(&back));
    EXPECT_EQ(back.Format, cFormat::Rgb8);
    EXPECT_EQ(back.Width, 8);
    EXPECT_EQ(back.Height, 8);
    // 192 bytes are 8 × 8 pixels of 3 bytes each.
    EXPECT_EQ(std::string((const char*)back.Pixels, 192), std::string((const char*)level0.Pixels, 192));

    // 16-bit, float and empty images are all refused.
    EXPECT_FALSE(cIO::CopyToClipboard(Numbered(cFormat::Rgb16, 2, 2)));
    EXPECT_FALSE(cIO::CopyToClipboard(Numbered(cFormat::Rgba32f, 2, 2)));
    EXPECT_FALSE(cIO::CopyToClipboard(cImage()));
}
