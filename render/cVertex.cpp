// cVertex: the acceptance rule, offsets, colour packing and the description
// tables of the built-in vertex structs.
#include "render/cVertex.h"

#include "render/cRender.h"

namespace orvex {

/* ==== cVertexType ==== */

int cVertexType::SizeOf(Enum type) {
    // Values outside the two enumerators fall through to 0, so such an attribute adds no bytes to
    // offsets or stride.
    switch (type) {
        case Float: return 4;
        case UByte: return 1;
    }
    return 0;
}

/* ==== cVertex::Attrib ==== */

bool cVertex::Attrib::IsValid() const {
    const bool isFloat = Type == cVertexType::Float;
    switch (Usage) {
        case cVertexUsage::Custom:
            // Unsigned bytes are accepted only as four Custom components, the shape of a packed
            // colour; every other usage needs floats.
            return (Type == cVertexType::UByte && Count == 4) || (isFloat && Count >= 1 && Count <= 4);
        case cVertexUsage::Position: return isFloat && (Count == 3 || Count == 4);
        case cVertexUsage::Normal:
        case cVertexUsage::Tangent:
        case cVertexUsage::BiTangent: return isFloat && Count == 3;
        case cVertexUsage::TexCoord: return isFloat && Count >= 2 && Count <= 4;
        case cVertexUsage::BlendIndices:
        case cVertexUsage::BlendWeights: return isFloat && Count == 4;
    }
    // Usage values outside the enum are refused.
    return false;
}

/* ==== cVertex::Format ==== */

int cVertex::Format::Add(const char* name, cVertexUsage::Enum usage, cVertexType::Enum type, int count) {
    Attrib attrib;
    attrib.Name = name;
    attrib.Usage = usage;
    attrib.Type = type;
    attrib.Count = count;
    return Attribs.Add(attrib);
}

// Bytes are summed only over attributes before the first match. For PositionColoredTextured and
// TexCoord, Pos gives 3 · 4 = 12 and Color 4 · 1 = 4, so the offset is 16 and the count 2.
bool cVertex::Format::HasUsage(cVertexUsage::Enum usage, int* offset, int* count) const {
    int at = 0;
    for (int i = 0; i < Attribs.Count(); i++) {
        const Attrib& attrib = Attribs[i];
        if (attrib.Usage == usage) {
            if (offset) *offset = at;
            if (count) *count = attrib.Count;
            return true;
        }
        at += attrib.Count * cVertexType::SizeOf(attrib.Type);
    }
    return false;
}

int cVertex::Format::GetSize() const {
    int size = 0;
    // Particle: 12 + 4 + 8 + 8 + 12 = 44 bytes.
    for (int i = 0; i < Attribs.Count(); i++) size += Attribs[i].Count * cVertexType::SizeOf(Attribs[i].Type);
    return size;
}

/* ==== cVertex colour ==== */

static uint32_t PackChannel(float channel) {
    // 0.5 gives 127.5 + 0.5 = 128. Values just under 1 round to at most 255, so no channel spills
    // into the next byte.
    if (channel >= 1.0f) return 255;
    if (!(channel > 0.0f)) return 0;  // NaN packs as 0 too
    return uint32_t(channel * 255.0f + 0.5f);
}

uint32_t cVertex::PackColor(const cColor& color) {
    // A colour of (1, 0.5, 0, 1) packs as 0xFF0080FF.
    return PackChannel(color.r) | PackChannel(color.g) << 8 | PackChannel(color.b) << 16 | PackChannel(color.a) << 24;
}

/* ==== cVertex built-in structs ==== */

int cVertex::PositionColored::FormatID = -1;
// Like PositionColored's above, every FormatID starts at -1 and keeps it until Register writes the
// renderer's id.
int cVertex::PositionColoredTextured::FormatID = -1;
int cVertex::PositionColoredTextured2::FormatID = -1;
int cVertex::Particle::FormatID = -1;
int cVertex::PositionNormal::FormatID = -1;
int cVertex::PositionNormalColored::FormatID = -1;
int cVertex::PositionNormalTextured::FormatID = -1;
int cVertex::PositionOnly::FormatID = -1;
int cVertex::PositionRhw::FormatID = -1;
int cVertex::PositionTextured::FormatID = -1;
int cVertex::Bump::FormatID = -1;
int cVertex::Anim::FormatID = -1;
int cVertex::ShadowVolume::FormatID = -1;

namespace {

using U = cVertexUsage;
// Short aliases keep the description tables compact.
constexpr cVertexType::Enum F = cVertexType::Float;
constexpr cVertexType::Enum B = cVertexType::UByte;

// Each table lists its attributes in the order of its struct's fields, because formats pack
// attributes in list order.
constexpr cVertex::AttribDesc s_PositionColored[] = {{"Pos", U::Position, F, 3}, {"Color", U::Custom, B, 4}};
constexpr cVertex::AttribDesc s_PositionColoredTextured[] = {
    {"Pos", U::Position, F, 3}, {"Color", U::Custom, B, 4}, {"TexCoord", U::TexCoord, F, 2}};
// TexCoord1 is Custom, so HasUsage(TexCoord) finds only TexCoord0.
constexpr cVertex::AttribDesc s_PositionColoredTextured2[] = {{"Pos", U::Position, F, 3},
                                                              {"Color", U::Custom, B, 4},
                                                              {"TexCoord0", U::TexCoord, F, 2},
                                                              {"TexCoord1", U::Custom, F, 2}};
constexpr cVertex::AttribDesc s_Particle[] = {{"Pos", U::Position, F, 3},
                                              {"Color", U::Custom, B, 4},
                                              {"TexCoord", U::TexCoord, F, 2},
                                              {"RightUp", U::Custom, F, 2},
                                              {"Forward", U::Custom, F, 3}};
constexpr cVertex::AttribDesc s_PositionNormal[] = {{"Pos", U::Position, F, 3}, {"Normal", U::Normal, F, 3}};
constexpr cVertex::AttribDesc s_PositionNormalColored[] = {
    {"Pos", U::Position, F, 3}, {"Normal", U::Normal, F, 3}, {"Color", U::Custom, B, 4}};
constexpr cVertex::AttribDesc s_PositionNormalTextured[] = {
    {"Pos", U::Position, F, 3}, {"Normal", U::Normal, F, 3}, {"TexCoord", U::TexCoord, F, 2}};
constexpr cVertex::AttribDesc s_PositionOnly[] = {{"Pos", U::Position, F, 3}};
// The only built-in that uses the four-float Position count that IsValid allows.
constexpr cVertex::AttribDesc s_PositionRhw[] = {{"Pos", U::Position, F, 4}};
constexpr cVertex::AttribDesc s_PositionTextured[] = {{"Pos", U::Position, F, 3}, {"TexCoord", U::TexCoord, F, 2}};
// Anim is Bump's five attributes followed by the two skinning ones.
constexpr cVertex::AttribDesc s_Anim[] = {{"Pos", U::Position, F, 3},      {"Normal", U::Normal, F, 3},
                                          {"TexCoord", U::TexCoord, F, 2}, {"Tangent", U::Tangent, F, 3},
                                          {"BiTangent", U::BiTangent, F, 3}, {"Indices", U::BlendIndices, F, 4},
                                          {"Weights", U::BlendWeights, F, 4}};
// Bump points into s_Anim, and its count of 5 stops before Indices and Weights, so the shared part
// of the two formats is written once.
constexpr const cVertex::AttribDesc* s_Bump = s_Anim;
constexpr int s_BumpCount = 5;
// Only Pos0 carries the Position usage, so HasUsage(Position) reports offset 0. The rest are
// Custom floats of 3 or 4 components, which IsValid accepts.
constexpr cVertex::AttribDesc s_ShadowVolume[] = {
    {"Pos0", U::Position, F, 3},   {"Pos1", U::Custom, F, 3},     {"Pos2", U::Custom, F, 3},
    {"Indices0", U::Custom, F, 4}, {"Weights0", U::Custom, F, 4}, {"Indices1", U::Custom, F, 4},
    {"Weights1", U::Custom, F, 4}, {"Indices2", U::Custom, F, 4}, {"Weights2", U::Custom, F, 4}};

// Deduces an array's length at compile time. It cannot take a pointer such as s_Bump, so Bump
// passes its count explicitly.
template <int N>
constexpr int CountOf(const cVertex::AttribDesc (&)[N]) {
    return N;
}

}  // namespace

// Builds one BuiltIn: the struct name as a string, its table and count, sizeof the struct, and the
// address of its FormatID so Register can write the id.
#define ORVEX_BUILT_IN(name, table, count) \
    {#name, table, count, int(sizeof(cVertex::name)), &cVertex::name::FormatID}
#define ORVEX_BUILT_IN_TABLE(name) ORVEX_BUILT_IN(name, s_##name, CountOf(s_##name))

// Positions in this table are the indices that the GetFormat functions below hard-code (2, 3, 10,
// 11, 12); inserting or reordering entries shifts them.
const cVertex::BuiltIn cVertex::BuiltIns[cVertex::BuiltInCount] = {
    ORVEX_BUILT_IN_TABLE(PositionColored),
    ORVEX_BUILT_IN_TABLE(PositionColoredTextured),
    ORVEX_BUILT_IN_TABLE(PositionColoredTextured2),
    ORVEX_BUILT_IN_TABLE(Particle),
    ORVEX_BUILT_IN_TABLE(PositionNormal),
    ORVEX_BUILT_IN_TABLE(PositionNormalColored),
    ORVEX_BUILT_IN_TABLE(PositionNormalTextured),
    ORVEX_BUILT_IN_TABLE(PositionOnly),
    ORVEX_BUILT_IN_TABLE(PositionRhw),
    ORVEX_BUILT_IN_TABLE(PositionTextured),
    ORVEX_BUILT_IN(Bump, s_Bump, s_BumpCount),
    ORVEX_BUILT_IN_TABLE(Anim),
    ORVEX_BUILT_IN_TABLE(ShadowVolume),
};

#undef ORVEX_BUILT_IN_TABLE
#undef ORVEX_BUILT_IN

// Builds a fresh Format on each call, passing every description entry through Add.
cVertex::Format cVertex::BuiltIn::MakeFormat() const {
    Format format;
    for (int i = 0; i < AttribCount; i++) format.Add(Attribs[i].Name, Attribs[i].Usage, Attribs[i].Type, Attribs[i].Count);
    return format;
}

cVertex::Format cVertex::PositionColoredTextured2::GetFormat() { return BuiltIns[2].MakeFormat(); }
cVertex::Format cVertex::Particle::GetFormat() { return BuiltIns[3].MakeFormat(); }
cVertex::Format cVertex::Bump::GetFormat() { return BuiltIns[10].MakeFormat(); }
cVertex::Format cVertex::Anim::GetFormat() { return BuiltIns[11].MakeFormat(); }
cVertex::Format cVertex::ShadowVolume::GetFormat() { return BuiltIns[12].MakeFormat(); }

// Stores whatever cRender::AddVertexFormat returns into each struct's FormatID, in table order.
void cVertex::Register() {
    for (const BuiltIn& builtIn : BuiltIns) *builtIn.FormatID = cRender::AddVertexFormat(builtIn.MakeFormat());
}

}  // namespace orvex
