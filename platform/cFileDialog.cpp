/*
 * Shows modal GTK file choosers for opening, saving and picking folders, and turns the user's
 * choice into cStr paths. Each dialog first goes through OpenChooser, which takes the system pause
 * and builds the chooser over the main window. The open and save dialogs then go through
 * PrepareFilter, which stores the extension list in file statics that the custom filter callback
 * reads. Every dialog then blocks in gtk_dialog_run and ends in CloseChooser. Accepted file
 * choices update the folder remembered per kind through cIO; the folder dialog leaves it alone.
 */
#include "platform/cFileDialog.h"

#include <gtk/gtk.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

#include "foundation/cPause.h"
#include "io/cIO.h"
#include "platform/cLinuxMain.h"

namespace orvex {

/*
================================================================================
Sections
  Filter       the extension list of the dialog shown, the custom filter
  Chooser      opening and closing a dialog
  Dialogs      open, save, folder
================================================================================
*/

/*
================================================================================
Filter

GTK calls the filter with no data of ours that outlives the dialog, so the
dialog being shown keeps its list here until the next one replaces it.
================================================================================
*/

static cList<cStr> cLinuxMain_FileDialogExtensions;
// Set by PrepareFilter when any entry names executables; while set, the filter ignores the
// extension list and shows only executable files.
static bool cLinuxMain_ExeMode = false;

// A linear search that compares without case; an empty list matches nothing.
static bool ListHasExtension(const cList<cStr>& extensions, const char* ext) {
    for (int i = 0; i < extensions.Count(); i++)
        if (cStr::CompareNoCase(extensions[i].Ptr(), ext) == 0) return true;
    return false;
}

// True for a regular file with at least one of the user, group or other execute bits. A path stat
// cannot read counts as not executable. stat follows symbolic links, so a link to an executable
// program matches.
static bool IsExecutableFile(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

int cLinuxMain_FileDialogFilter(const GtkFileFilterInfo* info, void*) {
    // Files outside the local file system come without a path.
    if (!info || !(info->contains & GTK_FILE_FILTER_FILENAME) || !info->filename) return FALSE;
    if (cLinuxMain_ExeMode) return IsExecutableFile(info->filename);
    cStr ext = cStr(info->filename).GetFileExtension();
    return ListHasExtension(cLinuxMain_FileDialogExtensions, ext.Ptr());
}

// Entries are searched with strcasestr, so any entry containing exe or app, in any case, switches
// to executable mode. The list is copied into the static before the filter is attached, which
// keeps the previous dialog's list out of the callback; the filter gets no user data.
static void PrepareFilter(GtkWidget* dialog, const cList<cStr>& extensions) {
    cLinuxMain_ExeMode = false;
    for (int i = 0; i < extensions.Count(); i++)
        if (strcasestr(extensions[i].Ptr(), "exe") || strcasestr(extensions[i].Ptr(), "app")) cLinuxMain_ExeMode = true;
    cLinuxMain_FileDialogExtensions = extensions;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME,
                               reinterpret_cast<GtkFileFilterFunc>(cLinuxMain_FileDialogFilter), nullptr, nullptr);
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog), filter);
}

/*
================================================================================
Chooser
================================================================================
*/

// Null without a display: there is nothing to show the dialog on.
static GtkWidget* OpenChooser(const char* title, GtkFileChooserAction action, const char* acceptStock) {
    // Returns before the pause is taken, so a missing display leaves the pause untouched.
    if (!gdk_display_get_default()) return nullptr;
    // Taken before the dialog blocks; nothing in this file lifts it again.
    cPause::SetSystemPause(true);
    // Without a main window the dialog is created with no parent.
    GtkWidget* owner = cLinuxMain_GetWindow();
    // The button list is pairs of label and response, ended by nullptr; the callers test only for
    // GTK_RESPONSE_ACCEPT.
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title, owner ? GTK_WINDOW(owner) : nullptr, action, GTK_STOCK_CANCEL,
                                    GTK_RESPONSE_CANCEL, acceptStock, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_widget_set_name(dialog, "cFileDialog");  // how tests find it
    return dialog;
}

// The dialog swallowed the releases of keys held while it was up.
static void CloseChooser(GtkWidget* dialog) {
    // Every path that created a dialog calls this after reading its answer, because the chooser's
    // names cannot be read once it is destroyed.
    gtk_widget_destroy(dialog);
    cLinuxMain_RepeatedClear();
}

static void SetStartFolder(GtkWidget* dialog, const cStr& folder) {
    if (!folder.IsEmpty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder.Ptr());
}

// Takes over a GLib-allocated string: it copies it into a cStr and frees it with g_free, so
// callers pass GTK getters' results straight in and never free them again.
static cStr TakeFileName(gchar* name) {
    cStr result(name);
    g_free(name);
    return result;
}

// Stores only the directory part of the chosen path, not the file name.
static void RememberFolderOf(const char* kind, const cStr& path) {
    cIO::SetFileDialogInitialFolder(kind, path.GetFilePath().Ptr());
}

/*
================================================================================
Dialogs
================================================================================
*/

bool cLinuxMain_LoadFileDialog(const char* title, const cList<cStr>& extensions, cStr* result, cList<cStr>* results,
                               const char* kind, const char* defaultName) {
    // The outputs are cleared before the display check, so a false answer without a display still
    // leaves them empty.
    GtkWidget* dialog = OpenChooser(title, GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_OPEN);
    if (result) result->Clear();
    if (results) results->Clear();
    if (!dialog) return false;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    PrepareFilter(dialog, extensions);

    cStr folder = cIO::GetFileDialogInitialFolder(kind);
    SetStartFolder(dialog, folder);
    // The proposal is the remembered folder joined with defaultName, with backslashes turned into
    // slashes so that GTK gets a POSIX path.
    if (defaultName && *defaultName) {
        cStr name(folder);
        name.AppendPath(defaultName);
        name.BackSlashesToSlashes();
        gtk_file_chooser_set_filename(chooser, name.Ptr());
    }
    // Several files can be picked only when a list is wanted.
    if (results) gtk_file_chooser_set_select_multiple(chooser, TRUE);

    bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    // When both outputs are given, both are filled from the same accepted selection.
    if (accepted && result) {
        *result = TakeFileName(gtk_file_chooser_get_filename(chooser));
        RememberFolderOf(kind, *result);
    }
    if (accepted && results) {
        GSList* names = gtk_file_chooser_get_filenames(chooser);
        for (GSList* item = names; item; item = item->next) results->Add(TakeFileName(static_cast<gchar*>(item->data)));
        g_slist_free(names);
        // The folder of the first name is remembered; an empty selection remembers nothing.
        if (results->Count() > 0) RememberFolderOf(kind, (*results)[0]);
    }
    CloseChooser(dialog);
    return accepted;
}

// The extensions of the offered list in the order of the choice box: the
// default extension, when listed, changes places with the first.
static cList<cStr> ChoiceOrder(const cList<cStr>& extensions, const char* defaultExtension) {
    cList<cStr> order(extensions);
    if (!defaultExtension || !*defaultExtension) return order;
    // Starting at 1 leaves a default that is already first where it is, and only the first match
    // is swapped. For example, {png, jpg, bmp} with default BMP gives {bmp, jpg, png}, and a
    // default not in the list leaves the order unchanged.
    for (int i = 1; i < order.Count(); i++) {
        if (cStr::CompareNoCase(order[i].Ptr(), defaultExtension) != 0) continue;
        cStr first = order[0];
        order[0] = order[i];
        order[i] = first;
        break;
    }
    return order;
}

static bool HasOfferedExtension(const cStr& path, const cList<cStr>& extensions) {
    cStr ext = path.GetFileExtension();
    return !ext.IsEmpty() && ListHasExtension(extensions, ext.Ptr());
}

bool cLinuxMain_SaveFileDialog(const char* title, const cList<cStr>& extensions, cStr* result, const char* kind,
                               const char* defaultExtension, const char* defaultName) {
    GtkWidget* dialog = OpenChooser(title, GTK_FILE_CHOOSER_ACTION_SAVE, GTK_STOCK_SAVE);
    if (!dialog) return false;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // GTK asks before an existing file is replaced; a refused overwrite returns to the chooser.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    PrepareFilter(dialog, extensions);

    cStr folder = cIO::GetFileDialogInitialFolder(kind);
    SetStartFolder(dialog, folder);
    cList<cStr> order = ChoiceOrder(extensions, defaultExtension);
    // A name without an offered extension gets defaultExtension, even an unlisted one, or else the
    // first listed extension. For example, report in /data with {txt, csv} and default csv is
    // proposed as /data/report.csv.
    if (defaultName && *defaultName) {
        cStr name(folder);
        name.AppendPath(defaultName);
        name.BackSlashesToSlashes();
        // An empty list leaves nothing to give the name.
        if (!HasOfferedExtension(name, extensions) && order.Count() > 0)
            name.SetFileExtension(defaultExtension && *defaultExtension ? defaultExtension : extensions[0].Ptr());
        // A save chooser proposes a name that does not exist yet only this way.
        gtk_file_chooser_set_current_folder(chooser, name.GetFilePath().Ptr());
        gtk_file_chooser_set_current_name(chooser, name.GetFileName().Ptr());
    }

    // The box lists the extensions in ChoiceOrder, so the active entry 0 is the default whenever
    // the default is listed.
    GtkWidget* choice = gtk_combo_box_text_new();
    for (int i = 0; i < order.Count(); i++) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(choice), order[i].Ptr());
    gtk_combo_box_set_active(GTK_COMBO_BOX(choice), 0);
    gtk_file_chooser_set_extra_widget(chooser, choice);

    bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    // Read after the run, whatever the answer, and before the dialog is destroyed, so the
    // allocated text is freed in both cases.
    cStr chosenExtension = TakeFileName(gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(choice)));
    if (accepted && result) {
        *result = TakeFileName(gtk_file_chooser_get_filename(chooser));
        // The folder is remembered before any extension is added, and adding one does not change
        // it.
        RememberFolderOf(kind, *result);
        // A typed name without an offered extension gets the one chosen in the box: notes with csv
        // chosen becomes notes.csv, while notes.txt with txt offered is kept as typed.
        if (!HasOfferedExtension(*result, extensions) && !chosenExtension.IsEmpty())
            result->SetFileExtension(chosenExtension.Ptr());
    }
    CloseChooser(dialog);
    return accepted;
}

// No filter is set and no folder is remembered; if the absolute form of initialFolder is empty,
// the chooser keeps GTK's own start folder.
bool cLinuxMain_SelectFolderDialog(const char* title, cStr* result, const char* initialFolder) {
    GtkWidget* dialog = OpenChooser(title, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, GTK_STOCK_OPEN);
    if (!dialog) return false;
    SetStartFolder(dialog, cIO::EnsureAbsolutePath(initialFolder));
    bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    if (accepted && result) *result = TakeFileName(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
    CloseChooser(dialog);
    return accepted;
}

}  // namespace orvex
