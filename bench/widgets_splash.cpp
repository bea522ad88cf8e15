// cSplash::Show with a 1920 x 1080 background against what one would write
// with GTK alone: load the background PNG with GdkPixbuf, paste the label
// and the digits of "1.23" with gdk_pixbuf_copy_area, show it in a
// splash-screen window. Each iteration shows the window, lets GTK draw it
// and destroys it. Both sides read the same files from a temporary data
// folder ("Splash" with the background and the 12 small pictures, written
// here as PNG). Both run warm in one process: the main keeps glibc from
// returning freed memory (KeepFreedMemory.h), so the 8 MB pictures come from
// the heap on both sides. Run under a display (xvfb-run -a -s "-screen 0 1280x1024x24").
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "bench/BenchScratchFolder.h"
#include "bench/KeepFreedMemory.h"
#include "foundation/cFile.h"
#include "foundation/cStr.h"
#include "image/cCodecPng.h"
#include "image/cImage.h"
#include "platform/cMain.h"
#include "widgets/cSplash.h"

#include <gtk/gtk.h>

using namespace orvex;

namespace {

const int Width = 1920, Height = 1080;
std::string s_Splash;  // the data folder's "Splash", absolute

// An RGB picture with a gradient, so the PNG is not trivially small.
bool WritePicture(const std::string& name, int w, int h) {
    cImage image(cFormat::Rgb8, w, h, 1, 1);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char* p = image.Pixels + (size_t(y) * w + x) * 3;
            p[0] = (unsigned char)(x * 255 / w);
            p[1] = (unsigned char)(y * 255 / h);
            p[2] = 96;
        }
    cFile file;
    cCodecPng png;
    if (!png.Encode(image, &file)) return false;
    std::ofstream out(s_Splash + "/" + name + ".png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.Data.Ptr()), file.Size());
    return bool(out);
}

}  // namespace

namespace orvex {

void cMain_OnInitPath(cStr* folder) {
    std::string data = BenchScratchFolder();
    s_Splash = data + "/Splash";
    mkdir(s_Splash.c_str(), 0755);
    WritePicture("Background", Width, Height);
    for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Dot"}) WritePicture(name, 12, 24);
    WritePicture("Version", 80, 24);
    *folder = data.c_str();
}

}  // namespace orvex

namespace {

bool OpenDisplay() {
    static int opened = -1;
    if (opened < 0) opened = gtk_init_check(nullptr, nullptr) ? 1 : 0;
    return opened == 1;
}

void Drain() {
    while (gtk_events_pending()) gtk_main_iteration();
}

void BM_SplashShow(benchmark::State& state) {
    if (!OpenDisplay()) return state.SkipWithError("no display");
    cSplash::ShowArgs args;
    args.Version = "1.23";
    args.X = -20;
    args.Y = 20;
    for (auto _ : state) {
        cSplash::Show(args);
        if (!cSplash::GetWindow()) return state.SkipWithError("the splash did not show");
        cSplash::DestroyNow();
        Drain();
    }
}

// The same window and picture with GdkPixbuf doing the work.
void BM_GtkPixbufSplash(benchmark::State& state) {
    if (!OpenDisplay()) return state.SkipWithError("no display");
    cSplash::ShowArgs args;
    args.Version = "";
    cSplash::Show(args);  // the file layer starts once, as for the other side
    cSplash::DestroyNow();
    Drain();
    for (auto _ : state) {
        GdkPixbuf* background = gdk_pixbuf_new_from_file((s_Splash + "/Background.png").c_str(), nullptr);
        if (!background) return state.SkipWithError("cannot load the background");
        int x = Width - 20;
        for (const char* name : {"3", "2", "Dot", "1"}) {
            GdkPixbuf* p = gdk_pixbuf_new_from_file((s_Splash + "/" + name + ".png").c_str(), nullptr);
            x -= gdk_pixbuf_get_width(p);
            gdk_pixbuf_copy_area(p, 0, 0, gdk_pixbuf_get_width(p), gdk_pixbuf_get_height(p), background, x,
                                 Height - 20 - gdk_pixbuf_get_height(p));
            g_object_unref(p);
        }
        GdkPixbuf* label = gdk_pixbuf_new_from_file((s_Splash + "/Version.png").c_str(), nullptr);
        gdk_pixbuf_copy_area(label, 0, 0, gdk_pixbuf_get_width(label), gdk_pixbuf_get_height(label), background,
                             x - gdk_pixbuf_get_width(label), Height - 20 - gdk_pixbuf_get_height(label));
        g_object_unref(label);
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
        gtk_container_add(GTK_CONTAINER(window), gtk_image_new_from_pixbuf(background));
        g_object_unref(background);
        gtk_widget_show_all(window);
        Drain();
        gtk_widget_destroy(window);
        Drain();
    }
}

}  // namespace

BENCHMARK(BM_SplashShow)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GtkPixbufSplash)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SplashShow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

ORVEX_BENCHMARK_MAIN_KEEPING_FREED_MEMORY()
