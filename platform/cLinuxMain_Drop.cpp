// Sections: path decoding, download, GTK handlers.
#include "platform/cLinuxMain_Drop.h"

#include <curl/curl.h>
#include <gtk/gtk.h>

#include "foundation/cLog.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cMain.h"

namespace orvex {

// cLinuxMain_DropWrite appends each received chunk here. DragDataReceived clears the file at the
// start of each drop, and DropText rewinds it to position 0 before decoding.
cFile cLinuxMain_DropFile;
cImage cMain_OnDropImage;

// Built on first use; the reference is shared, so a change made through it applies to every later
// download.
cLinuxMain_DropLimits& cLinuxMain_GetDropLimits() {
    static cLinuxMain_DropLimits limits;
    return limits;
}

/* ==== path decoding ==== */

static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool cLinuxMain_DropPath(const char* text, cStr* path) {
    cStr raw(text + 7);  // keeps the '/' of "file:///"
    raw.TrimEnd("\n\r ");
    path->Clear();
    const char* s = raw.Ptr();
    for (int i = 0; s[i]; i++) {
        // The second digit is read only when the first is one, so a "%" near
        // the end never looks past the text.
        int high = s[i] == '%' ? HexValue(s[i + 1]) : -1;
        int low = high >= 0 ? HexValue(s[i + 2]) : -1;
        if (low < 0) {
            path->Append(s[i], 1);
            continue;
        }
        // For example, "%41" gives high = 4 and low = 1, so the byte is 65.
        char byte = char(high * 16 + low);
        if (byte == 0) return false;  // would cut the path short: another file
        path->Append(byte, 1);
        // This skips the two digits; the loop's own increment then passes the '%'.
        i += 2;
    }
    return true;
}

/* ==== download ==== */

static bool IsWebAddress(const cStr& url) {
    return cStr::CompareNoCase(url, "http://", 7) == 0 || cStr::CompareNoCase(url, "https://", 8) == 0;
}

// Compares the extension, ignoring case, with each registered codec's; the first match wins, and
// null means no codec reads it.
static cIO::ImageCodec* ImageCodecOf(const cStr& extension) {
    const cList<cIO::ImageCodecInfo>& codecs = cIO::GetImageCodecs();
    for (int i = 0; i < codecs.Count(); i++)
        if (cStr::CompareNoCase(codecs[i].Extension, extension) == 0) return codecs[i].Codec;
    return nullptr;
}

// Fetches url into cLinuxMain_DropFile; only plain web transfers, bounded in
// time and size, and no redirection is followed.
static bool Download(const cStr& url) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    const cLinuxMain_DropLimits& limits = cLinuxMain_GetDropLimits();
    // Every option must be accepted, or the transfer is never started and the failure is logged as
    // CURLE_FAILED_INIT. FAILONERROR turns an HTTP status of 400 or more into a failure, so an
    // error page is never decoded as a picture.
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.Ptr()) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, cLinuxMain_DropWrite) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.ConnectSec) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.TotalSec) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.MaxBytes)) == CURLE_OK;
    CURLcode result = ok ? curl_easy_perform(curl) : CURLE_FAILED_INIT;
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) cLog::Message("Drop: download of \"%s\" failed: %s", url.Ptr(), curl_easy_strerror(result));
    return result == CURLE_OK;
}

static void PresentWindow() {
    if (cLinuxMain_Window) gtk_window_present(GTK_WINDOW(cLinuxMain_Window));
}

static void DropLocalFile(const char* text) {
    cStr path;
    if (!cLinuxMain_DropPath(text, &path)) return;
    // Only a path that exists and is not a folder reaches the application.
    if (!g_file_test(path, G_FILE_TEST_EXISTS) || g_file_test(path, G_FILE_TEST_IS_DIR)) return;
    cMain_OnDrop(path);
    PresentWindow();
}

static void DropText(const char* text) {
    cStr url(text);
    const char* query = strchr(text, '?');
    // The query is cut off, so an address ending in ".png?size=2" is seen with the extension png;
    // the shortened text is also what is handed on.
    if (query) url = cStr(text, int(query - text));
    cStr extension = url.GetFileExtension();
    cIO::ImageCodec* codec = extension.IsEmpty() ? nullptr : ImageCodecOf(extension);
    // Text whose extension names no image codec, or that is not an http or https address, goes to
    // the application without a download.
    if (!codec || !IsWebAddress(url)) {
        cMain_OnDropURL(url);
        return;
    }
    if (!Download(url)) return;
    // Writing leaves the position at the end of the data; decoding must read from the start.
    cLinuxMain_DropFile.Pos = 0;
    if (!codec->Decode(cLinuxMain_DropFile, &cMain_OnDropImage)) return;
    // No path is passed; the picture is in cMain_OnDropImage.
    cMain_OnDrop(nullptr);
    PresentWindow();
}

// The pointer goes to the drop point; input not yet dispatched is dropped
// with everything else that happened during the drag.
static void MovePointerTo(int x, int y) {
    // The drop point is top-down, while input events are bottom-up, so y is measured from the
    // client height.
    cVec2 pos(float(x), float(cMain_GetClientHeight() - y));
    cInput::AddEvent(cInputEvent::NewMove(pos, cVec2::Zero), false);
    while (cInputEvent* event = cInput::GetEvent()) delete event;
}

}  // namespace orvex

using namespace orvex;

size_t cLinuxMain_DropWrite(void* bytes, size_t size, size_t count, void*) {
    size_t total = size * count;
    cFile& file = cLinuxMain_DropFile;
    // The cap is checked by subtraction, so a large chunk cannot overflow the sum. For example,
    // with a 64 MiB cap and 100 bytes short of it already stored, a 200-byte chunk returns 0.
    if (int64_t(total) > cLinuxMain_GetDropLimits().MaxBytes - file.Size() || !file.CanGrowBy(int64_t(total)))
        return 0;  // libcurl ends the transfer as failed
    file.WriteBytes(bytes, int(total));
    return total;
}

/* ==== GTK handlers ==== */

void cLinuxMain_InitDropTarget(GtkWidget* drawingArea) {
    if (!drawingArea) return;
    gtk_drag_dest_set(drawingArea, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_dest_add_text_targets(drawingArea);
    gtk_drag_dest_add_uri_targets(drawingArea);
    g_signal_connect(drawingArea, "drag-drop", G_CALLBACK(cLinuxMain_DragDrop), nullptr);
    g_signal_connect(drawingArea, "drag-data-received", G_CALLBACK(cLinuxMain_DragDataReceived), nullptr);
}

gboolean cLinuxMain_DragDrop(GtkWidget* widget, GdkDragContext* context, int, int, guint time) {
    GList* targets = gdk_drag_context_list_targets(context);
    // With no offered targets there is nothing to ask for; FALSE reports that the drop was not
    // taken here.
    if (!targets) return FALSE;
    // Only the first target is requested; its data arrives later, in cLinuxMain_DragDataReceived.
    gtk_drag_get_data(widget, context, GDK_POINTER_TO_ATOM(targets->data), time);
    return TRUE;
}

void cLinuxMain_DragDataReceived(GtkWidget*, GdkDragContext* context, int x, int y, GtkSelectionData* data, guint,
                                 guint time) {
    // Both receivers are reset first, so a drop that fails leaves none of the previous drop's data
    // behind.
    cLinuxMain_DropFile.Clear();
    cMain_OnDropImage.Free();
    MovePointerTo(x, y);

    const guchar* bytes = data ? gtk_selection_data_get_data(data) : nullptr;
    int length = data ? gtk_selection_data_get_length(data) : -1;
    if (bytes && length > 0) {
        // The selection may hold NULs; the text ends at the first.
        cStr text(reinterpret_cast<const char*>(bytes), int(strnlen(reinterpret_cast<const char*>(bytes), length)));
        if (strncmp(text, "file:///", 8) == 0 && text.Length <= 4095)
            DropLocalFile(text);
        else
            DropText(text);
    }
    // The drop is reported as a success even when nothing was used, and the source is not asked to
    // delete its data.
    gtk_drag_finish(context, TRUE, FALSE, time);
}
