// libFuzzer target: the JPEG decoder on arbitrary bytes.
#include "image/cCodecJpeg.h"
#include "tests/fuzz/FuzzDecoder.h"

ORVEX_FUZZ_DECODER(orvex::cCodecJpeg)
