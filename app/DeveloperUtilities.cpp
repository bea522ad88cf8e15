// Developer utilities: the fixed paths, the micro-checks, the image checks and
// the desktop-service run. The text tools (log, shaders, source scan) are in
// DeveloperUtilitiesText.cpp.
#include "app/DeveloperUtilities.h"

#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "foundation/cTimer.h"
#include "image/cImage.h"
#include "io/cIO.h"
#include "platform/cMessageBox.h"

namespace orvex {

/*
================================================================================
Sections
  Fixed paths      DeveloperFiles::Path
  Micro-checks     g ... LoadEmptyFile
  Images           ProfileJPEG_PNG, CheckChannelsOfImage
  Desktop          CheckoutExec
================================================================================
*/

cStr DeveloperFiles::Path(const char* relative) {
    cStr path = cIO::GetDefaultSourceFolder();
    path.TrimEnd("/\\");
    path = path.GetFilePath();
    path.AppendPath(relative);
    return path;
}

/*
================================================================================
Micro-checks
================================================================================
*/

void g(int*) { fputs("Function g called\n", stdout); }

void TestCallForms() {
    void (*pointer)(int*) = g;
    g(nullptr);
    pointer(nullptr);
    (*pointer)(nullptr);
}

void TestOrvexNamespace() {
    cStr text = "This is string";
    text += " concat this";
}

void TestAssert() {}
void TestFloatMaxValue() {}
void TestSprintf() {}
void TestTypeTraits() {}
void TestCallBaseDtor() {}
void ProcUtils() {}

void TestLambdaFunction() {
    auto show = [](const char* text) { cMessageBox::Ok("Lambda", "%s", text); };
    show("Hello world");
}

// The one place the system throws.
void Test_Exception() {
    try {
        throw std::runtime_error("This is \"runtime_error\"");
    } catch (const std::exception& e) {
        cMessageBox::Ok(e.what(), "%s", e.what());
    }
}

void GetTickCountTest() {
    unsigned int ticks[10];
    for (unsigned int& tick : ticks) {
        tick = cTimer::AcquireClockTicks();
        g_usleep(200 * 1000);
    }
    cStr text;
    for (unsigned int tick : ticks) text.AppendFormat("%d ", int(tick));
    cMessageBox::Ok("GetTickCountTest", "%s", text.Ptr());
}

void RedesignList() {
    cList<int> list;
    for (int i = 0; i < 40; i++) list.Add(i);
    int block[61];
    for (int i = 0; i < list.Count(); i++) block[i] = list[i];
    for (int i = list.Count(); i > 0; i--) block[i] = block[i - 1];
    (void)block;
}

void LoadEmptyFile() {
    cFile file;
    cIO::LoadFile(DeveloperFiles::Path(DeveloperFiles::EmptyFile).Ptr(), &file, true);
}

/*
================================================================================
Images
================================================================================
*/

namespace {

// Seconds of 100 loads of path into one image.
double SecondsOf100Loads(const char* path, cImage* image) {
    cTimer timer(1);
    timer.Begin();
    for (int i = 0; i < 100; i++) cIO::LoadImage(path, image);
    timer.End();
    return timer.AvgSec;
}

// Whether the channel's bytes at pixel hold anything but zeros.
bool IsNonZero(const unsigned char* channel, int bytes) {
    for (int i = 0; i < bytes; i++)
        if (channel[i]) return true;
    return false;
}

}  // namespace

void ProfileJPEG_PNG() {
    cImage image;
    double jpeg = SecondsOf100Loads(DeveloperFiles::Path(DeveloperFiles::ProfileJpeg).Ptr(), &image);
    double png = SecondsOf100Loads(DeveloperFiles::Path(DeveloperFiles::ProfilePng).Ptr(), &image);
    cStr text = "JPEG = ";
    text += cStr::ToString(jpeg, 2);
    text += ", PNG = ";
    text += cStr::ToString(png, 2);
    cMessageBox::Ok(text.Ptr(), "%s", text.Ptr());
}

// Grey images (one channel) count their value for red, green and blue; an
// image without alpha counts every pixel for alpha.
void CheckChannelsOfImage() {
    cStr path = DeveloperFiles::Path(DeveloperFiles::ChannelsImage);
    cImage image;
    if (!cIO::LoadImage(path.Ptr(), &image) || !cFormat::IsColour(image.Format)) return;
    int channels = cFormat::ChannelCount(image.Format), bytes = cFormat::ChannelBytes(image.Format);
    int64_t pixels = int64_t(image.Width) * image.Height, nonZeros[4] = {0, 0, 0, 0};
    for (int64_t p = 0; p < pixels; p++) {
        const unsigned char* pixel = image.Pixels + p * channels * bytes;
        for (int c = 0; c < 4; c++) {
            if (c == 3 && channels < 4)
                nonZeros[c]++;
            else if (channels == 1 || c < channels)
                nonZeros[c] += IsNonZero(pixel + (channels == 1 ? 0 : c) * bytes, bytes);
        }
    }
    cMessageBox::Ok(path.Ptr(), "NonZeros = %lld %lld %lld %lld", (long long)nonZeros[0], (long long)nonZeros[1],
                    (long long)nonZeros[2], (long long)nonZeros[3]);
}

/*
================================================================================
Desktop

Every path reaches the started program as one argument: where cIO::Exec
splits an argument text, the paths in it are quoted for that split, and no
shell ever reads it.
================================================================================
*/

namespace {

cStr Quoted(const cStr& text) {
    gchar* quoted = g_shell_quote(text.Ptr());
    cStr result = quoted;
    g_free(quoted);
    return result;
}

cStr InProduct(const char* relative) {
    cStr path = cIO::EnsureAbsolutePath(DeveloperFiles::ProductFolder);
    path.AppendPath(relative);
    return path;
}

}  // namespace

void CheckoutExec() {
    cStr readMe = InProduct(DeveloperFiles::ProductReadMe);
    cIO::Exec(InProduct(DeveloperFiles::ProductManual).Ptr(), nullptr, false);
    cIO::Exec(readMe.Ptr(), nullptr, false);
    cIO::Exec(InProduct(DeveloperFiles::ProductTexture).Ptr(), nullptr, false);
    for (const char* page : DeveloperFiles::WebPages) cIO::Exec(page, nullptr, false);
    cIO::Exec("/usr/bin/gedit", Quoted(readMe).Ptr(), false);
    cIO::Exec("/usr/bin/env", "python -V", false);
    cStr launcher = cIO::GetDesktopFolder();
    launcher.AppendPath(DeveloperFiles::LauncherOnDesktop);
    cStr arguments = "python ";
    arguments += Quoted(launcher);
    arguments += " -f SomeArg";
    cIO::Exec("/usr/bin/env", arguments.Ptr(), false);
}

}  // namespace orvex
