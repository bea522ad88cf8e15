// The decal material on a hand-driven clock: the eased colour over periods
// of any sign, size or kind, the scrolling texture, swapping the colours,
// when the clock starts, and its import button through the real dialogs.
#include "assets/cMaterial_Decal.h"

#include <cmath>
#include <limits>

#include "foundation/cTimer.h"
#include "tests/assets/ImportTestUtil.h"
#include "tests/assets/MaterialTestUtil.h"
#include "tests/support/FakeClock.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The mixing weight the cases expect one second into a two-second period.
const float Sin45 = 0.70710678f;

// C0 red at half strength, C1 green-blue doubled and half transparent.
struct Decal : testing::Test {
    FakeClock clock;
    cMaterial_Decal decal;
    // Each colour is scaled in red, green and blue only: (1,0,0) times 0.5 keeps alpha 1, and
    // (0,1,0.5) times 2 keeps alpha 0.5.
    const cColor C0{0.5f, 0, 0, 1}, C1{0, 2, 1, 0.5f};

    void SetUp() override {
        // The timer takes the fake clock's time before Create, and Create starts the decal's clock
        // from that time.
        cTimer::Acquire();
        decal.Color0.Color = cColor(1, 0, 0, 1);
        decal.Color0.Multiplier[0] = 0.5f;
        decal.Color1.Color = cColor(0, 1, 0.5f, 0.5f);
        decal.Color1.Multiplier[0] = 2;
        decal.Create();  // no map: the clock starts now
    }
    // The clock restarted (ReCreate, no map) and run for seconds.
    void At(double seconds) {
        // ReCreate restarts the clock at the current time. Advancing the clock and taking the time
        // again then lets GetColor see exactly the given number of seconds.
        decal.ReCreate();
        clock.Advance(seconds);
        cTimer::Acquire();
    }
    // A straight blend of every channel, alpha included. s = 0 gives a, s = 1 gives b.
    static cColor Mix(const cColor& a, const cColor& b, float s) {
        return cColor(a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s, a.a + (b.a - a.a) * s);
    }
};

void ExpectColor(const cColor& got, const cColor& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5) << what;
}

}  // namespace

// C0 is expected at 0 and 4 seconds, C1 at 2, and the Sin45 mixes at 1 and 3. A negative period
// gives the same colours at 1 and 3 as a positive one.
TEST_F(Decal, ColourEasesToTheOtherColourAndBackEachPeriod) {
    struct {
        float Period;
        double T;
        cColor Want;
    } cases[] = {{2, 0, C0},
                 {2, 1, Mix(C0, C1, Sin45)},
                 {2, 2, C1},
                 {2, 3, Mix(C1, C0, Sin45)},
                 {2, 4, C0},
                 {-2, 1, Mix(C0, C1, Sin45)},
                 {-2, 3, Mix(C1, C0, Sin45)}};
    for (const auto& c : cases) {
        decal.PeriodSec = c.Period;
        At(c.T);
        ExpectColor(decal.GetColor(), c.Want, "period " + std::to_string(c.Period) + " at " + std::to_string(c.T));
    }
}

// Zero, infinite and NaN periods give the first colour at every time tried.
TEST_F(Decal, PeriodsWithoutAPhaseGiveTheFirstColour) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float period : {0.0f, inf, -inf, nan}) {
        decal.PeriodSec = period;
        for (double t : {0.0, 1.5, 3.0}) {
            At(t);
            ExpectColor(decal.GetColor(), C0, "period " + std::to_string(period));
        }
    }
}

// After hours on the clock a tiny period counts far more periods than an
// int holds; the colour stays one between the two.
TEST_F(Decal, TinyPeriodsAfterHoursStayBetweenTheColours) {
    // 36000.25 seconds is ten hours and a quarter. With a period of 1e-30 that is about 3.6e34
    // periods.
    At(36000.25);
    for (float period : {1e-30f, -1e-30f, 1e-8f, 1e-38f}) {
        decal.PeriodSec = period;
        cColor c = decal.GetColor();
        // Each channel must stay within the range spanned by C0 and C1: red 0 to 0.5, green 0 to
        // 2, alpha 0.5 to 1.
        EXPECT_TRUE(c.r >= -1e-6f && c.r <= 0.5f + 1e-6f) << period << " " << c.r;
        EXPECT_TRUE(c.g >= -1e-6f && c.g <= 2 + 1e-6f) << period << " " << c.g;
        EXPECT_TRUE(c.a >= 0.5f - 1e-6f && c.a <= 1 + 1e-6f) << period << " " << c.a;
    }
}

// The translation is held in m[12] and m[13]. Elapsed time over period, keeping only the fraction:
// 1/4 gives 0.25, 5/4 also gives 0.25, and 3.5/4 gives 0.875. V of -2 gives -0.5, -0.5 and -0.75.
// Zero, NaN or infinite periods give no scroll, and 2/8 gives 0.25.
TEST_F(Decal, TextureScrollsOneRepeatPerPeriod) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        float U, V;
        double T;
        float X, Y;
    } cases[] = {{4, -2, 1, 0.25f, -0.5f}, {4, -2, 5, 0.25f, -0.5f}, {4, -2, 3.5, 0.875f, -0.75f},
                 {0, 0, 1, 0, 0},          {nan, inf, 1, 0, 0},       {-inf, 8, 2, 0, 0.25f}};
    for (const auto& c : cases) {
        decal.UPeriodSec = c.U;
        decal.VPeriodSec = c.V;
        At(c.T);
        cMat4 m = decal.GetTextureMatrix();
        EXPECT_NEAR(m.m[12], c.X, 1e-6) << c.U << " at " << c.T;
        EXPECT_NEAR(m.m[13], c.Y, 1e-6) << c.V << " at " << c.T;
        EXPECT_EQ(m.m[14], 0);
        // Apart from the translation, the matrix must be exactly the identity.
        cMat4 rest = m;
        rest.m[12] = rest.m[13] = 0;
        EXPECT_EQ(rest, cMat4::Identity);
    }
}

TEST_F(Decal, SwappingTwiceRestoresBothColoursAndMultipliers) {
    decal.Color0.Multiplier[2] = 3;  // a range of its own
    // A swap exchanges the two colours together with their whole multiplier arrays. The second
    // swap below is a direct call and must restore both.
    ASSERT_TRUE(Press(decal, "&cMaterial_Decal::SwapColors"));
    EXPECT_EQ(decal.Color0.Color, cColor(0, 1, 0.5f, 0.5f));
    EXPECT_EQ(decal.Color0.Multiplier[0], 2);
    EXPECT_EQ(decal.Color0.Multiplier[2], 2);
    EXPECT_EQ(decal.Color1.Color, cColor(1, 0, 0, 1));
    EXPECT_EQ(decal.Color1.Multiplier[0], 0.5f);
    EXPECT_EQ(decal.Color1.Multiplier[2], 3);
    decal.SwapColors();
    EXPECT_EQ(decal.Color0.Color, cColor(1, 0, 0, 1));
    EXPECT_EQ(decal.Color0.Multiplier[0], 0.5f);
    EXPECT_EQ(decal.Color0.Multiplier[2], 3);
    EXPECT_EQ(decal.Color1.Multiplier[0], 2);
}

TEST_F(Decal, TheClockStartsWhenTheMapIsCreated) {
    RecordingRenderer render;
    At(5);
    decal.DecalMap.File = "Textures/spark.dds";
    decal.Create();
    EXPECT_EQ(decal.GetDecalMapID(), 0);
    // Create with a file loads the map and takes the current time as the start.
    const float started = decal.StartTimeSec;
    EXPECT_EQ(started, cTimer::GetTimeSec());
    clock.Advance(2);
    cTimer::Acquire();
    decal.Create();  // loaded: neither reloaded nor restarted
    EXPECT_EQ(decal.StartTimeSec, started);
    // One sampler state set over both Create calls means the map was not loaded twice.
    EXPECT_EQ(render->Count("SetSamplerState"), 1);

    // ReCreate restarts the clock; without a file the map stays as it was.
    decal.DecalMap.File = "";
    // With no file, ReCreate still restarts the clock. The loaded map keeps ID 0, and the file
    // list still gets one entry for the map.
    decal.ReCreate();
    EXPECT_EQ(decal.StartTimeSec, cTimer::GetTimeSec());
    EXPECT_EQ(decal.GetDecalMapID(), 0);
    cList<cStr> files;
    decal.ListTextureFiles(&files);
    ASSERT_EQ(files.Count(), 1);
}

TEST(cMaterial_Decal, SavesAndShowsItsMembersInOrder) {
    cMaterial_Decal decal;
    EXPECT_EQ(SavedTags(decal), (std::vector<std::string>{"MaterialName", "DecalMap", "Color0", "Color1", "PeriodSec",
                                                         "UPeriodSec", "VPeriodSec", "ForceShadows"}));
    EXPECT_EQ(MemberTable(decal),
              (std::vector<std::string>{"MaterialName", "", "&cMaterial_Decal::ReCreate", "DecalMap (simple)",
                                        "&cMaterial_Decal::ImportDecalMap", "Color0 (simple)", "Color1 (simple)",
                                        "PeriodSec", "&cMaterial_Decal::SwapColors", "UPeriodSec", "VPeriodSec",
                                        "ForceShadows"}));
    // Type 3, a one-second colour period, no scrolling, no map and no forced shadows by default.
    EXPECT_EQ(decal.GetType(), 3);
    EXPECT_EQ(decal.PeriodSec, 1.0f);
    EXPECT_EQ(decal.UPeriodSec, 0);
    EXPECT_EQ(decal.DecalMapID, -1);
    EXPECT_FALSE(decal.GetForceShadows());
    decal.ForceShadows = true;
    EXPECT_TRUE(decal.GetForceShadows());
}

// The half-transparent PNG32 source comes out as DXT1, without alpha. A 16x16 image gives five
// levels: 16, 8, 4, 2 and 1.
TEST_F(MaterialImport, DecalImportDropsAlphaAndBuildsMipMaps) {
    MakeFolders(data + "/Textures");
    const std::string source = MakeImage("Sources/spark.png", {"-size", "16x16", "xc:#FF800080"}, "PNG32:");
    cMaterial_Decal decal;
    ChooserAnswer answer;
    answer.Replies = {Pick(source), SaveAs("spark.dds")};
    ASSERT_TRUE(Press(decal, "&cMaterial_Decal::ImportDecalMap"));
    EXPECT_STREQ(decal.DecalMap.File.Ptr(), "Textures/spark.dds");
    DdsSeen seen = SeeDds(data + "/Textures/spark.dds");
    EXPECT_EQ(seen.Compression, "DXT1");
    EXPECT_EQ(seen.MipMaps, 5);
    EXPECT_EQ(decal.DecalMapID, Recorded().GetTextureID("Textures/spark.dds"));
}
