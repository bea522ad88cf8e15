// Enumerator output: buffers and a name/value stream that a reflected object
// can fill when asked to enumerate something, and the context object that
// captures the object most recently worked on.
#pragma once

#include <cstdint>

#include "foundation/cStr.h"

namespace orvex {

class cClass;

/*
================================================================================
cEnumeratorOutput

Two (count, buffer) pairs; a buffer is freed as an array of bytes when its
ownership flag is set.
================================================================================
*/
class cEnumeratorOutput {
public:
    int Count;
    void* Buffer;
    int Count2;
    void* Buffer2;
    bool OwnsBuffer;
    bool OwnsBuffer2;

    cEnumeratorOutput() { Init(); }
    ~cEnumeratorOutput() { Free(); }
    cEnumeratorOutput(const cEnumeratorOutput&) = delete;
    cEnumeratorOutput& operator=(const cEnumeratorOutput&) = delete;

    // Every field zero or false; owned buffers are not freed.
    void Init();
    // Frees the owned buffers, then zeroes every field.
    void Free();
};

/*
================================================================================
cEnumeratorContext
================================================================================
*/
class cEnumeratorContext {
public:
    cClass* Context;  // cClass::CurrentContext at construction
    int Value;

    explicit cEnumeratorContext(int value);
};

/*
================================================================================
cEnumeratorOutputStream

Adding the same sequence again rewrites the items in place and touches only
those that changed.
================================================================================
*/
class cEnumeratorOutputStream {
public:
    struct StreamItem {
        cStr Name;
        uint32_t Value;
        cStr Text;
    };

    cList<StreamItem> Items;
    int Cursor;

    cEnumeratorOutputStream() : Cursor(0) {}

    // Rewrites the item at Cursor when its name or value differs (or appends
    // one past the end), then moves Cursor on.
    void add(const char* name, uint32_t value, const char* text);
    // Case-insensitive order of two items' names; 0 when a is named "nullptr".
    static int StringCompare(const void* a, const void* b);
};

}  // namespace orvex
