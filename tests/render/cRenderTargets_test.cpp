// The front end's render targets on a recording back end that knows target
// sizes: the binding stack with the viewer and the clip rectangle, and
// saving a target into an image.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "image/cImage.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/support/RecordingRender.h"

using namespace orvex;
using orvex_test::RecordingRender;

namespace {

// Targets with a size and format; read-back fills the request as the device
// does and writes each byte as its index.
class TargetRecording : public RecordingRender {
public:
    // What AddRenderTarget was given, kept so size queries and read-back can answer for that id.
    struct Target {
        int Width, Height;
        cFormat::Enum Format;
    };
    // Keyed by the ids this class hands out.
    std::map<int, Target> Targets;

    // Forwards to the base so the call is still recorded, then numbers targets from 10 in creation
    // order: the first is 10, the second 11.
    int AddRenderTarget(int width, int height, cFormat::Enum format, bool cube, int unused) override {
        RecordingRender::AddRenderTarget(width, height, format, cube, unused);
        int id = 10 + int(Targets.size());
        Targets[id] = {width, height, format};
        return id;
    }
    // Ids this recorder never handed out answer -1.
    int GetTextureWidth(int id) override { return Targets.count(id) ? Targets[id].Width : -1; }
    int GetTextureHeight(int id) override { return Targets.count(id) ? Targets[id].Height : -1; }
    // Records the call, then acts like a device read: the format is the target's, and a requested
    // width or height of zero or less means the whole target.
    bool SaveRenderTargetRaw(int id, cRender::SaveRenderTargetArgs* args) override {
        RecordingRender::SaveRenderTargetRaw(id, args);
        if (!Targets.count(id)) return false;
        const Target& t = Targets[id];
        args->Format = t.Format;
        // The comma expression sets both fields under the one condition.
        if (args->Width <= 0 || args->Height <= 0) args->Width = t.Width, args->Height = t.Height;
        int bytes = cFormat::BytesPerPixel(t.Format);
        // Computed in 64 bits, so 32768 x 16400 x 4 = 2149580800 bytes does not wrap as it would
        // in int.
        args->Size = bytes > 0 ? uint64_t(args->Width) * uint64_t(bytes) * uint64_t(args->Height) : 0;
        // Size is set before the buffer check, so a call without room still reports how many bytes
        // the read needs.
        if (bytes <= 0 || args->DataSize < args->Size) return false;
        // Each byte is its index truncated to 8 bits: byte 127 holds 127, byte 256 holds 0.
        for (uint64_t i = 0; i < args->Size; i++) static_cast<unsigned char*>(args->Data)[i] = uint8_t(i);
        return true;
    }
};

// Each test gets a fresh front end on a TargetRecording, with a default viewer attached.
class RenderTargets : public testing::Test {
protected:
    TargetRecording* m_Render = nullptr;
    cViewer* m_Viewer = nullptr;

    void SetUp() override {
        // The factory must be in place before Init, which builds the back end from it.
        cRender::SetBackEndFactory([]() -> cRender::Stub* { return new TargetRecording(); });
        ASSERT_TRUE(cRender::Init(0));
        // The cast holds because the factory above only makes TargetRecording objects.
        m_Render = static_cast<TargetRecording*>(cRender::GetInstance());
        cViewer::CtorArgs args;
        args.SetDefaults();
        m_Viewer = new cViewer(args);
        cRender::SetViewer(m_Viewer);
    }
    // The front end is freed before the factory is cleared and before the viewer it was given is
    // deleted.
    void TearDown() override {
        cRender::Free();
        cRender::SetBackEndFactory(nullptr);
        delete m_Viewer;
    }
};

}  // namespace

TEST_F(RenderTargets, AddingAttachesTheSamplerStateAndDepthIsDepth24Stencil8) {
    m_Render->Clear();
    // The 3 comes back as SetSamplerState on the new id right after creation.
    int id = cRender::AddRenderTarget(256, 128, cFormat::Rgba8, 3, false, 0);
    EXPECT_EQ(id, 10);
    cRender::AddRenderDepth(id);
    // Creation, sampler state and depth are issued in this order, all on id 10.
    EXPECT_EQ(m_Render->Calls, (std::vector<std::string>{"AddRenderTarget(256, 128, 4, 0)", "SetSamplerState(10, 3)",
                                                         "AddRenderDepth(10, 19)"}));
}

// Nested bindings: each push moves the viewer into its first target and turns
// scissoring off; each pop binds what is below and restores the viewer, its
// aspect and the clip rectangle.
TEST_F(RenderTargets, PushAndPopMoveTheViewerAndTheClipRectangle) {
    // Created in this order, so big is 10 and small is 11.
    int big = cRender::AddRenderTarget(256, 128, cFormat::Rgba8, -1, false, 0);
    int small = cRender::AddRenderTarget(32, 16, cFormat::Rgba8, -1, false, 0);
    const cRect clip(10, 10, 100, 100);
    cRender::SetClipRect(clip);
    // Cleared after setup so only the push's own calls are seen.
    m_Render->Clear();

    const int pair[2] = {big, small};
    // Two targets with 7 as the second SetRenderTargets argument; the viewport comes from the
    // first target, 256 x 128, and true keeps the window's aspect.
    cRender::PushRenderTarget(pair, 2, 7, nullptr, true);
    EXPECT_EQ(m_Viewer->Viewport, cRect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(m_Viewer->EffectiveAspect, 4.0f / 3.0f);  // the window's, kept
    EXPECT_TRUE(cRender::GetClipRect()->IsEmpty());
    EXPECT_EQ(m_Render->Calls, (std::vector<std::string>{"SetRenderTargets(2, 7)", "SetViewport(0, 0, 256, 128)",
                                                         "SetShaderAutoConstants()", "SetClipRect(empty)"}));

    cRender::PushRenderTarget(&small, 1, -1, nullptr, false);
    EXPECT_EQ(m_Viewer->Viewport, cRect(0, 0, 32, 16));
    EXPECT_FLOAT_EQ(m_Viewer->EffectiveAspect, 4.0f / 3.0f);  // the outer push's aspect holds
    // One saved viewer state per push still on the stack.
    EXPECT_EQ(m_Viewer->States.Count(), 2);

    m_Render->Clear();
    // Popping the inner push rebinds the outer pair with its 7; there is no SetClipRect because
    // the clip was already empty.
    cRender::PopRenderTarget();
    EXPECT_EQ(m_Viewer->Viewport, cRect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(m_Viewer->EffectiveAspect, 4.0f / 3.0f);
    EXPECT_EQ(m_Render->Calls, (std::vector<std::string>{"SetRenderTargets(2, 7)", "SetViewport(0, 0, 256, 128)",
                                                         "SetShaderAutoConstants()"}));
    m_Render->Clear();
    cRender::PopRenderTarget();
    EXPECT_EQ(m_Viewer->Viewport, cRect(0, 0, 640, 480));
    // Aspect is back to 0 while EffectiveAspect still gives 640 / 480 = 4 / 3 from the viewport.
    EXPECT_EQ(m_Viewer->Aspect, 0.0f);
    EXPECT_FLOAT_EQ(m_Viewer->EffectiveAspect, 4.0f / 3.0f);
    EXPECT_TRUE(m_Viewer->States.IsEmpty());
    EXPECT_EQ(*cRender::GetClipRect(), clip);
    EXPECT_EQ(m_Render->Calls, (std::vector<std::string>{"SetRenderTargets(0, -1)", "SetViewport(0, 0, 640, 480)",
                                                         "SetShaderAutoConstants()", "SetClipRect(10, 10, 100, 100)"}));

    cRender::PushRenderTarget(&small, 1, -1, nullptr, false);
    // With false and nothing outer, the aspect is the target's 32 / 16 = 2.
    EXPECT_FLOAT_EQ(m_Viewer->EffectiveAspect, 2.0f);  // the target's own
    cRender::PopRenderTarget();
    EXPECT_FLOAT_EQ(m_Viewer->EffectiveAspect, 4.0f / 3.0f);

    m_Render->Clear();
    // These three calls have nothing to act on and must reach the back end with no call at all.
    cRender::PopRenderTarget();                               // empty: nothing
    cRender::PushRenderTarget(nullptr, 1, -1, nullptr, false);  // no target: nothing
    cRender::PushRenderTarget(&big, 0, -1, nullptr, false);
    EXPECT_TRUE(m_Render->Calls.empty());
}

// Free must drop pushed targets, so after a new Init a pop finds nothing to restore.
TEST_F(RenderTargets, FreeEmptiesTheStack) {
    int id = cRender::AddRenderTarget(64, 64, cFormat::Rgba8, -1, false, 0);
    cRender::PushRenderTarget(&id, 1, -1, nullptr, false);
    cRender::Free();
    ASSERT_TRUE(cRender::Init(0));
    // Init built a new back end, so the pointer is fetched again.
    m_Render = static_cast<TargetRecording*>(cRender::GetInstance());
    m_Render->Clear();
    cRender::PopRenderTarget();
    EXPECT_TRUE(m_Render->Calls.empty());
}

TEST_F(RenderTargets, SaveRenderTargetMakesAnImageOfTheWholeTarget) {
    int id = cRender::AddRenderTarget(8, 4, cFormat::Rgba8, -1, false, 0);
    cImage image;
    // The whole 8 x 4 Rgba8 target is 128 bytes.
    ASSERT_TRUE(cRender::SaveRenderTarget(id, &image));
    EXPECT_EQ(image.Format, cFormat::Rgba8);
    EXPECT_EQ(image.Width, 8);
    EXPECT_EQ(image.Height, 4);
    EXPECT_EQ(image.Depth, 1);
    EXPECT_EQ(image.MipMapCount, 1);
    // The last of the 128 bytes, written by the recorder as its index.
    EXPECT_EQ(image.Pixels[127], 127);

    // Nothing to read, a format without a pixel size, more than an image may hold.
    int empty = cRender::AddRenderTarget(0, 0, cFormat::Rgba8, -1, false, 0);
    int depth = cRender::AddRenderTarget(8, 8, cFormat::Depth24, -1, false, 0);
    int huge = cRender::AddRenderTarget(32768, 16400, cFormat::Rgba8, -1, false, 0);  // past 2 GiB
    // 99 names no target; the others fail for the reasons given above.
    for (int bad : {empty, depth, huge, 99}) {
        cImage refused;
        m_Render->Clear();
        EXPECT_FALSE(cRender::SaveRenderTarget(bad, &refused)) << bad;
        EXPECT_EQ(refused.Pixels, nullptr) << bad;
        // Each refusal comes after the first read, before any second read of the pixels.
        EXPECT_EQ(m_Render->Count("SaveRenderTargetRaw"), 1) << bad;  // no second read
    }
}
