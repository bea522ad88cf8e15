// The settings' commands, run by their buttons in the explorer. So far the
// screenshot; the resource reports, data building and the other commands
// are logged as not available in this build yet.
#include "app/cSettings.h"
#include "foundation/cLog.h"
#include "io/cIO.h"

namespace orvex {

namespace {
void NotAvailable(const char* command) { cLog::Message("%s: not available in this build", command); }
}  // namespace

void cSettings::RestartThisApplication() { NotAvailable("RestartThisApplication"); }
void cSettings::GenFont() {}
void cSettings::ImportParticle() { NotAvailable("ImportParticle"); }
void cSettings::ListUnused() { NotAvailable("ListUnused"); }
void cSettings::PrecompileShaders() { NotAvailable("PrecompileShaders"); }
void cSettings::BuildData() { NotAvailable("BuildData"); }
void cSettings::MakeAndSaveScreenShot() { cIO::MakeAndSaveScreenShot(); }

}  // namespace orvex
