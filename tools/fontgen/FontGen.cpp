// orvex_fontgen: draws the bitmap fonts of the data folder from DejaVu Sans
// with FreeType and writes "<stem>.cFont" and "<stem>.png" for each stem.
//
//   orvex_fontgen [--out FOLDER] [--codes 32-126,160-255] [--fonts FOLDER] STEM...
//
// The stem names the font as the program asks for it ("Tahoma B8"); its last
// word gives the style (B bold, I italic, drawn slanted) and the size in
// points at 96 pixels per inch. A font of fewer than 32 glyphs is refused,
// since text drawing stands glyph 31 in for a missing character.
//
// Contents
//   Stems          ParseStem
//   Rendering      LoadFace, RenderGlyphs, Metrics
//   Output         WriteOutputs, main
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/cFile.h"
#include "image/cCodecPng.h"
#include "tools/fontgen/FontGen.h"

namespace fontgen {

/*
================================================================================
Stems
================================================================================
*/
bool ParseStem(const std::string& stem, Request* out) {
    // The style and size come from the word after the last blank, so "Tahoma B8" gives last =
    // "B8", Bold set and 8 points; a stem with no blank, or whose only blank is its first
    // character, is refused.
    size_t blank = stem.rfind(' ');
    if (blank == std::string::npos || blank == 0) return false;
    std::string last = stem.substr(blank + 1);
    size_t i = 0;
    Request r;
    r.Stem = stem;
    if (i < last.size() && last[i] == 'B') r.Bold = true, i++;
    if (i < last.size() && last[i] == 'I') r.Italic = true, i++;
    // B must come before I, and one to three digits must follow them: "BI" and "B1234" fail, and
    // "IB8" fails at the digit check because 'B' is left unread.
    if (i == last.size() || last.size() - i > 3) return false;
    for (size_t j = i; j < last.size(); j++)
        if (!isdigit((unsigned char)last[j])) return false;
    r.Points = atoi(last.c_str() + i);
    // Checking the range after atoi keeps *out untouched on any failure.
    if (r.Points < 4 || r.Points > 200) return false;
    *out = r;
    return true;
}

// "32-126,160-255" into ascending unique codes; false on a malformed list.
bool ParseCodes(const char* text, std::vector<unsigned short>* codes) {
    // The table of flags collapses overlapping or repeated ranges, so the result comes out
    // ascending and unique without sorting.
    std::vector<bool> wanted(65536, false);
    const char* p = text;
    while (*p) {
        char* end;
        // A bare number sets first and last to the same value; "65" marks one code.
        long first = strtol(p, &end, 10), last = first;
        if (end == p) return false;
        p = end;
        if (*p == '-') {
            last = strtol(p + 1, &end, 10);
            if (end == p + 1) return false;
            p = end;
        }
        // strtol accepts a sign, so "-5" parses as -5 and is refused here, as is a reversed range
        // such as "126-32".
        if (first < 0 || last > 65535 || first > last) return false;
        for (long c = first; c <= last; c++) wanted[size_t(c)] = true;
        // A comma moves to the next entry, and a trailing comma simply ends the loop; any other
        // character is malformed.
        if (*p == ',') p++;
        else if (*p) return false;
    }
    // codes is replaced only after the whole list parsed; an empty text leaves it empty and still
    // returns true.
    codes->clear();
    for (unsigned c = 0; c < 65536; c++)
        if (wanted[c]) codes->push_back((unsigned short)c);
    return true;
}

/*
================================================================================
Rendering
================================================================================
*/
constexpr int DotsPerInch = 96;
constexpr int Border = 1;          // empty pixels around each glyph, so filtering never reaches a neighbour
constexpr double Slant = 0.2;      // italic: x moves by this much per unit of height

FT_Face LoadFace(FT_Library library, const std::string& folder, const Request& r) {
    std::string path = folder + (r.Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        fprintf(stderr, "orvex_fontgen: cannot open %s\n", path.c_str());
        return nullptr;
    }
    // FreeType takes the size in 26.6 fixed point, so 8 points becomes 512; at 96 dpi that is an
    // em of 8 × 96 / 72 ≈ 10.7 pixels.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(r.Points) * 64, DotsPerInch, DotsPerInch);
    if (r.Italic) {
        // The matrix is {xx, xy, yx, yy} in 16.16 fixed point; xy = 0.2 × 65536 moves x by 0.2
        // pixel per pixel of height, so the upper parts of a glyph lean right.
        FT_Matrix shear = {0x10000, FT_Fixed(Slant * 0x10000), 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
    }
    return face;
}

// Every wanted code that the face has, in ascending order.
std::vector<Bitmap> RenderGlyphs(FT_Face face, const std::vector<unsigned short>& codes) {
    std::vector<Bitmap> glyphs;
    for (unsigned short code : codes) {
        // Index 0 means the face has no glyph for the code, so the code is left out rather than
        // drawn as the face's missing-glyph shape.
        if (FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // Only 8-bit gray coverage is copied; a glyph with zero width, such as a space, is kept
        // whatever its mode, since none of its pixels are read.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.width > 0) continue;
        Bitmap b;
        b.Code = code;
        b.Width = int(bm.width);
        b.Height = int(bm.rows);
        b.Left = slot->bitmap_left;
        b.Top = slot->bitmap_top;
        // The advance is 26.6 fixed point, and adding 32 rounds to the nearest pixel: 620 + 32 >>
        // 6 gives 10.
        b.Advance = int((slot->advance.x + 32) >> 6);
        b.Coverage.resize(size_t(b.Width) * size_t(b.Height));
        // Source rows are read by pitch because FreeType may pad them; Coverage is packed at
        // exactly Width bytes a row.
        for (int row = 0; row < b.Height; row++)
            for (int col = 0; col < b.Width; col++)
                b.Coverage[size_t(row) * b.Width + col] = bm.buffer[row * bm.pitch + col];
        glyphs.push_back(std::move(b));
    }
    return glyphs;
}

// Base and line height from the face's scaled ascender and line spacing.
void Metrics(FT_Face face, orvex::cFont* font) {
    // Same rounding as the advances: an ascender of 736 (11.5 pixels) becomes a Base of 12.
    font->Base = int((face->size->metrics.ascender + 32) >> 6);
    font->LineHeight = int((face->size->metrics.height + 32) >> 6);
    font->Reserved = 0;
    font->Border = Border;
}

/*
================================================================================
Output
================================================================================
*/
bool WriteFile(const std::string& path, const orvex::cFile& file) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(file.Data.Ptr(), 1, size_t(file.Size()), f) == size_t(file.Size());
    return fclose(f) == 0 && ok;
}

bool WriteOutputs(const std::string& folder, const std::string& stem, const orvex::cFont& font,
                  const orvex::cImage& atlas) {
    orvex::cFile metrics, picture;
    // The PNG is written before the .cFont, so a failure on the PNG leaves no metrics file, while
    // a failure on the metrics can leave the PNG behind.
    font.Write(&metrics);
    orvex::cCodecPng png;
    if (!png.Encode(atlas, &picture)) {
        fprintf(stderr, "orvex_fontgen: cannot encode the atlas of \"%s\"\n", stem.c_str());
        return false;
    }
    std::string base = folder + "/" + stem;
    if (!WriteFile(base + ".png", picture) || !WriteFile(base + ".cFont", metrics)) {
        fprintf(stderr, "orvex_fontgen: cannot write \"%s\"\n", base.c_str());
        return false;
    }
    return true;
}

bool Generate(FT_Library library, const std::string& fonts, const std::string& out,
              const std::vector<unsigned short>& codes, const std::string& stem) {
    Request r;
    if (!ParseStem(stem, &r)) {
        fprintf(stderr, "orvex_fontgen: \"%s\" is not <family> [B][I]<points>\n", stem.c_str());
        return false;
    }
    FT_Face face = LoadFace(library, fonts, r);
    if (!face) return false;
    orvex::cFont font;
    Metrics(face, &font);
    std::vector<Bitmap> glyphs = RenderGlyphs(face, codes);
    // The face can be freed here because every Bitmap holds its own copy of the coverage.
    FT_Done_Face(face);
    // The glyph at StandInIndex is the one used for missing characters, so the font needs more
    // glyphs than that index; with the default codes this is the (StandInIndex + 1)-th code the
    // face has.
    if (int(glyphs.size()) <= orvex::cFont::StandInIndex) {
        fprintf(stderr, "orvex_fontgen: \"%s\" would have %d glyphs; at least %d are needed\n", stem.c_str(),
                int(glyphs.size()), orvex::cFont::StandInIndex + 1);
        return false;
    }
    orvex::cImage atlas;
    if (!PackAtlas(glyphs, &font, &atlas)) {
        fprintf(stderr, "orvex_fontgen: the glyphs of \"%s\" do not fit an atlas\n", stem.c_str());
        return false;
    }
    if (!WriteOutputs(out, stem, font, atlas)) return false;
    printf("%s: %d glyphs, line %d, base %d, atlas %d x %d, stand-in '%c'\n", stem.c_str(), font.Glyphs.Count(),
           font.LineHeight, font.Base, atlas.Width, atlas.Height,
           char(font.Glyphs[orvex::cFont::StandInIndex].Code));
    return true;
}

}  // namespace fontgen

int main(int argc, char** argv) {
    std::string out = ".", fonts = "/usr/share/fonts/truetype/dejavu";
    const char* codeList = "32-126,160-255";
    std::vector<std::string> stems;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // An option at the very end, with no value after it, falls through to the next branch and
        // is treated as unknown.
        if ((a == "--out" || a == "--codes" || a == "--fonts") && i + 1 < argc) {
            const char* value = argv[++i];
            if (a == "--out") out = value;
            else if (a == "--codes") codeList = value;
            else fonts = value;
        } else if (a.rfind("--", 0) == 0) {
            // Clearing the stems on an unknown option turns it into the usage message below.
            stems.clear();
            break;
        } else {
            stems.push_back(a);
        }
    }
    std::vector<unsigned short> codes;
    if (stems.empty() || !fontgen::ParseCodes(codeList, &codes)) {
        fprintf(stderr, "usage: orvex_fontgen [--out FOLDER] [--codes 32-126,160-255] [--fonts FOLDER] STEM...\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return 1;
    // A failing stem sets the exit status but does not stop the others from being generated.
    int status = 0;
    for (const std::string& stem : stems)
        if (!fontgen::Generate(library, fonts, out, codes, stem)) status = 1;
    FT_Done_FreeType(library);
    return status;
}
