// cMaterial_Bump: members, texture loading and the import buttons.
#include "assets/cMaterial_Bump.h"

#include "assets/cMaterial_Import.h"

namespace orvex {

/* ==== cMaterial_Bump ==== */

void cMaterial_Bump::RegisterMemberList() {
    ORVEX_MATERIAL_BUTTON(cMaterial_Bump, ReCreate);
    Member(&ColorMultiplier, "ColorMultiplier");
    cClass::SimpleMode = true;
    Member(&ColorMap, "ColorMap");
    ORVEX_MATERIAL_BUTTON(cMaterial_Bump, ImportColorMap);
    Member(&ImportColorMapKeepAlpha, "ImportColorMapKeepAlpha");
    cClass::SimpleMode = true;
    Member(&NormalMap, "NormalMap");
    ORVEX_MATERIAL_BUTTON(cMaterial_Bump, ImportNormalMap);
    Member(&ImportNormalMapKeepAlphaAsGloss, "ImportNormalMapKeepAlphaAsGloss");
    ORVEX_MATERIAL_BUTTON(cMaterial_Bump, ImportHeightMap);
    Member(&ImportHeightMapSmooth, "ImportHeightMapSmooth");
    Member(&ImportHeightMapSaveHeightAsAlpha, "ImportHeightMapSaveHeightAsAlpha");
}

// -1 marks a map as not loaded, so the first Create loads both.
void cMaterial_Bump::CustomCtor() {
    ColorMapID = -1;
    NormalMapID = -1;
    ImportColorMapKeepAlpha = true;
    ImportHeightMapSmooth = 1.0f;
}

void cMaterial_Bump::Create() {
    // cMaterial_LoadMap leaves an ID at -1 when its file is empty, so a material missing either
    // map reloads both on every Create.
    if (ColorMapID != -1 && NormalMapID != -1) return;
    ReCreate();
}

void cMaterial_Bump::ReCreate() {
    // Reset first so that a map whose file was cleared ends with no texture instead of keeping the
    // old ID.
    ColorMapID = -1;
    cMaterial_LoadMap(ColorMap, &ColorMapID);
    NormalMapID = -1;
    cMaterial_LoadMap(NormalMap, &NormalMapID);
}

// Empty names are appended too, so out always grows by exactly two.
void cMaterial_Bump::ListTextureFiles(cList<cStr>* out) {
    out->Add(ColorMap.File);
    out->Add(NormalMap.File);
}

void cMaterial_Bump::ImportColorMap() { Import(cMaterial::ImportType::ColorMap); }
void cMaterial_Bump::ImportNormalMap() { Import(cMaterial::ImportType::NormalMap); }
void cMaterial_Bump::ImportHeightMap() { Import(cMaterial::ImportType::HeightMap); }

// The paths point at this material's own fields, so a saved import writes its file name into
// ColorMap or NormalMap (a height map goes into NormalMap). InterfaceMapPath stays null because
// these buttons never import that type.
void cMaterial_Bump::Import(cMaterial::ImportType::Enum type) {
    cMaterial_ImportArgs args;
    args.Type = type;
    args.KeepAlpha = ImportColorMapKeepAlpha;
    args.MipMaps = true;
    args.KeepAlphaAsGloss = ImportNormalMapKeepAlphaAsGloss;
    args.InvertGreen = false;
    args.HeightStrength = ImportHeightMapSmooth;
    args.SaveHeightAsAlpha = ImportHeightMapSaveHeightAsAlpha;
    args.ColorMapPath = &ColorMap.File;
    args.NormalMapPath = &NormalMap.File;
    args.InterfaceMapPath = nullptr;
    cMaterial_Import(&args);
    // Done is set only after the image was saved; a cancelled or failed import leaves the loaded
    // textures as they were.
    if (args.Done) ReCreate();
}

}  // namespace orvex
