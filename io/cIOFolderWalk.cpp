// The recursive file search. Each real folder is walked once, so links that
// lead back up the tree end the walk instead of repeating it; and the path
// that keeps a folder reached more than one way never depends on the order in
// which the disk lists a folder.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "io/cIOState.h"

namespace orvex {

namespace {

// A real folder in one role: behind a folder's own path (role 0) or behind its
// write-folder copy (role 1). The walk keeps the two roles apart.
using FolderKey = std::tuple<int, dev_t, ino_t>;

struct FolderRole {
    bool Exists = false;
    bool IsLink = false;  // the path's last component is a symbolic link
    FolderKey Key;
};

// One path the walk has listed, with its forms on disk made once.
struct WalkFolder {
    cStr Path;  // as the caller writes it
    cStr Abs;
    cStr Copy;  // the write-folder copy, when HasCopy
    bool HasCopy = false;
    FolderRole Roles[2];
    bool Listed = false;
    cList<cStr> Files;          // in listing order, once listed
    std::vector<int> Children;  // the subfolders, in listing order, once listed
    bool Entered = false;
};

/*
================================================================================
FolderWalk

Three passes over one tree. The first notes the real folders reached from the
top without following a link, and by which path. The second decides, in name
order, which path enters each real folder: a link to a folder the first pass
reached is skipped, and among the paths to any other folder the first in name
order wins. The third gives the files of the entered paths in the disk's
order, each folder's own files before its subfolders' trees. Each folder is
listed once, for all three.
================================================================================
*/
class FolderWalk {
public:
    void Run(const char* path, cList<cStr>* result);

private:
    int Add(const char* path);
    void List(int folder);
    std::vector<int> ChildrenByName(int folder) const;
    void ReachWithoutLinks(int folder, unsigned roles);
    void Enter(int folder);
    void Emit(int folder, cList<cStr>* result) const;

    std::deque<WalkFolder> m_Folders;         // a deque: references stay valid as it grows
    std::map<FolderKey, int> m_WithoutLinks;  // real folder -> the path that reaches it without a link
    std::set<FolderKey> m_Entered;
};

int FolderWalk::Add(const char* path) {
    m_Folders.emplace_back();
    WalkFolder& folder = m_Folders.back();
    folder.Path = path;
    folder.Abs = cIO::EnsureAbsolutePath(path);
    folder.Copy = path;
    folder.HasCopy = cIO::ReplaceReadPath(&folder.Copy);
    for (int role = 0; role < (folder.HasCopy ? 2 : 1); role++) {
        const cStr& onDisk = role == 0 ? folder.Abs : folder.Copy;
        // The entry itself first: only a link is asked again for what it leads to.
        struct stat info;
        if (lstat(onDisk.Ptr(), &info) != 0) continue;
        bool isLink = S_ISLNK(info.st_mode);
        if (isLink && stat(onDisk.Ptr(), &info) != 0) continue;
        folder.Roles[role].Exists = true;
        folder.Roles[role].Key = FolderKey(role, info.st_dev, info.st_ino);
        folder.Roles[role].IsLink = isLink;
    }
    return int(m_Folders.size()) - 1;
}

void FolderWalk::List(int index) {
    WalkFolder& folder = m_Folders[index];
    if (folder.Listed) return;
    folder.Listed = true;
    cList<cStr> subfolders;
    cIO_ListMerged(folder.Path.Ptr(), folder.Abs, folder.HasCopy ? &folder.Copy : nullptr, &folder.Files, &subfolders);
    for (int i = 0; i < subfolders.Count(); i++) folder.Children.push_back(Add(subfolders[i].Ptr()));
}

std::vector<int> FolderWalk::ChildrenByName(int index) const {
    std::vector<int> children = m_Folders[index].Children;
    std::sort(children.begin(), children.end(),
              [this](int a, int b) { return strcmp(m_Folders[a].Path.Ptr(), m_Folders[b].Path.Ptr()) < 0; });
    return children;
}

// roles: the roles in which this path was reached without a link.
void FolderWalk::ReachWithoutLinks(int index, unsigned roles) {
    List(index);
    for (int child : ChildrenByName(index)) {
        unsigned reached = 0;
        for (int role = 0; role < 2; role++) {
            const FolderRole& r = m_Folders[child].Roles[role];
            if ((roles >> role & 1u) && r.Exists && !r.IsLink && m_WithoutLinks.emplace(r.Key, child).second)
                reached |= 1u << role;
        }
        if (reached) ReachWithoutLinks(child, reached);
    }
}

// A subfolder is entered when it is the first path, in name order, to one of
// its real folders that no path without a link reaches; or the path without a
// link itself. One that exists in no role is entered as before (it lists
// nothing).
void FolderWalk::Enter(int index) {
    List(index);
    for (int child : ChildrenByName(index)) {
        bool exists = false, fresh = false;
        for (const FolderRole& r : m_Folders[child].Roles) {
            if (!r.Exists) continue;
            exists = true;
            auto owner = m_WithoutLinks.find(r.Key);
            if (owner != m_WithoutLinks.end() && owner->second != child) continue;
            if (m_Entered.insert(r.Key).second) fresh = true;
        }
        if (!fresh && exists) continue;
        m_Folders[child].Entered = true;
        Enter(child);
    }
}

void FolderWalk::Emit(int index, cList<cStr>* result) const {
    const WalkFolder& folder = m_Folders[index];
    result->AddRange(folder.Files.Ptr(), folder.Files.Count());
    for (int child : folder.Children)
        if (m_Folders[child].Entered) Emit(child, result);
}

void FolderWalk::Run(const char* path, cList<cStr>* result) {
    int top = Add(path);
    unsigned roles = 0;
    for (int role = 0; role < 2; role++) {
        const FolderRole& r = m_Folders[top].Roles[role];
        if (!r.Exists) continue;
        m_WithoutLinks.emplace(r.Key, top);
        m_Entered.insert(r.Key);
        roles |= 1u << role;
    }
    ReachWithoutLinks(top, roles);
    Enter(top);
    Emit(top, result);
}

}  // namespace

void cIO::SearchFilesRecursive(const char* folder, cList<cStr>* result) {
    if (!result) return;
    result->Clear();
    FolderWalk walk;
    walk.Run(folder, result);
}

}  // namespace orvex
