// A program the start-up tests copy into folders named like build outputs.
// Its path callback does what the application's does; it then prints what
// the file layer found, one "key=value" line each, and the log.
//
//   StartupProbe [relative file to load] [late line]
// The late line is logged 0.1 s before the end, so only the flush at exit
// can bring it to the log file.
#include <unistd.h>

#include <cstdio>

#include "foundation/cLog.h"
#include "io/cIO.h"
#include "platform/cMain.h"

namespace orvex {

void cMain_OnInitPath(cStr* folder) {
    cStr log = *folder;
    log.AppendPath("Log.txt");
    cLog::EnableAutoSaveToFile(log.Ptr());
    // A file-layer call from inside the callback must not start it again.
    cIO::EnsureAbsolutePath("inside-callback");
    *folder = "Data.Penmark";
}

}  // namespace orvex

using namespace orvex;

int main(int argc, char** argv) {
    printf("default=%s\n", cIO::GetDefaultSourceFolder().Ptr());
    printf("program=%s\n", cIO::GetThisFilePathName().Ptr());
    printf("sources=%d\n", cIO::GetSources().Count());
    if (argc > 1) {
        cFile file;
        bool loaded = cIO::LoadFile(argv[1], &file, false);
        printf("loaded=%s\n", loaded ? cStr(reinterpret_cast<const char*>(file.Data.Ptr()), file.Size()).Ptr() : "<failed>");
    }
    if (argc > 2) {
        usleep(100000);
        cLog::Message("%s", argv[2]);
    }
    printf("log:\n%s", cLog::s_LogForDialog.Ptr());
    return 0;
}
