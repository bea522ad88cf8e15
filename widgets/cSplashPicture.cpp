// The splash picture: finding its files in "Splash", loading them and pasting
// the version onto the background.
#include "widgets/cSplashPicture.h"

#include <cmath>
#include <cstdint>

#include "foundation/cTimer.h"
#include "io/cIO.h"

namespace orvex {

/*
================================================================================
cSplash_Data
================================================================================
*/
cSplash_Data& cSplash_Data::Get() {
    static cSplash_Data data;
    return data;
}

bool cSplash_Data::SearchFiles() {
    cList<cStr> files;
    cIO::SearchFiles("Splash", &files, true);
    // An empty folder fails at once and leaves every slot empty.
    if (files.Count() == 0) return false;

    cList<cStr> backgrounds;
    for (int i = 0; i < files.Count(); i++) {
        cStr name = files[i].GetFileName();
        name.RemoveFileExtension();
        const char* n = name.Ptr();
        // A repeated name such as "5.png" and "5.bmp" overwrites its slot, so the last one listed
        // wins; the same holds for Dot and Version.
        if (name.Length == 1 && n[0] >= '0' && n[0] <= '9') {
            DigitFiles[n[0] - '0'] = files[i];
        } else if (cStr::CompareNoCase(n, "Dot") == 0) {
            DotFile = files[i];
        } else if (cStr::CompareNoCase(n, "Version") == 0) {
            VersionFile = files[i];
        } else if (cStr::CompareNoCase(n, "Background", 10) == 0) {
            backgrounds.Add(files[i]);
        }
    }
    // Without a background, BackgroundFile stays empty and LoadImages fails on it, even though
    // this still returns true.
    if (backgrounds.Count() > 0) {
        // A different background from one second to the next between runs.
        int64_t second = int64_t(std::trunc(cTimer::AcquireClockSeconds()));
        int64_t count = backgrounds.Count();
        // The double modulo keeps the index in range for a negative second: with -7 and 3
        // backgrounds, -7 % 3 is -1, and (-1 + 3) % 3 gives 2.
        BackgroundFile = backgrounds[int(((second % count) + count) % count)];
    }
    return true;
}

static bool LoadRgb8(const cStr& file, cImage* image) {
    return !file.IsEmpty() && cIO::LoadImage(file.Ptr(), image) && image->ToFormat(cFormat::Rgb8);
}

bool cSplash_Data::LoadImages() {
    if (!LoadRgb8(BackgroundFile, &Background)) return false;
    // Stops at the first failure; images already loaded stay until Free.
    for (int i = 0; i < 10; i++)
        if (!LoadRgb8(DigitFiles[i], &Digits[i])) return false;
    return LoadRgb8(DotFile, &Dot) && LoadRgb8(VersionFile, &VersionLabel);
}

void cSplash_Data::Free() {
    // Unless searched, this does nothing. Clearing both flags makes the next Show search and load
    // afresh.
    if (!Searched) return;
    Searched = Loaded = false;
    Background.Free();
    for (cImage& digit : Digits) digit.Free();
    Dot.Free();
    VersionLabel.Free();
    BackgroundFile.Clear();
    for (cStr& file : DigitFiles) file.Clear();
    DotFile.Clear();
    VersionFile.Clear();
}

/*
================================================================================
cSplash_Image
================================================================================
*/
cSplash_Image& cSplash_Image::Get() {
    static cSplash_Image image;
    return image;
}

void cSplash_Image::MergeImages(int x, int y) {
    if (!Target) return;
    cImage& background = Target->Background;
    // Decided before x is shifted, because after adding the width x is no longer negative.
    bool rightAnchored = x < 0;
    if (x < 0) x += background.Width;
    if (y < 0) y += background.Height;
    // Assumes only '.' and '0' to '9', as Show filters VersionDigits.
    auto picture = [this](char c) -> const cImage& { return c == '.' ? Target->Dot : Target->Digits[c - '0']; };

    if (!rightAnchored) {
        background.MergeRgb8(Target->VersionLabel, x, y);
        x += Target->VersionLabel.Width;
        for (int i = 0; i < VersionDigits.Length; i++) {
            const cImage& p = picture(VersionDigits.Ptr()[i]);
            background.MergeRgb8(p, x, y);
            x += p.Width;
        }
        return;
    }
    // Walks from the last character backward, each ending where the previous one began. With x 620
    // and "1.2" of widths 10, 4 and 10, the pieces land at 610, 606 and 596, and the label sits
    // just left of 596.
    for (int i = VersionDigits.Length - 1; i >= 0; i--) {
        const cImage& p = picture(VersionDigits.Ptr()[i]);
        x -= p.Width;
        background.MergeRgb8(p, x, y);
    }
    background.MergeRgb8(Target->VersionLabel, x - Target->VersionLabel.Width, y);
}

}  // namespace orvex
