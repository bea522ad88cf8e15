#include "classengine/_cIndex.h"

namespace orvex {

void _cIndex::CallCtor(void* data) { *static_cast<int*>(data) = 0; }

bool _cIndex::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(int));
}

bool _cIndex::CompatibleWith(const char*, int size) { return size == 4; }

}  // namespace orvex
