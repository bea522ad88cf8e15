// The program's application callbacks: the platform layer and the file
// layer call these by name; each hands over to cApplication, which the
// library holds so tests can run the same steps.
#include "app/cApplication.h"
#include "platform/cMain.h"

namespace orvex {

void cMain_OnPreInit() { cApplication::PreInit(); }

void cMain_OnInitPath(cStr* folder) { cApplication::InitPath(folder); }

void cMain_OnInit() { cApplication::Init(); }

void cMain_OnRender(const cRect& client) { cApplication::Render(client); }

bool cMain_OnClose() { return true; }

void cMain_OnFree() {}
void cMain_OnPostFree() {}
void cMain_OnCrash() {}
void cMain_OnDrop(const char*) {}
void cMain_OnDropURL(const char*) {}
void cMain_OnActivate() {}
bool cMain_OnDownloadProgress(int) { return true; }
void cMain_OnSave(cRegistry*) {}
void cMain_OnLoad(const cRegistry&) {}

}  // namespace orvex
