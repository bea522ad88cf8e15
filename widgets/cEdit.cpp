#include "widgets/cEdit.h"

namespace orvex {

// Defined here rather than in the header: readers take it at run time.
const int cEdit::Prec = 3;

}  // namespace orvex
