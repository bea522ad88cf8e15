#include "assets/cCodecObjMaterials.h"

#include <chrono>
#include <cstring>

namespace orvex {

namespace {

const int FirstHeads = 64;

bool Equal(const cStr& entry, const char* name, int length) {
    return entry.Length == length && memcmp(entry.Ptr(), name, size_t(length)) == 0;
}

// A seed a file's author cannot foresee: the clock and where the index lies.
uint32_t SeedFor(const void* index) {
    const uint64_t time = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t mixed = (time ^ uint64_t(reinterpret_cast<uintptr_t>(index))) * 0x9E3779B97F4A7C15ull;
    return uint32_t(mixed >> 32);
}

}  // namespace

cCodecObj_Materials::cCodecObj_Materials(cList<cStr>* names) : m_Names(names), m_Seed(SeedFor(this)) {
    int heads = FirstHeads;
    while (heads < m_Names->Count()) heads *= 2;
    m_Index.Allocate(heads, m_Index.Granularity);
    for (int i = 0; i < m_Names->Count(); i++) Link(i);
}

int cCodecObj_Materials::KeyOf(const char* name, int length) const {
    uint32_t hash = 2166136261u ^ m_Seed;  // FNV-1a from a seeded basis
    for (int i = 0; i < length; i++) hash = (hash ^ (unsigned char)name[i]) * 16777619u;
    hash ^= hash >> 15;  // the low bits the mask keeps see every byte
    return int(hash) & m_Index.KeyMask;
}

void cCodecObj_Materials::Link(int index) {
    const cStr& name = (*m_Names)[index];
    m_Index.ResizeIndex(index + 1);
    const int key = KeyOf(name.Ptr(), name.Length);
    m_Index.Chain[index] = m_Index.Heads[key];
    m_Index.Heads[key] = index;
}

void cCodecObj_Materials::Rehash() {
    const int heads = m_Index.HeadsSize * 2;
    m_Index.Allocate(heads, m_Index.ChainSize);
    for (int i = 0; i < m_Names->Count(); i++) Link(i);
}

int cCodecObj_Materials::IndexOf(const char* name, int length) const {
    // A chain runs from the latest entry back; the list may hold a name twice
    // (as given), and the first of them counts.
    int first = -1;
    for (int i = m_Index.Heads[KeyOf(name, length)]; i >= 0; i = m_Index.Chain[i])
        if (Equal((*m_Names)[i], name, length)) first = i;
    return first;
}

int cCodecObj_Materials::Add(const char* name, int length) {
    cStr copy(name, length);
    if (copy.Length != length || !m_Names->Reserve(m_Names->Count() + 1)) return -1;
    const int index = m_Names->Add(copy);
    if (m_Index.HeadsSize < m_Names->Count()) Rehash();
    else Link(index);
    return index;
}

void cCodecObj_Materials::Clear() {
    m_Names->Clear();
    m_Index.Allocate(FirstHeads, m_Index.Granularity);
}

}  // namespace orvex
