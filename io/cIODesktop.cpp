// cIO desktop services: starting programs and the desktop's opener, the
// process check, the clipboard for text and images, restarting the program
// and environment variables.
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "image/cImage.h"
#include "io/cIOState.h"
#include "platform/cLinuxMainProcess.h"

namespace orvex {

/*
================================================================================
Sections
  Starting programs   Exec, Explore
  Processes           CheckProcessInMemory, RestartThisApplication
  Text clipboard
  Image clipboard
  Environment
================================================================================
*/

/*
================================================================================
Starting programs

Programs get an argument vector, never a command line: a path with blanks or
quotes stays one argument, and nothing in a path or URL is read as shell
syntax. Only the caller's argument text is split, by shell rules.
================================================================================
*/

// The desktop's handler of documents, URLs and folders.
static const char* const Opener = "xdg-open";

// Starts args[0] (looked up on PATH when it holds no '/') without waiting.
// GLib reaps the child itself.
static bool Spawn(const cList<cStr>& args) {
    cList<char*> argv;
    for (int i = 0; i < args.Count(); i++) argv.Add(const_cast<char*>(args[i].Ptr()));
    argv.Add(nullptr);
    return g_spawn_async(nullptr, argv.Ptr(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr);
}

// Appends the words of an argument text; false when its quoting is broken.
// A text of blanks only holds no word.
static bool AddArguments(const char* arguments, cList<cStr>* args) {
    if (!arguments) return true;
    const char* start = arguments;
    while (*start && g_ascii_isspace(*start)) start++;
    if (!*start) return true;
    gint count = 0;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(arguments, &count, &words, nullptr)) return false;
    for (int i = 0; i < count; i++) args->Add(cStr(words[i]));
    g_strfreev(words);
    return true;
}

static bool GoesToOpener(const cStr& path) {
    return cIO_PathIsURL(path.Ptr()) || cStr::CompareNoCase(path.GetFileExtension().Ptr(), "pdf") == 0;
}

static cList<cStr> Command(const char* first, const cStr& path, const cList<cStr>& words) {
    cList<cStr> args;
    if (first) args.Add(cStr(first));
    args.Add(path);
    for (int i = 0; i < words.Count(); i++) args.Add(words[i]);
    return args;
}

bool cIO::Exec(const char* path, const char* arguments, bool) {
    cIO_Init();
    if (!path || !*path) return false;
    cStr file(path);
    cList<cStr> words;
    if (!AddArguments(arguments, &words)) return false;
    if (!GoesToOpener(file) && Spawn(Command(nullptr, file, words))) return true;
    return Spawn(Command(Opener, file, words));
}

bool cIO::Explore(const char* path) {
    cList<cStr> args;
    args.Add(cStr(Opener));
    args.Add(EnsureAbsolutePath(path));
    return Spawn(args);
}

/*
================================================================================
Processes
================================================================================
*/

bool cIO::CheckProcessInMemory(const char* name) { return cLinuxMain_CheckProcessInMemory(name); }

// Nothing is saved or closed first: the new run starts at once, without the
// current run's arguments.
int cIO::RestartThisApplication() {
    cIO_Init();
    execl(cIO_ThisFilePathName.Ptr(), "", static_cast<char*>(nullptr));
    return -1;
}

/*
================================================================================
Text clipboard
================================================================================
*/

// The desktop clipboard; null without a display.
static GtkClipboard* Clipboard() {
    if (!gdk_display_get_default()) return nullptr;
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

bool cIO::CopyToClipboard(const char* text) {
    GtkClipboard* clipboard = Clipboard();
    if (!text || !clipboard) return false;
    // The clipboard carries UTF-8 text only; any other byte would be refused.
    gchar* valid = g_utf8_make_valid(text, -1);
    gtk_clipboard_set_text(clipboard, valid, -1);
    g_free(valid);
    return true;
}

bool cIO::CopyFromClipboard(cStr* text) {
    if (!text) return false;
    text->Clear();
    GtkClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    gchar* found = gtk_clipboard_wait_for_text(clipboard);
    if (!found) return false;
    *text = found;
    g_free(found);
    return true;
}

/*
================================================================================
Image clipboard

Engine images are stored bottom row first, pixbufs top row first.
================================================================================
*/

// The formats a bitmap can hold; others (16-bit, float) are refused.
static bool ClipboardFormat(cFormat::Enum format) {
    return format == cFormat::R8 || format == cFormat::Rgb8 || format == cFormat::Rgba8;
}

// One image row into a pixbuf row; a grey row is spread over red, green and
// blue, since pixbufs have no one-channel form.
static void PutRow(const unsigned char* src, int width, int channels, guchar* dst, int stride) {
    if (channels == 1) {
        for (int x = 0; x < width; x++) dst[3 * x] = dst[3 * x + 1] = dst[3 * x + 2] = src[x];
        return;
    }
    int64_t bytes = int64_t(width) * channels;
    memcpy(dst, src, size_t(bytes < stride ? bytes : stride));
}

bool cIO::CopyToClipboard(const cImage& image) {
    cImage copy(image);
    if (cFormat::IsBlock(copy.Format)) copy.Uncompress();
    copy.RemoveMipMaps();
    if (!copy.Pixels || !ClipboardFormat(copy.Format)) return false;
    GtkClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, copy.Format == cFormat::Rgba8, 8, copy.Width, copy.Height);
    if (!pixbuf) return false;
    int channels = cFormat::ChannelCount(copy.Format);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    int64_t rowBytes = int64_t(copy.Width) * channels;
    for (int row = 0; row < copy.Height; row++)
        PutRow(copy.Pixels + (copy.Height - 1 - row) * rowBytes, copy.Width, channels, rows + int64_t(row) * stride,
               stride);
    gtk_clipboard_set_image(clipboard, pixbuf);
    g_object_unref(pixbuf);
    return true;
}

static cFormat::Enum FormatOfChannels(int channels) {
    return channels == 4 ? cFormat::Rgba8 : channels == 3 ? cFormat::Rgb8 : cFormat::R8;
}

bool cIO::CopyFromClipboard(cImage* image) {
    if (!image) return false;
    image->Free();
    GtkClipboard* clipboard = Clipboard();
    if (!clipboard || !gtk_clipboard_wait_is_image_available(clipboard)) return false;
    GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(clipboard);
    if (!pixbuf) return false;
    int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    cFormat::Enum format = FormatOfChannels(gdk_pixbuf_get_n_channels(pixbuf));
    bool taken = gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB &&
                 gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && image->Create(format, width, height, 1, 1);
    if (taken) {
        // The format never has more bytes a pixel than the pixbuf's channels.
        int64_t rowBytes = int64_t(width) * cFormat::BytesPerPixel(format);
        const guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
        int stride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int row = 0; row < height; row++)
            memcpy(image->Pixels + (height - 1 - row) * rowBytes, rows + int64_t(row) * stride, size_t(rowBytes));
    }
    g_object_unref(pixbuf);
    return taken;
}

/*
================================================================================
Environment
================================================================================
*/

cStr cIO::GetEnvironmentVariable(const char* name) {
    if (!name) return cStr();
    return cStr(getenv(name));
}

}  // namespace orvex
