// The input event queue against the queue a user would write by hand: a
// std::deque of owned records under a std::mutex. Each side makes, queues,
// takes and deletes one million key events, in batches of 1 (add, take), 64
// (a busy frame) and 4096 (a long burst between frames). Compare the times of
// each pair at the same batch.
//
// Both sides allocate every record with new, so run warm, with glibc told to
// keep freed memory (one run, both sides):
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_platform_input
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <mutex>

#include "foundation/cMutex.h"
#include "platform/cInput.h"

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

BENCHMARK_MAIN();
