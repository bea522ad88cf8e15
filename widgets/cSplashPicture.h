// The splash picture's records: the files found in "Splash", their images,
// and the pasting of the version onto the background. Inside the widget
// toolkit only; cSplash drives them.
#pragma once

#include "foundation/cStr.h"
#include "image/cImage.h"

namespace orvex {

/*
================================================================================
cSplash_Data

The 13 pictures and their file names. Searched and Loaded say how far the
last Show got; Free empties everything for the next one.
================================================================================
*/
struct cSplash_Data {
    cImage Background;
    cImage Digits[10];
    cImage Dot;
    cImage VersionLabel;
    bool Searched = false;
    bool Loaded = false;
    cStr BackgroundFile;
    cStr DigitFiles[10];
    cStr DotFile;
    cStr VersionFile;

    // Sorts the files of "Splash" into the slots; true when the folder lists
    // any file (even without a background).
    bool SearchFiles();
    // All 13 loaded and converted to Rgb8; false at the first that is not.
    bool LoadImages();
    // When searched: the pixels released, the names emptied, both flags off.
    void Free();

    static cSplash_Data& Get();
};

/*
================================================================================
cSplash_Image

The pasting of the version onto Target's background.
================================================================================
*/
struct cSplash_Image {
    cSplash_Data* Target = nullptr;
    bool Merged = false;
    cStr VersionDigits;  // the version text reduced to its digits and dots

    // Pastes the label and then the number at (x, y); a negative x makes the
    // number end -x pixels from the right edge with the label before it, a
    // negative y counts back from the height.
    void MergeImages(int x, int y);

    static cSplash_Image& Get();
};

}  // namespace orvex
