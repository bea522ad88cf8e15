/*
 * These tests check the vertex layer: the byte size of each attribute type and the rule deciding
 * which usage, type and count combinations are valid; how Format builds its attribute list and
 * finds a usage's byte offset; that each built-in vertex struct matches its table entry and
 * format; and how colours are packed to bytes. Format sizes are sums of the attribute sizes with
 * no padding, which is why the struct sizes must match them exactly.
 */
#include "render/cVertex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "tests/support/FreshProcess.h"

using namespace orvex;

namespace {

// The attribute is built from plain ints, so the cases below can pass usage and type values
// outside the enums.
cVertex::Attrib MakeAttrib(int usage, int type, int count) {
    cVertex::Attrib attrib;
    attrib.Usage = cVertexUsage::Enum(usage);
    attrib.Type = cVertexType::Enum(type);
    attrib.Count = count;
    return attrib;
}

}  // namespace

TEST(cVertexType, SizeOf) {
    EXPECT_EQ(cVertexType::SizeOf(cVertexType::Float), 4);
    EXPECT_EQ(cVertexType::SizeOf(cVertexType::UByte), 1);
    // A type value without a size gives 0.
    EXPECT_EQ(cVertexType::SizeOf(cVertexType::Enum(2)), 0);
}

// Per the table: Custom takes 1 to 4 floats or exactly 4 bytes. Position takes 3 or 4 floats, and
// Normal and Tangent exactly 3. TexCoord takes 2 or 4 floats but not 1. BlendIndices takes 4
// floats. BlendWeights rejects 3 floats and 4 bytes. Usage 8, usage -1 and type 2 are rejected.
TEST(cVertexAttrib, AcceptanceRule) {
    using U = cVertexUsage;
    const int F = cVertexType::Float, B = cVertexType::UByte;
    struct Case {
        int usage, type, count;
        bool valid;
    } cases[] = {
        {U::Custom, B, 3, false},     {U::Custom, B, 4, true},      {U::Custom, F, 1, true},
        {U::Custom, F, 4, true},      {U::Custom, F, 5, false},     {U::Custom, F, 0, false},
        {U::Position, F, 2, false},   {U::Position, F, 3, true},    {U::Position, F, 4, true},
        {U::Position, B, 4, false},   {U::Normal, F, 3, true},      {U::Normal, F, 4, false},
        {U::Tangent, F, 3, true},     {U::BiTangent, F, 2, false},  {U::TexCoord, F, 1, false},
        {U::TexCoord, F, 2, true},    {U::TexCoord, F, 4, true},    {U::BlendIndices, F, 4, true},
        {U::BlendWeights, F, 3, false}, {U::BlendWeights, B, 4, false}, {8, F, 4, false},
        {-1, F, 4, false},            {U::Custom, 2, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeAttrib(c.usage, c.type, c.count).IsValid(), c.valid)
            << "usage " << c.usage << " type " << c.type << " count " << c.count;
}

// Add returns the new attribute's index and does not validate it. The size is 3 bytes plus 12
// bytes of float, 15, with no padding added.
TEST(cVertexFormat, AddKeepsOrderAndNullNameIsEmpty) {
    cVertex::Format format;
    EXPECT_EQ(format.Add("A", cVertexUsage::Custom, cVertexType::UByte, 3), 0);  // not validated
    EXPECT_EQ(format.Add(nullptr, cVertexUsage::Position, cVertexType::Float, 3), 1);
    ASSERT_EQ(format.Attribs.Count(), 2);
    EXPECT_STREQ(format.Attribs[0].Name, "A");
    EXPECT_STREQ(format.Attribs[1].Name, "");
    EXPECT_EQ(format.GetSize(), 15);
}

// HasUsage writes the byte offset and component count only on a hit and leaves both untouched on a
// miss. Either output may be null.
TEST(cVertexFormat, HasUsageOffsetsAndMisses) {
    int offset = -7, count = -7;
    cVertex::Format bump = cVertex::Bump::GetFormat();
    EXPECT_TRUE(bump.HasUsage(cVertexUsage::TexCoord, &offset, &count));
    EXPECT_EQ(offset, 24);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(bump.HasUsage(cVertexUsage::Tangent, &offset, &count));
    EXPECT_EQ(offset, 32);
    EXPECT_EQ(count, 3);
    offset = count = -7;
    EXPECT_FALSE(bump.HasUsage(cVertexUsage::BlendIndices, &offset, &count));
    EXPECT_EQ(offset, -7);
    EXPECT_EQ(count, -7);
    EXPECT_TRUE(bump.HasUsage(cVertexUsage::Normal, nullptr, nullptr));  // outputs optional

    // The first TexCoord usage, never the Custom "TexCoord1".
    EXPECT_TRUE(cVertex::PositionColoredTextured2::GetFormat().HasUsage(cVertexUsage::TexCoord, &offset, &count));
    // The offset 16 follows a 12-byte position and a 4-byte colour.
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(count, 2);

    cVertex::Format anim = cVertex::Anim::GetFormat();
    EXPECT_TRUE(anim.HasUsage(cVertexUsage::BlendWeights, &offset, &count));
    EXPECT_EQ(offset, 72);
    EXPECT_EQ(count, 4);

    // An empty format finds no usage at all.
    EXPECT_FALSE(cVertex::Format().HasUsage(cVertexUsage::Custom, &offset, &count));
}

TEST(cVertexBuiltIns, SizesTablesAndIds) {
    // The order matches the registration order Init uses, which gives PositionColored id 0 and
    // ShadowVolume id 12.
    const int expected[cVertex::BuiltInCount] = {16, 24, 32, 44, 24, 28, 32, 12, 16, 20, 56, 88, 132};
    const size_t structSizes[cVertex::BuiltInCount] = {
        sizeof(cVertex::PositionColored),        sizeof(cVertex::PositionColoredTextured),
        sizeof(cVertex::PositionColoredTextured2), sizeof(cVertex::Particle),
        sizeof(cVertex::PositionNormal),         sizeof(cVertex::PositionNormalColored),
        sizeof(cVertex::PositionNormalTextured), sizeof(cVertex::PositionOnly),
        sizeof(cVertex::PositionRhw),            sizeof(cVertex::PositionTextured),
        sizeof(cVertex::Bump),                   sizeof(cVertex::Anim),
        sizeof(cVertex::ShadowVolume)};
    for (int i = 0; i < cVertex::BuiltInCount; i++) {
        const cVertex::BuiltIn& builtIn = cVertex::BuiltIns[i];
        SCOPED_TRACE(builtIn.StructName);
        EXPECT_EQ(structSizes[i], size_t(expected[i]));
        EXPECT_EQ(builtIn.Size, expected[i]);
        cVertex::Format format = builtIn.MakeFormat();
        // The format size, the table's Size and sizeof the struct must all agree, or the GPU would
        // read with the wrong stride.
        EXPECT_EQ(format.GetSize(), expected[i]);  // table agrees with the struct
        for (int a = 0; a < format.Attribs.Count(); a++) EXPECT_TRUE(format.Attribs[a].IsValid()) << a;
    }
    // Nothing is registered before a renderer starts; a freed renderer's ids
    // stay, so only a process that never started one shows the -1s.
    ORVEX_IN_FRESH_PROCESS({
        for (const cVertex::BuiltIn& builtIn : cVertex::BuiltIns) ORVEX_CHILD_CHECK(*builtIn.FormatID == -1);
    });
    EXPECT_STREQ(cVertex::BuiltIns[10].StructName, "Bump");
    EXPECT_EQ(cVertex::BuiltIns[12].FormatID, &cVertex::ShadowVolume::FormatID);
}

// The offsets the formats report must equal the C++ member offsets, or attributes would be read
// from the wrong bytes.
TEST(cVertexBuiltIns, MembersLieAtTheirAttributeOffsets) {
    int offset = 0;
    EXPECT_TRUE(cVertex::Anim::GetFormat().HasUsage(cVertexUsage::BlendIndices, &offset, nullptr));
    EXPECT_EQ(size_t(offset), offsetof(cVertex::Anim, Indices));
    EXPECT_TRUE(cVertex::Bump::GetFormat().HasUsage(cVertexUsage::BiTangent, &offset, nullptr));
    EXPECT_EQ(size_t(offset), offsetof(cVertex::Bump, BiTangent));
    EXPECT_EQ(offsetof(cVertex::Particle, Forward), size_t(32));
    EXPECT_EQ(offsetof(cVertex::PositionNormalColored, Color), size_t(24));
}

// Only the first of the nine attributes has Position usage, so a lookup by usage finds Pos0; the
// other eight are Custom.
TEST(cVertexBuiltIns, ShadowVolumeHasOnePosition) {
    cVertex::Format format = cVertex::ShadowVolume::GetFormat();
    ASSERT_EQ(format.Attribs.Count(), 9);
    EXPECT_EQ(format.Attribs[0].Usage, cVertexUsage::Position);
    EXPECT_STREQ(format.Attribs[0].Name, "Pos0");
    for (int i = 1; i < 9; i++) EXPECT_EQ(format.Attribs[i].Usage, cVertexUsage::Custom) << i;
    EXPECT_STREQ(format.Attribs[8].Name, "Weights2");
}

// Each channel is clamped to 0..1, scaled by 255, raised by 0.5 and truncated, and NaN gives 0.
// For example, 0.5 gives 127.5 + 0.5 = 128, and 0.998 gives 254.49 + 0.5, truncated to 254.
TEST(cVertexColor, PacksChannelsInByteOrder) {
    struct Case {
        cColor color;
        unsigned char bytes[4];
    } cases[] = {
        {cColor(0.5f, 1.2f, -0.1f, 1.0f), {128, 255, 0, 255}},
        {cColor(0.0f, 1.0f, 0.001f, 0.002f), {0, 255, 0, 1}},  // 0.255 + 0.5 gives 0, 0.51 + 0.5 gives 1
        {cColor(NAN, 0.998f, 0.6f / 255.0f, 254.6f / 255.0f), {0, 254, 1, 255}},
    };
    for (const Case& c : cases) {
        uint32_t packed = cVertex::PackColor(c.color);
        unsigned char bytes[4];
        memcpy(bytes, &packed, 4);  // memory order, as the GPU reads it
        EXPECT_EQ(0, memcmp(bytes, c.bytes, 4))
            << int(bytes[0]) << " " << int(bytes[1]) << " " << int(bytes[2]) << " " << int(bytes[3]);
    }
    EXPECT_EQ(cVertex::PackColor(cColor(1, 0, 0, 1)), 0xFF0000FFu);  // red in the lowest byte
}
