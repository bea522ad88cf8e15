// libFuzzer target: the TIFF decoder on arbitrary bytes.
#include "image/cCodecTiff.h"
#include "tests/fuzz/FuzzDecoder.h"

ORVEX_FUZZ_DECODER(orvex::cCodecTiff)
