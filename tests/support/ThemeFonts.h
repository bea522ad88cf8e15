// Fonts for theme tests, written into the test's data folder under the names
// the themes ask for: printable ASCII, every glyph advancing by the same
// width, so text widths are count x advance.
//
//   orvex_test::ForgetThemeFonts();              // none on disk, none cached
//   orvex_test::WriteThemeFont("Tahoma 8", 13);  // line height 13, advance 6
#pragma once

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "render/cRender.h"

#include "tests/render/FontFixture.h"
#include "tests/support/TestDataFolder.h"

namespace orvex_test {

inline void WriteThemeFont(const char* stem, int lineHeight, int advance = 6) {
    std::vector<GlyphSpec> glyphs = GlyphRange(32, 126, advance - 1, lineHeight - 4, advance);
    std::string folder = TestDataFolder() + "/Fonts";
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/" + stem + ".cFont", std::ios::binary)
        << FontBytes(lineHeight - 3, 0, lineHeight, uint32_t(glyphs.size()), glyphs, 0);
}

// The renderer keeps fonts for the process: a test that needs a font to be
// missing, or fonts of other heights than an earlier test wrote, starts here.
inline void ForgetThemeFonts() {
    for (const char* stem : {"Tahoma 8", "Tahoma B8", "Calibri 11", "Calibri 16", "Calibri B24"})
        unlink((TestDataFolder() + "/Fonts/" + stem + ".cFont").c_str());
    orvex::cRender::GetRenderFonts()->Clear();
}

}  // namespace orvex_test
