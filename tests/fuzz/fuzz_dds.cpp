// libFuzzer target: the DDS decoder on arbitrary bytes.
#include "image/cCodecDds.h"
#include "tests/fuzz/FuzzDecoder.h"

ORVEX_FUZZ_DECODER(orvex::cCodecDds)
