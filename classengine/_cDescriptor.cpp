#include "classengine/_cDescriptor.h"

#include "widgets/cEdit.h"

namespace orvex {

cStr cClass_FloatsText(const float* values, int count) {
    // The edit fields' precision, read at run time, so files and fields agree.
    return cStr::ToString(values, count, cEdit::Prec, " ");
}

}  // namespace orvex
