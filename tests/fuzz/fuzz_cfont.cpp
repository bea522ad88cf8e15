// libFuzzer target: bitmap font metrics (".cFont") on arbitrary bytes, then
// laid out and filtered as text drawing does.
//
// Checked beyond memory safety: an accepted font is sorted by code, holds at
// most 65536 glyphs, and written and read again keeps its glyph count.
#include <cstddef>
#include <cstdint>

#include "foundation/cMutex.h"
#include "render/cFont.h"
#include "render/cFontLayout.h"

using namespace orvex;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cMutex::GetInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 22)) return 0;
    cFile file;
    file.Copy(data, int(size), "fuzz.cFont");
    cFont font;
    if (!font.Read(file)) return 0;
    if (font.Glyphs.Count() > cFont::MaxGlyphs) __builtin_trap();
    for (int i = 1; i < font.Glyphs.Count(); i++)
        if (font.Glyphs[i].Code < font.Glyphs[i - 1].Code) __builtin_trap();

    cFile written;
    font.Write(&written);
    written.Pos = 0;
    cFont again;
    if (!again.Read(written) || again.Glyphs.Count() != font.Glyphs.Count()) __builtin_trap();

    static const unsigned short codes[] = {32, 63, 65, 0xE9, 0, 0xFFFF, 'g', 'W'};
    cList<cFontLayout::Quad> quads;
    for (int flags : {0, 0x05, 0x0A, 0x12, 0x40, 0x60})
        cFontLayout::Layout(font, codes, int(sizeof codes / sizeof codes[0]), 10.4f, 20.6f, flags, &quads);
    cStr text("a\tb\xC3\xA9?");
    cFontLayout::KeepPrintable(font, &text);
    return 0;
}
