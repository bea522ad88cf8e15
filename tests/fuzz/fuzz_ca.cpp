// libFuzzer target: the "ca" animation decoder on arbitrary bytes. A refused
// input leaves an empty clip; an accepted one has every parent inside the
// hierarchy, one pose per joint in every frame and one box per frame, and
// every frame is sampled (by index, by time and halfway to the next).
#include "assets/cCodecAnim.h"
#include "tests/fuzz/AssetChecks.h"
#include "tests/fuzz/FuzzAsset.h"

ORVEX_FUZZ_ASSET(orvex::cCodecAnim, orvex::cAnim, orvex_fuzz::ClipCheck)
