// cMain_SetTitle: the application's title with the build tag.
#include "platform/cMain.h"

namespace orvex {

void cMain_SetTitle(const char* text) {
    // The build tag, then the date and time of the build.
    static const cStr suffix(" (GL64) Mar 14 2022 14:50:27");
    cMain_Title = text ? text : "";
    cMain_Title.Append(suffix);
    cMain_SetWindowTitle(cMain_Title.Ptr());
}

}  // namespace orvex
