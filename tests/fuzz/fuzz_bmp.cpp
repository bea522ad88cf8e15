// libFuzzer target: the BMP decoder on arbitrary bytes.
#include "image/cCodecBmp.h"
#include "tests/fuzz/FuzzDecoder.h"

ORVEX_FUZZ_DECODER(orvex::cCodecBmp)
