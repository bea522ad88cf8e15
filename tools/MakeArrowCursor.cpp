// Draws the program's arrow cursor, 32 x 32 with alpha, and writes it as a
// 32-bit BMP: Data.Penmark/Cursors/Arrow.bmp is its output.
//
//   make_arrow_cursor <output.bmp>
//
// The shape is a plain pointer: a white body inside a black outline, the
// tip at the top-left pixel (the cursor's hot spot), transparent elsewhere.
#include <cmath>
#include <cstdio>

#include "image/cImage.h"
#include "tools/WriteBmpFile.h"

using namespace orvex;

namespace {

const int Size = 32;

struct Point {
    float x, y;  // pixels, top-down
};

// The outline, clockwise from the tip.
const Point Shape[] = {{0, 0}, {15, 15}, {9, 15}, {13, 24}, {10, 26}, {6, 17}, {0, 22}};
const int Corners = int(sizeof(Shape) / sizeof(Shape[0]));

bool Inside(float x, float y) {
    bool inside = false;
    for (int i = 0, j = Corners - 1; i < Corners; j = i++) {
        const Point& a = Shape[i];
        const Point& b = Shape[j];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

float DistanceToSegment(float x, float y, const Point& a, const Point& b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

float DistanceToOutline(float x, float y) {
    float best = 1e9f;
    for (int i = 0, j = Corners - 1; i < Corners; j = i++) {
        float d = DistanceToSegment(x, y, Shape[j], Shape[i]);
        if (d < best) best = d;
    }
    return best;
}

// RGBA of the pixel whose top-down row is y.
void Shade(int x, int y, unsigned char* rgba) {
    float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
    bool inside = Inside(cx, cy);
    float edge = DistanceToOutline(cx, cy);
    unsigned char value = 0, alpha = 0;
    if (inside && edge >= 1.0f) {
        value = 255;
        alpha = 255;
    } else if (inside || edge < 0.75f) {
        alpha = 255;  // the black outline, a little outside the shape too
    }
    rgba[0] = rgba[1] = rgba[2] = value;
    rgba[3] = alpha;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <output.bmp>\n", argv[0]);
        return 2;
    }
    cImage image;
    if (!image.Create(cFormat::Rgba8, Size, Size, 1, 1)) return 1;
    unsigned char* pixels = image.GetPixels(0);
    for (int y = 0; y < Size; y++)  // images are stored bottom-up
        for (int x = 0; x < Size; x++) Shade(x, y, pixels + (size_t(Size - 1 - y) * Size + size_t(x)) * 4);
    return WriteBmpFile(image, argv[1]) ? 0 : 1;
}
