// Inputs that are each a long run of one thing the program logs or refuses:
// log lines, settings members the class does not know (with a short and a
// 1 MB root tag), floats that do not parse, list items of a class that is
// not registered (alone, and among known ones), and ZIP entries that lead
// outside the target folder. Each runs at two sizes, ten times apart; their
// time must grow with the size, not with its square: the fitted complexity
// (the _BigO and _RMS rows) says so, and so does the ratio of the two times
// (at most about 12). One run of the larger size swings with the machine's
// load: run with --benchmark_min_time=2.
//
// No display is opened: each warning is answered without a dialog and its
// new log text goes to standard error, which the runs send to /dev/null.
// The log starts empty for each run (emptied out of the timing).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cSettings.h"
#include "bench/BenchScratchFolder.h"
#include "classengine/cClass.h"
#include "classengine/cClassList.h"
#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "io/cIO.h"

using namespace orvex;

extern char** environ;

namespace orvex {
void cMain_OnInitPath(cStr* folder) { *folder = BenchDataFolder(folder->Ptr(), {}).c_str(); }
}  // namespace orvex

class cBenchFloatItem : public cClass {
    ORVEX_CLASS(cBenchFloatItem)
    float Value;
};
void cBenchFloatItem::RegisterMemberList() { Member(&Value, "Value"); }

class cBenchListHost : public cClass {
    ORVEX_CLASS(cBenchListHost)
    cClassList<cBenchFloatItem> Items;
};
void cBenchListHost::RegisterMemberList() { Member(&Items, "Items"); }

namespace {

// Standard error goes to /dev/null while it lives.
class QuietStderr {
public:
    QuietStderr() : m_Saved(dup(2)) {
        fflush(stderr);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(null, 2);
        close(null);
    }
    ~QuietStderr() {
        fflush(stderr);
        dup2(m_Saved, 2);
        close(m_Saved);
    }

private:
    int m_Saved;
};

void EmptyLog() { cLog::s_LogForDialog = cStr(); }

cFile FileOf(const std::string& text) {
    cFile file;
    file.Copy(text.data(), int(text.size()), nullptr);
    return file;
}

void Finish(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Runs load once per iteration on an empty log.
template <class F>
void RunOnEmptyLog(benchmark::State& state, F&& load) {
    QuietStderr quiet;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyLog();
        state.ResumeTiming();
        load();
    }
    EmptyLog();
    Finish(state);
}

/*
================================================================================
The log
================================================================================
*/

void BM_LogLines(benchmark::State& state) {
    int lines = int(state.range(0));
    RunOnEmptyLog(state, [&] {
        for (int i = 0; i < lines; i++) cLog::Message("Line %d of a long log, as a long run would write it", i);
    });
}
BENCHMARK(BM_LogLines)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

const std::string& Scratch();

// The same with a log file, as the program keeps one: the lines also queue
// for the thread that saves them every half second.
void BM_LogLinesWithALogFile(benchmark::State& state) {
    cLog::EnableAutoSaveToFile((Scratch() + "/Log.txt").c_str());
    BM_LogLines(state);
    cLog::EnableAutoSaveToFile(nullptr);
}
BENCHMARK(BM_LogLinesWithALogFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/*
================================================================================
Settings members the class does not know
================================================================================
*/

std::string SettingsText(int members, size_t tagLength) {
    std::string name = "cSettings";
    if (tagLength > name.size()) name += " " + std::string(tagLength - name.size() - 1, 'a');
    std::string text = "<" + name + ">\r\n";
    for (int i = 0; i < members; i++)
        text += " <Unknown" + std::to_string(i) + ">1</Unknown" + std::to_string(i) + ">\r\n";
    return text + "</" + name + ">\r\n";
}

void BM_SettingsUnknownMembers(benchmark::State& state) {
    cFile file = FileOf(SettingsText(int(state.range(0)), 0));
    cSettings settings;
    RunOnEmptyLog(state, [&] { settings.ReadFromFile(file); });
}
BENCHMARK(BM_SettingsUnknownMembers)->Arg(2000)->Arg(20000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_SettingsUnknownMembersUnder1MBTag(benchmark::State& state) {
    cFile file = FileOf(SettingsText(int(state.range(0)), 1 << 20));
    cSettings settings;
    RunOnEmptyLog(state, [&] { settings.ReadFromFile(file); });
}
BENCHMARK(BM_SettingsUnknownMembersUnder1MBTag)
    ->Arg(800)
    ->Arg(8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/*
================================================================================
List items
================================================================================
*/

std::string ListText(int items, const char* item) {
    std::string text = "<cBenchListHost>\r\n <Items>\r\n";
    for (int i = 0; i < items; i++) text += item;
    return text + " </Items>\r\n</cBenchListHost>\r\n";
}

void BM_FloatsThatDoNotParse(benchmark::State& state) {
    cFile file = FileOf(ListText(int(state.range(0)), "  <cBenchFloatItem><Value>x1.5</Value></cBenchFloatItem>\r\n"));
    cBenchListHost host;
    RunOnEmptyLog(state, [&] { host.ReadFromFile(file); });
}
BENCHMARK(BM_FloatsThatDoNotParse)->Arg(5000)->Arg(50000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_ItemsOfAnUnregisteredClass(benchmark::State& state) {
    cFile file = FileOf(ListText(int(state.range(0)), "  <cNotRegistered><Value>1</Value></cNotRegistered>\r\n"));
    cBenchListHost host;
    RunOnEmptyLog(state, [&] { host.ReadFromFile(file); });
}
BENCHMARK(BM_ItemsOfAnUnregisteredClass)
    ->Arg(3000)
    ->Arg(30000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Half the items known, half of a class that is not registered, in turn.
void BM_UnregisteredItemsAmongKnownOnes(benchmark::State& state) {
    cFile file = FileOf(ListText(int(state.range(0)) / 2,
                                 "  <cBenchFloatItem><Value>1.5</Value></cBenchFloatItem>\r\n"
                                 "  <cNotRegistered><Value>1</Value></cNotRegistered>\r\n"));
    cBenchListHost host;
    RunOnEmptyLog(state, [&] { host.ReadFromFile(file); });
}
BENCHMARK(BM_UnregisteredItemsAmongKnownOnes)
    ->Arg(6000)
    ->Arg(60000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

/*
================================================================================
ZIP entries leading outside
================================================================================
*/

bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid;
    int status = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
           waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::string& Scratch() {
    static const std::string folder = BenchScratchFolder("orvex-bench-hostile-");
    return folder;
}

// count empty stored entries "../outside<i>.txt", written by Python's zipfile.
std::string EntriesOutside(int count) {
    std::string archive = Scratch() + "/outside" + std::to_string(count) + ".zip";
    static const char* script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i in range(int(sys.argv[2])): z.writestr('../outside%06d.txt' % i, b'')\n";
    if (access(archive.c_str(), R_OK) != 0) Run({"python3", "-c", script, archive, std::to_string(count)});
    return archive;
}

void BM_ZipEntriesLeadingOutside(benchmark::State& state) {
    std::string archive = EntriesOutside(int(state.range(0)));
    std::string target = Scratch() + "/target";
    bool refused = true;
    RunOnEmptyLog(state, [&] { refused = !cIO::ExtractZip(archive.c_str(), target.c_str(), nullptr) && refused; });
    if (!refused) state.SkipWithError("an entry leading outside was extracted");
}
BENCHMARK(BM_ZipEntriesLeadingOutside)
    ->Arg(6000)
    ->Arg(60000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
