// The codecs the engine brings, registered as the last step of the file
// layer's start-up. The order of the image rows is the order in which codecs
// are asked to recognise a file and the order the image dialogs offer.
#include "assets/cCodecAnim.h"
#include "assets/cCodecCamera.h"
#include "assets/cCodecMd5Anim.h"
#include "assets/cCodecMd5Model.h"
#include "assets/cCodecModel.h"
#include "assets/cCodecObj.h"
#include "image/cCodecBmp.h"
#include "image/cCodecDds.h"
#include "image/cCodecJpeg.h"
#include "image/cCodecPng.h"
#include "image/cCodecPvr.h"
#include "image/cCodecTga.h"
#include "image/cCodecTiff.h"
#include "io/cIOState.h"

namespace orvex {

void cIO_RegisterBuiltInCodecs() {
    // Image codecs; a codec registered under two extensions is two instances.
    cIO::AddCodec("Dds", new cCodecDds());
    cIO::AddCodec("Bmp", new cCodecBmp());
    cIO::AddCodec(cCodecPvr::FileExtension, new cCodecPvr());
    cIO::AddCodec("Jpg", new cCodecJpeg());
    cIO::AddCodec("Jpeg", new cCodecJpeg());
    cIO::AddCodec("Tga", new cCodecTga());
    cIO::AddCodec("Png", new cCodecPng());
    cIO::AddCodec("Tif", new cCodecTiff());
    cIO::AddCodec("Tiff", new cCodecTiff());

    // ---- Scene-asset codecs, in this order as they come: animation "cAnim"
    // (cCodecAnim), "Md5Anim" (cCodecMd5Anim); model "cModel", "Md5Mesh"
    // (cCodecMd5Model), "Obj" (cCodecObj); camera "cCamera" (cCodecCamera). ----
    cIO::AddCodec("cAnim", new cCodecAnim());
    cIO::AddCodec("Md5Anim", new cCodecMd5Anim());
    cIO::AddCodec("cModel", new cCodecModel());
    cIO::AddCodec("Md5Mesh", new cCodecMd5Model());
    cIO::AddCodec("Obj", new cCodecObj());
    cIO::AddCodec("cCamera", new cCodecCamera());
}

}  // namespace orvex
