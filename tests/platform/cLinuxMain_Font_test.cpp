#include "platform/cLinuxMain_Font.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "image/cImage.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain.h"
#include "platform/cLinuxMain_Keys.h"
#include "tests/support/InputQueue.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;

namespace {

// A realised top-level window standing in for the main window.
struct MainWindow {
    GtkWidget* Window = nullptr;
    MainWindow() {
        Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_widget_realize(Window);
        cLinuxMain_Window = Window;
    }
    ~MainWindow() {
        cLinuxMain_Window = nullptr;
        gtk_widget_destroy(Window);
    }
};

struct Coverage {
    int Lit = 0;         // pixels with any red
    int LitOutside = 0;  // of those, outside the text's part
    bool OpaqueGray = true;
};

// The text's part is the first width pixels of the last height rows.
Coverage Measure(const cImage& image, int width, int height) {
    Coverage c;
    for (int y = 0; y < image.Height; y++)
        for (int x = 0; x < image.Width; x++) {
            const unsigned char* p = image.Pixels + (size_t(y) * image.Width + x) * 4;
            if (p[0] != p[1] || p[1] != p[2] || p[3] != 255) c.OpaqueGray = false;
            if (p[0] == 0) continue;
            c.Lit++;
            if (x >= width || y < image.Height - height) c.LitOutside++;
        }
    return c;
}

// Answers the font dialog: picks name and gives response.
struct Answer {
    const char* Name;
    int Response;
    int Dialogs = 0;
};

gboolean AnswerFontDialog(gpointer data) {
    Answer* answer = static_cast<Answer*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        if (!GTK_IS_FONT_SELECTION_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
        answer->Dialogs++;
        gtk_font_selection_dialog_set_font_name(GTK_FONT_SELECTION_DIALOG(w->data), answer->Name);
        gtk_dialog_response(GTK_DIALOG(w->data), answer->Response);
    }
    g_list_free(windows);
    return TRUE;
}

}  // namespace

// Each test runs in a process of its own, so this sees the first use.
TEST(cLinuxMain_Font, StartsAsSans72AndReportsTheChangeOnce) {
    EXPECT_STREQ(cMain_GetFontName(), "Sans 72");
    EXPECT_EQ(cMain_GetTextSize(), 72);
    EXPECT_TRUE(cMain_GetFontChanged());
    EXPECT_FALSE(cMain_GetFontChanged());
    cMain_SetTextSize(30);
    EXPECT_EQ(cMain_GetTextSize(), 30);
    EXPECT_STREQ(cMain_GetFontName(), "Sans 72");
    EXPECT_FALSE(cMain_GetFontChanged());
}

TEST(cLinuxMain_Font, DialogTakesTheChosenFontOnOkOnly) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    MainWindow main;
    cMain_GetFontChanged();
    cInput::FreeEvents();
    cLinuxMain_GetKeyTables().Repeated[12] = true;  // held while the dialog opens

    Answer cancel = {"Serif 20", GTK_RESPONSE_CANCEL};
    guint timer = g_timeout_add(30, AnswerFontDialog, &cancel);
    cMain_ChooseFont();
    g_source_remove(timer);
    EXPECT_EQ(cancel.Dialogs, 1);
    EXPECT_STREQ(cMain_GetFontName(), "Sans 72");
    EXPECT_FALSE(cMain_GetFontChanged());
    EXPECT_EQ(orvex_test::TakeDescribed(), (std::vector<std::string>{"key 12 up"}));

    Answer ok = {"Serif 20", GTK_RESPONSE_OK};
    timer = g_timeout_add(30, AnswerFontDialog, &ok);
    cMain_ChooseFont();
    g_source_remove(timer);
    EXPECT_STREQ(cMain_GetFontName(), "Serif 20");
    EXPECT_EQ(cMain_GetTextSize(), 20);
    EXPECT_TRUE(cMain_GetFontChanged());
    EXPECT_FALSE(cMain_GetFontChanged());
}

TEST(cLinuxMain_Font, DrawsWhiteTextOnBlackIntoThePowerOfTwoImage) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cImage image;
    int width = -1, height = -1;
    EXPECT_FALSE(cMain_DrawText("no window", &image, &width, &height));
    MainWindow main;

    // An empty text is still one line high: 20 pixels keep it within 32 rows.
    cMain_SetTextSize(20);
    ASSERT_TRUE(cMain_DrawText("", &image, &width, &height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(image.Width, 32);
    EXPECT_EQ(image.Height, 32);
    EXPECT_EQ(image.Format, cFormat::Rgba8);
    EXPECT_EQ(Measure(image, 0, 0).Lit, 0);

    // 40 pixels: the line is taller than half its 64-row image, so a
    // picture stored top-down would light rows outside the text's part.
    cMain_SetTextSize(40);
    ASSERT_TRUE(cMain_DrawText("Hg", &image, &width, &height));
    EXPECT_GT(height, 32);
    EXPECT_LT(height, 64);
    EXPECT_EQ(image.Height, 64);
    EXPECT_TRUE(image.Width == 32 ? width <= 32 : width <= image.Width && width > image.Width / 2) << width;
    Coverage c = Measure(image, width, height);
    EXPECT_GT(c.Lit, 200);
    EXPECT_EQ(c.LitOutside, 0);
    EXPECT_TRUE(c.OpaqueGray);

    cMain_SetTextSize(12);
    ASSERT_TRUE(cMain_DrawText(std::string(3000, 'W').c_str(), &image, &width, &height));
    EXPECT_GT(width, 16384);
    EXPECT_EQ(image.Width, 16384);
    EXPECT_EQ(image.Height, 32);
}
