// File dialogs of the file layer: the remembered paths and files, the
// forwarders to the platform's choosers, and the image and sound dialogs.
#include "io/cIOState.h"
#include "platform/cFileDialog.h"

namespace orvex {

/*
================================================================================
Sections
  Remembered      paths and files of the dialogs, their setters and getters
  Forwarders      the platform's open, save and folder dialogs
  Asset dialogs   image and sound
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

static cList<cStr> OneExtension(const char* extension) {
    cList<cStr> extensions;
    extensions.Add(cStr(extension));
    return extensions;
}

static cList<cStr> ImageExtensions() { return CodecExtensions(cIO::GetImageCodecs()); }

// The remembered file's folder, or the remembered path when no file is.
static cStr StartFolder(const cStr& initialPath, const cStr& initialFile) {
    return initialFile.IsEmpty() ? initialPath : initialFile.GetFilePath();
}

static void RememberPick(cStr* initialPath, cStr* initialFile, const cStr& pick) {
    *initialPath = pick.GetFilePath();
    *initialFile = pick;
}

static bool LoadAssetDialog(const char* title, const cList<cStr>& extensions, const char* kind, cStr* initialPath,
                            cStr* initialFile, cStr* result) {
    cStr file = initialFile->IsEmpty() ? cStr() : initialFile->GetFileName();
    cIO::SetFileDialogInitialFolder(kind, StartFolder(*initialPath, *initialFile).Ptr());
    cStr pick;
    if (!cLinuxMain_LoadFileDialog(title, extensions, &pick, nullptr, kind, file.Ptr())) {
        if (result) result->Clear();
        return false;
    }
    RememberPick(initialPath, initialFile, pick);
    pick.RemoveFileAbsPath(cIO::GetDefaultSourceFolder().Ptr());
    if (result) *result = pick;
    return true;
}

bool cIO::LoadImageDialog(cStr* result) {
    cIO_Init();
    return LoadAssetDialog("Load Image File", ImageExtensions(), "Image", &cIO_ImageDialogInitialPath,
                           &cIO_ImageDialogInitialFile, result);
}

bool cIO::LoadSoundDialog(cStr* result) {
    cIO_Init();
    return LoadAssetDialog("Load Sound File", OneExtension("wav"), "Sound", &cIO_SoundDialogInitialPath,
                           &cIO_SoundDialogInitialFile, result);
}

bool cIO::LoadXmlDialog(cStr* result) {
    cIO_Init();
    return LoadAssetDialog("Load Xml File", OneExtension("Xml"), "Xml", &cIO_XmlDialogInitialPath,
                           &cIO_XmlDialogInitialFile, result);
}

bool cIO::LoadModelDialog(cStr* result) {
    cIO_Init();
    return LoadAssetDialog("Load Model File", CodecExtensions(GetModelCodecs()), "Media",
                           &cIO_ModelAnimCameraBspDialogsInitialPath, &cIO_ModelDialogInitialFile, result);
}

bool cIO::LoadAnimDialog(cStr* result) {
    cIO_Init();
    return LoadAssetDialog("Load Animation File", CodecExtensions(GetAnimCodecs()), "Media",
                           &cIO_ModelAnimCameraBspDialogsInitialPath, &cIO_AnimDialogInitialFile, result);
}

bool cIO::LoadCameraDialog(cStr* result) {
    cIO_Init();
    return LoadAssetDialog("Load Camera File", CodecExtensions(GetCameraCodecs()), "Media",
                           &cIO_ModelAnimCameraBspDialogsInitialPath, &cIO_CameraDialogInitialFile, result);
}

bool cIO::LoadBspDialog(cStr* result) {
    cIO_Init();
    return LoadAssetDialog("Load Bsp File", OneExtension("cBsp"), "Media", &cIO_ModelAnimCameraBspDialogsInitialPath,
                           &cIO_BspDialogInitialFile, result);
}

bool cIO::SaveImageDialog(cStr* result) {
    cIO_Init();
    cList<cStr> extensions = ImageExtensions();
    cStr name = cIO_ImageDialogInitialFile.IsEmpty() ? cStr() : cIO_ImageDialogInitialFile.GetFileBase();
    SetFileDialogInitialFolder("Image", StartFolder(cIO_ImageDialogInitialPath, cIO_ImageDialogInitialFile).Ptr());
    const char* firstExtension = extensions.Count() > 0 ? extensions[0].Ptr() : "";
    cStr pick;
    if (!cLinuxMain_SaveFileDialog("Save Image File", extensions, &pick, "Image", firstExtension, name.Ptr()))
        return false;
    RememberPick(&cIO_ImageDialogInitialPath, &cIO_ImageDialogInitialFile, pick);
    if (result) *result = pick;
    return true;
}

}  // namespace orvex
