// Memory running out for the engine's node-sized blocks: the XML and BSP
// nodes (and texts of 97 to 128 bytes) take 128-byte blocks, which this limits
// through the pools' allocator seam while the heap keeps serving everything
// else, the log and its dialog among them.
#pragma once

namespace orvex_test {

// The size of the blocks limited.
constexpr int NodeBlockBytes = 128;

// For a fresh process only (ORVEX_IN_FRESH_PROCESS): from now on the block
// pool has just left more 128-byte blocks, and every further request for them
// (a new page of them, or such a block straight from the heap) is refused.
// Called again, it sets a new budget; the blocks given back in between count.
void LimitNodeBlocks(int left);
// New pages come from the heap again; the blocks held back are returned.
void EndNodeBlockLimit();

}  // namespace orvex_test
