// The pieces the settings' resource reports share: the report text, logging
// it whole, and a list of paths that finds and takes entries by halving.
#pragma once

#include <string>
#include <vector>

#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

// The report's first line: 60 '-'.
cStr cUnusedReport_Rule();
// Appends CR LF, heading, then CR LF and each entry. Only the heading goes
// through a format: a long list must not be cut by its buffer.
void cUnusedReport_AddSection(cStr* report, const cStr& heading, const cList<cStr>& entries);
// Logs the report as it is (not as a format) and whole, however long, then
// opens the log dialog in Log mode when showDialog is set.
void cUnusedReport_Log(const cStr& report, bool showDialog);

/*
================================================================================
cPathSet

Paths compared as cStr::ComparePath compares them (no case, '/' equal to
'\'), found by halving a sorted copy of their folded forms instead of a scan
per look-up. Taking marks the first entry of a path, in the given order,
so equal paths are taken one by one.
================================================================================
*/
class cPathSet {
public:
    explicit cPathSet(const cList<cStr>& paths);

    bool Contains(const char* path) const;
    // The position (in the given list) of the first entry equal to path not
    // taken yet, now taken; -1 when there is none.
    int Take(const char* path);
    bool IsTaken(int index) const { return m_Taken[size_t(index)] != 0; }

private:
    struct Entry {
        std::string Key;  // the path folded
        int Index;        // its position in the given list
    };
    static std::string Fold(const char* path);
    // The first entry whose key is not below key.
    std::vector<Entry>::const_iterator Find(const std::string& key) const;

    std::vector<Entry> m_Sorted;  // by key, then position
    std::vector<char> m_Taken;    // by position in the given list
};

}  // namespace orvex
