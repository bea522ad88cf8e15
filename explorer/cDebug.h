// cDebug: the process-wide debug object, whose counters the class explorer
// shows. So far it holds the counts of open disk files and live input events.
#pragma once

namespace orvex {

/*
================================================================================
cDebug
================================================================================
*/
class cDebug {
public:
    // Disk files open now (cFileDisk raises it on open, lowers it on close).
    int OpenFilesCount = 0;
    // Input events alive now (each cInputEvent raises it when made, lowers it
    // when deleted), so a leak of queued events shows in the editor.
    int InputEventsCount = 0;

    // Made on the first call and never destroyed, so files closed by static
    // destructors at exit still find it.
    static cDebug* GetInstance();
};

}  // namespace orvex
