// The input event queue against the queue a user would write by hand: a
// std::deque of owned records under a std::mutex. Each side makes, queues,
// takes and deletes one million key events, in batches of 1 (add, take), 64
// (a busy frame) and 4096 (a long burst between frames). Then the path of one
// key from a GDK key event to the record taken from the queue, against a bare
// handler with a keycode-indexed table. Compare the times of each pair.
//
// Both sides allocate every record with new, so run warm, with glibc told to
// keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   xvfb-run -a build/bench/bench_platform_input    (the key path needs a display)
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <mutex>

#include "foundation/cMutex.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain_Handlers.h"
#include "platform/cLinuxMain_Keys.h"

using namespace orvex;

static const int kEvents = 1000000;

static void BM_InputQueue(benchmark::State& state) {
    const int batch = int(state.range(0));
    cMutex::GetInstance();
    for (auto _ : state) {
        for (int done = 0; done < kEvents; done += batch) {
            for (int i = 0; i < batch; i++) cInput::AddEvent(cInputEvent::NewKey(i % 93, true), false);
            for (int i = 0; i < batch; i++) delete cInput::GetEvent();
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_InputQueue)->Arg(1)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);

static void BM_StdDequeQueue(benchmark::State& state) {
    const int batch = int(state.range(0));
    std::mutex mutex;
    std::deque<std::unique_ptr<cInputEvent>> queue;
    for (auto _ : state) {
        for (int done = 0; done < kEvents; done += batch) {
            for (int i = 0; i < batch; i++) {
                std::unique_ptr<cInputEvent> e(cInputEvent::NewKey(i % 93, true));
                std::lock_guard<std::mutex> lock(mutex);
                queue.push_back(std::move(e));
            }
            for (int i = 0; i < batch; i++) {
                std::unique_ptr<cInputEvent> e;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    e = std::move(queue.front());
                    queue.pop_front();
                }
                benchmark::DoNotOptimize(e.get());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_StdDequeQueue)->Arg(1)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);

// --- a GDK key event to its queued record, against a bare GTK key handler ---

static GdkEvent* KeyEvent(GdkEventType type, int keycode) {
    GdkEvent* e = gdk_event_new(type);
    e->key.hardware_keycode = guint16(keycode);
    return e;
}

static void BM_KeyEventToQueue(benchmark::State& state) {
    if (!gdk_display_get_default()) return state.SkipWithError("needs a display");
    int keycode = cLinuxMain_GetCodes()[cInputCode::A];
    GdkEvent* press = KeyEvent(GDK_KEY_PRESS, keycode);
    GdkEvent* release = KeyEvent(GDK_KEY_RELEASE, keycode);
    for (auto _ : state) {
        cLinuxMain_KeyboardHandler(nullptr, &press->key, nullptr);
        delete cInput::GetEvent();
        cLinuxMain_KeyboardHandler(nullptr, &release->key, nullptr);
        delete cInput::GetEvent();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    gdk_event_free(press);
    gdk_event_free(release);
}
BENCHMARK(BM_KeyEventToQueue);

// What a hand-written handler would do: a keycode-indexed table of key
// codes and the deque above.
static void BM_BareKeyHandlerToDeque(benchmark::State& state) {
    if (!gdk_display_get_default()) return state.SkipWithError("needs a display");
    int table[256];
    for (int& code : table) code = -1;
    const cList<int>& codes = cLinuxMain_GetCodes();
    for (int i = codes.Count() - 1; i >= 0; i--)
        if (unsigned(codes[i]) < 256u) table[codes[i]] = i;
    bool held[cInputCode::KeyboardCount] = {};
    std::mutex mutex;
    std::deque<std::unique_ptr<cInputEvent>> queue;
    auto handler = [&](const GdkEventKey* key) {
        int code = table[key->hardware_keycode & 255];
        if (code < 0) return;
        bool down = key->type == GDK_KEY_PRESS;
        if (down && held[code]) return;
        held[code] = down;
        std::unique_ptr<cInputEvent> e(cInputEvent::NewKey(code, down));
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(e));
    };
    auto take = [&]() {
        std::lock_guard<std::mutex> lock(mutex);
        queue.pop_front();
    };
    GdkEvent* press = KeyEvent(GDK_KEY_PRESS, codes[cInputCode::A]);
    GdkEvent* release = KeyEvent(GDK_KEY_RELEASE, codes[cInputCode::A]);
    for (auto _ : state) {
        handler(&press->key);
        take();
        handler(&release->key);
        take();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    gdk_event_free(press);
    gdk_event_free(release);
}
BENCHMARK(BM_BareKeyHandlerToDeque);

int main(int argc, char** argv) {
    gtk_init_check(&argc, &argv);
    cMutex::GetInstance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
