// Animation: a clip of 64 joints sampled at a time into skinning matrices and
// posing a 10k-vertex model every frame (and the sampling alone); a blend of 4 clips into one set of
// matrices; decoding a "ca" file of 10k frames x 64 joints. Each against the
// same work written with GLM over std::vector (the decoder against a bare
// reader of the same records): compare the items/s or bytes/s of each pair.
//
// Both sides run warm in one run; "allocs" is the heap allocations per
// iteration after the first (a steady frame must make none). Decoding frees
// and rebuilds lists of megabytes every time, so main tells glibc to keep
// freed memory (the effect of
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_max=0),
// and page faults do not drown what is measured.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "assets/cAnim.h"
#include "assets/cCodecAnim.h"
#include "assets/cModel.h"
#include "bench/CountingMalloc.h"
#include "bench/KeepFreedMemory.h"
#include "bench/SkinningPeers.h"
#include "foundation/cBytes.h"
#include "foundation/cFile.h"

using namespace orvex;

static constexpr int kJoints = 64;
static constexpr int kVertices = 10000;
static constexpr int kFrames = 60;
static constexpr int kFps = 30;

// --- the data both sides use ---

static cQuat RandomOrientation(std::mt19937& random) {
    std::normal_distribution<float> normal;
    cQuat q(normal(random), normal(random), normal(random), normal(random));
    return q * (1.0f / q.Length());
}

// Random bind poses, so that the inverse bind pose is no identity.
static cModel MakeModel() {
    cModel model = bench::MakeSkinnedModel(kVertices, kJoints);
    std::mt19937 random(39);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    for (int j = 0; j < kJoints; j++) {
        model.Joints[j].Pos = cVec3(coordinate(random), coordinate(random), coordinate(random));
        model.Joints[j].Orient = RandomOrientation(random);
    }
    return model;
}

static cAnim MakeClip(int frames, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-2, 2), scale(0.5f, 1.5f);
    cAnim anim;
    anim.Fps = kFps;
    anim.Hierarchy.SetCount(kJoints);
    for (int j = 0; j < kJoints; j++) anim.Hierarchy[j].Parent = j - 1;
    anim.Frames.SetCount(frames);
    for (int f = 0; f < frames; f++) {
        anim.Frames[f].SetCount(kJoints);
        for (int j = 0; j < kJoints; j++) {
            cAnim::FrameJoint& pose = anim.Frames[f][j];
            pose.Pos = cVec3(coordinate(random), coordinate(random), coordinate(random));
            pose.Orient = RandomOrientation(random);
            pose.Scale = cVec3(scale(random), scale(random), scale(random));
        }
    }
    anim.UpdateBounds();
    return anim;
}

// --- the GLM side: the same poses, bind poses and vertices ---

struct GlmPose {
    glm::vec3 pos;
    glm::quat orient;
    glm::vec3 scale;
};
struct GlmScene {
    std::vector<std::vector<GlmPose>> frames;  // [frame][joint]
    std::vector<glm::mat4> bindPoseInv;        // column vectors
    std::vector<bench::GlmSkinned> vertices;
    std::vector<glm::mat3x4> joints;           // three columns: the rows of each skinning matrix
    std::vector<bench::GlmStatic> posed;

    GlmScene(const cModel& model, const cAnim& anim) {
        for (int f = 0; f < anim.Frames.Count(); f++) frames.push_back(Poses(anim.Frames[f]));
        for (int j = 0; j < kJoints; j++) {
            const cModel::Joint& joint = model.Joints[j];
            const glm::quat q(joint.Orient.w, joint.Orient.x, joint.Orient.y, joint.Orient.z);
            bindPoseInv.push_back(glm::inverse(glm::translate(glm::mat4(1), ToGlm(joint.Pos)) * glm::mat4_cast(q)));
        }
        vertices = bench::GlmVertices(model);
        joints.resize(kJoints);
        posed.resize(kVertices);
    }

    static glm::vec3 ToGlm(const cVec3& v) { return glm::vec3(v.x, v.y, v.z); }
    static std::vector<GlmPose> Poses(const cList<cAnim::FrameJoint>& frame) {
        std::vector<GlmPose> poses;
        for (int j = 0; j < frame.Count(); j++) {
            const cAnim::FrameJoint& p = frame[j];
            poses.push_back({ToGlm(p.Pos), glm::quat(p.Orient.w, p.Orient.x, p.Orient.y, p.Orient.z), ToGlm(p.Scale)});
        }
        return poses;
    }
    static GlmPose Mix(const GlmPose& a, const GlmPose& b, float t) {
        return {glm::mix(a.pos, b.pos, t), glm::slerp(a.orient, b.orient, t), glm::mix(a.scale, b.scale, t)};
    }

    void SetJoint(int j, const GlmPose& pose) {
        const glm::mat4 local = glm::scale(glm::translate(glm::mat4(1), pose.pos) * glm::mat4_cast(pose.orient), pose.scale);
        const glm::mat4 skin = local * bindPoseInv[j];
        for (int r = 0; r < 3; r++) joints[j][r] = glm::vec4(skin[0][r], skin[1][r], skin[2][r], skin[3][r]);
    }

    void Sample(float timeSec) {
        const float a = glm::clamp(float(kFps) * timeSec, 0.0f, float(frames.size() - 1));
        const int low = int(std::floor(a));
        const int high = std::min(low + 1, int(frames.size()) - 1);
        for (int j = 0; j < kJoints; j++) SetJoint(j, Mix(frames[low][j], frames[high][j], a - float(low)));
    }

    void Skin() { bench::GlmSkin(vertices, joints, &posed); }
};

// --- sampling and posing, one frame per iteration ---

static float FrameTime(int64_t frame) { return float(frame % (2 * kFrames)) / 60.0f; }

static void BM_PoseFrame_Engine(benchmark::State& state) {
    const cModel model = MakeModel();
    const cAnim anim = MakeClip(kFrames, 1);
    cList<cAnim::Joint> joints;
    cModel posed;
    anim.SetFrame(0.0f, model, &joints);  // the first frame sizes the outputs
    model.SetAnim(joints, &posed);
    const long before = g_Allocations;
    int64_t frame = 0;
    for (auto _ : state) {
        anim.SetFrame(FrameTime(frame++), model, &joints);
        model.SetAnim(joints, &posed);
        benchmark::DoNotOptimize(posed.Meshes[0].BumpVertices.Ptr());
    }
    state.counters["allocs"] = double(g_Allocations - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoseFrame_Engine)->Unit(benchmark::kMicrosecond);

static void BM_PoseFrame_Glm(benchmark::State& state) {
    GlmScene scene(MakeModel(), MakeClip(kFrames, 1));
    const long before = g_Allocations;
    int64_t frame = 0;
    for (auto _ : state) {
        scene.Sample(FrameTime(frame++));
        scene.Skin();
        benchmark::DoNotOptimize(scene.posed.data());
    }
    state.counters["allocs"] = double(g_Allocations - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoseFrame_Glm)->Unit(benchmark::kMicrosecond);

// Sampling alone (64 joints into skinning matrices), without the posing.
static void BM_SampleJoints_Engine(benchmark::State& state) {
    const cModel model = MakeModel();
    const cAnim anim = MakeClip(kFrames, 1);
    cList<cAnim::Joint> joints;
    int64_t frame = 0;
    for (auto _ : state) {
        anim.SetFrame(FrameTime(frame++), model, &joints);
        benchmark::DoNotOptimize(joints.Ptr());
    }
    state.SetItemsProcessed(state.iterations() * kJoints);
}
BENCHMARK(BM_SampleJoints_Engine)->Unit(benchmark::kMicrosecond);

static void BM_SampleJoints_Glm(benchmark::State& state) {
    GlmScene scene(MakeModel(), MakeClip(kFrames, 1));
    int64_t frame = 0;
    for (auto _ : state) {
        scene.Sample(FrameTime(frame++));
        benchmark::DoNotOptimize(scene.joints.data());
    }
    state.SetItemsProcessed(state.iterations() * kJoints);
}
BENCHMARK(BM_SampleJoints_Glm)->Unit(benchmark::kMicrosecond);

// --- blending 4 clips, one blend per iteration ---

static constexpr int kClips = 4;

static void BM_Blend4_Engine(benchmark::State& state) {
    const cModel model = MakeModel();
    std::vector<cAnim> clips;
    for (int k = 0; k < kClips; k++) clips.push_back(MakeClip(kFrames, 10 + k));
    cList<const cAnim*> anims;
    cList<float> times, weights;
    for (int k = 0; k < kClips; k++) {
        anims.Add(&clips[k]);
        times.Add(0);
        weights.Add(0.3f);
    }
    cList<cAnim::Joint> out;
    cAnim::Blend(anims, times, weights, model, &out);
    const long before = g_Allocations;
    int64_t frame = 0;
    for (auto _ : state) {
        for (int k = 0; k < kClips; k++) times[k] = FrameTime(frame + 7 * k);
        frame++;
        benchmark::DoNotOptimize(cAnim::Blend(anims, times, weights, model, &out));
    }
    state.counters["allocs"] = double(g_Allocations - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Blend4_Engine)->Unit(benchmark::kMicrosecond);

// The same nested blend with GLM: each clip sampled per joint, the last two
// mixed first, then each earlier clip toward the result.
static void BM_Blend4_Glm(benchmark::State& state) {
    const cModel model = MakeModel();
    std::vector<GlmScene> clips;
    for (int k = 0; k < kClips; k++) clips.emplace_back(model, MakeClip(kFrames, 10 + k));
    const float keep = 1.0f - 0.3f;
    const long before = g_Allocations;
    int64_t frame = 0;
    for (auto _ : state) {
        int low[kClips], high[kClips];
        float fraction[kClips];
        for (int k = 0; k < kClips; k++) {
            const float a = glm::clamp(float(kFps) * FrameTime(frame + 7 * k), 0.0f, float(kFrames - 1));
            low[k] = int(std::floor(a));
            high[k] = std::min(low[k] + 1, kFrames - 1);
            fraction[k] = a - float(low[k]);
        }
        frame++;
        GlmScene& target = clips[0];
        for (int j = 0; j < kJoints; j++) {
            auto sample = [&](int k) {
                return GlmScene::Mix(clips[k].frames[low[k]][j], clips[k].frames[high[k]][j], fraction[k]);
            };
            GlmPose blended = GlmScene::Mix(sample(kClips - 2), sample(kClips - 1), keep);
            for (int k = kClips - 3; k >= 0; k--) blended = GlmScene::Mix(sample(k), blended, keep);
            target.SetJoint(j, blended);
        }
        benchmark::DoNotOptimize(target.joints.data());
    }
    state.counters["allocs"] = double(g_Allocations - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Blend4_Glm)->Unit(benchmark::kMicrosecond);

// --- decoding ---

static constexpr int kDecodeFrames = 10000;

static const cFile& ClipFile() {
    static cFile file;
    if (file.Size() == 0) {
        cAnim anim = MakeClip(kDecodeFrames, 3);
        cCodecAnim().Encode(anim, &file);
    }
    return file;
}

static void BM_DecodeCa_Engine(benchmark::State& state) {
    const cFile& file = ClipFile();
    cCodecAnim codec;
    cAnim anim;
    for (auto _ : state) {
        file.Pos = 0;
        if (!codec.Decode(file, &anim)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(anim.Frames[0].Ptr());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(file.Size()));
}
BENCHMARK(BM_DecodeCa_Engine)->Unit(benchmark::kMillisecond);

// The same records read into one std::vector of poses and one of boxes,
// without any checks: the floor a reader of this format can reach.
static void BM_DecodeCa_BareVector(benchmark::State& state) {
    const cFile& file = ClipFile();
    const unsigned char* data = file.Data.Ptr();
    auto q256 = [](const unsigned char* p) { return float(int16_t(cBytes::GetU16(p))) * 256.0f / 32767.0f; };
    auto q15 = [](const unsigned char* p) { return float(int16_t(cBytes::GetU16(p))) / 32767.0f; };
    for (auto _ : state) {
        const unsigned char* p = data + 7;
        for (int j = 0; j < kJoints; j++) p += 2 + cBytes::GetU16(p) + 2;  // names and parents
        const int frames = int(cBytes::GetU32(p));
        p += 4;
        std::vector<GlmPose> poses(size_t(frames) * kJoints);
        for (GlmPose& pose : poses) {
            pose.pos = glm::vec3(q256(p), q256(p + 2), q256(p + 4));
            const float x = q15(p + 6), y = q15(p + 8), z = q15(p + 10);
            pose.orient = glm::quat(std::sqrt(glm::clamp(1.0f - (x * x + y * y + z * z), 0.0f, 1.0f)), x, y, z);
            pose.scale = glm::vec3(q256(p + 12), q256(p + 14), q256(p + 16));
            p += 18;
        }
        std::vector<glm::vec3> boxes(size_t(frames) * 2);
        for (glm::vec3& corner : boxes) {
            corner = glm::vec3(q256(p), q256(p + 2), q256(p + 4));
            p += 6;
        }
        benchmark::DoNotOptimize(poses.data());
        benchmark::DoNotOptimize(boxes.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(file.Size()));
}
BENCHMARK(BM_DecodeCa_BareVector)->Unit(benchmark::kMillisecond);

ORVEX_BENCHMARK_MAIN_KEEPING_FREED_MEMORY()
