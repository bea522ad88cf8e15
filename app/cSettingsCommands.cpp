// The settings' small commands, run by their buttons in the explorer: each
// asks first where it changes something outside the program, then hands
// over to the service that does the work. The resource reports:
// cSettingsListUnused*.cpp; data building: cSettingsBuildData.cpp.
#include "app/cSettings.h"
#include "assets/cMaterial_Import.h"
#include "classengine/cEnums.h"
#include "foundation/cLog.h"
#include "io/cIO.h"
#include "platform/cMessageBox.h"
#include "render/cRender.h"

namespace orvex {

namespace {
// The item of the enumeration whose value is value; empty when none has it.
cStr EnumItem(const char* enumeration, int value) {
    const cList<cStrHash::StrIndex>& items = cEnums::Get(enumeration)->Items.List;
    for (int i = 0; i < items.Count(); i++)
        if (items[i].Index == value) return items[i].Str;
    return cStr();
}
}  // namespace

void cSettings::RestartThisApplication() {
    if (cMessageBox::YesNo("cIO::RestartThisApplication()", "Restart This Application?"))
        cIO::RestartThisApplication();
}

// Fonts are made by the project's own generator in tools/, not from here.
void cSettings::GenFont() {}

void cSettings::ImportParticle() {
    cMaterial_ImportArgs args;  // no paths to hand back, height strength 1
    args.Type = cMaterial::ImportType::Particle;
    args.KeepAlpha = true;
    args.MipMaps = true;
    args.SaveHeightAsAlpha = true;
    cMaterial_Import(&args);  // Done does not matter: the import reports its own failures
}

void cSettings::PrecompileShaders() {
    cStr platform = EnumItem("cSettings_ShadersPlatform", ShadersPlatform);
    if (cMessageBox::YesNo("Confirm Precompile Shaders", "Are you sure you want to precompile shaders for \"%s\" platform ?",
                           platform.Ptr()))
        cRender::PrecompileShaders(ShadersPlatform);
}

void cSettings::MakeAndSaveScreenShot() { cIO::MakeAndSaveScreenShot(); }

}  // namespace orvex
