// cSplash: the splash window shown while the program starts.
#pragma once

namespace orvex {

/*
================================================================================
cSplash
================================================================================
*/
class cSplash {
public:
    // When the splash window is shown, marks it as gone and destroys its window
    // at once; otherwise does nothing. Modal windows call it before they show.
    static void DestroyNow();
};

}  // namespace orvex
