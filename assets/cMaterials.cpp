// cMaterials: the registry's lookups.
#include "assets/cMaterials.h"

#include <cstring>

namespace orvex {

// A static object, constant-initialised, so readers in any static
// initialiser find it.
static cMaterials s_Materials;
cMaterials* g_Materials = &s_Materials;

/* ==== cMaterials ==== */

// Library 0 is the only one so far.
static int MakeID(int group, int index) { return 0 | group << 8 | index << 16; }

int cMaterials::Find(const char* group, const char* material) const {
    for (int g = 0; g < m_Groups.Count(); g++) {
        if (cStr::CompareNoCase(m_Groups[g].Name.Ptr(), group) != 0) continue;
        const cList<cStr>& names = m_Groups[g].Materials;
        for (int i = 0; i < names.Count(); i++)
            if (cStr::CompareNoCase(names[i].Ptr(), material) == 0) return MakeID(g, i);
    }
    return -1;
}

int cMaterials::GetMaterialID(const char* name) {
    if (!name) return -1;
    const size_t split = strcspn(name, "._/\\");
    if (name[split] == '\0' || split == 0 || name[split + 1] == '\0') return -1;  // two parts needed
    cStr group(name, int(split));
    return Find(group.Ptr(), name + split + 1);
}

void cMaterials::ListMaterials(cList<cStr>* names) const {
    if (!names) return;
    names->Clear();
    for (int g = 0; g < m_Groups.Count(); g++) {
        const Group& group = m_Groups[g];
        for (int i = 0; i < group.Materials.Count(); i++) {
            cStr name = group.Name;
            name.Append("/");
            name.Append(group.Materials[i]);
            names->Add(name);
        }
    }
}

int cMaterials::AddMaterial(const char* group, const char* material) {
    if (!group || !material) return -1;
    const int existing = Find(group, material);
    if (existing >= 0) return existing;
    int g = 0;
    while (g < m_Groups.Count() && cStr::CompareNoCase(m_Groups[g].Name.Ptr(), group) != 0) g++;
    if (g == m_Groups.Count()) {
        m_Groups.Add(Group());
        m_Groups[g].Name = group;
    }
    m_Groups[g].Materials.Add(cStr(material));
    return MakeID(g, m_Groups[g].Materials.Count() - 1);
}

void cMaterials::Clear() { m_Groups.Free(); }

}  // namespace orvex
