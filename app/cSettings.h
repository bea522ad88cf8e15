// cSettings: the application's settings, read by the platform layer, the
// renderer, the input layer and the tests. A reflected object whose members
// are the keys of "Xmls/Settings.Xml", and a widget of layer 4 that takes the
// hot keys and keeps the frame-rate display.
#pragma once

#include "classengine/cClass.h"
#include "classengine/cColorEdit.h"
#include "widgets/cWidget.h"

namespace orvex {

/*
================================================================================
cSettings_ClearColor

The frame's clear colour and its multiplier: a cColorEdit of its own class
name with the clear colour's defaults.
================================================================================
*/
class cSettings_ClearColor : public cColorEdit {
    ORVEX_CLASS_DERIVED(cSettings_ClearColor, cColorEdit)
    void CustomCtor() override;
};

/*
================================================================================
cSettings

A singleton; the explorer reads the file into it at start and saves it only
on request. Other instances (the registration temporary, the class engine's
prototype) run the same defaults but are never registered as widgets.

Two members are saved under the key "Platform" (the file format has it so):
ShadersPlatform and BuildPlatform. Loading routes a "Platform" element whose
text names an item of "cSettings_Platform" to BuildPlatform, any other to
ShadersPlatform, so a saved BuildPlatform survives the round trip.
================================================================================
*/
class cSettings : public cClass, public cWidget {
    ORVEX_CLASS(cSettings)
    void CustomCtor() override;
    void CustomDtor() override;
    bool Load(cXml& node, void* object, cErrorPager* pager, void* extra) override;

    // --- cWidget ---
    void OnRender() override;
    bool OnButtonDown(int key) override;

    // --- members, in declaration order ---
    cStr ObjectsList;  // names of the tests to create at start
    int Language;      // item of "cSettings_Language"
    cSettings_ClearColor ClearColor;
    bool ShowGrid;
    bool Wireframe;  // layer 0 only
    bool ShowFps;
    float TimeScale[3];  // value, minimum, maximum
    bool FullScreen;       // the frame callback keeps the window in step with it
    bool VSync;
    bool GammaCorrection;  // sRGB framebuffer writes; followed at every frame start
    cStr Title;            // window title at start when not empty
    cStr MenuSceneXmlFile;
    bool ShowClassExplorerOnStartup;  // also enables the developer hot keys
    bool ControlViewerWithGamepad;    // the free viewer flies with the pad's thumb sticks
    bool Multithreading;
    bool SlowDown;  // 100 ms sleep per frame
    int TabletLibrary;         // item of "cSettings_TabletLibrary"
    int CurrentTabletLibrary;  // shown as a label
    bool TreatEraserAsPen;
    int ShadersPlatform;  // item of "cSettings_ShadersPlatform"
    int Resources;        // item of "cSettings_Resources": what ListUnused lists
    // Mobile switches, never stored.
    bool LowQuality;
    // Which way the device is turned: input positions turn a quarter, by -90
    // degrees with the home button on the right (consulted first) and by +90
    // on the left.
    bool HomeButtonOnTheRight;
    bool HomeButtonOnTheLeft;
    int BuildPlatform;  // item of "cSettings_Platform"
    bool IncludeNormalMaps;

    int FpsWidgetID;  // the frame-rate display, -1 none; not a member

    // --- commands (buttons of the explorer) ---
    void RestartThisApplication();
    void GenFont();
    void ImportParticle();
    void ListUnused();
    void PrecompileShaders();
    void BuildData();
    void MakeAndSaveScreenShot();

    // --- the reports ListUnused chooses from (cSettingsListUnused*.cpp) ---
    // Materials no model below "Models" uses, and "Import/Uv" apart.
    void ListUnusedMaterials();
    // Files below "Textures" no material names, the engine's own apart.
    void ListUnusedTextures();
    // Files of the extension below folder that no scene below "Xmls/Scene"
    // names, headed "Unused <title> (<count>):".
    void ListUnusedResources(const char* folder, const char* title, const char* extension, bool showDialog);

    // Made on the first call and kept for the whole run; null again once the
    // widget registry has deleted it, until the next call makes a new one.
    static cSettings* GetInstance();
    // True when name equals (ignoring case) a name of ObjectsList. The list
    // is split once, on the first call that finds it empty; later edits of
    // ObjectsList are not seen.
    static bool CheckObject(const char* name);
    // The scene to load: path (null as "") into cMain_LoadSceneXmlFilePn.
    static void GoToScene(const char* path);
    void ReturnToMenuScene();
};

}  // namespace orvex
