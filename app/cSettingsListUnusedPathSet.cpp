// cPathSet: paths found by their folded form, for the resource reports.
#include <algorithm>

#include "app/cSettingsListUnused.h"

namespace orvex {

/* ==== cPathSet ==== */

cPathSet::cPathSet(const cList<cStr>& paths) : m_Taken(size_t(paths.Count()), 0) {
    m_Sorted.reserve(size_t(paths.Count()));
    for (int i = 0; i < paths.Count(); i++) m_Sorted.push_back(Entry{Fold(paths[i].Ptr()), i});
    // Equal keys stay in their given order, so Take hands out the earliest position first.
    std::sort(m_Sorted.begin(), m_Sorted.end(), [](const Entry& a, const Entry& b) {
        int order = a.Key.compare(b.Key);
        return order != 0 ? order < 0 : a.Index < b.Index;
    });
}

// The characters as cStr::ComparePath sees them: 'A' to 'Z' folded, '/' as '\'.
std::string cPathSet::Fold(const char* path) {
    std::string key(path ? path : "");
    for (char& c : key) {
        // Only ASCII 'A' to 'Z' are folded; every other byte is kept as it is.
        if (c >= 'A' && c <= 'Z') c = char(c + ('a' - 'A'));
        if (c == '/') c = '\\';
    }
    return key;
}

std::vector<cPathSet::Entry>::const_iterator cPathSet::Find(const std::string& key) const {
    return std::lower_bound(m_Sorted.begin(), m_Sorted.end(), key,
                            [](const Entry& entry, const std::string& k) { return entry.Key < k; });
}

bool cPathSet::Contains(const char* path) const {
    std::string key = Fold(path);
    auto found = Find(key);
    // lower_bound may stop at a larger key, so the key is compared again.
    return found != m_Sorted.end() && found->Key == key;
}

int cPathSet::Take(const char* path) {
    std::string key = Fold(path);
    // Walks the run of equal keys, skipping taken ones: with equal paths at positions 3 and 7,
    // Take returns 3, then 7, then -1.
    for (auto it = Find(key); it != m_Sorted.end() && it->Key == key; ++it) {
        if (m_Taken[size_t(it->Index)]) continue;
        m_Taken[size_t(it->Index)] = 1;
        return it->Index;
    }
    return -1;
}

}  // namespace orvex
