// cMaterials: the process-wide registry of materials, reached through
// g_Materials: libraries of named groups of materials. Models resolve their
// meshes' material names through it, the material choice lists it and the
// settings tools walk it.
#pragma once

#include "assets/cMaterial.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

/*
================================================================================
cMaterialGroup

Owns its materials; the list is each material's parent, so a material knows
its position (ToString) and can be removed through it.
================================================================================
*/
struct cMaterialGroup {
    cStr Name;
    cClassList<cMaterial> Materials;
};

/*
================================================================================
cMaterialLibrary
================================================================================
*/
struct cMaterialLibrary {
    cMaterialLibrary() = default;
    ~cMaterialLibrary();
    cMaterialLibrary(const cMaterialLibrary&) = delete;
    cMaterialLibrary& operator=(const cMaterialLibrary&) = delete;

    cList<cMaterialGroup*> Groups;  // owned
};

/*
================================================================================
cMaterials

A material is named "group/material" from outside (any of "._/\" separates,
names compare without case, so neither name may hold one of those) and
identified inside by an ID packing its three positions:
library | group << 8 | index << 16. Library and group positions below 256
and material positions below 32768 fit; materials past them have no ID and
are never found. IDs are positions: removing or inserting anything before
a material changes its ID. -1 is no material.
================================================================================
*/
class cMaterials {
public:
    constexpr cMaterials() = default;
    ~cMaterials();
    cMaterials(const cMaterials&) = delete;
    cMaterials& operator=(const cMaterials&) = delete;

    static constexpr int MaxLibraries = 256;
    static constexpr int MaxGroups = 256;
    static constexpr int MaxMaterials = 32768;

    // library + group * 256 + (index << 16), unmasked: callers keep the
    // positions within the limits above.
    static int ComposeID(int library, int group, int index);
    // library id & 0xFF, group (id >> 8) & 0xFF, index id >> 16 (sign kept:
    // -1 gives 255, 255, -1). Null outputs are skipped.
    static void DecomposeID(int id, int* library, int* group, int* index);

    // The ID of the first material so named, searching libraries, their
    // groups and the groups' materials in order; it is created (textures
    // loaded) first. -1 when there is none or its position has no ID.
    // Pieces of the name after the second are ignored.
    int GetMaterialID(const char* name);
    // The material of an ID; null for -1 or any position not held.
    const cMaterial* GetMaterial(int id) const;
    cMaterial* GetMaterialMutable(int id);
    // Replaces names by "group/material" of every material, in order.
    void ListMaterials(cList<cStr>* names) const;
    // Removes (and destroys) the named material; nothing when not found.
    void RemoveMaterial(const char* name);

    // --- filling ---

    // Appends material (owned from then on) to the named group of a library,
    // making missing libraries up to it and the group; its ID, -1 when its
    // position has none (it is kept all the same). A null material or a
    // negative library adds nothing.
    int AddMaterial(int library, const char* group, cMaterial* material);
    // The ID of a plain cMaterial so named in the group of library 0, added
    // when the group holds none of that name.
    int AddMaterial(const char* group, const char* name);
    // Destroys every library, group and material.
    void Clear();

    cList<cMaterialLibrary*> Libraries;  // owned
};

// The one registry: valid before any reader runs and for the rest of the
// run, never destroyed (objects destroyed at exit still read it).
extern cMaterials* const g_Materials;

}  // namespace orvex
