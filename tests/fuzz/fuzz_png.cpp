// libFuzzer target: the PNG decoder on arbitrary bytes.
#include "image/cCodecPng.h"
#include "tests/fuzz/FuzzDecoder.h"

ORVEX_FUZZ_DECODER(orvex::cCodecPng)
