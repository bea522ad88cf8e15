// Texts built by appending piece by piece, at two sizes ten times apart:
//   - a paste kept to the bytes a font can show (cFontLayout::KeepPrintable,
//     as an edit does with pasted text): 1 MB and 10 MB, one byte in eight
//     without a glyph;
//   - the define text of a shader source listing one set of 50,000 and of
//     500,000 defines, read by cShaderDefineSets (as the precompiler does).
// Ten times the text must cost about ten times the time (at most about 12):
// the fitted complexity (the _BigO and _RMS rows) and the ratio of the two
// sizes say so. Both sizes run warm in one process:
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
//   build/bench/bench_render_text_appends --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <string>

#include "render/cFontLayout.h"
#include "render/cShaderDefineSets.h"
#include "tests/render/FontFixture.h"

using namespace orvex;

namespace {

void BM_KeepPrintable(benchmark::State& state) {
    const int size = int(state.range(0));
    const cFont font = orvex_test::MakeFont(10, 13, 0, orvex_test::GlyphRange(32, 126, 5, 8, 7));
    std::string pasted(size_t(size), 'a');
    for (int i = 0; i < size; i++) pasted[size_t(i)] = i % 8 == 7 ? '\t' : char('a' + i % 26);
    int kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cStr text(pasted.c_str());
        state.ResumeTiming();
        cFontLayout::KeepPrintable(font, &text);
        kept = text.Length;
    }
    if (kept != size - size / 8) state.SkipWithError("wrong bytes kept");
    state.SetBytesProcessed(state.iterations() * size);
    state.SetComplexityN(size);
}
BENCHMARK(BM_KeepPrintable)->Arg(1000000)->Arg(10000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_DefineText(benchmark::State& state) {
    const int defines = int(state.range(0));
    std::string source = "// Precompile\n";
    for (int i = 0; i < defines; i++) source += "DEFINE" + std::to_string(i) + (i + 1 < defines ? " " : "\n");
    source += "// Vertex shader\nvoid vs() {}\n";
    cFile file;
    file.Copy(source.data(), int(source.size()), nullptr);
    int length = 0;
    for (auto _ : state) {
        file.Pos = 0;
        cShaderDefineSets sets;
        if (!sets.Read(file) || sets.Defines.Count() != 1) state.SkipWithError("not read");
        length = sets.Defines[0].Length;
    }
    benchmark::DoNotOptimize(length);
    state.SetComplexityN(defines);
}
BENCHMARK(BM_DefineText)->Arg(50000)->Arg(500000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
