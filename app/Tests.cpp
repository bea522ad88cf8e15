// The test registry and the micro-tests beside it. Only TestBind runs at
// start; the mutex micro-tests and ZlibTestGZ are run by hand (the mutex ones
// from bench/app_tests.cpp).
//
// Sections:
//   registry       Tests_OnInit, Tests_OnRender, Tests_OnClick
//   binding        TestBind, Fn5Args, GetInc, MyShader
//   mutexes        Test_CompareMutexes, Test_CompareMutexDeclarations
//   zlib           ZlibTestGZ
#include "app/Tests.h"

#include <zlib.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "app/Penmark.h"
#include "app/Test3Dconnexion.h"
#include "app/cSettings.h"
#include "explorer/cClassExplorer.h"
#include "foundation/cTimer.h"
#include "platform/cMain.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== registry ==== */

// The class is registered through a temporary that is never a widget; the
// singleton is listed in the explorer and goes into layer 0.
template <class T>
static void Tests_Start(const char* listedName) {
    T* temporary = new T;
    cClass_RegClass<T>(temporary, nullptr);
    delete temporary;
    T* test = T::GetInstance();
    cClassExplorer::AddObject(listedName, test, nullptr);
    cWidgets::AddWidget(test, 0);
}

void Tests_OnInit() {
    TestBind();
    if (cSettings::CheckObject("3DCONNEXION")) Tests_Start<Test3Dconnexion>("TEST 3DCONNEXION");
    if (cSettings::CheckObject("STROKE")) {
        Tests_Start<Penmark>("PENMARK");
        cMain_SetTitle("PENMARK");
    }
}

void Tests_OnRender() {}

bool Tests_OnClick() { return false; }

/* ==== binding ==== */

cStr Fn5Args(int a, int b, int c, int d, int e) { return cStr::Format("%d, %d, %d, %d, %d", a, b, c, d, e); }

int GetInc(int a) { return a + 1; }

void MyShader::MyFn() { Value = 10; }

cStr TestBind_Text() {
    using namespace std::placeholders;
    std::function<void()> first = std::bind(&MyShader::MyFn, MyShader{1});
    std::function<void()> second = std::bind(&MyShader::MyFn, MyShader{2});

    cStr text = Fn5Args(1, 2, 3, 4, 5);
    text.Append(cStr::EndLn);
    auto fixedTail = std::bind(Fn5Args, _1, _2, 30000, _3, _3);
    text.Append(fixedTail(1, 2, 20));
    text.Append(cStr::EndLn);
    auto incremented = std::bind(Fn5Args, _1, std::bind(GetInc, _1), 3, 4, 5);
    text.Append(incremented(20));
    std::minstd_rand0 engine(1);
    std::uniform_int_distribution<int> zeroToTen(0, 10);
    for (int i = 0; i < 10; i++) text.Append(cStr::Format(i ? " %d" : "%d", zeroToTen(engine)));
    text.Append(cStr::EndLn);
    std::function<int(int, int)> add = std::plus<int>();
    text.Append(cStr::Format("%d", add(100, 10)));
    text.Append(cStr::EndLn);
    auto tenTimes = std::bind(std::multiplies<int>(), _1, 10);
    text.Append(cStr::Format("%d", tenTimes(10)));
    return text;
}

void TestBind() { TestBind_Text(); }

/* ==== mutexes ==== */

static const int MutexThreads = 100;
static const int MutexRounds = 1000000;

// Starts the threads one after the other, joins them in start order and
// returns the seconds it took.
static float Tests_RunThreads(void (*body)(int* counter), int* counter) {
    cTimer timer(1);
    timer.Begin();
    std::vector<std::thread> threads;
    threads.reserve(MutexThreads);
    for (int i = 0; i < MutexThreads; i++) threads.emplace_back(body, counter);
    for (std::thread& thread : threads) thread.join();
    timer.End();
    return timer.AvgSec;
}

static std::mutex s_SharedMutex;

void Test_CompareMutexes() {
    int counter = 0;
    float seconds = Tests_RunThreads(
        [](int* shared) {
            for (int i = 0; i < MutexRounds; i++) {
                s_SharedMutex.lock();
                (*shared)++;
                s_SharedMutex.unlock();
            }
        },
        &counter);
    printf("std::mutex value %d\n", counter);
    printf("std::mutex time %s sec\n", cStr::ToString(seconds, 2).Ptr());
}

/* ==== Mutex_MemberInsideClass ==== */

std::mutex* Mutex_MemberInsideClass::GetInstance() {
    static std::mutex* mutex = new std::mutex;
    return mutex;
}

void Test_CompareMutexDeclarations() {
    int counter = 0;
    float seconds = Tests_RunThreads(
        [](int* shared) {
            static std::mutex* mutex = Mutex_MemberInsideClass::GetInstance();
            for (int i = 0; i < MutexRounds; i++) {
                mutex->lock();
                (*shared)++;
                mutex->unlock();
            }
        },
        &counter);
    printf("Value %d\n", counter);
    printf("Time %s sec\n", cStr::ToString(seconds, 2).Ptr());
}

/* ==== zlib ==== */

int ZlibTestGZ() {
    gzFile file = gzdopen(-1, "r");
    char buffer[256];
    gzread(file, buffer, sizeof(buffer));
    gzeof(file);
    return gzclose(file);
}

}  // namespace orvex
