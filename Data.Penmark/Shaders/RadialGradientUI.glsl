// Soft bars: the colour depends on the distance d of a pixel from the segment
// c_SegFrom..c_SegTo. Inside c_SegRadius it runs from c_BoundColor at the
// bar's edge (d = c_SegRadius) to c_CenterColor at c_GradRadius inside the
// edge, shaped by c_Power; outside the bar nothing is drawn.
//
// Past each end the bar ends in a round cap, unless the end is
//   flat (c_FlatFrom, c_FlatTo): square, the distance is measured across only;
//   concave (c_CaveFrom, c_CaveTo): the edges curve outward in a quarter
//   circle of c_SegRadius, as a fillet where the bar meets a wall.
// Half bars (c_HalfFlat) end square at both ends. The drawing code already
// keeps a half bar's quad to its half, whose outer edge runs from c_HalfFrom
// to c_HalfTo; the edge only serves as the bar's direction when the segment
// is a point.
// HORIZONTAL marks a segment along x, whose direction needs no computing.

// Vertex shader
in vec3 Pos;

uniform mat4 g_WorldMatrix;
uniform mat4 g_ScreenMatrixInverse;

// Position in the space of the segment constants (before the world matrix).
out vec2 v_Pos;

void main()
{
    gl_Position = vec4(Pos, 1.0) * g_WorldMatrix * g_ScreenMatrixInverse;
    v_Pos = Pos.xy;
}

// Fragment shader
uniform vec2 c_SegFrom;
uniform vec2 c_SegTo;
uniform vec4 c_CenterColor;
uniform vec4 c_BoundColor;
uniform float c_SegRadius;
uniform float c_GradRadius;
uniform float c_Power;
uniform float c_CaveFrom;
uniform float c_CaveTo;
uniform float c_FlatFrom;
uniform float c_FlatTo;
uniform vec2 c_HalfFrom;
uniform vec2 c_HalfTo;
uniform float c_HalfFlat;

in vec2 v_Pos;

out vec4 o_Color;

// Distance from the bar's axis of a point 'beyond' past an end and 'across' to
// the side, by the kind of that end.
float EndDistance(float beyond, float across, float caveEnd, float flatEnd)
{
    if (flatEnd > 0.5 || c_HalfFlat > 0.5)
        return across;
    if (caveEnd > 0.5) {
        float r = c_SegRadius;
        float b = min(beyond, r);
        return max(across - (r - sqrt(max(r * r - b * b, 0.0))), 0.0);
    }
    return length(vec2(beyond, across));
}

void main()
{
    vec2 seg = c_SegTo - c_SegFrom;
    float len = length(seg);
#ifdef HORIZONTAL
    vec2 dir = vec2(1.0, 0.0);
#else
    vec2 edge = c_HalfTo - c_HalfFrom;
    vec2 dir = len > 0.0 ? seg / len : (length(edge) > 0.0 ? normalize(edge) : vec2(0.0, 1.0));
#endif
    vec2 rel = v_Pos - c_SegFrom;
    float along = dot(rel, dir);
    float across = abs(dot(rel, vec2(-dir.y, dir.x)));

    float d = across;
    if (along < 0.0)
        d = EndDistance(-along, across, c_CaveFrom, c_FlatFrom);
    else if (along > len)
        d = EndDistance(along - len, across, c_CaveTo, c_FlatTo);
    if (d > c_SegRadius)
        discard;

    // t runs from 0 at the edge to 1 gradRadius inside it; a higher power
    // keeps the colour full longer and sharpens the edge, so power 1 is a
    // linear ramp and 20 a soft rim.
    float t = saturate((c_SegRadius - d) / max(c_GradRadius, 0.0001));
    float shaped = 1.0 - pow(1.0 - t, max(c_Power, 0.0001));
    o_Color = lerp(c_BoundColor, c_CenterColor, shaped);
}
