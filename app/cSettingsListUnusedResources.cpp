// The settings' report of the files of one kind that no scene names. Scenes
// are read as text, not parsed: their layout belongs to other programs.
#include "app/cSettings.h"
#include "app/cSettingsListUnused.h"
#include "foundation/cFile.h"
#include "io/cIO.h"

#include <cstring>

namespace orvex {

namespace {

// The text a scene line gives as a file of the extension: from the first
// place the extension appears (no case), between the nearest '>' at or
// before it and the first '<' at or after it. False when any is missing.
bool FindReference(const cStr& line, const char* extension, cStr* reference) {
    int length = int(strlen(extension));
    int at = 0;
    while (at + length <= line.Length && cStr::CompareNoCase(line.Ptr() + at, extension, length) != 0) at++;
    if (at + length > line.Length) return false;
    const char* close = strchr(line.Ptr() + at, '<');
    if (!close) return false;
    int open = at;
    while (open >= 0 && line.Str[open] != '>') open--;
    if (open < 0) return false;
    reference->Copy(line.Ptr(), open + 1, int(close - line.Ptr()) - open - 1);
    return true;
}

// Takes from the candidates the first file each scene line names.
void TakeSceneReferences(const char* extension, cPathSet* candidates) {
    cList<cStr> scenes;
    cIO::SearchFilesRecursive("Xmls/Scene", &scenes, "Xml");
    cFile scene;
    cStr line, reference;
    for (int s = 0; s < scenes.Count(); s++) {
        if (!cIO::LoadFile(scenes[s].Ptr(), &scene, true)) continue;
        while (scene.ReadString(&line, "\r\n"))
            if (FindReference(line, extension, &reference)) candidates->Take(reference.Ptr());
    }
}

}  // namespace

void cSettings::ListUnusedResources(const char* folder, const char* title, const char* extension, bool showDialog) {
    cList<cStr> files;
    cIO::SearchFilesRecursive(folder, &files, extension);
    cPathSet candidates(files);
    TakeSceneReferences(extension, &candidates);
    cList<cStr> unused;
    for (int i = 0; i < files.Count(); i++)
        if (!candidates.IsTaken(i)) unused.Add(files[i]);

    cStr report = cUnusedReport_Rule();
    cUnusedReport_AddSection(&report, cStr::Format("Unused %s (%d):", title, unused.Count()), unused);
    cUnusedReport_Log(report, showDialog);
}

}  // namespace orvex
