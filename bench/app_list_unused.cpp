// The settings' report of model files no scene names (ListUnusedResources)
// over 10,000 candidates in 100 folders below "Models" and 1,000 scene lines
// in 10 files below "Xmls/Scene" (each line names one model, so 9,000 stay
// unused), against the pass a user would write by hand with the standard
// library: std::filesystem's recursive listing, std::ifstream lines, the same
// '>' ... '<' rule, the paths folded into a std::unordered_set, and the same
// report text. Both sides list the same tree on disk and build the whole
// report; the engine's also logs it (the log is emptied between runs, out of
// the timing). A third run times the engine's listing of the candidates
// alone (cIO::SearchFilesRecursive), which takes most of its time. Both
// sides run warm in one process: run with
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/cSettings.h"
#include "bench/BenchScratchFolder.h"
#include "foundation/cLog.h"
#include "io/cIO.h"

using namespace orvex;

namespace orvex {
void cMain_OnInitPath(cStr* folder) { *folder = BenchDataFolder(folder->Ptr(), {}).c_str(); }
}  // namespace orvex

namespace {

namespace fs = std::filesystem;

constexpr int Folders = 100, ModelsPerFolder = 100, Scenes = 10, LinesPerScene = 100;

std::string ModelPath(int folder, int model) {
    return "Models/F" + std::to_string(folder) + "/Model" + std::to_string(model) + ".cModel";
}

// The tree, made once in the data folder (a scratch folder, removed at exit).
const std::string& DataFolder() {
    static const std::string data = [] {
        std::string root = cIO::GetDefaultSourceFolder().Ptr();
        for (int f = 0; f < Folders; f++) {
            fs::create_directories(root + "/Models/F" + std::to_string(f));
            for (int m = 0; m < ModelsPerFolder; m++) std::ofstream(root + "/" + ModelPath(f, m)) << "x";
        }
        fs::create_directories(root + "/Xmls/Scene");
        for (int s = 0; s < Scenes; s++) {
            std::ofstream scene(root + "/Xmls/Scene/S" + std::to_string(s) + ".Xml");
            scene << "<Scene>\r\n";
            for (int l = 0; l < LinesPerScene; l++) {
                int n = s * LinesPerScene + l;  // spread over the folders, spelled another way
                std::string path = ModelPath(n % Folders, n / Folders);
                std::replace(path.begin(), path.end(), '/', '\\');
                scene << "  <Object><Model>" << path << "</Model></Object>\r\n";
            }
            scene << "</Scene>\r\n";
        }
        return root;
    }();
    return data;
}

void BM_ListUnusedModels_Engine(benchmark::State& state) {
    DataFolder();
    cSettings settings;
    for (auto _ : state) {
        settings.ListUnusedResources("Models", "Models", "cModel", false);
        state.PauseTiming();
        cLog::s_LogForDialog.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Folders * ModelsPerFolder);
}
BENCHMARK(BM_ListUnusedModels_Engine)->Unit(benchmark::kMillisecond);

// The engine side's share that is the file layer's listing of the candidates.
void BM_ListUnusedModels_EngineListingOnly(benchmark::State& state) {
    DataFolder();
    cList<cStr> files;
    for (auto _ : state) cIO::SearchFilesRecursive("Models", &files, "cModel");
    state.SetItemsProcessed(state.iterations() * Folders * ModelsPerFolder);
}
BENCHMARK(BM_ListUnusedModels_EngineListingOnly)->Unit(benchmark::kMillisecond);

/* ==== the hand-written peer ==== */

std::string Fold(std::string path) {
    for (char& c : path) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c == '\\') c = '/';
    }
    return path;
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && Fold(text.substr(text.size() - end.size())) == Fold(end);
}

// The same rule as the engine's: from the first place the extension appears,
// between the '>' before it and the '<' after it.
bool Reference(const std::string& line, const std::string& foldedExtension, std::string* out) {
    size_t at = Fold(line).find(foldedExtension);
    if (at == std::string::npos) return false;
    size_t close = line.find('<', at);
    size_t open = line.rfind('>', at);
    if (close == std::string::npos || open == std::string::npos) return false;
    *out = line.substr(open + 1, close - open - 1);
    return true;
}

std::string ListUnusedByHand(const std::string& root) {
    std::vector<std::string> candidates;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root + "/Models"))
        if (entry.is_regular_file() && EndsWithNoCase(entry.path().string(), ".cModel"))
            candidates.push_back(entry.path().string().substr(root.size() + 1));
    std::unordered_multiset<std::string> left;
    for (const std::string& path : candidates) left.insert(Fold(path));
    std::string line, reference;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root + "/Xmls/Scene")) {
        if (!entry.is_regular_file() || !EndsWithNoCase(entry.path().string(), ".Xml")) continue;
        std::ifstream scene(entry.path());
        while (std::getline(scene, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!Reference(line, "cmodel", &reference)) continue;
            auto found = left.find(Fold(reference));
            if (found != left.end()) left.erase(found);
        }
    }
    std::string report(60, '-');
    std::vector<const std::string*> unused;
    for (const std::string& path : candidates)
        if (left.count(Fold(path))) unused.push_back(&path);
    report += "\r\nUnused Models (" + std::to_string(unused.size()) + "):";
    for (const std::string* path : unused) report += "\r\n" + *path;
    return report;
}

void BM_ListUnusedModels_ByHand(benchmark::State& state) {
    const std::string& root = DataFolder();
    for (auto _ : state) benchmark::DoNotOptimize(ListUnusedByHand(root));
    state.SetItemsProcessed(state.iterations() * Folders * ModelsPerFolder);
}
BENCHMARK(BM_ListUnusedModels_ByHand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
