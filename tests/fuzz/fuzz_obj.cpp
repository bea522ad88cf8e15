// libFuzzer target: the Wavefront OBJ reader on arbitrary bytes. A refused
// input (it warns) leaves an empty static model; an accepted one is static,
// keeps every index below its vertex count, is walked whole, and what it
// writes reads back.
#include "assets/cCodecObj.h"
#include "tests/fuzz/AssetChecks.h"
#include "tests/fuzz/FuzzAsset.h"

ORVEX_FUZZ_ASSET(orvex::cCodecObj, orvex::cModel, orvex_fuzz::ModelCheck)
