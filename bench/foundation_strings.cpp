// String conversions against the standard library and the physical limit:
// ToFloat against std::from_chars; UTF-8 decoding against iconv and against a
// plain memcpy of the same bytes. Compare the times within each group.
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/cList.h"
#include "foundation/cStr.h"

using namespace orvex;

// --- ToFloat against std::from_chars ---

static const char* const kNumbers[] = {"0",        "1.5",     "-273.15",  "3.14159265", "6.02214e23",
                                       "1.6e-19",  "100",     "0.001",    "-98765.4321", "42.125",
                                       "1e10",     "0.5",     "12345678", "-0.0001",     "2.5e-3",
                                       "65504",    "7.25",    "-1",       "299792458",   "9.81"};
// The element count of kNumbers is 20. Each iteration parses all of them, so items per second
// means numbers parsed per second.
static const int kNumberCount = int(sizeof(kNumbers) / sizeof(kNumbers[0]));

static void BM_ToFloat(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* text : kNumbers) {
            float value;
            // Both the return value and the parsed value pass through DoNotOptimize, so neither
            // part of the parse can be discarded.
            benchmark::DoNotOptimize(cStr::ToFloat(text, &value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kNumberCount);
}
BENCHMARK(BM_ToFloat);

static void BM_FromChars(benchmark::State& state) {
    std::vector<size_t> lengths;
    // The lengths are measured once before the timed loop, so strlen is not part of the from_chars
    // time.
    for (const char* text : kNumbers) lengths.push_back(strlen(text));  // ToFloat finds its own end
    for (auto _ : state) {
        for (int i = 0; i < kNumberCount; i++) {
            float value;
            benchmark::DoNotOptimize(std::from_chars(kNumbers[i], kNumbers[i] + lengths[size_t(i)], value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kNumberCount);
}
BENCHMARK(BM_FromChars);

// --- UTF-8 to UTF-16: the engine's automaton, iconv, memcpy ---

// A mixed text: ASCII, Cyrillic, CJK and characters outside the BMP.
static std::string MakeUtf8Text(size_t bytes) {
    static const char* const pieces[] = {"plain ascii words, ", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 ",
                                         "\xE6\xBC\xA2\xE5\xAD\x97 ", "\xF0\x9F\x98\x80 "};
    std::string text;
    // Whole pieces are appended in turn until the size reaches `bytes`, so the text can overrun
    // the request by up to one piece. Throughput uses text.size(), the actual length.
    for (size_t i = 0; text.size() < bytes; i++) text += pieces[i % 4];
    return text;
}

static void BM_DecodeUTF8(benchmark::State& state) {
    std::string text = MakeUtf8Text(size_t(state.range(0)));
    cStr s(text.c_str());
    // out is reused across iterations and the cStr is built once, so only DecodeUTF8 is timed.
    cList<unsigned short> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.DecodeUTF8(&out));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
// Two sizes are run: 256 bytes, and 64 << 10 = 65536 bytes.
BENCHMARK(BM_DecodeUTF8)->Arg(256)->Arg(64 << 10);

static void BM_IconvUTF8(benchmark::State& state) {
    std::string text = MakeUtf8Text(size_t(state.range(0)));
    // text.size() + 1 units is enough, because no UTF-8 sequence yields more UTF-16 units than it
    // has bytes. Sequences of one to three bytes give one unit; four bytes give two.
    std::vector<unsigned short> out(text.size() + 1);
    iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
    for (auto _ : state) {
        // iconv advances in, output and both counters, so they are reset to the start every
        // iteration.
        char* in = &text[0];
        size_t inLeft = text.size();
        char* output = reinterpret_cast<char*>(out.data());
        size_t outLeft = out.size() * sizeof(unsigned short);
        // A call with null input and output returns the converter to its initial shift state
        // before each conversion.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(iconv(converter, &in, &inLeft, &output, &outLeft));
        benchmark::ClobberMemory();
    }
    iconv_close(converter);
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_IconvUTF8)->Arg(256)->Arg(64 << 10);

static void BM_MemcpyUTF8(benchmark::State& state) {
    std::string text = MakeUtf8Text(size_t(state.range(0)));
    std::vector<char> out(text.size());
    for (auto _ : state) {
        // Copying the same bytes without decoding gives the floor against which the two decoders
        // are compared.
        memcpy(out.data(), text.data(), text.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_MemcpyUTF8)->Arg(256)->Arg(64 << 10);

BENCHMARK_MAIN();
