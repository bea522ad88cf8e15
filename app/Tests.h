// The test registry's entry points: the application's callbacks create the
// tests named in the settings at start, and call them every frame and on a
// developer click. Beside them, micro-tests of the standard library, of
// threading and of zlib, which only TestBind runs at start.
#pragma once

#include <mutex>

#include "foundation/cStr.h"

namespace orvex {

// Once, from the init callback, after the main viewer exists: runs TestBind,
// and creates, lists and adds to layer 0 the tests the settings' object list
// names ("3DCONNEXION", "STROKE").
void Tests_OnInit();
// Every frame, after the widget layers.
void Tests_OnRender();
// The settings' developer hot key for the left button; true takes the click.
bool Tests_OnClick();

// --- micro-tests ---

// "%d, %d, %d, %d, %d" of the five.
cStr Fn5Args(int a, int b, int c, int d, int e);
int GetInc(int a);

/*
================================================================================
MyShader: a value that a bound member function changes.
================================================================================
*/
class MyShader {
public:
    int Value;
    void MyFn();  // Value becomes 10
};

// Exercises function binding, function objects and random numbers; no
// visible effect.
void TestBind();
// The text TestBind builds and drops, lines joined by cStr::EndLn.
cStr TestBind_Text();

/*
================================================================================
Mutex_MemberInsideClass: one mutex reached through a singleton, made on the
heap at the first call and never freed.
================================================================================
*/
class Mutex_MemberInsideClass {
public:
    static std::mutex* GetInstance();
};

// 100 threads of 1,000,000 locked increments each of one shared counter;
// prints the counter (100000000 when the mutex works) and the seconds.
// Blocks until the threads are done. No caller but a benchmark.
void Test_CompareMutexes();
// The same through Mutex_MemberInsideClass.
void Test_CompareMutexDeclarations();

// Opens a gzip stream on the descriptor -1 and reads, asks and closes it: the
// result of gzclose, Z_STREAM_ERROR (-2), since the stream never opened.
int ZlibTestGZ();

}  // namespace orvex
