// Draws the bevelled theme's tool-bar icons, 24 x 24 cells with alpha, five
// cells a row, and writes them as a 32-bit BMP:
// Data.Penmark/Textures/WindowsStandard/ToolBar.bmp is its output.
//
//   make_toolbar_icons <output.bmp>
//
// Cells, row by row from the top: 0 Clear, 1 Load, 2 Save, 3 Back,
// 4 Forward, 5 Undo, 6 Redo, 7 Copy, 8 Paste, 9 Delete, 10 Add, 11 Move Up,
// 12 Move Down; the rest of the picture is transparent. Each icon is a few filled shapes
// with dark outlines, sampled 4 x 4 times a pixel for smooth edges.
#include <cmath>
#include <cstdio>
#include <vector>

#include "image/cImage.h"
#include "tools/WriteBmpFile.h"

using namespace orvex;

namespace {

// 128 x 128, so that no renderer rescales it to a power of two: five cells
// a row, eight pixels spare on the right and at the bottom.
const int Cell = 24, Columns = 5, Rows = 3, Width = 128, Height = 128;
const int Samples = 4;  // per axis

struct Point {
    float x, y;  // within the cell, top-down
};
struct Rgb {
    unsigned char r, g, b;
};

// A shape: a polygon, a thick segment, or a ring sector; "inside" at a point.
struct Shape {
    enum Kind { Polygon, Segment, Ring } kind;
    std::vector<Point> points;  // polygon corners; segment ends; ring centre
    float a = 0, b = 0;         // segment half width; ring inner and outer radius
    float from = 0, to = 0;     // ring: angles in degrees, counter-clockwise on screen from +x
    float grow = 0;             // grown (> 0) or shrunk (< 0) by this distance
};

float SegmentDistance(float x, float y, const Point& p, const Point& q) {
    float dx = q.x - p.x, dy = q.y - p.y;
    float len = dx * dx + dy * dy;
    float t = len > 0 ? ((x - p.x) * dx + (y - p.y) * dy) / len : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x - (p.x + t * dx), y - (p.y + t * dy));
}

// Signed distance: negative inside.
float Distance(const Shape& s, float x, float y) {
    if (s.kind == Shape::Segment) return SegmentDistance(x, y, s.points[0], s.points[1]) - s.a;
    if (s.kind == Shape::Ring) {
        float dx = x - s.points[0].x, dy = s.points[0].y - y;
        float r = std::hypot(dx, dy);
        float angle = std::atan2(dy, dx) * 180 / 3.14159265f;
        if (angle < 0) angle += 360;
        float radial = std::fmax(s.a - r, r - s.b);
        bool within = s.from <= s.to ? angle >= s.from && angle <= s.to : angle >= s.from || angle <= s.to;
        return within ? radial : std::fmax(radial, 1.0f);  // the sector ends are cut square
    }
    bool inside = false;
    float edge = 1e9f;
    const std::vector<Point>& p = s.points;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) && x < p[i].x + (y - p[i].y) * (p[j].x - p[i].x) / (p[j].y - p[i].y))
            inside = !inside;
        edge = std::fmin(edge, SegmentDistance(x, y, p[j], p[i]));
    }
    return inside ? -edge : edge;
}

bool Inside(const Shape& s, float x, float y) { return Distance(s, x, y) < s.grow; }

struct Layer {
    Shape shape;
    Rgb color;
};

// A shape drawn with an outline: the outline colour grown, the fill shrunk.
void Outlined(std::vector<Layer>* layers, Shape s, Rgb fill, Rgb outline) {
    s.grow = 0.6f;
    layers->push_back({s, outline});
    s.grow = -0.6f;
    layers->push_back({s, fill});
}

Shape Poly(std::vector<Point> points) { return {Shape::Polygon, points}; }
Shape Rect(float x0, float y0, float x1, float y1) { return Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
Shape Line(Point p, Point q, float halfWidth) {
    Shape s{Shape::Segment, {p, q}};
    s.a = halfWidth;
    return s;
}
Shape Arc(Point c, float inner, float outer, float from, float to) {
    Shape s{Shape::Ring, {c}};
    s.a = inner;
    s.b = outer;
    s.from = from;
    s.to = to;
    return s;
}

const Rgb Ink{32, 32, 32}, Paper{250, 250, 250}, Folder{240, 200, 80}, Disk{60, 90, 170}, Label{230, 230, 230},
          Green{40, 160, 60}, Blue{50, 100, 200}, Red{200, 40, 40}, Board{170, 120, 60};

// An arrow pointing right along y = 12 from x0 to x1 (mirrored for left).
Shape ArrowRight(float x0, float x1) {
    return Poly({{x0, 9}, {x1 - 8, 9}, {x1 - 8, 4}, {x1, 12}, {x1 - 8, 20}, {x1 - 8, 15}, {x0, 15}});
}
Shape Mirror(Shape s) {
    for (Point& p : s.points) p.x = 24 - p.x;
    return s;
}
Shape Flip(Shape s) {  // x and y swapped: a right arrow becomes a down arrow
    for (Point& p : s.points) std::swap(p.x, p.y);
    return s;
}

std::vector<Layer> Icon(int index) {
    std::vector<Layer> l;
    switch (index) {
        case 0:  // Clear: a blank sheet
            Outlined(&l, Poly({{5, 2}, {15, 2}, {19, 6}, {19, 22}, {5, 22}}), Paper, Ink);
            l.push_back({Poly({{15, 2}, {15, 6}, {19, 6}}), Ink});
            break;
        case 1:  // Load: an open folder
            Outlined(&l, Poly({{2, 6}, {8, 6}, {10, 8}, {20, 8}, {20, 20}, {2, 20}}), Folder, Ink);
            Outlined(&l, Poly({{6, 12}, {23, 12}, {20, 20}, {2, 20}}), Folder, Ink);
            break;
        case 2:  // Save: a disk with its label and shutter
            Outlined(&l, Poly({{3, 3}, {19, 3}, {21, 5}, {21, 21}, {3, 21}}), Disk, Ink);
            Outlined(&l, Rect(6, 3, 18, 10), Label, Ink);
            Outlined(&l, Rect(7, 14, 17, 21), Label, Ink);
            break;
        case 3: Outlined(&l, Mirror(ArrowRight(3, 21)), Green, Ink); break;  // Back
        case 4: Outlined(&l, ArrowRight(3, 21), Green, Ink); break;          // Forward
        case 5:  // Undo: a curve turning back to the left, its head at the left
            Outlined(&l, Arc({12, 15}, 4, 8, 0, 180), Blue, Ink);
            Outlined(&l, Poly({{0, 15}, {12, 15}, {6, 21}}), Blue, Ink);
            break;
        case 6:  // Redo: the same mirrored
            Outlined(&l, Arc({12, 15}, 4, 8, 0, 180), Blue, Ink);
            Outlined(&l, Poly({{24, 15}, {12, 15}, {18, 21}}), Blue, Ink);
            break;
        case 7:  // Copy: two sheets
            Outlined(&l, Rect(3, 2, 14, 16), Paper, Ink);
            Outlined(&l, Rect(10, 8, 21, 22), Paper, Ink);
            break;
        case 8:  // Paste: a sheet on a clip board
            Outlined(&l, Rect(4, 4, 18, 22), Board, Ink);
            Outlined(&l, Rect(8, 2, 14, 6), Label, Ink);
            Outlined(&l, Rect(10, 9, 21, 22), Paper, Ink);
            break;
        case 9:  // Delete: a red cross
            Outlined(&l, Line({5, 5}, {19, 19}, 2.2f), Red, Ink);
            Outlined(&l, Line({19, 5}, {5, 19}, 2.2f), Red, Ink);
            break;
        case 10:  // Add: a green plus
            Outlined(&l, Poly({{10, 3}, {14, 3}, {14, 10}, {21, 10}, {21, 14}, {14, 14}, {14, 21}, {10, 21},
                               {10, 14}, {3, 14}, {3, 10}, {10, 10}}),
                     Green, Ink);
            break;
        case 11: Outlined(&l, Flip(Mirror(ArrowRight(3, 21))), Blue, Ink); break;  // Move Up
        case 12: Outlined(&l, Flip(ArrowRight(3, 21)), Blue, Ink); break;          // Move Down
        default: break;
    }
    return l;
}

// The RGBA of one pixel of a cell: the layers composited over transparency.
void Shade(const std::vector<Layer>& layers, int x, int y, unsigned char* rgba) {
    float r = 0, g = 0, b = 0, a = 0;
    for (const Layer& layer : layers) {
        int hits = 0;
        for (int sy = 0; sy < Samples; sy++)
            for (int sx = 0; sx < Samples; sx++)
                hits += Inside(layer.shape, x + (sx + 0.5f) / Samples, y + (sy + 0.5f) / Samples);
        float cover = float(hits) / (Samples * Samples);
        r = layer.color.r * cover + r * (1 - cover);
        g = layer.color.g * cover + g * (1 - cover);
        b = layer.color.b * cover + b * (1 - cover);
        a = cover + a * (1 - cover);
    }
    // Colours are kept unpremultiplied: a half-covered edge pixel keeps its colour.
    if (a > 0) {
        r /= a;
        g /= a;
        b /= a;
    }
    rgba[0] = (unsigned char)std::lround(std::fmin(r, 255.0f));
    rgba[1] = (unsigned char)std::lround(std::fmin(g, 255.0f));
    rgba[2] = (unsigned char)std::lround(std::fmin(b, 255.0f));
    rgba[3] = (unsigned char)std::lround(a * 255);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <output.bmp>\n", argv[0]);
        return 2;
    }
    cImage image;
    if (!image.Create(cFormat::Rgba8, Width, Height, 1, 1)) return 1;
    unsigned char* pixels = image.GetPixels(0);
    for (size_t i = 0; i < size_t(Width) * Height * 4; i++) pixels[i] = 0;
    for (int cell = 0; cell < Columns * Rows; cell++) {
        std::vector<Layer> layers = Icon(cell);
        const int cx = (cell % Columns) * Cell, cy = (cell / Columns) * Cell;
        for (int y = 0; y < Cell; y++)  // images are stored bottom-up
            for (int x = 0; x < Cell; x++)
                Shade(layers, x, y, pixels + (size_t(Height - 1 - (cy + y)) * Width + size_t(cx + x)) * 4);
    }
    return WriteBmpFile(image, argv[1]) ? 0 : 1;
}
