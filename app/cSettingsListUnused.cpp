// The settings' command ListUnused: which resource kind to report, and the
// two reports with reserved entries, materials and textures. The report of
// the files the scenes name: cSettingsListUnusedResources.cpp.
#include "app/cSettingsListUnused.h"

#include "app/cSettings.h"
#include "assets/cMaterials.h"
#include "assets/cModel.h"
#include "io/cIO.h"

namespace orvex {

namespace {

// Materials and textures the engine itself uses, never reported as unused.
const char* const kReservedMaterials[] = {"Import/Uv"};
const char* const kReservedTextureFolders[] = {"Textures/Particles/", "Textures/Uv/", "Textures/Water/"};
const char* const kReservedTextureFiles[] = {"Textures/WindowsStandard/ToolBar.bmp", "Textures/White_d.dds"};

template <size_t N>
bool IsOneOf(const char* const (&list)[N], const char* name, int (*compare)(const char*, const char*, int)) {
    for (const char* entry : list)
        if (compare(entry, name, -1) == 0) return true;
    return false;
}

bool HasNameNoCase(const cList<cStr>& names, const cStr& name) {
    for (int i = 0; i < names.Count(); i++)
        if (cStr::CompareNoCase(names[i].Ptr(), name.Ptr()) == 0) return true;
    return false;
}

// The material names of every mesh of every model below "Models", each once
// (no case), written "group/material" whatever separated them.
void ListModelMaterials(cList<cStr>* used) {
    cList<cStr> models;
    cIO::SearchFilesRecursive("Models", &models, "cModel");
    cModel model;
    for (int m = 0; m < models.Count(); m++) {
        model.Free();
        if (!cIO::LoadModel(models[m].Ptr(), &model)) continue;  // it has warned
        for (int i = 0; i < model.Meshes.Count(); i++) {
            cStr name = model.Meshes[i].MaterialName;
            if (name.IsEmpty()) continue;
            name.ReplaceAny("_\\", '/', 0, name.Length);
            if (!HasNameNoCase(*used, name)) used->Add(name);
        }
    }
}

bool IsReservedTexture(const cStr& path) {
    if (IsOneOf(kReservedTextureFiles, path.Ptr(), cStr::ComparePath)) return true;
    // Only the file's own folder counts: a subfolder of a reserved one is not.
    return IsOneOf(kReservedTextureFolders, path.GetFilePath().Ptr(), cStr::ComparePath);
}

// The two-part report: reserved entries, a blank line, unused entries.
void LogReservedAndUnused(const char* kind, const cList<cStr>& reserved, const cList<cStr>& unused) {
    cStr report = cUnusedReport_Rule();
    cUnusedReport_AddSection(&report, cStr::Format("Reserved %s (%d):", kind, reserved.Count()), reserved);
    report.Append(cStr::EndLn);
    cUnusedReport_AddSection(&report, cStr::Format("Unused %s (%d):", kind, unused.Count()), unused);
    cUnusedReport_Log(report, true);
}

}  // namespace

/* ==== cSettings: resource reports ==== */

void cSettings::ListUnused() {
    switch (Resources) {
        case 0: ListUnusedMaterials(); break;
        case 1: ListUnusedTextures(); break;
        case 2: ListUnusedResources("Models", "Models", "cModel", true); break;
        case 3: ListUnusedResources("Models", "Anims", "cAnim", true); break;
        case 4: ListUnusedResources("Models", "Cameras", "cCamera", true); break;
        case 5: ListUnusedResources("Models", "BSP", "cBSP", true); break;
        case 6: ListUnusedResources("Sounds", "Sounds", "wav", true); break;
        default: break;
    }
}

void cSettings::ListUnusedMaterials() {
    cList<cStr> used;
    ListModelMaterials(&used);
    cList<cStr> names, reserved, unused;
    g_Materials->ListMaterials(&names);
    for (int i = 0; i < names.Count(); i++) {
        if (HasNameNoCase(used, names[i])) continue;
        if (IsOneOf(kReservedMaterials, names[i].Ptr(), cStr::CompareNoCase))
            reserved.Add(names[i]);
        else
            unused.Add(names[i]);
    }
    LogReservedAndUnused("materials", reserved, unused);
}

void cSettings::ListUnusedTextures() {
    cList<cStr> usedFiles;
    const cList<cMaterialLibrary*>& libraries = g_Materials->Libraries;
    for (int l = 0; l < libraries.Count(); l++) {
        const cList<cMaterialGroup*>& groups = libraries[l]->Groups;
        for (int g = 0; g < groups.Count(); g++) {
            cClassList<cMaterial>& materials = groups[g]->Materials;
            for (int i = 0; i < materials.Count(); i++)
                if (materials[i]) materials[i]->ListTextureFiles(&usedFiles);
        }
    }
    cPathSet used(usedFiles);
    cList<cStr> files, reserved, unused;
    cIO::SearchFilesRecursive("Textures", &files);
    for (int i = 0; i < files.Count(); i++) {
        if (used.Contains(files[i].Ptr())) continue;
        (IsReservedTexture(files[i]) ? reserved : unused).Add(files[i]);
    }
    LogReservedAndUnused("textures", reserved, unused);
}

}  // namespace orvex
