// cMessageBox: modal message boxes over the main window.
#pragma once

namespace orvex {

/*
================================================================================
cMessageBox

The box sets the system pause while it is up; afterwards key-up events are
queued for every key still held. Without a display (or off the main thread)
the text goes to standard error instead and the call returns at once.
================================================================================
*/
class cMessageBox {
public:
    // An information box with one OK button: caption as the primary text, the
    // printf-style text (cut at 1,023 characters) as the secondary text. Pass
    // outside texts as arguments ("%s"), never as the format. Returns when
    // the user has closed it.
    static void Ok(const char* caption, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same box with Yes and No: true only when the user chose Yes
    // (closing it any other way, or no display, is No).
    static bool YesNo(const char* caption, const char* format, ...) __attribute__((format(printf, 2, 3)));
};

}  // namespace orvex
