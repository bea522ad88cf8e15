// cIO: the file layer's static services: files by path, folders, media and
// desktop services. So far it holds the clipboard text service.
#pragma once

namespace orvex {

/*
================================================================================
cIO
================================================================================
*/
class cIO {
public:
    // --- desktop services (cIODesktop.cpp) ---

    // Puts a text on the clipboard. Bytes that are not UTF-8 become U+FFFD;
    // without a display nothing happens.
    static void CopyToClipboard(const char* text);
};

}  // namespace orvex
