// BenchCellFont: a fixed-width font of 5-pixel cells registered once with the
// renderer, so widget benchmarks lay out text in exact numbers.
#pragma once

#include "render/cRender.h"
#include "tests/render/FontFixture.h"

inline int BenchCellFont() {
    static int id = -1;
    if (id < 0) {
        orvex::cRender_FONT entry;
        entry.Name = "Bench Cells";
        entry.Font = orvex_test::MakeFont(10, 13, 0, orvex_test::GlyphRange(32, 126, 5, 8, 7));
        orvex::cRender::GetRenderFonts()->Add(entry);
        id = orvex::cRender::GetRenderFonts()->Count() - 1;
    }
    return id;
}
