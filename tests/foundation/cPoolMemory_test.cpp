#include "foundation/cPoolMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/cLog.h"
#include "foundation/cPool.h"
#include "foundation/cPoolBatch.h"
#include "foundation/cStr.h"
#include "tests/support/FreshProcess.h"

using namespace orvex;

namespace {

void* RefuseEverything(size_t, size_t) { return nullptr; }

// Takes blocks into held until the pool says null: with the heap refusing, a
// pool hands out what its pages hold and then refuses.
bool PoolRunsDry(int size, std::vector<std::pair<unsigned char*, int>>* held) {
    for (int taken = 0;; taken++) {
        unsigned char* block = cPool::Alloc(size);
        if (!block) return true;
        block[size - 1] = 1;  // every block handed out is writable
        held->emplace_back(block, size);
        if (taken > 100000) return false;  // it never refused
    }
}

bool SlotsRunDry(std::vector<char*>* held) {
    for (int taken = 0;; taken++) {
        char* slot = cStr::getstr();
        if (!slot) return true;
        held->push_back(slot);
        if (taken > 100000) return false;
    }
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
    return count;
}

}  // namespace

// The heap refusing every request: the pools give null once their pages are
// used up, and each string operation that needs a new buffer leaves its string
// as it was. The first refusal is logged once, with the next log line.
TEST(cPoolMemory, RefusedMemoryIsANullBlockAnUnchangedStringAndOneLogLine) {
    ORVEX_IN_FRESH_PROCESS({
        const std::string longText(300, 'x');
        cStr slotString("short");  // a slot taken while the heap still gives
        cStr pooledString(std::string(40, 'p').c_str());
        cPool_Memory::SetAllocatorForTests(RefuseEverything);

        ORVEX_CHILD_CHECK(cPool::Alloc(200) == nullptr);  // served by the heap
        std::vector<std::pair<unsigned char*, int>> blocks;
        std::vector<char*> slots;
        for (int size : {8, 16, 32}) ORVEX_CHILD_CHECK(PoolRunsDry(size, &blocks));
        ORVEX_CHILD_CHECK(SlotsRunDry(&slots));
        {
            cPool_Batch batch;  // the batched paths refuse the same way
            for (int size : {64, 128}) ORVEX_CHILD_CHECK(PoolRunsDry(size, &blocks));
            ORVEX_CHILD_CHECK(SlotsRunDry(&slots));
        }

        struct Case {
            const char* name;
            cStr* string;
            std::function<void(cStr&)> operation;
        };
        const Case cases[] = {
            {"copy", &slotString, [&](cStr& s) { s.Copy(longText.c_str()); }},
            {"append", &slotString, [&](cStr& s) { s.Append(longText.c_str()); }},
            {"append characters", &pooledString, [&](cStr& s) { s.Append('c', 500); }},
            {"insert", &pooledString, [&](cStr& s) { s.Insert(2, longText.c_str(), 0, int(longText.size())); }},
            {"replace", &slotString, [&](cStr& s) { s.Replace("o", longText.c_str(), 0, s.Length, false); }},
            {"append path", &pooledString, [&](cStr& s) { s.AppendPath(longText.c_str()); }},
            {"resize", &slotString, [&](cStr& s) { ORVEX_CHILD_CHECK(!s.Resize(1000, true)); }},
            {"format", &pooledString, [&](cStr& s) { s.AppendFormat("%s", longText.c_str()); }},
        };
        for (const Case& c : cases) {
            const std::string before = c.string->Ptr();
            const char* buffer = c.string->Str;
            const int capacity = c.string->Capacity;
            c.operation(*c.string);
            if (before != c.string->Ptr() || buffer != c.string->Str || capacity != c.string->Capacity) {
                fprintf(stderr, "%s changed the string to \"%s\"\n", c.name, c.string->Ptr());
                std::exit(1);
            }
        }
        cStr none("abc");  // no slot to be had: stays without a buffer
        ORVEX_CHILD_CHECK(none.Str == nullptr && none.Length == 0);
        ORVEX_CHILD_CHECK(cPool_Memory::RefusedCount() > 10);

        const int mark = cLog::s_LogForDialog.Length;
        cPool_Memory::SetAllocatorForTests(nullptr);
        cLog::Message("first line after");
        cPool_Memory::SetAllocatorForTests(RefuseEverything);
        ORVEX_CHILD_CHECK(cPool::Alloc(300) == nullptr);
        cPool_Memory::SetAllocatorForTests(nullptr);
        cLog::Message("second line after");
        const std::string logged(cLog::s_LogForDialog.Ptr() + mark);
        ORVEX_CHILD_CHECK(Occurrences(logged, "Out of memory: a request of") == 1);
        ORVEX_CHILD_CHECK(logged.find("Out of memory") < logged.find("first line after"));

        {
            cPool_Batch batch;
            for (const auto& block : blocks) cPool::Free(block.first, block.second);
            for (char* slot : slots) cStr::freestr(slot);
        }

        // The heap back: the same operations work again.
        unsigned char* block = cPool::Alloc(200);
        ORVEX_CHILD_CHECK(block != nullptr);
        cPool::Free(block, 200);
        slotString.Append(longText.c_str());
        ORVEX_CHILD_CHECK(slotString.Length == 5 + 300);
    });
}
