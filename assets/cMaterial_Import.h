// cMaterial_Import: turns an image the user picks into a texture map (colour,
// normal, height, interface or particle), saved as DDS where the user says,
// with its path handed back to the material that asked.
#pragma once

#include "assets/cMaterial.h"
#include "image/cImage.h"

namespace orvex {

/*
================================================================================
cMaterial_ImportArgs

What one import does and, in Done and the path of its type, how it ended. A
path points at the caller's file name (a cImageFile's File): its text is
proposed as the output name and replaced by the saved path, relative to the
data folder.
================================================================================
*/
struct cMaterial_ImportArgs {
    cMaterial::ImportType::Enum Type = cMaterial::ImportType::ColorMap;
    bool KeepAlpha = false;          // ColorMap: keep the alpha channel
    bool MipMaps = false;            // ColorMap: build mip maps
    bool KeepAlphaAsGloss = false;   // NormalMap: keep the alpha channel
    bool InvertGreen = false;        // NormalMap and the first image of HeightOverNormalMap
    float HeightStrength = 1.0f;     // HeightMap, HeightOverNormalMap: the normals' strength
    bool SaveHeightAsAlpha = false;  // HeightMap: keep the height in alpha
    cStr* ColorMapPath = nullptr;      // ColorMap; may be null
    cStr* NormalMapPath = nullptr;     // NormalMap, HeightMap, HeightOverNormalMap; may be null
    cStr* InterfaceMapPath = nullptr;  // InterfaceMap; the import fails without it
    bool Done = false;                 // true when the map was saved
};

// Runs one import with the image dialogs: one source image (two for
// HeightOverNormalMap: the normal map first), then the save dialog. A
// source that cannot be used leaves the dialogs' remembered file and folder
// as they were; cancelling the save dialog only leaves Done false.
void cMaterial_Import(cMaterial_ImportArgs* args);

// A colour map imported into file (a cImageFile's File) with the options
// the decal and interface materials give; true when it was saved.
bool cMaterial_ImportColorMap(cStr* file, bool keepAlpha, bool mipMaps);

// --- the steps between the dialogs ---

// Makes a loaded source usable: uncompressed, level 0 only, powers of two,
// and in R8 (when allowR8), Rgb8 or Rgba8. False when it is none of those.
bool cMaterial_ImportPrepare(cImage* image, bool allowR8);
// The conversion of a prepared source by the args' type. False when a
// height map cannot become a normal map.
bool cMaterial_ImportConvert(const cMaterial_ImportArgs& args, cImage* image);
// Blends the normal map image onto normals (both Rgb8 of one size);
// images of other sizes or formats are left alone.
void cMaterial_ImportBlend(const cImage& normals, cImage* image);
// Mip maps as the type wants them, then block compression.
bool cMaterial_ImportFinish(const cMaterial_ImportArgs& args, cImage* image);

}  // namespace orvex
