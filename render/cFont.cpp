// cFont: reading, writing and looking up glyphs of bitmap fonts.
#include "render/cFont.h"

#include <algorithm>
#include <cstring>

#include "foundation/cBytes.h"

namespace orvex {

namespace {

// The file is little-endian, so GetU32 gives the value and the cast takes its bits as a signed
// int.
int GetInt(const unsigned char* p) { return int(cBytes::GetU32(p)); }
// memcpy moves the 32 bits into a float unchanged, with no numeric conversion and no pointer cast.
float GetFloat(const unsigned char* p) {
    uint32_t bits = cBytes::GetU32(p);
    float value;
    memcpy(&value, &bits, 4);
    return value;
}
void PutInt(unsigned char* p, int value) { cBytes::PutU32(p, uint32_t(value)); }
void PutFloat(unsigned char* p, float value) {
    uint32_t bits;
    memcpy(&bits, &value, 4);
    cBytes::PutU32(p, bits);
}

// Record offsets: code at 0, the four floats at 2, 6, 10 and 14, then the Offset, Size and Advance
// pairs from 18 to 41. That makes 42 bytes, which is GlyphBytes.
void GetGlyph(const unsigned char* p, cFont::Glyph* g) {
    g->Code = (unsigned short)cBytes::GetU16(p);
    g->U0 = GetFloat(p + 2);
    g->V0 = GetFloat(p + 6);
    g->U1 = GetFloat(p + 10);
    g->V1 = GetFloat(p + 14);
    g->Offset = cVec<int, 2>(GetInt(p + 18), GetInt(p + 22));
    g->Size = cVec<int, 2>(GetInt(p + 26), GetInt(p + 30));
    g->Advance = cVec<int, 2>(GetInt(p + 34), GetInt(p + 38));
}

void PutGlyph(unsigned char* p, const cFont::Glyph& g) {
    cBytes::PutU16(p, g.Code);
    PutFloat(p + 2, g.U0);
    PutFloat(p + 6, g.V0);
    PutFloat(p + 10, g.U1);
    PutFloat(p + 14, g.V1);
    PutInt(p + 18, g.Offset.x);
    PutInt(p + 22, g.Offset.y);
    PutInt(p + 26, g.Size.x);
    PutInt(p + 30, g.Size.y);
    PutInt(p + 34, g.Advance.x);
    PutInt(p + 38, g.Advance.y);
}

// Equal neighbouring codes count as sorted, so duplicate codes stay in the list.
bool IsSorted(const cList<cFont::Glyph>& glyphs) {
    for (int i = 1; i < glyphs.Count(); i++)
        if (glyphs[i].Code < glyphs[i - 1].Code) return false;
    return true;
}

}  // namespace

/*
================================================================================
cFont
================================================================================
*/
bool cFont::Read(const cFile& file) {
    unsigned char header[HeaderBytes];
    if (file.BytesLeft() < HeaderBytes) return false;
    file.ReadBytes(header, HeaderBytes);
    // Header bytes: magic at 0 and 1, version at 2, then Base at 3, Reserved at 7, LineHeight at
    // 11 and the count at 15 to 18.
    if (cBytes::GetU16(header) != Magic || header[2] != Version) return false;
    Base = GetInt(header + 3);
    Reserved = GetInt(header + 7);
    LineHeight = GetInt(header + 11);
    uint32_t count = cBytes::GetU32(header + 15);
    // The count is compared unsigned, so a stored value with its top bit set fails here and never
    // becomes a negative int.
    if (count > uint32_t(MaxGlyphs)) return false;
    // Every glyph and Border must be there before the list is sized.
    if (file.BytesLeft() < int64_t(count) * GlyphBytes + 4) return false;

    Glyphs.Clear();
    Glyphs.SetCount(int(count));
    unsigned char record[GlyphBytes];
    for (int i = 0; i < int(count); i++) {
        file.ReadBytes(record, GlyphBytes);
        GetGlyph(record, &Glyphs[i]);
    }
    unsigned char border[4];
    file.ReadBytes(border, 4);
    Border = GetInt(border);

    // stable_sort keeps the file order of equal codes, and FindGlyph then returns the first of
    // them.
    if (!IsSorted(Glyphs)) {
        std::stable_sort(Glyphs.Ptr(), Glyphs.Ptr() + Glyphs.Count(),
                         [](const Glyph& a, const Glyph& b) { return a.Code < b.Code; });
    }
    return true;
}

// The whole font is built in memory and written with one call. For example, 95 glyphs take 19 + 95
// × 42 + 4 = 4013 bytes.
void cFont::Write(cFile* file) const {
    int count = Glyphs.Count();
    cList<unsigned char> bytes;
    bytes.SetCount(HeaderBytes + count * GlyphBytes + 4);
    unsigned char* p = bytes.Ptr();
    cBytes::PutU16(p, Magic);
    p[2] = (unsigned char)Version;
    PutInt(p + 3, Base);
    PutInt(p + 7, Reserved);
    PutInt(p + 11, LineHeight);
    PutInt(p + 15, count);
    p += HeaderBytes;
    for (int i = 0; i < count; i++, p += GlyphBytes) PutGlyph(p, Glyphs[i]);
    PutInt(p, Border);
    file->WriteBytes(bytes.Ptr(), bytes.Count());
}

// A lower-bound search: lo ends at the first glyph whose Code is not below code. For codes 32, 33,
// 35 and a search for 34: mid 1 gives 33 < 34, so lo = 2. The loop stops, and Code 35 ≠ 34 returns
// -1.
int cFont::FindGlyph(unsigned short code) const {
    int count = Glyphs.Count();
    // Without this check, hi would be -1 and Glyphs[0] would be read from an empty list.
    if (count == 0) return -1;
    int lo = 0, hi = count - 1;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (Glyphs[mid].Code < code) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return Glyphs[lo].Code == code ? lo : -1;
}

int cFont::FindGlyphOrStandIn(unsigned short code) const {
    int index = FindGlyph(code);
    if (index >= 0) return index;
    // StandInIndex 31 needs at least 32 glyphs, and a smaller font gives -1.
    return Glyphs.Count() > StandInIndex ? StandInIndex : -1;
}

}  // namespace orvex
