// Draws the splash pictures of Data.Penmark/Splash: two backgrounds, the
// digits 0 to 9, the dot and the version label, as RGB PNG files. The text
// comes from DejaVu Sans Bold through FreeType; the rest is drawn here.
//
//   make_splash [--fonts FOLDER] <output folder>
//
// The splash pastes the digit pictures over the background as opaque
// rectangles, so every text picture is drawn on the colour of the band that
// runs along the lower edge of both backgrounds, and all of them share one
// height and one baseline.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/cFile.h"
#include "image/cCodecPng.h"
#include "image/cImage.h"

namespace {

struct Rgb {
    float r, g, b;
};

const int Width = 480;          // backgrounds
const int Height = 280;
const int BandHeight = 32;      // the band the version is pasted on
const int TextHeight = 26;      // every text picture
const int TextBaseline = 7;     // pixels from the picture's lower edge
const int TextPixels = 17;      // em size of the version text
const int LabelMargin = 10;     // empty room before "Version"
const Rgb Band = {26, 30, 40};
const Rgb Ink = {244, 196, 72};

/*
================================================================================
Canvas: RGB floats, rows top-down while drawing
================================================================================
*/
struct Canvas {
    int W, H;
    std::vector<Rgb> Pixels;

    Canvas(int w, int h, Rgb fill) : W(w), H(h), Pixels(size_t(w) * h, fill) {}

    // Mixes colour into the pixel by coverage 0..1.
    void Blend(int x, int y, Rgb c, float coverage) {
        if (x < 0 || y < 0 || x >= W || y >= H || coverage <= 0) return;
        if (coverage > 1) coverage = 1;
        Rgb& p = Pixels[size_t(y) * W + x];
        p.r += (c.r - p.r) * coverage;
        p.g += (c.g - p.g) * coverage;
        p.b += (c.b - p.b) * coverage;
    }

    // A cImage keeps its rows bottom-up.
    orvex::cImage ToImage() const {
        orvex::cImage image(orvex::cFormat::Rgb8, W, H, 1, 1);
        for (int y = 0; y < H; y++) {
            unsigned char* row = image.Pixels + size_t(H - 1 - y) * W * 3;
            for (int x = 0; x < W; x++) {
                const Rgb& p = Pixels[size_t(y) * W + x];
                row[x * 3 + 0] = (unsigned char)std::lround(p.r);
                row[x * 3 + 1] = (unsigned char)std::lround(p.g);
                row[x * 3 + 2] = (unsigned char)std::lround(p.b);
            }
        }
        return image;
    }
};

/*
================================================================================
Text through FreeType
================================================================================
*/
int TextAdvance(FT_Face face, const char* text) {
    int pen = 0;
    for (const char* c = text; *c; c++)
        if (FT_Load_Char(face, FT_ULong(*c), FT_LOAD_DEFAULT) == 0) pen += int(face->glyph->advance.x >> 6);
    return pen;
}

// Draws text with its baseline at row baseline (top-down), starting at x.
void DrawText(Canvas* canvas, FT_Face face, const char* text, int x, int baseline, Rgb colour) {
    for (const char* c = text; *c; c++) {
        if (FT_Load_Char(face, FT_ULong(*c), FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned row = 0; row < bm.rows; row++)
            for (unsigned col = 0; col < bm.width; col++)
                canvas->Blend(x + slot->bitmap_left + int(col), baseline - slot->bitmap_top + int(row), colour,
                              bm.buffer[row * bm.pitch + col] / 255.0f);
        x += int(slot->advance.x >> 6);
    }
}

// A picture of text on the band colour, as wide as its advance plus margin.
Canvas TextPicture(FT_Face face, const char* text, int margin) {
    Canvas canvas(margin + TextAdvance(face, text), TextHeight, Band);
    DrawText(&canvas, face, text, margin, TextHeight - TextBaseline, Ink);
    return canvas;
}

/*
================================================================================
Backgrounds
================================================================================
*/
float Distance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    float ex = ax + t * dx - px, ey = ay + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// A pen stroke along y = y0 + amplitude * sin(x * k + phase), thicker in the
// middle as a pressed pen draws, antialiased by distance. Coverage is the
// largest over the stroke's pieces, so their overlaps do not darken joints.
void DrawStroke(Canvas* canvas, float y0, float amplitude, float k, float phase, Rgb colour) {
    const int steps = 96;
    const float x0 = 40, x1 = Width - 40;
    std::vector<float> coverage(canvas->Pixels.size(), 0.0f);
    for (int i = 0; i < steps; i++) {
        float ax = x0 + (x1 - x0) * i / steps, bx = x0 + (x1 - x0) * (i + 1) / steps;
        float ay = y0 + amplitude * std::sin(ax * k + phase), by = y0 + amplitude * std::sin(bx * k + phase);
        float radius = 1.0f + 3.5f * std::sin(3.14159265f * (i + 0.5f) / steps);
        int left = int(std::fmin(ax, bx) - radius - 2), right = int(std::fmax(ax, bx) + radius + 2);
        int top = int(std::fmin(ay, by) - radius - 2), bottom = int(std::fmax(ay, by) + radius + 2);
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) {
                if (x < 0 || y < 0 || x >= canvas->W || y >= canvas->H) continue;
                float c = radius + 0.5f - Distance(x + 0.5f, y + 0.5f, ax, ay, bx, by);
                float& cell = coverage[size_t(y) * canvas->W + x];
                if (c > cell) cell = c;
            }
    }
    for (int y = 0; y < canvas->H; y++)
        for (int x = 0; x < canvas->W; x++) canvas->Blend(x, y, colour, coverage[size_t(y) * canvas->W + x]);
}

Canvas Background(FT_Face title, FT_Face small, Rgb top, Rgb bottom, Rgb stroke, float phase) {
    Canvas canvas(Width, Height, Band);
    int sky = Height - BandHeight;
    for (int y = 0; y < sky; y++) {
        float t = float(y) / float(sky - 1);
        Rgb c = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
        for (int x = 0; x < Width; x++) canvas.Pixels[size_t(y) * Width + x] = c;
    }
    // A thin line parts the picture from the band.
    for (int x = 0; x < Width; x++) canvas.Blend(x, sky - 1, Ink, 0.6f);
    DrawStroke(&canvas, 190, 22, 0.021f, phase, stroke);
    const char* name = "Penmark";
    DrawText(&canvas, title, name, (Width - TextAdvance(title, name)) / 2, 118, Rgb{250, 250, 250});
    const char* line = "pen and 3D mouse tests";
    DrawText(&canvas, small, line, (Width - TextAdvance(small, line)) / 2, 150, Rgb{210, 218, 230});
    return canvas;
}

/*
================================================================================
Output
================================================================================
*/
bool Write(const std::string& folder, const char* name, const Canvas& canvas) {
    orvex::cFile file;
    orvex::cCodecPng png;
    std::string path = folder + "/" + name + ".png";
    if (!png.Encode(canvas.ToImage(), &file)) {
        fprintf(stderr, "make_splash: cannot encode \"%s\"\n", path.c_str());
        return false;
    }
    FILE* f = fopen(path.c_str(), "wb");
    bool ok = f && fwrite(file.Data.Ptr(), 1, size_t(file.Size()), f) == size_t(file.Size());
    if (f && fclose(f) != 0) ok = false;
    if (!ok) fprintf(stderr, "make_splash: cannot write \"%s\"\n", path.c_str());
    return ok;
}

FT_Face Face(FT_Library library, const std::string& fonts, int pixels) {
    std::string path = fonts + "/DejaVuSans-Bold.ttf";
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        fprintf(stderr, "make_splash: cannot open \"%s\"\n", path.c_str());
        return nullptr;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
    return face;
}

bool MakeAll(FT_Library library, const std::string& fonts, const std::string& out) {
    FT_Face text = Face(library, fonts, TextPixels);
    FT_Face title = Face(library, fonts, 56);
    FT_Face small = Face(library, fonts, 16);
    bool ok = text && title && small;
    if (ok) {
        for (int d = 0; d <= 9; d++) {
            char name[2] = {char('0' + d), 0};
            ok = ok && Write(out, name, TextPicture(text, name, 0));
        }
        ok = ok && Write(out, "Dot", TextPicture(text, ".", 0));
        ok = ok && Write(out, "Version", TextPicture(text, "Version ", LabelMargin));
        ok = ok && Write(out, "Background1",
                         Background(title, small, Rgb{52, 84, 140}, Rgb{18, 28, 56}, Ink, 0.0f));
        ok = ok && Write(out, "Background2",
                         Background(title, small, Rgb{30, 110, 104}, Rgb{12, 40, 44}, Rgb{236, 120, 96}, 2.2f));
    }
    for (FT_Face face : {text, title, small})
        if (face) FT_Done_Face(face);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string fonts = "/usr/share/fonts/truetype/dejavu", out;
    bool usage = false;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--fonts" && i + 1 < argc) fonts = argv[++i];
        else if (out.empty() && a.rfind("--", 0) != 0) out = a;
        else usage = true;
    }
    if (usage || out.empty()) {
        fprintf(stderr, "usage: make_splash [--fonts FOLDER] <output folder>\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return 1;
    bool ok = MakeAll(library, fonts, out);
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
