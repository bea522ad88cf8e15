// cMaterials: the process-wide registry of materials, reached through
// g_Materials; models resolve their meshes' material names through it and
// the material choice lists them.
#pragma once

#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
cMaterials

Starts empty and lives for the whole run. So far it holds one library of
named groups of material names, filled with AddMaterial; the material files
come later.
================================================================================
*/
class cMaterials {
public:
    // The ID of the material named "group/material" (any of "._/\" separates
    // the group from the rest; names compared without case): library |
    // group << 8 | index << 16. -1 when there is none.
    int GetMaterialID(const char* name);
    // Clears names and fills it with "group/material" for every material.
    void ListMaterials(cList<cStr>* names) const;
    // Adds a material to a group (made when missing); its ID, or the ID it
    // already has.
    int AddMaterial(const char* group, const char* material);
    // Forgets every material.
    void Clear();

private:
    struct Group {
        cStr Name;
        cList<cStr> Materials;
    };
    int Find(const char* group, const char* material) const;
    cList<Group> m_Groups;
};

// The one registry: valid before any reader runs and for the rest of the run.
extern cMaterials* g_Materials;

}  // namespace orvex
