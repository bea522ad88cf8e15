// cSettings: members, defaults, enumerations, the singleton, the object
// list and loading. Hot keys and the per-frame work: cSettingsWidget.cpp;
// commands: cSettingsCommands.cpp.
#include "app/cSettings.h"

#include <utility>

#include "app/cMainGlobals.h"
#include "app/cWidgetSingleton.h"
#include "classengine/cEnums.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== cSettings_ClearColor ==== */

void cSettings_ClearColor::RegisterMemberList() {}

void cSettings_ClearColor::CustomCtor() {
    Color = cColor(0.63f, 0.63f, 0.63f, 1.0f);
    Multiplier[0] = 1;
    Multiplier[1] = 0;
    Multiplier[2] = 2;
}

/* ==== cSettings ==== */

namespace {

// Empties the named enumeration and adds items in order, so item n has value n.
void FillEnum(const char* name, std::initializer_list<const char*> items) {
    cEnum* e = cEnums::Get(name);
    e->Items.List.Free();
    for (const char* item : items) e->Items.Add(item);
}

}  // namespace

void cSettings::RegisterMemberList() {
    cEnum* languages = cEnums::Get("cSettings_Language");
    cEnum* tablets = cEnums::Get("cSettings_TabletLibrary");
    Member(&ObjectsList, "ObjectsList");
    Unstored<_cSeparator>("");
    Member<_cXmlFile>(&MenuSceneXmlFile, "MenuSceneXmlFile");
    EnumMember(&Language, "Language", languages);
    Unstored<_cSeparator>("");
    Member(&FullScreen, "FullScreen");
    Member(&VSync, "VSync");
    Member(&GammaCorrection, "GammaCorrection");
    Member(&ShowGrid, "ShowGrid");
    Member(&Wireframe, "Wireframe");
    Member(&ShowFps, "ShowFps");
    Member(&ShowClassExplorerOnStartup, "ShowClassExplorerOnStartup");
    Member(&ControlViewerWithGamepad, "ControlViewerWithGamepad");
    Member(&Multithreading, "Multithreading");
    Member(&SlowDown, "SlowDown");
    EnumMember(&TabletLibrary, "TabletLibrary", tablets);
    Member<_cLabelEnum>(&CurrentTabletLibrary, "CurrentTabletLibrary", tablets);
    Member(&TreatEraserAsPen, "TreatEraserAsPen");
    ORVEX_BUTTON(cSettings, RestartThisApplication);
    Member(&ClearColor, "ClearColor");
    Member<_cSliderRangedF>(&TimeScale, "TimeScale");
    ORVEX_BUTTON(cSettings, GenFont);
    Member(&Title, "Title");
    ORVEX_BUTTON(cSettings, ImportParticle);
    Unstored<_cSeparator>("");
    EnumMember(&Resources, "Resources", cEnums::Get("cSettings_Resources"));
    ORVEX_BUTTON(cSettings, ListUnused);
    Unstored<_cSeparator>("Precompile Shaders");
    EnumMember(&ShadersPlatform, "Platform", cEnums::Get("cSettings_ShadersPlatform"));
    ORVEX_BUTTON(cSettings, PrecompileShaders);
    Unstored<_cSeparator>("Mobile Platform");
    cClass::NoSaveMode = true;
    Member(&LowQuality, "LowQuality");
    cClass::NoSaveMode = true;
    Member(&HomeButtonOnTheRight, "HomeButtonOnTheRight");
    cClass::NoSaveMode = true;
    Member(&HomeButtonOnTheLeft, "HomeButtonOnTheLeft");
    Unstored<_cSeparator>("Build Data");
    EnumMember(&BuildPlatform, "Platform", cEnums::Get("cSettings_Platform"));
    Member(&IncludeNormalMaps, "Include Normal Maps");
    ORVEX_BUTTON(cSettings, BuildData);
    Unstored<_cSeparator>("Miscellaneous");
    ORVEX_BUTTON(cSettings, MakeAndSaveScreenShot);
}

void cSettings::CustomCtor() {
    TimeScale[0] = 1;
    TimeScale[1] = 0;
    TimeScale[2] = 2;
    ShowClassExplorerOnStartup = false;
    Multithreading = true;
    FpsWidgetID = -1;
    FillEnum("cSettings_ShadersPlatform", {"PC", "Xbox 360"});
    FillEnum("cSettings_Resources", {"Materials", "Textures", "Models", "Anims", "Cameras", "BSP", "Sounds"});
    FillEnum("cSettings_Language",
             {"English", "Russian", "German", "Polish", "French", "Italian", "Spanish", "Japanese", "Chinese"});
    FillEnum("cSettings_Platform", {"iOS", "Tizen"});
    FillEnum("cSettings_TabletLibrary", {"Default"});
}

void cSettings::CustomDtor() {
    if (FpsWidgetID != -1) {
        cWidgets::FreeWidget(FpsWidgetID, true);
        FpsWidgetID = -1;
    }
    // The registry deletes its widgets (FreeLayer, FreeAll): later callers
    // get a new object rather than this freed one.
    cWidgetSingleton<cSettings>::Forget(this);
}

bool cSettings::Load(cXml& node, void* object, cErrorPager* pager, void* extra) {
    // Both platform members are saved as "Platform"; the base would read
    // every one into the first (ShadersPlatform). An element naming an item
    // of the build platforms is the second member's: the base reads the
    // node with the rest of the children only, then gets all of them back in
    // their order. One pass each way, whatever the number of elements.
    cSettings* host = static_cast<cSettings*>(object);
    if (!host) return cClass::Load(node, object, pager, extra);
    cEnum* builds = cEnums::Get("cSettings_Platform");
    cList<cXml*, cXml_ChildListPolicy> all(std::move(node.SubQuotes));
    for (int i = 0; i < all.Count(); i++) {
        cXml* child = all[i];
        int item = cStr::Compare(child->Name.Ptr(), "Platform") == 0 ? builds->Items.IndexOf(child->Body.Ptr()) : -1;
        if (item < 0)
            node.SubQuotes.Add(child);
        else
            host->BuildPlatform = item;
    }
    bool loaded = cClass::Load(node, object, pager, extra);
    node.SubQuotes = std::move(all);
    return loaded;
}

cSettings* cSettings::GetInstance() { return cWidgetSingleton<cSettings>::Get(); }

bool cSettings::CheckObject(const char* name) {
    static cList<cStr> List;
    if (List.Count() == 0) cStr::Split(GetInstance()->ObjectsList.Ptr(), &List, " ,;\t");
    for (int i = 0; i < List.Count(); i++)
        if (cStr::CompareNoCase(List[i].Ptr(), name ? name : "") == 0) return true;
    return false;
}

void cSettings::GoToScene(const char* path) { cMain_LoadSceneXmlFilePn = path ? path : ""; }

void cSettings::ReturnToMenuScene() { cMain_LoadSceneXmlFilePn = MenuSceneXmlFile; }

}  // namespace orvex
