/*
 * Tests the stub audio layer: its fixed failure answers, how a sound's info prints and names its
 * file, and how its WAVE loader walks a file's chunks. Wave builds a file's bytes chunk by chunk
 * in memory, writes them to Sound.wav in the test data folder and passes that name to
 * cAudio::Stub::LoadSound, so each case lays out exactly the chunks it tests. Samples turns a list
 * of values into the little-endian bytes written, and ToVector copies the loaded list back for
 * comparison. For well-formed files, Python's wave module reads the same file as an independent
 * check.
 */
#include "platform/cAudio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cLog.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/LogDialog.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using orvex_test::LogDialogAnswer;
using namespace std::string_literals;

namespace {

// A WAVE file built chunk by chunk, so each case shows the layout it tests.
struct Wave {
    std::string Body;  // everything after "RIFF", size, "WAVE"

    // Little-endian, low byte first: U16(0x1234) gives 0x34 then 0x12, and U32 puts the low half
    // before the high half.
    static std::string U16(unsigned v) { return std::string{char(v & 255), char(v >> 8 & 255)}; }
    static std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }

    // A chunk is its four-character id, a 32-bit size and its bytes. Header alone may write a size
    // that does not match what follows, which the bad-size cases rely on.
    Wave& Chunk(const char* id, const std::string& data) { return Header(id, uint32_t(data.size())).Raw(data); }
    Wave& Header(const char* id, uint32_t size) { return Raw(std::string(id, 4) + U32(size)); }
    Wave& Raw(const std::string& bytes) {
        Body += bytes;
        return *this;
    }
    Wave& Format(unsigned channels, uint32_t rate, unsigned bits, const std::string& extra = "") {
        // A PCM format chunk: tag 1, channels, rate, bytes per second, bytes per frame and bits.
        // For 2 channels of 16 bits at 44100 Hz the frame is 4 bytes and the byte rate 176400. Any
        // extra bytes make the chunk longer than 16 bytes.
        unsigned align = channels * bits / 8;
        return Chunk("fmt ", U16(1) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits) + extra);
    }
    // The RIFF size counts the "WAVE" tag plus the body, but not "RIFF" or the size field itself.
    std::string File() const { return "RIFF" + U32(uint32_t(Body.size() + 4)) + "WAVE" + Body; }

    // Written into the test's data folder; the info names it relatively.
    bool Load(cAudio::SoundInfo* info, cList<short>* samples) const {
        // Every call writes the same file, so each case's bytes replace those of the case before.
        orvex_test::WriteText(orvex_test::TestDataFolder() + "/Sound.wav", File());
        info->SetFilePathName("Sound.wav");
        return cAudio::Stub::LoadSound(info, samples);
    }
};

// Each value becomes two little-endian bytes, as 16-bit PCM stores it; -1 becomes 0xFF, 0xFF.
std::string Samples(const std::vector<short>& values) {
    std::string bytes;
    for (short v : values) bytes += Wave::U16(uint16_t(v));
    return bytes;
}

std::vector<short> ToVector(const cList<short>& list) { return std::vector<short>(list.Ptr(), list.Ptr() + list.Count()); }

}  // namespace

// Each stub call answers with its failure value: false, -1 or null.
TEST(cAudio, TheStubKnowsNoSound) {
    EXPECT_FALSE(cAudio::Init());
    EXPECT_EQ(cAudio::GetSoundID("Sounds/Click.wav"), -1);
    EXPECT_EQ(cAudio::AddSound("Sounds/Click.wav"), -1);
    EXPECT_FALSE(cAudio::ReloadSound(0));
    EXPECT_EQ(cAudio::GetSoundInfo(0), nullptr);
    EXPECT_EQ(cAudio::Play(0, 1.0f, false), -1);
}

TEST(cAudio, SoundInfoDescribesItself) {
    struct Case {
        int channels, rate, bits;
        float duration;
        const char* text;
    };
    // The duration is printed with two decimals (125.678 gives 125.68). Any channel count but one
    // is expected to read Stereo, as the six-channel case shows.
    const Case cases[] = {
        {2, 44100, 16, 1.5f, "Duration 1.50 sec, 44100 Hz, 16 bits, Stereo"},
        {1, 22050, 16, 0.25f, "Duration 0.25 sec, 22050 Hz, 16 bits, Mono"},
        {6, 22050, 24, 125.678f, "Duration 125.68 sec, 22050 Hz, 24 bits, Stereo"},
    };
    for (const Case& c : cases) {
        cAudio::SoundInfo info;
        info.Channels = c.channels;
        info.SampleRate = c.rate;
        info.BitsPerSample = c.bits;
        info.Duration = c.duration;
        EXPECT_STREQ(info.ToString().Ptr(), c.text);
    }
}

TEST(cAudio, SoundInfoPathIsAbsoluteAndNamedRelativeToTheDataFolder) {
    cAudio::SoundInfo info;
    // Only FilePathName is made absolute under the data folder; FileName keeps the name as given.
    info.SetFilePathName("Sounds/Click.wav");
    EXPECT_EQ(std::string(info.FilePathName.Ptr()), orvex_test::TestDataFolder() + "/Sounds/Click.wav");
    EXPECT_STREQ(info.FileName.Ptr(), "Sounds/Click.wav");
}

TEST(cAudio, LoadSoundSkipsJunkAndUnknownChunks) {
    // 44100 stereo frames of four bytes each would be a second; 6 frames here.
    std::vector<short> values = {0, -1, 32767, -32768, 100, -100, 5, 6, 7, 8, 9, 10};
    Wave wave;
    // The s suffix keeps the embedded zero bytes, so the LIST body is all 16 bytes and does not
    // stop at the first zero.
    wave.Chunk("JUNK", std::string(28, '\0')).Format(2, 44100, 16).Chunk("LIST", "INFOISFT\4\0\0\0abc\0"s);
    wave.Chunk("data", Samples(values));

    cAudio::SoundInfo info;
    cList<short> samples;
    ASSERT_TRUE(wave.Load(&info, &samples));
    EXPECT_EQ(ToVector(samples), values);
    EXPECT_EQ(info.Channels, 2);
    EXPECT_EQ(info.SampleRate, 44100);
    EXPECT_EQ(info.BitsPerSample, 16);
    // 24 data bytes at 4 bytes a frame give 6 frames, so the duration is 6 / 44100 seconds.
    EXPECT_FLOAT_EQ(info.Duration, 24.0f / 4.0f / 44100.0f);
    // The log names the file as given, not by its absolute path.
    EXPECT_NE(std::string(cLog::s_LogForDialog.Ptr()).find("Loaded sound file \"Sound.wav\""), std::string::npos);
}

TEST(cAudio, LoadSoundRefusesOtherFormats) {
    struct Case {
        unsigned channels, rate, bits;
    } cases[] = {{2, 48000, 16}, {1, 44100, 8}, {3, 22050, 16}};
    // Each case differs in one field from a layout another test loads: the rate, the bits or the
    // channel count.
    for (const Case& c : cases) {
        Wave wave;
        wave.Format(c.channels, c.rate, c.bits).Chunk("data", Samples({1, 2, 3, 4, 5, 6}));
        cAudio::SoundInfo info;
        cList<short> samples;
        EXPECT_FALSE(wave.Load(&info, &samples)) << c.channels << " " << c.rate << " " << c.bits;
    }
}

TEST(cAudio, LoadSoundReadsPastALongFormatChunk) {
    // An 18-byte format (with the extension size field) is common; the data
    // chunk is found after it rather than read from the wrong offset.
    Wave wave;
    // The two extra bytes are a zero extension size, which makes the chunk 18 bytes long.
    wave.Format(1, 22050, 16, Wave::U16(0)).Chunk("data", Samples({11, -22, 33}));
    cAudio::SoundInfo info;
    cList<short> samples;
    ASSERT_TRUE(wave.Load(&info, &samples));
    EXPECT_EQ(ToVector(samples), (std::vector<short>{11, -22, 33}));
}

TEST(cAudio, LoadSoundCutsOffBadSizesAndShortFiles) {
    struct Case {
        const char* name;
        Wave wave;
        bool loads;
        int samples;
    };
    // In the huge-size case, the "data" after LIST lies inside LIST's claimed body, so it is never
    // read as a chunk and the load ends with no samples. A file with no data chunk also loads with
    // none. A format header that promises more than the two bytes after it fails, as does a
    // three-byte header. With five data bytes, two samples load and the lone last byte is dropped.
    Case cases[] = {
        // A data size past the end is a short read, not a 4 GB list.
        {"data size past the end", Wave().Format(2, 44100, 16).Header("data", 0xFFFFFFF0u).Raw(Samples({1, 2})), false, 0},
        // A huge chunk size ends the walk at the end of the file; it never
        // moves the position back, so the walk cannot loop.
        {"huge chunk size", Wave().Format(2, 44100, 16).Header("LIST", 0xFFFFFFFFu).Raw("data"), true, 0},
        {"no data chunk", Wave().Format(1, 44100, 16), true, 0},
        {"half a chunk header", Wave().Format(1, 44100, 16).Raw("dat"), false, 0},
        {"format cut short", Wave().Raw("fmt \20\0\0\0\1\0"s), false, 0},
        {"odd data size", Wave().Format(1, 44100, 16).Chunk("data", Samples({7, 8}) + "x"), true, 2},
    };
    for (Case& c : cases) {
        cAudio::SoundInfo info;
        cList<short> samples;
        EXPECT_EQ(c.wave.Load(&info, &samples), c.loads) << c.name;
        // Sample counts are checked only where the load succeeds.
        if (c.loads) {
            EXPECT_EQ(samples.Count(), c.samples) << c.name;
        }
    }
}

// Python's wave module reading the same bytes: its channels, rate and
// samples, for a reference independent of the reader under test.
std::string PythonReads(const std::string& path) {
    // Prints the channel count, the rate and every sample as a signed little-endian 16-bit value,
    // all space-separated on one line. This is the form the pad test builds as its expected text.
    static const char* script =
        "import struct, sys, wave\n"
        "with wave.open(sys.argv[1]) as w:\n"
        "    data = w.readframes(w.getnframes())\n"
        "    print(w.getnchannels(), w.getframerate(), *struct.unpack('<%dh' % (len(data) // 2), data))\n";
    // A failed run counts as a test failure, but its output is still returned for the comparison.
    orvex_test::ToolResult result = orvex_test::RunTool({"python3", "-c", script, path});
    EXPECT_EQ(result.Status, 0) << "python3: " << result.Err;
    return result.Out;
}

// An odd-sized chunk is followed by a pad byte, which some writers leave
// out: both forms read every sample.
TEST(cAudio, LoadSoundTakesThePadByteOfOddChunks) {
    std::vector<short> values = {1, -2, 300, -400, 32767, -32768, 7, 8};
    std::vector<short> many(33);  // 66 data bytes: the size's first byte is 'B'
    for (int i = 0; i < 33; i++) many[i] = short(i * 1000 - 16000);
    // The explicit length makes the pad a single zero byte; built from the literal alone, the
    // string would be empty.
    const std::string pad("\0", 1), list = Samples(values);
    // If the pad is left out, a reader that skipped a byte anyway would take "ata" plus the size's
    // first byte as the next id. With 66 data bytes that id is "ataB", all printable, so a check
    // on printable ids cannot catch the shift. The last case ends on its pad with no data chunk
    // and loads no samples.
    struct Case {
        const char* Name;
        Wave File;
        std::vector<short> Samples;
        bool Standard;  // a well-formed file another reader takes as well
    } cases[] = {
        {"odd chunk before data, padded",
         Wave().Format(2, 44100, 16).Chunk("LIST", "INFOa").Raw(pad).Chunk("data", list), values, true},
        {"two odd chunks, padded",
         Wave().Format(2, 44100, 16).Chunk("LIST", "INFOa").Raw(pad).Chunk("abc ", "xyz").Raw(pad).Chunk("data", list),
         values, true},
        {"odd JUNK before the format, padded",
         Wave().Chunk("JUNK", "abc").Raw(pad).Format(2, 44100, 16).Chunk("data", list), values, true},
        {"odd format chunk, padded", Wave().Format(1, 22050, 16, "x").Raw(pad).Chunk("data", list), values, true},
        {"odd chunk before data, pad left out",
         Wave().Format(2, 44100, 16).Chunk("LIST", "INFOa").Chunk("data", list), values, false},
        {"pad left out, a printable size after the next id",
         Wave().Format(1, 44100, 16).Chunk("LIST", "INFOa").Chunk("data", Samples(many)), many, false},
        {"odd chunk padded, last in the file", Wave().Format(2, 44100, 16).Chunk("LIST", "INFOa").Raw(pad), {}, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cAudio::SoundInfo info;
        cList<short> samples;
        EXPECT_TRUE(c.File.Load(&info, &samples));
        EXPECT_EQ(ToVector(samples), c.Samples);
        // The duration is frames over rate, that is samples over channels over rate; it is 0 for
        // the case with no samples.
        EXPECT_FLOAT_EQ(info.Duration, float(c.Samples.size()) / float(info.Channels) / float(info.SampleRate));
        // Files without their pad are not well formed, so only the loader under test is held to
        // reading them.
        if (!c.Standard) continue;
        std::string expected = std::to_string(info.Channels) + " " + std::to_string(info.SampleRate);
        for (short v : c.Samples) expected += " " + std::to_string(v);
        EXPECT_EQ(PythonReads(info.FilePathName.Ptr()), expected + "\n");
    }
}

TEST(cAudio, LoadSoundOfAMissingFileWarns) {
    LogDialogAnswer answer("Ignore");
    cAudio::SoundInfo info;
    info.SetFilePathName("Missing.wav");
    cList<short> samples;
    // A sample put in beforehand shows that a failed load empties the list.
    samples.Add(1);
    EXPECT_FALSE(cAudio::Stub::LoadSound(&info, &samples));
    EXPECT_TRUE(samples.IsEmpty());
    // The warning dialog can only show with a display. Without one, only the result and the
    // emptied list are checked.
    if (LogDialogAnswer::HasDisplay()) {
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_NE(answer.Last().Text.find("Can't load file"), std::string::npos);
    }
}
