// libFuzzer target: the MD5 mesh reader on arbitrary bytes. A refused input
// leaves an empty static model; an accepted one keeps every parent inside
// the skeleton and every index below its vertex count, and is walked whole.
#include "assets/cCodecMd5Model.h"
#include "tests/fuzz/AssetChecks.h"
#include "tests/fuzz/FuzzAsset.h"

ORVEX_FUZZ_ASSET(orvex::cCodecMd5Model, orvex::cModel, orvex_fuzz::ModelCheck)
