// Data building: cSettings::BuildData on a 200 MB data folder against the
// copy a user would make by hand, `cp -r` of the same tree, both writing a
// fresh sibling folder on the same file system.
//
// The tree holds only kinds the build copies (models, animations, shaders,
// XML, fonts, sounds: 200 files of 1 MB in nested folders) and the "Tizen"
// platform is chosen, so both sides move the same bytes and no texture pass
// runs. The confirmation box is answered Yes from a GTK timeout.
//
// Method: both sides warm and in one process run. The source tree is read
// once before measuring, so the page cache serves both; glibc keeps freed
// memory (mallopt, the effect of
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432),
// so the build's file buffers do not fault in fresh pages every file. Each
// iteration starts without a target (removed outside the timing) and syncs
// nothing: both sides are timed to the end of their writes into the cache.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_app_build_data
#include <benchmark/benchmark.h>

#include <ftw.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cSettings.h"
#include "bench/BenchScratchFolder.h"
#include "io/cIO.h"

extern char** environ;

using namespace orvex;

namespace {

std::string s_Parent;  // scratch folder holding the data folder and the targets

std::string DataFolder() { return s_Parent + "/Data"; }

// The kinds the build copies, spread over nested folders.
void MakeTree() {
    static const char* const Kinds[][2] = {{"Models", "cModel"}, {"Models", "cAnim"}, {"Shaders", "glsl"},
                                           {"Xmls", "Xml"},      {"Fonts", "cFont"},  {"Sounds", "wav"}};
    std::vector<char> bytes(1 << 20);
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = char(i * 2654435761u >> 24);
    for (int i = 0; i < 200; i++) {
        const char* const* kind = Kinds[i % 6];
        std::string folder = DataFolder() + "/" + kind[0] + "/set" + std::to_string(i % 7);
        cIO::CreatePath((folder + "/").c_str());
        std::string path = folder + "/file" + std::to_string(i) + "." + kind[1];
        FILE* out = fopen(path.c_str(), "wb");
        if (!out) continue;
        fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
    }
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

void RemoveTree(const std::string& path) { nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// Reads every file once so that both sides start from the page cache.
int ReadEntry(const char* path, const struct stat*, int type, struct FTW*) {
    if (type != FTW_F) return 0;
    static std::vector<char> buffer(1 << 20);
    FILE* in = fopen(path, "rb");
    if (!in) return 0;
    while (fread(buffer.data(), 1, buffer.size(), in) > 0) {
    }
    fclose(in);
    return 0;
}

gboolean AnswerYes(gpointer) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(window) &&
            std::string(gtk_widget_get_name(window)) == "cMessageBox")
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_YES);
    }
    g_list_free(windows);
    return TRUE;
}

bool CopyWithCp(const std::string& from, const std::string& to) {
    char* argv[] = {const_cast<char*>("cp"), const_cast<char*>("-r"), const_cast<char*>(from.c_str()),
                    const_cast<char*>(to.c_str()), nullptr};
    pid_t child;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

namespace orvex {
void cMain_OnInitPath(cStr* folder) { *folder = DataFolder().c_str(); }
}  // namespace orvex

static void BuildData_200MB(benchmark::State& state) {
    cSettings settings;
    settings.BuildPlatform = 1;  // "Tizen": copies only
    std::string target = DataFolder() + ".Tizen";
    guint answer = g_timeout_add(5, AnswerYes, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTree(target);
        state.ResumeTiming();
        settings.BuildData();
    }
    g_source_remove(answer);
    state.SetBytesProcessed(state.iterations() * 200 * (int64_t(1) << 20));
}

static void CpRecursive_200MB(benchmark::State& state) {
    std::string target = DataFolder() + ".cp";
    for (auto _ : state) {
        state.PauseTiming();
        RemoveTree(target);
        state.ResumeTiming();
        if (!CopyWithCp(DataFolder(), target)) state.SkipWithError("cp -r failed");
    }
    state.SetBytesProcessed(state.iterations() * 200 * (int64_t(1) << 20));
}

// Wall time on both sides: cp's work is done by a child process and the kernel.
BENCHMARK(BuildData_200MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(CpRecursive_200MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 2000000000);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (!gtk_init_check(&argc, &argv)) {
        fprintf(stderr, "needs a display: the build asks for confirmation\n");
        return 1;
    }
    s_Parent = BenchScratchFolder("orvex-bench-build-");
    MakeTree();
    nftw(DataFolder().c_str(), ReadEntry, 16, FTW_PHYS);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
