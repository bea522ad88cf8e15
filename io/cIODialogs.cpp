// File dialogs of the file layer: the remembered paths and files, the
// forwarders to the platform's choosers, and the dialogs of each asset kind.
#include "io/cIOState.h"
#include "platform/cFileDialog.h"

namespace orvex {

/*
================================================================================
Sections
  Remembered      paths and files of the dialogs, their setters and getters
  Forwarders      the platform's open, save and folder dialogs
  Asset dialogs   image, sound, XML, animation, model, camera and BSP
================================================================================
*/

/*
================================================================================
Remembered

A path may be relative to the default folder (the values at load are); a file
holds the full path a dialog returned.
================================================================================
*/

cStr cIO_ImageDialogInitialPath("Textures");
cStr cIO_ImageDialogInitialFile;
cStr cIO_SoundDialogInitialPath("Sounds");
cStr cIO_SoundDialogInitialFile;
cStr cIO_XmlDialogInitialPath("Xmls");
cStr cIO_XmlDialogInitialFile;
cStr cIO_ModelAnimCameraBspDialogsInitialPath("Models");
cStr cIO_ModelDialogInitialFile;
cStr cIO_AnimDialogInitialFile;
cStr cIO_CameraDialogInitialFile;
cStr cIO_BspDialogInitialFile;

// Null reads as empty.
static void Remember(cStr* global, const char* text) { global->Copy(text ? text : ""); }

void cIO::SetImageDialogInitialPath(const char* path) { Remember(&cIO_ImageDialogInitialPath, path); }
void cIO::SetImageDialogInitialFile(const char* file) { Remember(&cIO_ImageDialogInitialFile, file); }
void cIO::SetSoundDialogInitialPath(const char* path) { Remember(&cIO_SoundDialogInitialPath, path); }
void cIO::SetSoundDialogInitialFile(const char* file) { Remember(&cIO_SoundDialogInitialFile, file); }
void cIO::SetXmlDialogInitialPath(const char* path) { Remember(&cIO_XmlDialogInitialPath, path); }
void cIO::SetXmlDialogInitialFile(const char* file) { Remember(&cIO_XmlDialogInitialFile, file); }
void cIO::SetModelAnimCameraBspDialogsInitialPath(const char* path) {
    Remember(&cIO_ModelAnimCameraBspDialogsInitialPath, path);
}
void cIO::SetModelDialogInitialFile(const char* file) { Remember(&cIO_ModelDialogInitialFile, file); }
void cIO::SetAnimDialogInitialFile(const char* file) { Remember(&cIO_AnimDialogInitialFile, file); }
void cIO::SetCameraDialogInitialFile(const char* file) { Remember(&cIO_CameraDialogInitialFile, file); }
void cIO::SetBspDialogInitialFile(const char* file) { Remember(&cIO_BspDialogInitialFile, file); }

const cStr& cIO::GetImageDialogInitialPath() { return cIO_ImageDialogInitialPath; }
const cStr& cIO::GetImageDialogInitialFile() { return cIO_ImageDialogInitialFile; }
const cStr& cIO::GetSoundDialogInitialPath() { return cIO_SoundDialogInitialPath; }
const cStr& cIO::GetSoundDialogInitialFile() { return cIO_SoundDialogInitialFile; }
const cStr& cIO::GetXmlDialogInitialPath() { return cIO_XmlDialogInitialPath; }
const cStr& cIO::GetXmlDialogInitialFile() { return cIO_XmlDialogInitialFile; }
const cStr& cIO::GetModelAnimCameraBspDialogsInitialPath() { return cIO_ModelAnimCameraBspDialogsInitialPath; }
const cStr& cIO::GetModelDialogInitialFile() { return cIO_ModelDialogInitialFile; }
const cStr& cIO::GetAnimDialogInitialFile() { return cIO_AnimDialogInitialFile; }
const cStr& cIO::GetCameraDialogInitialFile() { return cIO_CameraDialogInitialFile; }
const cStr& cIO::GetBspDialogInitialFile() { return cIO_BspDialogInitialFile; }

/*
================================================================================
Forwarders
================================================================================
*/

bool cIO::LoadFileDialog(const char* title, const cList<cStr>& extensions, cStr* result, const char* kind,
                         const char* file) {
    return cLinuxMain_LoadFileDialog(title, extensions, result, nullptr, kind, file);
}

bool cIO::LoadFileDialog(const char* title, const cList<cStr>& extensions, cList<cStr>* results, const char* kind,
                         const char* file) {
    return cLinuxMain_LoadFileDialog(title, extensions, nullptr, results, kind, file);
}

bool cIO::SaveFileDialog(const char* title, const cList<cStr>& extensions, cStr* result, const char* kind,
                         const char* defaultExtension, const char* file) {
    return cLinuxMain_SaveFileDialog(title, extensions, result, kind, defaultExtension, file);
}

bool cIO::SelectFolderDialog(const char* title, cStr* result, const char* folder) {
    return cLinuxMain_SelectFolderDialog(title, result, folder);
}

/*
================================================================================
Asset dialogs

Each opens where the last pick of its kind was, proposing that file, and
remembers an accepted pick. Picks of the open dialogs come back relative to
the default folder when they lie inside it.
================================================================================
*/

template <class Info>
static cList<cStr> CodecExtensions(const cList<Info>& codecs) {
    cList<cStr> extensions;
    for (int i = 0; i < codecs.Count(); i++) extensions.Add(codecs[i].Extension);
    return extensions;
}

// Only the rows a save can go through: readers of a format are left out.
template <class Info>
static cList<cStr> EncodingExtensions(const cList<Info>& codecs) {
    cList<cStr> extensions;
    for (int i = 0; i < codecs.Count(); i++)
        if (codecs[i].Codec && codecs[i].Codec->Encodes()) extensions.Add(codecs[i].Extension);
    return extensions;
}

static cList<cStr> OneExtension(const char* extension) {
    cList<cStr> extensions;
    extensions.Add(cStr(extension));
    return extensions;
}

static cList<cStr> ImageExtensions() { return CodecExtensions(cIO::GetImageCodecs()); }

/*
================================================================================
cIO_AssetDialog

What tells one dialog pair from another: its kind of remembered folder and
the remembered strings it starts from and updates.
================================================================================
*/
struct cIO_AssetDialog {
    const char* Kind;
    cStr* InitialPath;  // shared by the model, animation, camera and BSP pairs
    cStr* InitialFile;  // the last pick of this pair, absolute
};

static const cIO_AssetDialog ImageDialog = {"Image", &cIO_ImageDialogInitialPath, &cIO_ImageDialogInitialFile};
static const cIO_AssetDialog SoundDialog = {"Sound", &cIO_SoundDialogInitialPath, &cIO_SoundDialogInitialFile};
static const cIO_AssetDialog XmlDialog = {"Xml", &cIO_XmlDialogInitialPath, &cIO_XmlDialogInitialFile};
static const cIO_AssetDialog ModelDialog = {"Media", &cIO_ModelAnimCameraBspDialogsInitialPath,
                                            &cIO_ModelDialogInitialFile};
static const cIO_AssetDialog AnimDialog = {"Media", &cIO_ModelAnimCameraBspDialogsInitialPath,
                                           &cIO_AnimDialogInitialFile};
static const cIO_AssetDialog CameraDialog = {"Media", &cIO_ModelAnimCameraBspDialogsInitialPath,
                                             &cIO_CameraDialogInitialFile};
static const cIO_AssetDialog BspDialog = {"Media", &cIO_ModelAnimCameraBspDialogsInitialPath,
                                          &cIO_BspDialogInitialFile};

// The folder of the last pick, or the remembered path when there was none;
// the platform's chooser opens where the kind's folder says.
static void RecordStartFolder(const cIO_AssetDialog& dialog) {
    cStr folder = dialog.InitialFile->IsEmpty() ? *dialog.InitialPath : dialog.InitialFile->GetFilePath();
    cIO::SetFileDialogInitialFolder(dialog.Kind, folder.Ptr());
}

static void RememberPick(const cIO_AssetDialog& dialog, const cStr& pick) {
    *dialog.InitialPath = pick.GetFilePath();
    *dialog.InitialFile = pick;
}

static bool LoadAssetDialog(const char* title, const cList<cStr>& extensions, const cIO_AssetDialog& dialog,
                            cStr* result) {
    cIO_Init();
    cStr file = dialog.InitialFile->IsEmpty() ? cStr() : dialog.InitialFile->GetFileName();
    RecordStartFolder(dialog);
    cStr pick;
    if (!cLinuxMain_LoadFileDialog(title, extensions, &pick, nullptr, dialog.Kind, file.Ptr())) {
        if (result) result->Clear();
        return false;
    }
    RememberPick(dialog, pick);
    pick.RemoveFileAbsPath(cIO::GetDefaultSourceFolder().Ptr());
    if (result) *result = pick;
    return true;
}

// Proposes the last pick's name up to its first '.', so the chosen
// extension decides the format; the pick stays absolute.
static bool SaveAssetDialog(const char* title, const cList<cStr>& extensions, const cIO_AssetDialog& dialog,
                            cStr* result) {
    cIO_Init();
    cStr name = dialog.InitialFile->IsEmpty() ? cStr() : dialog.InitialFile->GetFileBase();
    RecordStartFolder(dialog);
    const char* firstExtension = extensions.Count() > 0 ? extensions[0].Ptr() : "";
    cStr pick;
    if (!cLinuxMain_SaveFileDialog(title, extensions, &pick, dialog.Kind, firstExtension, name.Ptr())) return false;
    RememberPick(dialog, pick);
    if (result) *result = pick;
    return true;
}

bool cIO::LoadImageDialog(cStr* result) {
    return LoadAssetDialog("Load Image File", ImageExtensions(), ImageDialog, result);
}

bool cIO::LoadSoundDialog(cStr* result) {
    return LoadAssetDialog("Load Sound File", OneExtension("wav"), SoundDialog, result);
}

bool cIO::LoadXmlDialog(cStr* result) {
    return LoadAssetDialog("Load Xml File", OneExtension("Xml"), XmlDialog, result);
}

bool cIO::SaveXmlDialog(cStr* result) {
    return SaveAssetDialog("Save Xml File", OneExtension("Xml"), XmlDialog, result);
}

bool cIO::LoadAnimDialog(cStr* result) {
    return LoadAssetDialog("Load Animation File", CodecExtensions(GetAnimCodecs()), AnimDialog, result);
}

bool cIO::SaveAnimDialog(cStr* result) {
    return SaveAssetDialog("Save Anim File", EncodingExtensions(GetAnimCodecs()), AnimDialog, result);
}

bool cIO::LoadModelDialog(cStr* result) {
    return LoadAssetDialog("Load Model File", CodecExtensions(GetModelCodecs()), ModelDialog, result);
}

bool cIO::SaveModelDialog(cStr* result) {
    return SaveAssetDialog("Save Model File", EncodingExtensions(GetModelCodecs()), ModelDialog, result);
}

bool cIO::LoadCameraDialog(cStr* result) {
    return LoadAssetDialog("Load Camera File", CodecExtensions(GetCameraCodecs()), CameraDialog, result);
}

bool cIO::SaveCameraDialog(cStr* result) {
    return SaveAssetDialog("Save Camera File", EncodingExtensions(GetCameraCodecs()), CameraDialog, result);
}

bool cIO::LoadBspDialog(cStr* result) {
    return LoadAssetDialog("Load Bsp File", OneExtension("cBsp"), BspDialog, result);
}

bool cIO::SaveBspDialog(cStr* result) {
    return SaveAssetDialog("Save Bsp File", OneExtension("cBsp"), BspDialog, result);
}

bool cIO::SaveImageDialog(cStr* result) {
    return SaveAssetDialog("Save Image File", ImageExtensions(), ImageDialog, result);
}

}  // namespace orvex
