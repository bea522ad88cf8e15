// Reflected objects of 50 members against a plain struct of the same fields:
// constructing in place through the member descriptors, copying member by
// member, and walking the members by index and by name. Compare each pair of
// reported times; the ratio is the figure of interest.
#include <benchmark/benchmark.h>

#include <new>

#include "classengine/cClass.h"

using namespace orvex;

// The 50 fields: 20 floats, 15 ints, 5 strings, 5 vectors, 5 bools.
#define FIELDS(X)                                                                                           \
    X(float, F0) X(float, F1) X(float, F2) X(float, F3) X(float, F4) X(float, F5) X(float, F6) X(float, F7) \
    X(float, F8) X(float, F9) X(float, F10) X(float, F11) X(float, F12) X(float, F13) X(float, F14)         \
    X(float, F15) X(float, F16) X(float, F17) X(float, F18) X(float, F19) X(int, I0) X(int, I1) X(int, I2)  \
    X(int, I3) X(int, I4) X(int, I5) X(int, I6) X(int, I7) X(int, I8) X(int, I9) X(int, I10) X(int, I11)    \
    X(int, I12) X(int, I13) X(int, I14) X(cStr, S0) X(cStr, S1) X(cStr, S2) X(cStr, S3) X(cStr, S4)         \
    X(cVec3, V0) X(cVec3, V1) X(cVec3, V2) X(cVec3, V3) X(cVec3, V4) X(bool, B0) X(bool, B1) X(bool, B2)     \
    X(bool, B3) X(bool, B4)

// Each X(type, name) becomes a member declaration, so cBench50 and Plain50 get the same 50 fields
// in the same order.
#define DECLARE_FIELD(type, name) type name;
// Hands Member each field's address and its name as text; X(int, I3), for example, becomes
// Member(&I3, "I3").
#define REGISTER_FIELD(type, name) Member(&name, #name);
// Value-initializes one field: floats and ints become 0, bools false, and strings and vectors take
// their default-constructed value.
#define DEFAULT_FIELD(type, name) name = type();

class cBench50 : public cClass {
    ORVEX_CLASS(cBench50)
    FIELDS(DECLARE_FIELD)
};
// Expands to 50 Member calls, one per field, in the order FIELDS lists them.
void cBench50::RegisterMemberList() { FIELDS(REGISTER_FIELD) }

struct Plain50 {
    FIELDS(DECLARE_FIELD)
    void SetDefaults() {
        FIELDS(DEFAULT_FIELD)
        V0 = V1 = V2 = V3 = V4 = cVec3(0, 0, 0);
    }
};

// Sets one member of each of the five kinds to a non-default value, so the copy benchmark carries
// real data, including a non-empty string.
static void Fill(cBench50& object) {
    object.F7 = 1.5f;
    object.I3 = 42;
    object.S2 = "a member text";
    object.V4 = cVec3(1, 2, 3);
    object.B1 = true;
}

// --- constructing ---

static void BM_ReflectedConstruct(benchmark::State& state) {
    // Stack storage lets placement new time construction and destruction alone, with no heap block
    // per iteration.
    alignas(cBench50) unsigned char memory[sizeof(cBench50)];
    delete new cBench50;  // registers the class outside the timing
    for (auto _ : state) {
        cBench50* object = new (memory) cBench50;
        benchmark::DoNotOptimize(object);
        // The destructor must be called by hand after placement new; the same storage is reused on
        // the next iteration.
        object->~cBench50();
    }
}
BENCHMARK(BM_ReflectedConstruct);

static void BM_PlainConstruct(benchmark::State& state) {
    alignas(Plain50) unsigned char memory[sizeof(Plain50)];
    for (auto _ : state) {
        Plain50* object = new (memory) Plain50;
        // The plain side defaults its members here, so both sides of the pair construct and
        // default every field.
        object->SetDefaults();
        benchmark::DoNotOptimize(object);
        object->~Plain50();
    }
}
BENCHMARK(BM_PlainConstruct);

// --- copying ---

static void BM_ReflectedFullCopy(benchmark::State& state) {
    cBench50 source, destination;
    Fill(source);
    for (auto _ : state) {
        source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr);
        benchmark::DoNotOptimize(destination);
    }
}
BENCHMARK(BM_ReflectedFullCopy);

static void BM_PlainCopy(benchmark::State& state) {
    Plain50 source, destination;
    source.SetDefaults();
    // Gives the plain source the same text as Fill puts in S2, so both copies move one non-empty
    // string.
    source.S2 = "a member text";
    destination.SetDefaults();
    for (auto _ : state) {
        destination = source;
        benchmark::DoNotOptimize(destination);
    }
}
BENCHMARK(BM_PlainCopy);

// --- enumerating ---

static void BM_ReflectedEnumerate(benchmark::State& state) {
    cBench50 object;
    for (auto _ : state) {
        // The count is fetched inside the loop, so its cost is timed along with the walk.
        int count = object.GetAmountOfElements();
        for (int i = 0; i < count; i++) {
            benchmark::DoNotOptimize(object.GetElementID(i));
            benchmark::DoNotOptimize(object.GetElementClass(i));
            benchmark::DoNotOptimize(object.GetElementPtr(i, &object));
        }
    }
    // Each pass is counted as 50 items, one per declared field.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_ReflectedEnumerate);

static void BM_ReflectedFindByName(benchmark::State& state) {
    cBench50 object;
    // The names range from the first declared field to the last one.
    const char* names[] = {"F0", "I7", "S4", "B4"};
    for (auto _ : state) {
        for (const char* name : names) {
            cClass* descriptor;
            void* address;
            void* extra;
            benchmark::DoNotOptimize(object.GetElementByName(name, &descriptor, &address, &extra, &object));
        }
    }
    // Four look-ups per iteration, one for each name.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ReflectedFindByName);

BENCHMARK_MAIN();
