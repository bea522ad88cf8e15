// Small file helpers for tests that build trees on disk: plain POSIX and
// stdio calls, independent of the file layer under test.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace orvex_test {

inline bool WriteText(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    return fclose(f) == 0 && ok;
}

// The whole file; "<missing>" when it cannot be read.
inline std::string ReadText(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return "<missing>";
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    fclose(f);
    return text;
}

inline bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Makes every missing folder of path (the whole path is a folder).
inline void MakeFolders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); i++)
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0775);
}

// Writes a file, making its folders first.
inline bool WriteTree(const std::string& path, const std::string& text) {
    MakeFolders(path.substr(0, path.rfind('/')));
    return WriteText(path, text);
}

}  // namespace orvex_test
