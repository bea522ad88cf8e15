// cRadialGeometry: what the renderer's segment radial gradients and concave
// corners draw, worked out on the CPU: the quad around the segment, the
// shader variant, the clip box and the half-edge constants. The colour of
// each pixel is the shader's ("RadialGradientUI").
#pragma once

#include "foundation/cMat4.h"
#include "foundation/cRect.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cRadialGeometry

Flags of a segment gradient (the bits callers combine):
  0x001 cave at the from end         0x008 cave at the to end
  0x002, 0x004 flat from end         0x010, 0x020 flat to end
  (0x004 and 0x020 also tell the shader; 0x002 and 0x010 only clip)
  0x040, 0x080 only the half left of the direction (0x080: flat edge)
  0x100, 0x200 only the other half (0x200: flat edge)
================================================================================
*/
struct cRadialGeometry {
    enum Flags {
        CaveFrom = 0x001,
        ClipFrom = 0x002,
        FlatFrom = 0x004,
        CaveTo = 0x008,
        ClipTo = 0x010,
        FlatTo = 0x020,
        HalfLeft = 0x040,
        HalfLeftFlat = 0x080,
        HalfRight = 0x100,
        HalfRightFlat = 0x200,
    };

    struct Segment {
        cVec2 From, To;     // the ends, ordered componentwise (a single point widened by 0.001 in x)
        cVec3 Quad[4];      // the segment widened by the radius, ends extended by it
        int Variant;        // 0: horizontal (and every single point), 1: any other direction
        cVec2 ClipLo;       // clip box before the world matrix
        cVec2 ClipHi;
        cVec2 HalfFrom;     // outer edge of the drawn half, for the shader
        cVec2 HalfTo;
    };
    static void Build(const cVec2& from, const cVec2& to, float segRadius, int flags, Segment* segment);

    // The clip box transformed by world (row vector, w divided out), snapped
    // to whole pixels and cut by clip when that is a valid rectangle. False
    // when nothing of it is left.
    static bool ClipBox(const Segment& segment, const cMat4& world, const cRect& clip, cRect* box);

    // A bar filling the rectangle along its longer side (a square counts as
    // horizontal): its segment and radius for the flags.
    static void Bar(const cRect& r, int flags, cVec2* from, cVec2* to, float* radius);

    // The concave corner at (Left, Bottom) of a rectangle, I = its shorter
    // side: eight corners and the nine indices of each of its two passes.
    static float CaveCorner(const cRect& r, cVec3 corners[8]);
    static const int CaveCornerIndices[2][9];
};

}  // namespace orvex
