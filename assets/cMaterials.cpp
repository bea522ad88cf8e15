// cMaterials: the registry's IDs, lookups, listing, removal and filling.
#include "assets/cMaterials.h"

#include "classengine/cConstInit.h"

namespace orvex {

// Constant-initialised, so readers in any static initialiser find it, and
// never destroyed, so objects destroyed at exit (models, material choices)
// still find it alive.
static ORVEX_CONSTINIT cNeverDestroyed<cMaterials> s_Materials;
// A constant pointer to the never-destroyed value, so it stays valid during static initialisation
// and after exit-time destructors have started.
extern cMaterials* const g_Materials = &s_Materials.Value;

/* ==== cMaterialLibrary ==== */

cMaterialLibrary::~cMaterialLibrary() {
    // Each group is owned here, and deleting a group destroys its material list, and with it every
    // material.
    for (int i = 0; i < Groups.Count(); i++) delete Groups[i];
}

/* ==== cMaterials ==== */

cMaterials::~cMaterials() { Clear(); }

// Worked example: library 1, group 2, index 3 gives 1 + 512 + 196608 = 197121; DecomposeID gives
// back 197121 & 0xFF = 1, (197121 >> 8) & 0xFF = 2 and 197121 >> 16 = 3.
int cMaterials::ComposeID(int library, int group, int index) {
    // Unsigned, so an index past 32767 wraps into the sign instead of overflowing.
    return int(unsigned(library) + unsigned(group) * 256u + (unsigned(index) << 16));
}

void cMaterials::DecomposeID(int id, int* library, int* group, int* index) {
    if (library) *library = id & 0xFF;
    if (group) *group = (id >> 8) & 0xFF;
    if (index) *index = id >> 16;
}

int cMaterials::GetMaterialID(const char* name) {
    cList<cStr> pieces;
    // "walls.brick", "walls/brick" and "walls\brick" all split into the same two pieces; a name
    // with fewer than two pieces has no ID.
    cStr::Split(name, &pieces, "._/\\");
    if (pieces.Count() < 2) return -1;
    for (int l = 0; l < Libraries.Count(); l++) {
        const cList<cMaterialGroup*>& groups = Libraries[l]->Groups;
        for (int g = 0; g < groups.Count(); g++) {
            // Groups of the same name may exist in several libraries; the search goes library by
            // library, so the earliest match wins.
            if (cStr::CompareNoCase(groups[g]->Name.Ptr(), pieces[0].Ptr()) != 0) continue;
            cClassList<cMaterial>& materials = groups[g]->Materials;
            for (int i = 0; i < materials.Count(); i++) {
                cMaterial* material = materials[i];
                if (!material || cStr::CompareNoCase(material->MaterialName.Ptr(), pieces[1].Ptr()) != 0) continue;
                // A match beyond the ID limits ends the search with -1, so a later material of the
                // same name is never tried.
                if (l >= MaxLibraries || g >= MaxGroups || i >= MaxMaterials) return -1;
                // Creating the material here means anything that asks for an ID finds the
                // material's textures loaded.
                material->Create();
                return ComposeID(l, g, i);
            }
        }
    }
    return -1;
}

const cMaterial* cMaterials::GetMaterial(int id) const {
    if (id == -1) return nullptr;
    int library, group, index;
    DecomposeID(id, &library, &group, &index);
    // Masking makes library and group 0 to 255, so only their upper bounds need checking; the
    // index keeps the ID's sign, so it is checked at both ends.
    if (library >= Libraries.Count()) return nullptr;
    const cList<cMaterialGroup*>& groups = Libraries[library]->Groups;
    if (group >= groups.Count()) return nullptr;
    const cClassList<cMaterial>& materials = groups[group]->Materials;
    if (index < 0 || index >= materials.Count()) return nullptr;
    return materials[index];
}

cMaterial* cMaterials::GetMaterialMutable(int id) { return const_cast<cMaterial*>(GetMaterial(id)); }

void cMaterials::ListMaterials(cList<cStr>* names) const {
    if (!names) return;
    names->SetCount(0);
    for (int l = 0; l < Libraries.Count(); l++) {
        const cList<cMaterialGroup*>& groups = Libraries[l]->Groups;
        for (int g = 0; g < groups.Count(); g++) {
            const cClassList<cMaterial>& materials = groups[g]->Materials;
            for (int i = 0; i < materials.Count(); i++) {
                cStr name = groups[g]->Name;
                name.Append("/");
                // A null entry still gives a "group/" name, so the list positions stay in step
                // with the materials' positions.
                if (materials[i]) name.Append(materials[i]->MaterialName);
                names->Add(name);
            }
        }
    }
}

void cMaterials::RemoveMaterial(const char* name) {
    // Removal moves each later material of the group down one place, so IDs resolved earlier for
    // them, such as meshes' MaterialIDs, name other materials until they are resolved again.
    cMaterial* material = GetMaterialMutable(GetMaterialID(name));
    if (!material || !material->Parent) return;
    cClass* list = material->Parent;
    list->RemoveAt(list->IndexOf(material), 1);
}

// The group so named in a library, made when missing.
static cMaterialGroup* FindOrAddGroup(cMaterialLibrary* library, const char* name) {
    for (int g = 0; g < library->Groups.Count(); g++)
        if (cStr::CompareNoCase(library->Groups[g]->Name.Ptr(), name) == 0) return library->Groups[g];
    // A new group is appended, so its position is the library's previous group count.
    cMaterialGroup* group = new cMaterialGroup;
    group->Name = name;
    library->Groups.Add(group);
    return group;
}

int cMaterials::AddMaterial(int library, const char* group, cMaterial* material) {
    if (!material || library < 0 || !group) return -1;
    while (Libraries.Count() <= library) Libraries.Add(new cMaterialLibrary);
    cMaterialLibrary* target = Libraries[library];
    cMaterialGroup* holder = FindOrAddGroup(target, group);
    const int index = holder->Materials.Add(material);
    const int g = target->Groups.IndexOf(holder);
    // The check comes after the add, so a material beyond the limits stays in its group without an
    // ID.
    if (library >= MaxLibraries || g >= MaxGroups || index >= MaxMaterials) return -1;
    return ComposeID(library, g, index);
}

int cMaterials::AddMaterial(const char* group, const char* name) {
    if (!group || !name) return -1;
    // Only library 0 is searched; a same-named group in a later library is not consulted.
    if (Libraries.Count() > 0) {
        const cList<cMaterialGroup*>& groups = Libraries[0]->Groups;
        for (int g = 0; g < groups.Count(); g++) {
            if (cStr::CompareNoCase(groups[g]->Name.Ptr(), group) != 0) continue;
            const cClassList<cMaterial>& materials = groups[g]->Materials;
            for (int i = 0; i < materials.Count(); i++)
                if (materials[i] && cStr::CompareNoCase(materials[i]->MaterialName.Ptr(), name) == 0)
                    return ComposeID(0, g, i);
        }
    }
    cMaterial* material = new cMaterial;
    material->MaterialName = name;
    // The group is looked up again there, and is created when library 0 lacks it.
    return AddMaterial(0, group, material);
}

void cMaterials::Clear() {
    // Deleting a library deletes its groups and their materials; the pointer list is then
    // released.
    for (int l = 0; l < Libraries.Count(); l++) delete Libraries[l];
    Libraries.Free();
}

}  // namespace orvex
