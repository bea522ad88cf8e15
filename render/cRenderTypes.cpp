/*
 * Turns filter and address-mode values into display names by indexing tables kept in enumeration
 * order, so reordering an enumeration means reordering its table.
 */
#include "render/cRenderTypes.h"

namespace orvex {

static const char* const FilterStrings[cFilter::Count] = {"Nearest",   "Linear",         "Bilinear",
                                                          "Trilinear", "Bilinear Aniso", "Trilinear Aniso"};
static const char* const AddressModeStrings[cAddressMode::Count] = {"Wrap", "Clamp", "Mirror"};

const char* cFilter::ToString(Enum filter) { return FilterStrings[filter]; }
const char* cAddressMode::ToString(Enum mode) { return AddressModeStrings[mode]; }

}  // namespace orvex
