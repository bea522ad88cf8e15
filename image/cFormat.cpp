// cFormat and cDimension: names of formats and texture kinds.
#include "image/cFormat.h"

#include "foundation/cStr.h"

namespace orvex {

namespace {

// One row of a name table: an enum value and its name. Each table lists its rows in value order
// from 0 up, so a value is also its row's index.
struct FormatString {
    int32_t Value;
    const char* Name;
};

// The container formats 23 and 24 have no name.
const FormatString FormatStrings[23] = {
    {cFormat::None, "None"},       {cFormat::R8, "R8"},
    {cFormat::Rg8, "Rg8"},         {cFormat::Rgb8, "Rgb8"},
    {cFormat::Rgba8, "Rgba8"},     {cFormat::R16, "R16"},
    {cFormat::Rg16, "Rg16"},       {cFormat::Rgb16, "Rgb16"},
    {cFormat::Rgba16, "Rgba16"},   {cFormat::R16f, "R16f"},
    {cFormat::Rg16f, "Rg16f"},     {cFormat::Rgb16f, "Rgb16f"},
    {cFormat::Rgba16f, "Rgba16f"}, {cFormat::R32f, "R32f"},
    {cFormat::Rg32f, "Rg32f"},     {cFormat::Rgb32f, "Rgb32f"},
    {cFormat::Rgba32f, "Rgba32f"}, {cFormat::Depth16, "Depth16"},
    {cFormat::Depth24, "Depth24"}, {cFormat::Depth24Stencil8, "Depth24Stencil8"},
    {cFormat::Dxt1, "Dxt1"},       {cFormat::Dxt3, "Dxt3"},
    {cFormat::Dxt5, "Dxt5"},
};

const FormatString DimensionStrings[5] = {
    {cDimension::None, "None"}, {cDimension::Tex1D, "1D"}, {cDimension::Tex2D, "2D"},
    {cDimension::Tex3D, "3D"},  {cDimension::Cube, "Cube"},
};

}  // namespace

// A direct index, since row n holds value n. The range stops at 22 because the container formats
// have no row: Dxt5 (22) gives "Dxt5", PvrRgb (23) gives null.
const char* cFormat::ToString(Enum format) {
    if (format < 0 || format > 22) return nullptr;
    return FormatStrings[format].Name;
}

// A linear scan in which the first case-insensitive match wins, so "rgba8" gives Rgba8. An unknown
// name and the name "None" both give None, so callers cannot tell the two apart.
cFormat::Enum cFormat::ToFormat(const char* name) {
    if (!name) return None;
    for (const FormatString& row : FormatStrings) {
        if (cStr::CompareNoCase(name, row.Name) == 0) return Enum(row.Value);
    }
    return None;
}

// Indexes the same way as cFormat::ToString; 0..4 covers every row of DimensionStrings.
const char* cDimension::ToString(Enum dimension) {
    if (dimension < 0 || dimension > 4) return nullptr;
    return DimensionStrings[dimension].Name;
}

}  // namespace orvex
