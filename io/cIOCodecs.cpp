// The codec registries: one list of {extension, codec} rows per family, in
// registration order, with lookup by extension without case.
#include "classengine/cConstInit.h"
#include "foundation/cLog.h"
#include "io/cIOState.h"

namespace orvex {

/*
================================================================================
Sections
  Registries   the four lists (constant-initialised, usable from any static
               initialiser)
  Adding       AddCodec of the four families
  Lookup       FindImageCodec and the registry getters
================================================================================
*/

/*
================================================================================
Registries
================================================================================
*/

// Never destroyed: the codecs stay reachable (and usable by destructors of
// other files) until the process ends.
static ORVEX_CONSTINIT cNeverDestroyed<cList<cIO::ImageCodecInfo>> s_ImageCodecs;
static ORVEX_CONSTINIT cNeverDestroyed<cList<cIO::AnimCodecInfo>> s_AnimCodecs;
static ORVEX_CONSTINIT cNeverDestroyed<cList<cIO::ModelCodecInfo>> s_ModelCodecs;
static ORVEX_CONSTINIT cNeverDestroyed<cList<cIO::CameraCodecInfo>> s_CameraCodecs;

cList<cIO::ImageCodecInfo>& cIO_ImageCodecs = s_ImageCodecs.Value;
cList<cIO::AnimCodecInfo>& cIO_AnimCodecs = s_AnimCodecs.Value;
cList<cIO::ModelCodecInfo>& cIO_ModelCodecs = s_ModelCodecs.Value;
cList<cIO::CameraCodecInfo>& cIO_CameraCodecs = s_CameraCodecs.Value;

cStr cIO::ImageCodecInfo::ErrorMessage;

/*
================================================================================
Adding
================================================================================
*/

template <class Row>
static int FindRow(const cList<Row>& rows, const char* extension) {
    if (!extension) return -1;
    for (int i = 0; i < rows.Count(); i++)
        if (cStr::CompareNoCase(rows[i].Extension.Ptr(), extension) == 0) return i;
    return -1;
}

template <class Row, class Codec>
static bool AddRow(cList<Row>* rows, const char* extension, Codec* codec) {
    cIO_Init();
    if (!extension || FindRow(*rows, extension) >= 0) return false;
    Row row;
    row.Extension = extension;
    row.Codec = codec;
    rows->Add(row);
    return true;
}

// The asset families say whether the codec writes or only reads.
template <class Codec>
static void LogAssetCodec(const char* kind, const char* extension, const Codec* codec) {
    cLog::Message("Added \"%s\" %s %s", extension, kind, codec->Encodes() ? "codec." : "decoder.");
}

bool cIO::AddCodec(const char* extension, ImageCodec* codec) {
    if (!AddRow(&cIO_ImageCodecs, extension, codec)) return false;
    cLog::Message("Added \"%s\" image codec.", extension);
    return true;
}

bool cIO::AddCodec(const char* extension, AnimCodec* codec) {
    if (!AddRow(&cIO_AnimCodecs, extension, codec)) return false;
    LogAssetCodec("animation", extension, codec);
    return true;
}

bool cIO::AddCodec(const char* extension, ModelCodec* codec) {
    if (!AddRow(&cIO_ModelCodecs, extension, codec)) return false;
    LogAssetCodec("model", extension, codec);
    return true;
}

bool cIO::AddCodec(const char* extension, CameraCodec* codec) {
    if (!AddRow(&cIO_CameraCodecs, extension, codec)) return false;
    LogAssetCodec("camera", extension, codec);
    return true;
}

/*
================================================================================
Lookup
================================================================================
*/

cIO::ImageCodec* cIO::FindImageCodec(const char* extension) {
    cIO_Init();
    int row = FindRow(cIO_ImageCodecs, extension);
    return row < 0 ? nullptr : cIO_ImageCodecs[row].Codec;
}

const cList<cIO::ImageCodecInfo>& cIO::GetImageCodecs() {
    cIO_Init();
    return cIO_ImageCodecs;
}

const cList<cIO::AnimCodecInfo>& cIO::GetAnimCodecs() {
    cIO_Init();
    return cIO_AnimCodecs;
}

const cList<cIO::ModelCodecInfo>& cIO::GetModelCodecs() {
    cIO_Init();
    return cIO_ModelCodecs;
}

const cList<cIO::CameraCodecInfo>& cIO::GetCameraCodecs() {
    cIO_Init();
    return cIO_CameraCodecs;
}

}  // namespace orvex
