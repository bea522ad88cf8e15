// cOutOfMemory: the reserve that a reader's failed allocation gives back.
#include "assets/cOutOfMemory.h"

#include <sys/mman.h>

namespace orvex {

namespace {

// Mapped apart from the heap, so that holding and returning it leaves the
// allocator's own thresholds alone; never touched, so it costs no memory.
thread_local void* t_Reserve = nullptr;

void* MapReserve() {
    void* p = mmap(nullptr, cOutOfMemory_Reserve::Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void UnmapReserve() {
    if (t_Reserve) munmap(t_Reserve, cOutOfMemory_Reserve::Bytes);
    t_Reserve = nullptr;
}

}  // namespace

cOutOfMemory_Reserve::cOutOfMemory_Reserve() : m_Outer(t_Reserve) {
    t_Reserve = MapReserve();
    m_Previous = std::set_new_handler(GiveBackAndThrow);
}

cOutOfMemory_Reserve::~cOutOfMemory_Reserve() {
    std::set_new_handler(m_Previous);
    UnmapReserve();
    t_Reserve = m_Outer;
}

void cOutOfMemory_Reserve::GiveBackAndThrow() {
    UnmapReserve();
    throw std::bad_alloc();
}

}  // namespace orvex
