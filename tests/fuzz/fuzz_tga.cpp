// libFuzzer target: the TGA decoder on arbitrary bytes.
#include "image/cCodecTga.h"
#include "tests/fuzz/FuzzDecoder.h"

ORVEX_FUZZ_DECODER(orvex::cCodecTga)
