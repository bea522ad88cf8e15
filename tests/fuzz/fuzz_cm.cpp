// libFuzzer target: the "cm" model decoder on arbitrary bytes. A refused
// input leaves an empty static model; an accepted one has every index below
// its vertex count and every parent inside the skeleton, and its vertices are
// all read.
#include "assets/cCodecModel.h"
#include "tests/fuzz/AssetChecks.h"
#include "tests/fuzz/FuzzAsset.h"

ORVEX_FUZZ_ASSET(orvex::cCodecModel, orvex::cModel, orvex_fuzz::ModelCheck)
