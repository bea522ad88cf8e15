// cIO::InputText and the window behind it, with the helpers both text-entry
// dialogs share.
#include "io/cIOTextDialog.h"

#include <gtk/gtk.h>

#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"

namespace orvex {

/*
================================================================================
Shared helpers
================================================================================
*/

cIO::InputColors cIO::InputStringColors = {false, cColor::White, cColor::Black};
// Both records start with Custom false, so cIO_ApplyInputColors leaves the theme's colours alone
// until a caller sets the flag; the multi-line view reads InputTextColors.
cIO::InputColors cIO::InputTextColors = {false, cColor::White, cColor::Black};

static GdkColor ToGdk(const cColor& color) {
    // Clamps each channel to 0..1 and scales it to GDK's 16-bit range with rounding: 0.5 gives 0.5
    // * 65535 + 0.5 = 32768, and -0.2 gives 0.
    auto channel = [](float v) { return guint16(v <= 0 ? 0 : v >= 1 ? 65535 : v * 65535 + 0.5f); };
    GdkColor result = {0, channel(color.r), channel(color.g), channel(color.b)};
    return result;
}

void cIO_ApplyInputColors(GtkWidget* field, const cIO::InputColors& colors) {
    // With Custom false the field keeps whatever colours GTK gives it.
    if (!colors.Custom) return;
    GdkColor background = ToGdk(colors.Background), foreground = ToGdk(colors.Foreground);
    // Base is the background of the text area, which is what a text view or entry paints; the
    // plain background would not show behind the text.
    gtk_widget_modify_base(field, GTK_STATE_NORMAL, &background);
    gtk_widget_modify_text(field, GTK_STATE_NORMAL, &foreground);
}

// A null text becomes an empty string, so the caller always gets a fresh allocation to g_free.
char* cIO_ValidText(const char* text) { return g_utf8_make_valid(text ? text : "", -1); }

// The flag tells cIO_RunUntilDestroyed whether the loop ended because the window went away or for
// another reason.
static void QuitOnDestroy(GtkWidget*, gpointer destroyed) {
    *static_cast<bool*>(destroyed) = true;
    gtk_main_quit();
}

void cIO_RunUntilDestroyed(GtkWidget* window) {
    bool destroyed = false;
    // The flag is a local of this call; that stays valid because the handler is either run or
    // disconnected before the function returns.
    gulong quit = g_signal_connect(window, "destroy", G_CALLBACK(QuitOnDestroy), &destroyed);
    gtk_main();
    // The window is already destroyed here, so it must not be touched again.
    if (destroyed) return;
    // Disconnecting first keeps QuitOnDestroy from quitting the next loop out when the window is
    // destroyed below.
    g_signal_handler_disconnect(window, quit);
    gtk_widget_destroy(window);
}

/*
================================================================================
cIO_TextDialog
================================================================================
*/

cIO_TextDialog* cIO_TextDialog::Instance = nullptr;

cIO_TextDialog* cIO_TextDialog::GetInstance() {
    // Made on the first call and never deleted; Run resets its fields each time.
    if (!Instance) Instance = new cIO_TextDialog();
    return Instance;
}

bool cIO::InputText(int x, int y, int width, int height, cStr* text, const char* title) {
    return cIO_TextDialog::GetInstance()->Run(x, y, width, height, text, title);
}

bool cIO_TextDialog::Run(int x, int y, int width, int height, cStr* text, const char* title) {
    *this = cIO_TextDialog();
    // The line above reset every field (Result false, widgets null); ParentRect is also emptied,
    // so an early return leaves nothing from the last call.
    ParentRect = cRect::Empty;
    // Without a string to edit or a display to show on, no window is made and the result is false.
    if (!text || !gdk_display_get_default()) return false;
    FillParentRectGlobalSpace();
    float parentWidth = ParentRect.Right - ParentRect.Left, parentHeight = ParentRect.Bottom - ParentRect.Top;
    float centreX = x == -1 ? parentWidth / 2 : float(x);
    // y counts from the bottom: in a 600-pixel-high client area, y = 100 puts the centre 500
    // pixels below the top.
    float centreY = y == -1 ? parentHeight / 2 : parentHeight - float(y);
    // Integer halving: a width of 201 gives a half of 100, so the window is 200 wide.
    int halfWidth = width / 2, halfHeight = height / 2;
    cRect rect(ParentRect.Left + centreX - halfWidth, ParentRect.Top + centreY - halfHeight,
               ParentRect.Left + centreX + halfWidth, ParentRect.Top + centreY + halfHeight);
    rect.AlignInside(ParentRect);
    X = int(rect.Left);
    Y = int(rect.Top);
    Width = int(rect.Right - rect.Left);
    Height = int(rect.Bottom - rect.Top);
    // The caller's string is written only by SaveText, so Cancel or a closed window leaves it
    // unchanged.
    Text = text;
    Title = title;
    // Blocks in a nested main loop until the window is destroyed.
    ShowWindow();
    cInput::FreeEvents();
    // True only when the OK button ran SaveText during ShowWindow.
    return Result;
}

void cIO_TextDialog::FillParentRectGlobalSpace() {
    GtkWidget* owner = cLinuxMain_GetWindow();
    GdkWindow* window = owner ? gtk_widget_get_window(owner) : nullptr;
    // No main window, or one not yet realized: the whole default screen is the parent area.
    if (!window) {
        GdkScreen* screen = gdk_screen_get_default();
        ParentRect = cRect(0, 0, float(gdk_screen_get_width(screen)), float(gdk_screen_get_height(screen)));
        return;
    }
    // The window's position plus its offset in the parent is the client area's
    // corner only under a window manager that reparents it into a frame; with
    // none the offset is the position again. The origin is right in both cases.
    int left = 0, top = 0, x = 0, y = 0, width = 0, height = 0, depth = 0;
    gdk_window_get_origin(window, &left, &top);
    // Only width and height are used; x, y and depth are read and dropped.
    gdk_window_get_geometry(window, &x, &y, &width, &height, &depth);
    ParentRect = cRect(float(left), float(top), float(left + width), float(top + height));
}

void cIO_TextDialog::ShowWindow() {
    Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(Window, "cIO_TextDialog");  // how tests find it
    GtkWindow* window = GTK_WINDOW(Window);
    if (Title) {
        // The title is made valid UTF-8 first, because GTK takes UTF-8 titles.
        gchar* title = cIO_ValidText(Title);
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_title(window, title);
        gtk_window_set_deletable(window, FALSE);
        g_free(title);
    } else {
        gtk_window_set_decorated(window, FALSE);
    }
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_modal(window, TRUE);
    if (GtkWidget* owner = cLinuxMain_GetWindow()) gtk_window_set_transient_for(window, GTK_WINDOW(owner));
    // Static gravity makes gtk_window_move place the client area rather than the frame, matching X
    // and Y, which were computed from the parent's client area.
    gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
    gtk_window_move(window, X, Y);
    gtk_window_set_default_size(window, Width, Height);
    gtk_container_set_border_width(GTK_CONTAINER(Window), 5);

    Scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    View = gtk_text_view_new();
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(View));
    // The buffer takes only valid UTF-8. Invalid bytes therefore show as U+FFFD, and OK saves
    // those replacement characters back.
    gchar* shown = cIO_ValidText(Text->Ptr());
    gtk_text_buffer_set_text(buffer, shown, -1);
    g_free(shown);
    cIO_ApplyInputColors(View, cIO::InputTextColors);
    gtk_container_add(GTK_CONTAINER(Scroll), View);

    VBox = gtk_vbox_new(FALSE, 5);
    gtk_container_add(GTK_CONTAINER(Window), VBox);
    // The box is homogeneous, so Cancel gets the same width as the 70x30 that OK requests.
    HBox = gtk_hbox_new(TRUE, 3);
    OkButton = gtk_button_new_with_label("OK");
    gtk_widget_set_size_request(OkButton, 70, 30);
    CancelButton = gtk_button_new_with_label("Cancel");
    gtk_container_add(GTK_CONTAINER(HBox), OkButton);
    gtk_container_add(GTK_CONTAINER(HBox), CancelButton);
    // Both buttons share ButtonClick, which tells them apart by comparing the widget pointer.
    g_signal_connect(OkButton, "clicked", G_CALLBACK(ButtonClick), this);
    g_signal_connect(CancelButton, "clicked", G_CALLBACK(ButtonClick), this);
    // Right-aligned at natural size, so the buttons sit at the bottom right and do not stretch.
    Align = gtk_alignment_new(1, 0, 0, 0);
    gtk_container_add(GTK_CONTAINER(Align), HBox);
    // Only the scrolled view grows when the window is resized; the button row keeps its height.
    gtk_box_pack_start(GTK_BOX(VBox), Scroll, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(VBox), Align, FALSE, FALSE, 0);

    // The end of the text in view.
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    GtkTextMark* mark = gtk_text_buffer_create_mark(buffer, nullptr, &end, FALSE);
    // A mark is used rather than an iterator because the view has no line heights before it is
    // shown; scrolling to a mark is carried out once they exist.
    gtk_text_view_scroll_to_mark(GTK_TEXT_VIEW(View), mark, 0, FALSE, 0, 0);

    gtk_widget_show_all(Window);
    // Connected after the widgets are built, so the handler sees every key press before the view
    // does.
    g_signal_connect(Window, "key_press_event", G_CALLBACK(KeyboardHandler), this);
    cIO_RunUntilDestroyed(Window);
    cLinuxMain_RepeatedClear();
}

void cIO_TextDialog::SaveText() {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(View));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    *Text = text;
    g_free(text);
    Result = true;
}

void cIO_TextDialog::ButtonClick(GtkWidget* button, void* self) {
    cIO_TextDialog* dialog = static_cast<cIO_TextDialog*>(self);
    // The text is read before the window is destroyed, while View still exists.
    if (button == dialog->OkButton) dialog->SaveText();
    // Destroying the window ends the nested loop through QuitOnDestroy, for either button.
    gtk_widget_destroy(dialog->Window);
}

int cIO_TextDialog::KeyboardHandler(GtkWidget*, GdkEventKey* event, void* self) {
    const cList<int>& codes = cLinuxMain_GetCodes();
    // Only the key whose hardware code is the first entry of that list closes the window, and an
    // empty list closes it on no key. Other keys go on to the view, so Return inserts a new line.
    if (codes.Count() == 0 || event->hardware_keycode != codes[0]) return FALSE;
    gtk_widget_destroy(static_cast<cIO_TextDialog*>(self)->Window);
    // TRUE stops the closing key from reaching the text view.
    return TRUE;
}

}  // namespace orvex
