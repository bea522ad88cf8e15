// The codecs the engine brings, registered as the last step of the file
// layer's start-up. The order of the image rows is the order in which codecs
// are asked to recognise a file and the order the image dialogs offer.
#include "image/cCodecPng.h"
#include "io/cIOState.h"

namespace orvex {

void cIO_RegisterBuiltInCodecs() {
    // Image codecs; a codec registered under two extensions is two instances.
    cIO::AddCodec("Png", new cCodecPng());

    // Animation, model and camera codecs join here with the scene assets.
}

}  // namespace orvex
