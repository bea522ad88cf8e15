// What the interactive tests drew in a frame, read back from the recording
// back end: the discs of each solid fill and the texts of each font draw.
// Texts are read from glyph quads, so the two fonts the tests use are written
// with every glyph one advance wide ("Calibri 16": line height 16, advance 8;
// "Calibri B24": 24 and 12): gaps between quads give back the blanks inside a
// text (leading and trailing ones have no quad), and the first quad gives the
// pen position.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/cColor.h"
#include "render/cVertex.h"
#include "tests/render/DrawRecording.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ThemeFonts.h"

namespace orvex_test {

inline void WriteTestFrameFonts() {
    ForgetThemeFonts();
    WriteThemeFont("Calibri 16", 16, 8);
    WriteThemeFont("Calibri B24", 24, 12);
}

// Vertex colours as the back end packs them: red in the low byte.
inline uint32_t Packed(const orvex::cColor& c) {
    auto byte = [](float f) { return uint32_t(std::lround(f * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

struct FrameDisc {
    float X, Y, Radius;
    uint32_t Color;
};

// A text as drawn: X is where the pen stood at its first visible glyph, Y its
// pen line (the upper edge of the cell: with text flags 16 the given y plus
// the line height, with flags 0 the given y), Height the font's line height.
struct FrameText {
    std::string Text;
    float X, Y;
    int Height;
    uint32_t Color;
};

struct TestFrame {
    std::vector<std::vector<FrameDisc>> DiscDraws;  // one entry per solid fill
    std::vector<FrameText> Texts;

    // The first text equal to text; null when none was drawn.
    const FrameText* Find(const std::string& text) const {
        for (const FrameText& t : Texts)
            if (t.Text == text) return &t;
        return nullptr;
    }
    std::vector<std::string> Strings() const {
        std::vector<std::string> out;
        for (const FrameText& t : Texts) out.push_back(t.Text);
        return out;
    }
};

// Discs come as a centre followed by segments + 1 rim vertices, each.
inline std::vector<FrameDisc> DiscsOf(const RecordingRender::Draw& d, int segments) {
    std::vector<orvex::cVertex::PositionColored> v = VerticesOf<orvex::cVertex::PositionColored>(d);
    std::vector<FrameDisc> discs;
    for (size_t i = 0; i + segments + 2 <= v.size(); i += segments + 2) {
        float dx = v[i + 1].Pos.x - v[i].Pos.x, dy = v[i + 1].Pos.y - v[i].Pos.y;
        discs.push_back({v[i].Pos.x, v[i].Pos.y, std::sqrt(dx * dx + dy * dy), v[i].Color});
    }
    return discs;
}

inline FrameText TextOf(const RecordingRender::Draw& d) {
    std::vector<orvex::cVertex::PositionColoredTextured> v = VerticesOf<orvex::cVertex::PositionColoredTextured>(d);
    FrameText t = {"", 0, 0, 0, 0};
    if (v.empty()) return t;
    // Quads: (x0, top), (x0, bottom), ...; glyphs are advance - 1 wide at offset (1, 2), height - 4 high.
    float glyphHeight = v[0].Pos.y - v[1].Pos.y;
    t.Height = int(std::lround(glyphHeight)) + 4;
    float advance = t.Height == 24 ? 12 : 8;
    t.X = v[0].Pos.x - 1;
    t.Y = v[0].Pos.y + 2;
    t.Color = v[0].Color;
    float pen = t.X;
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        float at = v[q].Pos.x - 1;
        while (at - pen > advance / 2) {
            t.Text += ' ';
            pen += advance;
        }
        t.Text += char(std::lround(std::floor(v[q].TexCoord.x)));
        pen += advance;
    }
    return t;
}

inline TestFrame ReadFrame(const RecordingRender& render, int segments = 12) {
    TestFrame frame;
    for (const RecordingRender::Draw& d : render.Draws) {
        std::string shader = ShaderOf(render, d);
        if (shader == "SolidUI") frame.DiscDraws.push_back(DiscsOf(d, segments));
        if (shader == "Font") frame.Texts.push_back(TextOf(d));
    }
    return frame;
}

}  // namespace orvex_test
