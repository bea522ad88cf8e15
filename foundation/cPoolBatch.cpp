/*
 * Holds each thread's batch state. Closing the outermost batch returns the string slots first,
 * then the pooled blocks.
 */
#include "foundation/cPoolBatch.h"

#include "foundation/cPool.h"
#include "foundation/cStrPool.h"

namespace orvex {

__thread cPool_ThreadBatch cPool_ThisThread;

void cPool_Batch::ReturnAll() {
    cStrPool::GetInstance()->ReturnBatch();
    cPool::ReturnBatch();
}

}  // namespace orvex
