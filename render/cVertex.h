// cVertex: vertex formats (attribute lists the renderer lays out and binds to
// shader inputs), the rule for which attributes it accepts, the packed vertex
// colour and the thirteen built-in vertex structs with their registered ids.
//
// Sections: cVertexType, cVertexUsage, cVertex (Attrib, Format, built-in
// structs, description tables).
#pragma once

#include <cstdint>

#include "foundation/cColor.h"
#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cVertexType

Component type of an attribute.
================================================================================
*/
struct cVertexType {
    enum Enum : int32_t {
        Float = 0,  // 32-bit IEEE float, 4 bytes
        UByte = 1,  // unsigned byte, reaches shaders normalised to 0..1
    };
    // Bytes per component: 4, 1, or 0 for a value that is no type.
    static int SizeOf(Enum type);
};

/*
================================================================================
cVertexUsage

What an attribute means to the renderer (how meshes and shaders find it).
================================================================================
*/
struct cVertexUsage {
    enum Enum : int32_t {
        Custom = 0,        // colours, extra coordinates, anything else
        Position = 1,      // vertex position
        Normal = 2,        // normal vector
        TexCoord = 3,      // first texture coordinate
        Tangent = 4,       // tangent vector
        BiTangent = 5,     // bitangent vector
        BlendIndices = 6,  // skinning joint indices
        BlendWeights = 7,  // skinning joint weights
    };
};

/*
================================================================================
cVertex

Namespace-like class of the vertex vocabulary. A format's attributes lie in
list order, tightly packed: an attribute's offset is the sum of Count · SizeOf
over those before it, the vertex size that sum over all of them.
================================================================================
*/
class cVertex {
public:
    // One attribute. The name is bound as the shader input at the location of
    // the attribute's index in its format; an empty name binds nothing.
    struct Attrib {
        cStr Name;
        cVertexUsage::Enum Usage;
        cVertexType::Enum Type;
        int Count;  // components, 1 to 4

        // Whether the renderer accepts this usage, type and count.
        bool IsValid() const;
    };

    // An ordered attribute list, built by value; the renderer copies it.
    struct Format {
        cList<Attrib> Attribs;

        // Appends an attribute (null name: empty) and returns its index;
        // validates nothing, the renderer does when the format is added.
        int Add(const char* name, cVertexUsage::Enum usage, cVertexType::Enum type, int count);
        // The first attribute with the usage: its byte offset and component
        // count (each written only when its pointer is set). False and nothing
        // written when no attribute has it.
        bool HasUsage(cVertexUsage::Enum usage, int* offset, int* count) const;
        // Bytes per vertex (the stride).
        int GetSize() const;
    };

    // A colour as four bytes R, G, B, A in memory (R in the lowest byte of the
    // little-endian value). A channel of 1 or more gives 255, of 0 or less 0,
    // else channel · 255 + 0.5 truncated.
    static uint32_t PackColor(const cColor& color);

    // One attribute of a built-in format's description table.
    struct AttribDesc {
        const char* Name;
        cVertexUsage::Enum Usage;
        cVertexType::Enum Type;
        int Count;
    };
    // A built-in struct: its attributes, its size and where its id goes.
    struct BuiltIn {
        const char* StructName;
        const AttribDesc* Attribs;
        int AttribCount;
        int Size;
        int* FormatID;

        Format MakeFormat() const;
    };
    static constexpr int BuiltInCount = 13;
    // The built-in structs in registration order.
    static const BuiltIn BuiltIns[BuiltInCount];

    // Registers the built-in formats with the renderer in table order and
    // stores each id (-1 when refused) in the struct's FormatID. Called by the
    // renderer's start-up after its states are reset.
    static void Register();

    struct PositionColored {
        cVec3 Pos;
        uint32_t Color;
        static int FormatID;
    };
    struct PositionColoredTextured {
        cVec3 Pos;
        uint32_t Color;
        cVec2 TexCoord;
        static int FormatID;
    };
    struct PositionColoredTextured2 {
        cVec3 Pos;
        uint32_t Color;
        cVec2 TexCoord0;
        cVec2 TexCoord1;
        static int FormatID;
        static Format GetFormat();
    };
    struct Particle {
        cVec3 Pos;
        uint32_t Color;
        cVec2 TexCoord;
        cVec2 RightUp;
        cVec3 Forward;
        static int FormatID;
        static Format GetFormat();
    };
    struct PositionNormal {
        cVec3 Pos;
        cVec3 Normal;
        static int FormatID;
    };
    struct PositionNormalColored {
        cVec3 Pos;
        cVec3 Normal;
        uint32_t Color;
        static int FormatID;
    };
    struct PositionNormalTextured {
        cVec3 Pos;
        cVec3 Normal;
        cVec2 TexCoord;
        static int FormatID;
    };
    struct PositionOnly {
        cVec3 Pos;
        static int FormatID;
    };
    // A position already in clip space: x, y, z, w.
    struct PositionRhw {
        float Pos[4];
        static int FormatID;
    };
    struct PositionTextured {
        cVec3 Pos;
        cVec2 TexCoord;
        static int FormatID;
    };
    // Static mesh vertex, 14 floats.
    struct Bump {
        cVec3 Pos;
        cVec3 Normal;
        cVec2 TexCoord;
        cVec3 Tangent;
        cVec3 BiTangent;
        static int FormatID;
        static Format GetFormat();
    };
    // Skinned mesh vertex, 22 floats: Bump's attributes, then four joint
    // indices and four weights, stored as floats.
    struct Anim {
        cVec3 Pos;
        cVec3 Normal;
        cVec2 TexCoord;
        cVec3 Tangent;
        cVec3 BiTangent;
        float Indices[4];
        float Weights[4];
        static int FormatID;
        static Format GetFormat();
    };
    // A triangle's three corners with their skinning, for extruding shadows.
    struct ShadowVolume {
        cVec3 Pos0;
        cVec3 Pos1;
        cVec3 Pos2;
        float Indices0[4];
        float Weights0[4];
        float Indices1[4];
        float Weights1[4];
        float Indices2[4];
        float Weights2[4];
        static int FormatID;
        static Format GetFormat();
    };
};

}  // namespace orvex
