// libFuzzer target: the MD5 animation reader on arbitrary bytes. A refused
// input leaves an empty clip; an accepted one has every parent inside the
// hierarchy, one pose per joint in every frame and one box per frame, and
// every frame is sampled.
#include "assets/cCodecMd5Anim.h"
#include "tests/fuzz/AssetChecks.h"
#include "tests/fuzz/FuzzAsset.h"

ORVEX_FUZZ_ASSET(orvex::cCodecMd5Anim, orvex::cAnim, orvex_fuzz::ClipCheck)
