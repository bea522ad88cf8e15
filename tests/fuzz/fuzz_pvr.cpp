// libFuzzer target: the PVR decoder on arbitrary bytes.
#include "image/cCodecPvr.h"
#include "tests/fuzz/FuzzDecoder.h"

ORVEX_FUZZ_DECODER(orvex::cCodecPvr)
