// cRender text: the font cache and its ids, DrawString and its overloads,
// the measuring forms and the printable filter. Placement rules live in
// cFontLayout; this file turns its quads into one batch per string.
#include <cstdint>

#include "foundation/cLog.h"
#include "io/cIO.h"
#include "render/cFont.h"
#include "render/cFontLayout.h"
#include "render/cRender.h"
#include "render/cRenderUI.h"
#include "render/cViewer.h"

namespace orvex {

namespace {

// Entries are never removed: an id stays valid for the process.
cList<cRender_FONT>& Fonts() {
    // A function-local static, so the list is built on first use; a font's id is its index here,
    // and that index holds because entries are only ever appended.
    static cList<cRender_FONT> fonts;
    return fonts;
}

// Kept for the process and emptied per call, so drawing stops allocating
// once they have grown to the longest text.
struct TextBatch {
    // Layout output for one string; DrawQuads turns each quad into four Vertices and six Indices.
    cList<cFontLayout::Quad> Quads;
    cList<cVertex::PositionColoredTextured> Vertices;
    cList<int> Indices;
    // Text and Codes hold the copied and decoded string of the char overloads, so decoding reuses
    // their storage too.
    cStr Text;
    cList<unsigned short> Codes;
};
TextBatch& Batch() {
    static TextBatch batch;
    return batch;
}

struct TextIds {
    int Generation = -1;
    int Shader = -1, Sampler = -1;
};

// Corners go in the order (X0,Y1), (X0,Y0), (X1,Y0), (X1,Y1), and each quad adds triangles 0 1 2
// and 0 2 3 offset by its first vertex: the second quad (n = 4) adds 4 5 6 4 6 7.
void DrawQuads(const cList<cFontLayout::Quad>& quads, uint32_t color, int texture) {
    TextBatch& b = Batch();
    b.Vertices.Clear();
    b.Indices.Clear();
    for (int i = 0; i < quads.Count(); i++) {
        const cFontLayout::Quad& q = quads[i];
        int n = b.Vertices.Count();
        b.Vertices.Add({cVec3(q.X0, q.Y1, 0), color, cVec2(q.U0, q.V1)});
        b.Vertices.Add({cVec3(q.X0, q.Y0, 0), color, cVec2(q.U0, q.V0)});
        b.Vertices.Add({cVec3(q.X1, q.Y0, 0), color, cVec2(q.U1, q.V0)});
        b.Vertices.Add({cVec3(q.X1, q.Y1, 0), color, cVec2(q.U1, q.V1)});
        const int quad[6] = {n, n + 1, n + 2, n, n + 2, n + 3};
        b.Indices.AddRange(quad, 6);
    }

    // Shared by every string; the shader and sampler are looked up again only after the renderer
    // has been started anew.
    static TextIds ids;
    if (cRenderUI_Stale(&ids.Generation)) {
        ids.Shader = cRender::GetShaderID("Font", cVertex::PositionColoredTextured::FormatID, nullptr, nullptr);
        ids.Sampler = cRender::GetSamplerID(ids.Shader, "s_Glyphs", &ids.Sampler);
    }
    // Lives to the end of the function, so wireframe comes back on only after DrawIndexed.
    cRenderUI_NoWireframe noWireframe;
    cRender::SetBlendState(cRenderUI_AlphaBlend());
    cRender::SetDepthState(-1);
    cRender::SetCullMode(cCullMode::None);
    cRender::SetShader(ids.Shader);
    cRender::SetTexture(ids.Sampler, texture, cRenderUI_LinearClamp());
    cRender::DrawIndexed(cTopology::Triangles, b.Vertices.Ptr(), b.Vertices.Count(), b.Indices.Ptr(),
                         b.Indices.Count(), 4);
}

// The window position of a world point seen through the current viewer;
// Zero, and nothing drawn, for a point outside its view.
cRect DrawAtPoint(int font, const char* text, cVec3 p, int flags, const cColor* color) {
    // The z left by the viewport transform is dropped; only x and y place the string.
    const cViewer* viewer = cRender::GetViewer();
    if (!viewer || viewer->CullPoint(p)) return cRect::Zero;
    cVec3::TransformCoordinate(&p, 1, viewer->ViewProjViewport);
    return cRender::DrawString(font, text, p.x, p.y, flags, color);
}

}  // namespace

/* ==== font cache ==== */

int cRender::GetFontID(const char* name) {
    // A null or empty name loads nothing and gets -1.
    if (!name || !name[0]) return -1;
    cList<cRender_FONT>& fonts = Fonts();
    // A case-insensitive match returns the existing id without loading again; a failed load adds
    // no entry, so each later call for that name tries, and logs, again.
    for (int i = 0; i < fonts.Count(); i++)
        if (cStr::CompareNoCase(fonts[i].Name.Ptr(), name) == 0) return i;

    cLog::Message(" - Loading font \"%s\"...", name);
    cStr metricsPath = cStr::Format("Fonts/%s.cFont", name);
    cStr atlasPath = cStr::Format("Fonts/%s.png", name);
    cFile file;
    // A missing metrics file gives -1 before the atlas is looked at.
    if (!cIO::LoadFile(metricsPath.Ptr(), &file, true)) return -1;
    cRender_FONT entry;
    if (!entry.Font.Read(file)) {
        cLog::Warning("Font format file \"%s\" has wrong size.", metricsPath.Ptr());
        return -1;
    }
    cLog::Message("Loaded font format file \"%s\"", metricsPath.Ptr());
    // The atlas keeps no sampler state of its own: text binds one per draw.
    entry.TextureID = GetTextureID(atlasPath.Ptr(), -1);
    // An atlas that fails to load discards the parsed metrics too, so no entry exists without a
    // texture.
    if (entry.TextureID < 0) return -1;
    entry.Name = name;
    fonts.Add(entry);
    // The new entry's id is its index, one less than the new count.
    return fonts.Count() - 1;
}

cFont* cRender::GetFont(int id) {
    cList<cRender_FONT>& fonts = Fonts();
    // Any id outside the list, -1 included, gives nullptr.
    return id >= 0 && id < fonts.Count() ? &fonts[id].Font : nullptr;
}

int cRender::GetFontTextureID(int id) {
    cList<cRender_FONT>& fonts = Fonts();
    return id >= 0 && id < fonts.Count() ? fonts[id].TextureID : -1;
}

cList<cRender_FONT>* cRender::GetRenderFonts() { return &Fonts(); }

/* ==== text ==== */

cRect cRender::DrawString(int font, const cList<unsigned short>& codes, float x, float y, int flags,
                          const cColor* color) {
    cList<cRender_FONT>& fonts = Fonts();
    // A bad font id or no codes returns Zero before layout, so nothing is measured or drawn.
    if (font < 0 || font >= fonts.Count() || codes.Count() == 0) return cRect::Zero;
    const cRender_FONT& entry = fonts[font];
    TextBatch& b = Batch();
    b.Quads.Clear();
    cRect rect = cFontLayout::Layout(entry.Font, codes.Ptr(), codes.Count(), x, y, flags, &b.Quads);
    // When Layout emits no quads nothing is drawn, but its rectangle is still returned.
    if (b.Quads.Count() > 0)
        DrawQuads(b.Quads, cVertex::PackColor(color ? *color : cColor::Black), entry.TextureID);
    return rect;
}

cRect cRender::DrawString(int font, const char* text, float x, float y, int flags, const cColor* color) {
    TextBatch& b = Batch();
    // Copying into the batch's Text before decoding lets Codes reuse its storage from call to
    // call.
    b.Text = text;  // a null text is empty
    b.Text.DecodeUTF8(&b.Codes);
    return DrawString(font, b.Codes, x, y, flags, color);
}

cRect cRender::DrawString(int font, const char* text, float x, float y) {
    return DrawString(font, text, x, y, 0, nullptr);
}
cRect cRender::DrawString(int font, const char* text, float x, float y, int flags) {
    return DrawString(font, text, x, y, flags, nullptr);
}
cRect cRender::DrawString(int font, const char* text, float x, float y, const cColor& color) {
    return DrawString(font, text, x, y, 0, &color);
}
cRect cRender::DrawString(int font, const char* text, float x, float y, int flags, const cColor& color) {
    return DrawString(font, text, x, y, flags, &color);
}
cRect cRender::DrawString(int font, const char* text, const cVec2& p) {
    return DrawString(font, text, p.x, p.y, 0, nullptr);
}
cRect cRender::DrawString(int font, const char* text, const cVec2& p, int flags) {
    return DrawString(font, text, p.x, p.y, flags, nullptr);
}
cRect cRender::DrawString(int font, const char* text, const cVec2& p, const cColor& color) {
    return DrawString(font, text, p.x, p.y, 0, &color);
}
cRect cRender::DrawString(int font, const char* text, const cVec2& p, int flags, const cColor& color) {
    return DrawString(font, text, p.x, p.y, flags, &color);
}

cRect cRender::DrawString(int font, const char* text, const cVec3& p) { return DrawString(font, text, p, 0); }
cRect cRender::DrawString(int font, const char* text, const cVec3& p, int flags) {
    // The point is taken through the current world matrix into world space before DrawAtPoint
    // culls and projects it.
    cVec3 world = p;
    cVec3::TransformCoordinate(&world, 1, *GetWorldMatrix());
    return DrawAtPoint(font, text, world, flags, nullptr);
}
cRect cRender::DrawString(int font, const char* text, const cVec3& p, const cColor& color) {
    return DrawAtPoint(font, text, p, 0, &color);
}
cRect cRender::DrawString(int font, const char* text, const cVec3& p, int flags, const cColor& color) {
    return DrawAtPoint(font, text, p, flags, &color);
}

cRect cRender::MeasureStringTightRect(int font, const char* text) {
    // Lays the text out at the origin through the full DrawString path, decoding included, and
    // returns only the rectangle; Tight asks the layout for the tight form.
    return DrawString(font, text, 0.0f, 0.0f, cFontLayout::MeasureOnly | cFontLayout::Tight, nullptr);
}

cRect cRender::MeasureStringCells(int font, const char* text) {
    // The same measurement without Tight, for the cell rectangle.
    return DrawString(font, text, 0.0f, 0.0f, cFontLayout::MeasureOnly, nullptr);
}

void cRender::EnsurePrintable(int font, cStr* text) {
    // An unknown font id leaves the text unchanged.
    cFont* metrics = GetFont(font);
    if (metrics) cFontLayout::KeepPrintable(*metrics, text);
}

}  // namespace orvex
