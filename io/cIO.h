// cIO: the file layer's static services: files by path through an ordered
// list of file sources, paths, start-up, folders and searches, desktop
// services, the codec registries and image files by path. Its state lives in
// globals of its source files.
#pragma once

#include "foundation/cColor.h"
#include "foundation/cFile.h"
#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"

namespace orvex {

class cImage;
class cAnim;
class cModel;
class cCamera;
class cBsp;

/*
================================================================================
cIO

Every public entry point starts the file layer on first use (cIOInit.cpp).
Sections, each with its own source file:
  file sources         cIOSources.cpp
  paths                cIOPaths.cpp
  start-up             cIOInit.cpp
  folders, searches    cIOFolders.cpp
  file-dialog folders  cIODialogFolders.cpp
  ZIP archives         cZip*.cpp (SourceZip in io/cZip.h)
  file dialogs         cIODialogs.cpp (choosers in platform/cFileDialog.cpp)
  BSP files            cIOBsp.cpp
  desktop services     cIODesktop.cpp
  text-entry dialogs   cIOInputString.cpp, cIOTextDialog.cpp
  codecs               cIOCodecs.cpp (registry), cIOBuiltInCodecs.cpp
  asset caches         cIOAnims.cpp, cIOModels.cpp, cIOCameras.cpp
  image files          cIOImages.cpp, cIOScreenShot.cpp
================================================================================
*/
class cIO {
public:
    // --- file sources (cIOSources.cpp) -------------------------------------

    // A place relative paths are read from (and maybe written to).
    class Source {
    public:
        virtual ~Source() = default;
        // Reads the file named by path, relative to this source.
        virtual bool Load(const char* path, cFile* file) const = 0;
        // Writes size bytes under path, relative to this source.
        virtual bool Save(const char* path, const void* data, unsigned long size, bool append) const = 0;
        // The folder or archive this source serves.
        virtual const cStr& GetPath() const = 0;
    };

    class SourceFolder;
    class SourceZip;

    // Reads a whole file: an absolute path from disk (write-folder copy
    // first), a relative one from the first source that has it. warn logs
    // "Can't load file" on failure.
    static bool LoadFile(const char* path, cFile* file, bool warn);
    // Writes a byte block; a relative path goes to the write folder when one
    // is set, else to the default folder. Replacing writes beside the file and
    // renames, so a failed write leaves the old file whole.
    static bool SaveFile(const char* path, const void* data, unsigned long size, bool append, bool warn);
    // Writes the bytes of a cFile; a null path means its name. A file without
    // bytes is not written (false, silently).
    static bool SaveFile(const char* path, const cFile& file, bool append, bool warn);

    static const cList<Source*>& GetSources();
    // Appending here is for the main thread during mounting only.
    static cList<Source*>& GetSourcesMutable();
    // Source 0's folder: the data folder once start-up has ended.
    static const cStr& GetDefaultSourceFolder();

    // --- paths (cIOPaths.cpp) ----------------------------------------------

    // The absolute form: relative to the default folder, "~" for the user
    // folder, backslashes made '/', and each component missing on disk
    // matched without case in its parent. URLs come back unchanged.
    static cStr EnsureAbsolutePath(const char* path);
    static bool PathIsAbsolute(const char* path);
    // Maps a path inside the default folder to the same place in the write
    // folder; false (path unchanged) without a write folder or outside it.
    static bool ReplaceReadPath(cStr* path);
    // Picks the write-folder copy when it exists (true); else the absolute
    // path when that exists (false); else leaves the path alone (false).
    static bool ReplaceReadPathForExistingFile(cStr* path);
    static bool CheckReadPath(const char* path);
    // Creates the missing folders of a path (a last component with an
    // extension is taken for a file). Always true.
    static bool CreatePath(const char* path);
    // Hooks for platforms that must set permissions; nothing to do here.
    static void SetFilePermissions(const char* path);
    static void SetFolderPermissions(const char* path);
    // The folder "~" stands for: the documents folder without a trailing '/'.
    static cStr GetUserFolder();

    // --- start-up (cIOInit.cpp) --------------------------------------------

    // The program's own path, read from /proc.
    static const cStr& GetThisFilePathName();

    // --- folders and searches (cIOFolders.cpp) -----------------------------

    // Sets source 0's write folder unchanged; null or empty turns it off.
    static void SetDefaultSourceWriteFolder(const char* folder);
    // One line from xdg-user-dir for an XDG folder name; empty on failure.
    static void GetLinuxFolder(cStr* result, const char* name);
    // The user folders, each ending in '/' when known; asked again while empty.
    static const cStr& GetDocumentsFolder();
    static const cStr& GetDownloadsFolder();
    static const cStr& GetDesktopFolder();
    static cStr GetCacheFolder();

    // Searches: each entry is the caller's folder joined with a found name.
    // With writeCopy, files of the folder's write-folder copy are merged in.
    static void SearchFiles(const char* folder, cList<cStr>* result, bool writeCopy);
    // Only files whose extension is one of the list (split at " ,;\t"), any case.
    static void SearchFiles(const char* folder, cList<cStr>* result, const char* extensions);
    static void SearchFolders(const char* folder, cList<cStr>* result);
    // A folder's own files first, then each subfolder's tree in listing order.
    static void SearchFilesRecursive(const char* folder, cList<cStr>* result);
    static void SearchFilesRecursive(const char* folder, cList<cStr>* result, const char* extensions);

    // Removes a file and its write-folder copy; true when either went.
    static bool RemoveFile(const char* path);
    // Removes a folder (with its content when recursive) and its write-folder
    // copy; true when either went.
    static bool RemoveFolder(const char* folder, bool recursive);
    // Creates the folder when missing and proves a file can be written there.
    static bool CheckIfPathWritable(const char* folder);
    // Megabytes free to ordinary users on the default folder's file system.
    static float GetDiskFreeSpace();
    static bool CheckDifferentDisks(const char* path1, const char* path2);
    // True when the first file is missing or older (whole seconds) than the second.
    static bool CompareFileChangeTimes(const char* path, const char* comparedWith);

    // --- file-dialog folders (cIODialogFolders.cpp) ------------------------

    // Remembers the folder a kind of dialog opens in (made absolute).
    static void SetFileDialogInitialFolder(const char* kind, const char* folder);
    // The remembered folder of a kind; the default folder (its write-folder
    // copy when set) when the kind has none.
    static cStr GetFileDialogInitialFolder(const char* kind);
    static bool GetFileDialogPrefExists(const char* kind);

    // --- file dialogs (cIODialogs.cpp) -------------------------------------
    // The platform's modal choosers (platform/cFileDialog.h): extensions
    // without dots, kind naming the remembered folder the dialog opens in and
    // that an accepted choice updates, file proposed in that folder. True
    // when the user accepted, the choice then absolute in result.

    // Remembered paths and files of the asset dialogs. A path may be relative
    // to the default folder; a file is a path a dialog returned. Setters copy
    // (null reads as empty).
    static void SetImageDialogInitialPath(const char* path);
    static void SetImageDialogInitialFile(const char* file);
    static void SetSoundDialogInitialPath(const char* path);
    static void SetSoundDialogInitialFile(const char* file);
    static void SetXmlDialogInitialPath(const char* path);
    static void SetXmlDialogInitialFile(const char* file);
    static void SetModelAnimCameraBspDialogsInitialPath(const char* path);
    static void SetModelDialogInitialFile(const char* file);
    static void SetAnimDialogInitialFile(const char* file);
    static void SetCameraDialogInitialFile(const char* file);
    static void SetBspDialogInitialFile(const char* file);
    static const cStr& GetImageDialogInitialPath();
    static const cStr& GetImageDialogInitialFile();
    static const cStr& GetSoundDialogInitialPath();
    static const cStr& GetSoundDialogInitialFile();
    static const cStr& GetXmlDialogInitialPath();
    static const cStr& GetXmlDialogInitialFile();
    static const cStr& GetModelAnimCameraBspDialogsInitialPath();
    static const cStr& GetModelDialogInitialFile();
    static const cStr& GetAnimDialogInitialFile();
    static const cStr& GetCameraDialogInitialFile();
    static const cStr& GetBspDialogInitialFile();

    // Open one file (result emptied first) or several.
    static bool LoadFileDialog(const char* title, const cList<cStr>& extensions, cStr* result, const char* kind,
                               const char* file);
    static bool LoadFileDialog(const char* title, const cList<cStr>& extensions, cList<cStr>* results,
                               const char* kind, const char* file);
    // Save with defaultExtension preselected; a name without one of the
    // extensions gets the chosen one. result is left alone on cancel.
    static bool SaveFileDialog(const char* title, const cList<cStr>& extensions, cStr* result, const char* kind,
                               const char* defaultExtension, const char* file);
    static bool SelectFolderDialog(const char* title, cStr* result, const char* folder);

    // The asset dialogs. Each opens where the last pick of its pair (load
    // and save share it) was, proposing that file, or in the remembered path
    // when there was none; the model, animation, camera and BSP pairs share
    // the path. An accepted pick is remembered; cancelling remembers nothing
    // (and empties the result of an open).
    // Open: any registered extension of the family, "wav", "Xml" or "cBsp".
    // The pick comes back relative to the default folder when inside it.
    static bool LoadImageDialog(cStr* result);
    static bool LoadSoundDialog(cStr* result);
    static bool LoadXmlDialog(cStr* result);
    static bool LoadAnimDialog(cStr* result);
    static bool LoadModelDialog(cStr* result);
    static bool LoadCameraDialog(cStr* result);
    static bool LoadBspDialog(cStr* result);
    // Save: only extensions whose codec encodes, the first preselected; the
    // last pick's name is proposed up to its first '.'. The pick stays
    // absolute.
    static bool SaveImageDialog(cStr* result);
    static bool SaveXmlDialog(cStr* result);
    static bool SaveAnimDialog(cStr* result);
    static bool SaveModelDialog(cStr* result);
    static bool SaveCameraDialog(cStr* result);
    static bool SaveBspDialog(cStr* result);

    // --- BSP files (cIOBsp.cpp) --------------------------------------------
    // A tree file: the bytes "c", "b", 0, then the tree's node dump. A path
    // whose last component has no extension gets "cBsp".

    // Reads a tree; a file that cannot be read warns "Can't load BSP file",
    // a foreign header or a dump that ends early "Can't decode BSP file" and
    // leaves the tree empty. Messages show the path relative to the default
    // folder.
    static bool LoadBsp(const char* path, cBsp* tree);
    // Writes a tree (an empty one as the header alone), replacing the file.
    static bool SaveBsp(const char* path, const cBsp& tree);

    // --- ZIP archives (cZipRead.cpp, cZipMount.cpp, cZipWrite.cpp) ---------

    // Mounts an archive as a read-only source whose relative paths are looked
    // up under prefix inside it. Logs "Added source ZIP" or warns "Can't add
    // source ZIP"; an archive mounted already is left alone.
    static void AddSourceZip(const char* path, const char* prefix);
    // Mounts every "cZip" file of the default folder (and its write copy).
    static void SearchZipSources(const char* prefix);
    // Extracts every entry into a folder; names that would land outside it
    // are refused. True when every byte was written and verified.
    static bool ExtractZip(const char* zipPath, const char* folder, void (*callback)(int));
    // Inflates a raw deflate block, appending to file; false on damaged data.
    static bool ZipInflateRaw(const void* data, unsigned long size, cFile* file);
    static void ZipInflateRaw_Debug();
    // An archive of one file; nameInZip (when not null) names its entry.
    static bool CreateZip_FromFile(const char* file, const char* nameInZip, const char* zipPath, void (*callback)(int));
    // An archive of every file below a folder; with includeFolderName every
    // entry name begins with the folder's own name.
    static bool CreateZip_FromFolder(const char* folder, const char* zipPath, bool includeFolderName,
                                     void (*callback)(int));

    // --- desktop services (cIODesktop.cpp) ---------------------------------

    // Starts a program without waiting, or opens a document or URL with the
    // desktop's opener ("xdg-open"): PDF files and http, https and ftp URLs go
    // to the opener, and so does a program that cannot be started. path is
    // one argument whatever it holds; arguments (may be null) is split by
    // shell rules, and broken quoting gives false. The last argument has no
    // effect: nothing waits for the program.
    static bool Exec(const char* path, const char* arguments, bool wait);
    // Opens a folder or file (made absolute) with the desktop's opener.
    static bool Explore(const char* path);
    // True when a running process's program name equals name without case.
    static bool CheckProcessInMemory(const char* name);

    // The desktop clipboard; each is false without a display.
    // Text: bytes that are not UTF-8 become U+FFFD.
    static bool CopyToClipboard(const char* text);
    // Empties text first; false when the clipboard holds no text.
    static bool CopyFromClipboard(cStr* text);
    // The first level of R8 (as grey), Rgb8 or Rgba8 images, block formats
    // uncompressed first; other formats are refused.
    static bool CopyToClipboard(const cImage& image);
    // Frees image first; an RGB picture of 8-bit samples arrives as Rgb8 or
    // Rgba8 by its channels, first stored row its bottom row.
    static bool CopyFromClipboard(cImage* image);

    // Replaces the process by a new run of the program, without the current
    // arguments and without saving anything; returns -1 only when that fails.
    static int RestartThisApplication();
    // Empty for a null name or a variable that is not set.
    static cStr GetEnvironmentVariable(const char* name);

    // --- text-entry dialogs (cIOInputString.cpp, cIOTextDialog.cpp) -------
    // Modal GTK windows for text while the engine's widgets are on screen.
    // Afterwards key-ups are queued for keys still held and the input events
    // queued meanwhile are discarded, so that nothing typed into them reaches
    // the widgets. They leave the system pause alone. Without a display they
    // show nothing and give false.

    // The colours of a dialog's text field, used instead of the theme's
    // when Custom is set.
    struct InputColors {
        bool Custom;
        cColor Background;
        cColor Foreground;
    };
    static InputColors InputStringColors;
    static InputColors InputTextColors;

    // A borderless one-line entry at point (x, y) of the view, y counted from
    // its bottom, holding text all selected. Return, keypad Enter, its "ok"
    // button and a click outside it accept (text replaced, true); Esc gives
    // false. A mouse button held when it opens counts once released. The
    // last argument is not read here.
    static bool InputString(int x, int y, cStr* text, int unused);
    // A multi-line text window of width x height pixels centred at (x, y) of
    // the main window's client area, y counted from its bottom, -1 meaning
    // the middle. Return breaks the line; "OK" takes the text (true), Esc and
    // "Cancel" leave it. A null title gives a window without decoration.
    static bool InputText(int x, int y, int width, int height, cStr* text, const char* title);

    // --- codecs (cIOCodecs.cpp) --------------------------------------------
    // Four families, each an interface and a registry of {extension, codec}
    // rows in registration order. Extensions are stored as registered and
    // compared without case; the first matching row wins. The registries own
    // their codecs, which live until the process ends.

    class ImageCodec;
    class AnimCodec;
    class ModelCodec;
    class CameraCodec;
    struct ImageCodecInfo;
    struct AnimCodecInfo;
    struct ModelCodecInfo;
    struct CameraCodecInfo;

    // Registers a codec under an extension (without the dot) and logs it.
    // False, with nothing logged or taken, when the family already has a row
    // of that extension in any case.
    static bool AddCodec(const char* extension, ImageCodec* codec);
    static bool AddCodec(const char* extension, AnimCodec* codec);
    static bool AddCodec(const char* extension, ModelCodec* codec);
    static bool AddCodec(const char* extension, CameraCodec* codec);

    // The codec of the first image row with that extension; null when none.
    static ImageCodec* FindImageCodec(const char* extension);
    static const cList<ImageCodecInfo>& GetImageCodecs();
    static const cList<AnimCodecInfo>& GetAnimCodecs();
    static const cList<ModelCodecInfo>& GetModelCodecs();
    static const cList<CameraCodecInfo>& GetCameraCodecs();

    // --- image files (cIOImages.cpp) ---------------------------------------
    // The extension rule of LoadImage, CombineImages and CompareImages: an
    // extension containing "temp" (any case) stands for the extension before
    // it, so "x.png.temp" counts as png.

    // Loads and decodes an image by path. The first four bytes may overrule
    // the extension: data another codec recognises is decoded by that codec.
    static bool LoadImage(const char* path, cImage* image);
    // Shows magic (the first four bytes, little-endian) to the codecs. True
    // when ext stands: a codec of that extension recognises the data, or no
    // codec does. False when ext was replaced by the recognising codec's
    // extension as registered.
    static bool GetActualFileExtensionByMagic(unsigned int magic, cStr& ext);
    // The same for a file on disk, ext taken from its path; false when it
    // cannot be read. A replaced extension leaves a text for the user in
    // ImageCodecInfo::ErrorMessage.
    static bool GetActualFileExtensionByMagic(const char* path, cStr& ext);
    // Encodes by the path's extension and saves. An empty encoding is not
    // written (true); no extension or no codec for it gives false silently.
    static bool SaveImage(const char* path, const cImage& image);
    // Stacks two images of equal measures as Rgba8, first at the bottom and
    // second at the top with a 32-row band of transparent white between them,
    // and saves the result to out.
    static bool CombineImages(const char* first, const char* second, const char* out);
    // True when every channel of every pixel differs by at most tolerance.
    // Without a list the first difference ends the comparison; with one,
    // every differing pixel (x, row counted from the top) is appended.
    static bool CompareImages(const char* first, const char* second, int tolerance, cList<cVec2>* differences);

    // --- screenshots (cIOScreenShot.cpp) -----------------------------------

    // Asks for a name in the image save dialog, proposing the date and time
    // (':' made '-') followed by suffix (may be null) in the folder of the
    // last screenshot (the user folder at first), and saves the image there.
    static void SaveScreenShot(const cImage& image, const char* suffix);
    // Reads the client area back from the renderer and saves it as Rgb8
    // through SaveScreenShot; an empty client area (or no renderer) saves
    // nothing and shows no dialog.
    static void MakeAndSaveScreenShot();

    // --- asset caches (cIOAnims.cpp, cIOModels.cpp, cIOCameras.cpp) ---------
    // Three caches of assets loaded by path. An ID is the index of an entry
    // and stays valid until the kind is freed: unloading frees the objects
    // but keeps the entries, and the next access loads the file again. Paths
    // are made absolute and compared without case, either slash; messages
    // name the path relative to the default folder. Loads and saves pick the
    // first codec row whose extension equals the file's, any case.

    // The first entry of the path whose frame rate and transform fit (each
    // element within 0.001), an unloaded one reloaded first; else the file
    // is loaded and appended. fps > 0 sets the frame rate (fits when equal),
    // fps <= 0 keeps the file's (fits when unchanged); a transform other
    // than the identity is applied after loading. -1 when it cannot load.
    static int GetAnimID(const char* path, int fps, const cMat4& transform);
    // The objects stay the cache's; an unloaded one is reloaded first (null
    // when that fails, and for an ID that is not one). A reload copies into
    // the same object, so a pointer holds until the kind is unloaded.
    static const cAnim* GetAnimPtr(int id);
    static cAnim* GetAnimMutablePtr(int id);
    // The path relative to the default folder; null for an ID that is not one.
    static const cStr* GetAnimFilePn(int id);
    // Reads the entry's file again into its object; false (entry unchanged)
    // when it cannot, or for an ID that is not one.
    static bool ReloadAnim(int id);
    // Reloads every entry of the path, in ID order.
    static void ReloadAnim(const char* path);
    // Reloads every entry and logs a rule of dashes and the count.
    static void ReloadAnims();
    // Frees every object and logs the entry count; the entries stay.
    static void UnloadAnims();
    // Unloads and empties the cache: IDs start again at 0.
    static void FreeAnims();
    // Reads one file into the caller's object, warning when it cannot.
    static bool LoadAnim(const char* path, cAnim* anim);
    // Encodes by the path's extension and saves; false without a message for
    // no extension, no codec or an empty encoding, with a warning when the
    // encoder refuses (the old file stays then).
    static bool SaveAnim(const char* path, const cAnim& anim);

    // The first entry of the path with that proxy flag, loaded or not; else
    // the file is loaded and appended. A proxy gets no materials and no
    // render buffers. -1 when it cannot load.
    static int GetModelID(const char* path, bool proxy);
    static cModel* GetModelPtr(int id);
    static const cStr* GetModelFilePn(int id);
    static bool ReloadModel(int id);
    static void ReloadModel(const char* path);
    // The count is split into static and skinned models and proxies.
    static void ReloadModels();
    static void UnloadModels();
    static void FreeModels();
    static bool LoadModel(const char* path, cModel* model);
    static bool SaveModel(const char* path, const cModel& model);

    // The first entry of the path, loaded or not; else the file is loaded
    // and appended. -1 when it cannot load.
    static int GetCameraID(const char* path);
    static cCamera* GetCameraPtr(int id);
    static bool ReloadCamera(int id);
    static void ReloadCamera(const char* path);
    static void ReloadCameras();
    static void UnloadCameras();
    static void FreeCameras();
    static bool LoadCamera(const char* path, cCamera* camera);
    static bool SaveCamera(const char* path, const cCamera& camera);
};

/*
================================================================================
cIO::ImageCodec

Decodes an image from a file's bytes (from its read position) and encodes one
into a file at its position. A failed Decode leaves the image empty.
================================================================================
*/
class cIO::ImageCodec {
public:
    virtual ~ImageCodec() {}
    virtual bool Decode(const cFile& file, cImage* image) = 0;
    virtual bool Encode(const cImage& image, cFile* file) = 0;
    // 1 when magic (the first four bytes, little-endian; 0 for shorter data)
    // is this codec's; anything else means no or cannot tell. ext is the
    // extension the caller has in mind, which a codec may ignore.
    virtual int CheckMagic(unsigned int magic, const char* ext) = 0;
};

/*
================================================================================
cIO::AnimCodec, cIO::ModelCodec, cIO::CameraCodec

Codecs of the scene assets. Encodes() is false for readers.
================================================================================
*/
class cIO::AnimCodec {
public:
    virtual ~AnimCodec() {}
    virtual bool Encodes() const = 0;
    virtual bool Decode(const cFile& file, cAnim* anim) = 0;
    virtual bool Encode(const cAnim& anim, cFile* file) = 0;
};

class cIO::ModelCodec {
public:
    virtual ~ModelCodec() {}
    virtual bool Encodes() const = 0;
    virtual bool Decode(const cFile& file, cModel* model) = 0;
    virtual bool Encode(const cModel& model, cFile* file) = 0;
};

class cIO::CameraCodec {
public:
    virtual ~CameraCodec() {}
    virtual bool Encodes() const = 0;
    virtual bool Decode(const cFile& file, cCamera* camera) = 0;
    virtual bool Encode(const cCamera& camera, cFile* file) = 0;
};

/*
================================================================================
Registry rows
================================================================================
*/
struct cIO::ImageCodecInfo {
    cStr Extension;       // without the dot, as registered ("Png", "cPvr")
    ImageCodec* Codec = nullptr;

    // The last text about a file whose content is another format than its
    // extension says; never cleared by the file layer.
    static cStr ErrorMessage;
};

struct cIO::AnimCodecInfo {
    cStr Extension;
    AnimCodec* Codec = nullptr;
};

struct cIO::ModelCodecInfo {
    cStr Extension;
    ModelCodec* Codec = nullptr;
};

struct cIO::CameraCodecInfo {
    cStr Extension;
    CameraCodec* Codec = nullptr;
};

/*
================================================================================
cIO::SourceFolder

A folder on disk with an optional write folder laid over it. The absolute-path
operations use no field: the write-folder mapping always goes through source 0.
================================================================================
*/
class cIO::SourceFolder : public cIO::Source {
public:
    cStr Path;       // the folder served
    cStr WritePath;  // the write folder laid over Path; empty = none

    SourceFolder(const char* path, const char* writePath) : Path(path), WritePath(writePath) {}

    bool Load(const char* path, cFile* file) const override;
    bool Save(const char* path, const void* data, unsigned long size, bool append) const override;
    const cStr& GetPath() const override { return Path; }

    // Reads an absolute path, the write-folder copy first.
    static bool LoadAbsPath(const char* path, cFile* file);
    static bool LoadAbsPath_NoWritePath(const char* path, cFile* file);
    // Writes an absolute path, mapped into the write folder where that applies.
    static bool SaveAbsPath(const char* path, const void* data, unsigned long size, bool append);
};

}  // namespace orvex
