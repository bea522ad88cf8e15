#include "tests/support/DialogAnswer.h"
#include "tests/support/LogDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace orvex_test {

/*
================================================================================
WindowWatch
================================================================================
*/

static constexpr unsigned PollIntervalMs = 20;

WindowWatch::WindowWatch(const char* name, std::function<void(GtkWidget*)> onShown)
    : m_Name(name), m_OnShown(std::move(onShown)) {
    m_Source = g_timeout_add(PollIntervalMs, Poll, this);
}

WindowWatch::~WindowWatch() { g_source_remove(m_Source); }

gboolean WindowWatch::Poll(gpointer self) {
    WindowWatch* watch = static_cast<WindowWatch*>(self);
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* item = windows; item && !found; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (watch->m_Name != gtk_widget_get_name(window) || !gtk_widget_get_visible(window)) continue;
        if (g_object_get_data(G_OBJECT(window), "orvex-watched") == watch) continue;
        found = window;
    }
    g_list_free(windows);
    if (found) {
        g_object_set_data(G_OBJECT(found), "orvex-watched", watch);
        watch->m_Count++;
        watch->m_OnShown(found);
    }
    return TRUE;
}

void RunMainLoop(int ms, const std::function<bool()>& done) {
    gint64 end = g_get_monotonic_time() + gint64(ms) * 1000;
    while (g_get_monotonic_time() < end) {
        while (gtk_events_pending()) gtk_main_iteration();
        if (done && done()) return;
        g_usleep(5000);
    }
}

int HardwareCode(guint keyval) {
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    int code = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &count) && count > 0)
        code = keys[0].keycode;
    g_free(keys);
    return code;
}

bool SendKey(GtkWidget* widget, guint keyval) {
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    event->key.hardware_keycode = guint16(HardwareCode(keyval));
    gunichar c = gdk_keyval_to_unicode(keyval);
    char text[8] = {0};
    if (c >= 0x20) g_unichar_to_utf8(c, text);
    event->key.string = g_strdup(text);
    event->key.length = gint(strlen(text));
    gboolean handled = FALSE;
    g_signal_emit_by_name(widget, "key-press-event", event, &handled);
    gdk_event_free(event);
    return handled != FALSE;
}

/*
================================================================================
ChooserAnswer
================================================================================
*/

// A dialog's wait for GTK (a folder read, a reply taken) ends when its
// effect shows; the ceiling is one a loaded machine running the sanitizer
// build stays well within.
static constexpr int PatienceMs = 60000;

// A chooser lists its folder in a model of GTK's own type, which says when
// the listing is complete ("finished-loading"); the chooser selects a file
// it was given right then. GTK has no call that tells it afterwards, so a
// hook on the signal marks each model as it finishes.
static const char* const ListedKey = "orvex-listed";

static gboolean MarkListed(GSignalInvocationHint*, guint count, const GValue* params, gpointer) {
    if (count > 0 && G_VALUE_HOLDS_OBJECT(&params[0]))
        g_object_set_data(G_OBJECT(g_value_get_object(&params[0])), ListedKey, GINT_TO_POINTER(1));
    return TRUE;
}

// The type exists once a chooser has listed a folder: a chooser that no one
// sees lists "/" first where none has.
static bool HookFolderListings() {
    static const bool hooked = [] {
        const char* const modelType = "GtkFileSystemModel";
        if (!g_type_from_name(modelType)) {
            GtkWidget* chooser = gtk_file_chooser_widget_new(GTK_FILE_CHOOSER_ACTION_OPEN);
            g_object_ref_sink(chooser);
            gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), "/");
            RunMainLoop(PatienceMs, [&] { return g_type_from_name(modelType) != 0; });
            gtk_widget_destroy(chooser);
            g_object_unref(chooser);
        }
        GType type = g_type_from_name(modelType);
        if (!type) return false;
        g_type_class_ref(type);  // kept: the hook lives as long as the program
        guint signal = g_signal_lookup("finished-loading", type);
        if (!signal) return false;
        g_signal_add_emission_hook(signal, 0, MarkListed, nullptr, nullptr);
        return true;
    }();
    return hooked;
}

// Whether the chooser's list of files holds its whole folder: its view
// shows a model of that type, and the model has finished.
static bool FolderListed(GtkFileChooser* chooser) {
    std::vector<GtkWidget*> views;
    CollectWidgets(GTK_WIDGET(chooser), GTK_TYPE_TREE_VIEW, &views);
    for (GtkWidget* view : views) {
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(view));
        if (model && strcmp(G_OBJECT_TYPE_NAME(model), "GtkFileSystemModel") == 0 &&
            g_object_get_data(G_OBJECT(model), ListedKey))
            return true;
    }
    return false;
}

ChooserAnswer::ChooserAnswer() : m_Watch("cFileDialog", [this](GtkWidget* dialog) { Answer(dialog); }) {
    if (!HookFolderListings()) ADD_FAILURE() << "GTK's file choosers list folders in no model of a known type";
}

static std::string TakeText(gchar* text) {
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

static GtkComboBox* ChoiceBox(GtkFileChooser* chooser) {
    GtkWidget* extra = gtk_file_chooser_get_extra_widget(chooser);
    return extra && GTK_IS_COMBO_BOX(extra) ? GTK_COMBO_BOX(extra) : nullptr;
}

static std::vector<std::string> ChoiceTexts(GtkComboBox* box) {
    std::vector<std::string> texts;
    GtkTreeModel* model = gtk_combo_box_get_model(box);
    GtkTreeIter row;
    for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more; more = gtk_tree_model_iter_next(model, &row)) {
        gchar* text = nullptr;
        gtk_tree_model_get(model, &row, 0, &text, -1);
        texts.push_back(TakeText(text));
    }
    return texts;
}

static std::vector<std::string> FileNames(GtkFileChooser* chooser) {
    std::vector<std::string> names;
    GSList* list = gtk_file_chooser_get_filenames(chooser);
    for (GSList* item = list; item; item = item->next) names.push_back(TakeText(static_cast<gchar*>(item->data)));
    g_slist_free(list);
    return names;
}

static ChooserSeen Record(GtkWidget* dialog) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    ChooserSeen seen;
    const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
    seen.Title = title ? title : "";
    seen.Action = gtk_file_chooser_get_action(chooser);
    seen.Folder = TakeText(gtk_file_chooser_get_current_folder(chooser));
    seen.FileName = TakeText(gtk_file_chooser_get_filename(chooser));
    seen.Multiple = gtk_file_chooser_get_select_multiple(chooser) != FALSE;
    seen.OverwriteConfirmation = gtk_file_chooser_get_do_overwrite_confirmation(chooser) != FALSE;
    seen.Choice = -1;
    if (GtkComboBox* box = ChoiceBox(chooser)) {
        seen.Choices = ChoiceTexts(box);
        seen.Choice = gtk_combo_box_get_active(box);
    }
    GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
    seen.Parent = parent ? GTK_WIDGET(parent) : nullptr;
    return seen;
}

// The reply's choices are in place once the chooser reports them.
static bool ReplyTaken(GtkFileChooser* chooser, const ChooserReply& reply) {
    if (!reply.Name.empty()) {
        std::string name = TakeText(gtk_file_chooser_get_filename(chooser));
        return name.size() >= reply.Name.size() && name.compare(name.size() - reply.Name.size(), std::string::npos, reply.Name) == 0;
    }
    std::vector<std::string> names = FileNames(chooser);
    for (const std::string& wanted : reply.Select)
        if (std::find(names.begin(), names.end(), wanted) == names.end()) return false;
    return true;
}

// The chooser's list of files: the one tree view that can select several.
static GtkTreeSelection* FileListSelection(GtkFileChooser* chooser) {
    std::vector<GtkWidget*> views;
    CollectWidgets(GTK_WIDGET(chooser), GTK_TYPE_TREE_VIEW, &views);
    for (GtkWidget* view : views) {
        GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view));
        if (gtk_tree_selection_get_mode(selection) == GTK_SELECTION_MULTIPLE) return selection;
    }
    return nullptr;
}

// Selecting a file through the chooser moves the list's cursor to it, which
// drops every other selected row. So each file is selected alone and its row
// noted, and then the noted rows are selected together in the list.
static void SelectFiles(GtkFileChooser* chooser, const std::vector<std::string>& paths) {
    std::vector<GtkTreePath*> rows;
    for (const std::string& path : paths) {
        gtk_file_chooser_select_filename(chooser, path.c_str());
        if (paths.size() == 1) return;
        RunMainLoop(PatienceMs, [&] { return TakeText(gtk_file_chooser_get_filename(chooser)) == path; });
        GtkTreeSelection* selection = FileListSelection(chooser);
        if (!selection) return;
        GList* selected = gtk_tree_selection_get_selected_rows(selection, nullptr);
        for (GList* row = selected; row; row = row->next) rows.push_back(static_cast<GtkTreePath*>(row->data));
        g_list_free(selected);
    }
    GtkTreeSelection* selection = FileListSelection(chooser);
    for (GtkTreePath* row : rows) {
        if (selection) gtk_tree_selection_select_path(selection, row);
        gtk_tree_path_free(row);
    }
}

static void ApplyReply(GtkFileChooser* chooser, const ChooserReply& reply) {
    SelectFiles(chooser, reply.Select);
    if (!reply.Name.empty()) gtk_file_chooser_set_current_name(chooser, reply.Name.c_str());
    if (GtkComboBox* box = ChoiceBox(chooser); box && !reply.Choice.empty()) {
        std::vector<std::string> texts = ChoiceTexts(box);
        auto found = std::find(texts.begin(), texts.end(), reply.Choice);
        if (found == texts.end()) ADD_FAILURE() << "The choice box offers no \"" << reply.Choice << "\"";
        else gtk_combo_box_set_active(box, int(found - texts.begin()));
    }
}

// A message the chooser shows over itself (a folder it cannot read, a file
// to overwrite) runs a main loop of its own inside the answer, where no user
// would close it: each one fails the test and is closed.
static gboolean CloseMessages(gpointer chooser) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (!GTK_IS_MESSAGE_DIALOG(window) || !gtk_widget_get_visible(window)) continue;
        if (gtk_window_get_transient_for(GTK_WINDOW(window)) != chooser) continue;
        gchar* text = nullptr;
        gchar* secondary = nullptr;
        g_object_get(window, "text", &text, "secondary-text", &secondary, nullptr);
        ADD_FAILURE() << "The chooser showed a message: " << (text ? text : "") << " " << (secondary ? secondary : "");
        g_free(text);
        g_free(secondary);
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);
    }
    g_list_free(windows);
    return TRUE;
}

void ChooserAnswer::Answer(GtkWidget* dialog) {
    guint closer = g_timeout_add(100, CloseMessages, dialog);
    Reply(dialog);
    g_source_remove(closer);
}

void ChooserAnswer::Reply(GtkWidget* dialog) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // The chooser reads its folder after it shows; a proposed file is
    // selected once the folder is read.
    RunMainLoop(PatienceMs, [&] { return FolderListed(chooser); });
    if (!FolderListed(chooser))
        ADD_FAILURE() << "The chooser \"" << gtk_window_get_title(GTK_WINDOW(dialog)) << "\" did not finish reading its folder in "
                      << PatienceMs / 1000 << " s";
    m_Seen.push_back(Record(dialog));
    if (OnShown) OnShown(chooser);

    size_t index = m_Seen.size() - 1;
    if (index >= Replies.size() || !Replies[index].Accept) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return;
    }
    const ChooserReply& reply = Replies[index];
    ApplyReply(chooser, reply);
    RunMainLoop(PatienceMs, [&] { return ReplyTaken(chooser, reply); });
    if (!ReplyTaken(chooser, reply)) {
        std::string names;
        for (const std::string& name : FileNames(chooser)) names += " \"" + name + "\"";
        ADD_FAILURE() << "The chooser did not take the reply; it holds" << names;
    }
    // The chooser stops the response before the handlers connected last
    // while it checks the name, and sends it again once the check is done
    // (a save chooser asks the file system first). One that refuses the
    // answer would wait for a user.
    bool responded = false;
    gulong handler = g_signal_connect_after(dialog, "response", G_CALLBACK(+[](GtkDialog*, gint, gpointer flag) {
                                                *static_cast<bool*>(flag) = true;
                                            }),
                                            &responded);
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    RunMainLoop(PatienceMs, [&] { return responded; });
    g_signal_handler_disconnect(dialog, handler);
    if (!responded) {
        ADD_FAILURE() << "The chooser refused the reply";
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    }
}

bool ChooserAnswer::FilterShows(GtkFileChooser* chooser, const std::string& path) {
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    if (!filter) return true;
    std::string display = path.substr(path.rfind('/') + 1);
    GtkFileFilterInfo info = {};
    info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
    info.filename = path.c_str();
    info.display_name = display.c_str();
    return gtk_file_filter_filter(filter, &info) != FALSE;
}

}  // namespace orvex_test
