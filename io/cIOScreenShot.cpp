// Screenshots: the client area read back, and the dated name proposed in
// the image save dialog.
#include "foundation/cTimer.h"
#include "image/cImage.h"
#include "io/cIOState.h"
#include "render/cRender.h"

namespace orvex {

// ':' has no place in names that other desktops may have to read.
static cStr DatedName(const char* suffix) {
    cStr time(cTimer::GetLocalTime());
    time.Replace(':', '-', 0, time.Length);
    cStr name(cTimer::GetLocalDate());
    name.Append(" ");
    name.Append(time);
    name.Append(suffix ? suffix : "");
    name.Append(".jpg");
    return name;
}

void cIO::SaveScreenShot(const cImage& image, const char* suffix) {
    cIO_Init();
    // The folder of the last screenshot saved, the user folder at first.
    static cStr DefPath = GetUserFolder();
    cStr proposal(DefPath);
    proposal.AppendPath(DatedName(suffix).Ptr());
    cIO_ImageDialogInitialFile = proposal;
    cStr chosen;
    if (!SaveImageDialog(&chosen)) return;
    SaveImage(chosen.Ptr(), image);
    DefPath = chosen.GetFilePath();
}

void cIO::MakeAndSaveScreenShot() {
    if (!cRender::GetInstance()) return;
    cImage image;
    cRender::ScreenShot(&image);
    // An empty client area leaves the image empty: there is nothing to save.
    if (!image.Pixels || !image.ToFormat(cFormat::Rgb8)) return;
    SaveScreenShot(image, nullptr);
}

}  // namespace orvex
