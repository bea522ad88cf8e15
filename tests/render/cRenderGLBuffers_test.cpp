// Vertex formats, buffers and draws of the OpenGL device on a real context:
// vertex counts come from GL_PRIMITIVES_GENERATED queries, attribute set-up
// from glGetVertexAttrib, and what was drawn from pixels read back.
#include <cstdint>
#include <vector>

#include "render/cRenderGL.h"
#include "tests/render/GLDevice.h"

using namespace orvex;
using orvex_test::GLDevice;

namespace {

// Primitives the draw makes, counted by GL.
template <class Draw>
int PrimitivesOf(Draw draw) {
    // The draw runs inside a GL_PRIMITIVES_GENERATED query, so the count is in primitives: points
    // for Points, segments for Lines, triangles for Triangles.
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    // Asking for GL_QUERY_RESULT waits until the count is ready, so no polling is needed.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return int(count);
}

// Each test gets a GL device with Flat and Colored shaders set up for the position-only and
// position-coloured formats. A failed lookup stops SetUp with a fatal assertion, so the test body
// is not run.
class Buffers : public GLDevice {
protected:
    // Shader ids for the two formats; they stay -1 until SetUp finds them.
    int m_Flat = -1, m_Colored = -1;

    void SetUp() override {
        GLDevice::SetUp();
        // Each shader is written before it is looked up by name below.
        WriteShader("Flat", orvex_test::FlatShader());
        WriteShader("Colored", orvex_test::ColoredShader());
        m_Flat = cRender::GetShaderID("Flat", cVertex::PositionOnly::FormatID, nullptr);
        m_Colored = cRender::GetShaderID("Colored", cVertex::PositionColored::FormatID, nullptr);
        ASSERT_GE(m_Flat, 0);
        ASSERT_GE(m_Colored, 0);
    }
};

// The left half of the viewport as two triangles, and the same corners for
// indexed drawing.
const float Left[4][2] = {{-1, -1}, {0, -1}, {0, 1}, {-1, 1}};

// The four corners of the left half at z = 0 in one colour. Triangles 0-1-2 and 0-2-3 cover that
// half.
std::vector<cVertex::PositionColored> Corners(uint32_t color) {
    std::vector<cVertex::PositionColored> v(4);
    for (int i = 0; i < 4; i++) v[i] = {cVec3(Left[i][0], Left[i][1], 0.0f), color};
    return v;
}

}  // namespace

// Sixteen one-float custom attributes make a 64-byte format that takes the first id after the
// built-ins. A seventeenth attribute gets the format refused with -1.
TEST_F(Buffers, FormatsOfSixteenAttributesRegisterSeventeenDoNot) {
    // The built-in formats took ids 0 to 12 in table order at start.
    for (int i = 0; i < cVertex::BuiltInCount; i++) {
        // FormatID points at the id each built-in was given.
        EXPECT_EQ(*cVertex::BuiltIns[i].FormatID, i);
        EXPECT_EQ(cRender::GetVertexSize(i), cVertex::BuiltIns[i].Size);
    }
    cVertex::Format format;
    for (int i = 0; i < 16; i++) format.Add("", cVertexUsage::Custom, cVertexType::Float, 1);
    EXPECT_EQ(cRender::AddVertexFormat(format), cVertex::BuiltInCount);
    EXPECT_EQ(cRender::GetVertexSize(cVertex::BuiltInCount), 64);
    format.Add("", cVertexUsage::Custom, cVertexType::Float, 1);
    EXPECT_EQ(cRender::AddVertexFormat(format), -1);
    // Cut back to two attributes, the second a single unsigned byte, the format is still refused.
    format.Attribs.SetCount(2);
    format.Attribs[1].Type = cVertexType::UByte;  // (Custom, UByte, 1) is refused
    EXPECT_EQ(cRender::AddVertexFormat(format), -1);
    // A bad id has size 0.
    EXPECT_EQ(cRender::GetVertexSize(-1), 0);
}

TEST_F(Buffers, IdsAreReusedMostRecentlyFreedFirst) {
    char data[16] = {};
    // Vertex buffer ids start at 0 and count up.
    for (int i = 0; i < 8; i++) ASSERT_EQ(cRender::AddVertexBuffer(data, sizeof data), i);
    cRender::FreeVertexBuffer(2);
    cRender::FreeVertexBuffer(7);
    // Freeing an id already free must not hand it out twice.
    cRender::FreeVertexBuffer(7);  // already free: ignored
    // Freed ids come back last freed first (7, then 2); after that the next new id is 8.
    EXPECT_EQ(cRender::AddVertexBuffer(data, sizeof data), 7);
    EXPECT_EQ(cRender::AddVertexBuffer(data, sizeof data), 2);
    EXPECT_EQ(cRender::AddVertexBuffer(data, sizeof data), 8);

    // Index buffers have their own ids, also starting at 0.
    for (int i = 0; i < 3; i++) ASSERT_EQ(cRender::AddIndexBuffer(data, 8, 2), i);
    cRender::FreeIndexBuffer(1);
    cRender::FreeIndexBuffer(0);
    EXPECT_EQ(cRender::AddIndexBuffer(data, 8, 2), 0);
    // A reused id may take a different index size: 4 indices of 4 bytes after 8 of 2.
    EXPECT_EQ(cRender::AddIndexBuffer(data, 4, 4), 1);
}

TEST_F(Buffers, CreatingKeepsTheCurrentBufferAndBadIdsUnbind) {
    char data[48] = {};
    int first = cRender::AddVertexBuffer(data, sizeof data);
    cRender::SetVertexBuffer(first);
    GLint bound = GetInt(GL_ARRAY_BUFFER_BINDING);
    EXPECT_NE(bound, 0);
    // Making a second buffer must leave the current binding as it was.
    cRender::AddVertexBuffer(data, sizeof data);
    EXPECT_EQ(GetInt(GL_ARRAY_BUFFER_BINDING), bound);
    // A negative id unbinds.
    cRender::SetVertexBuffer(-5);
    EXPECT_EQ(GetInt(GL_ARRAY_BUFFER_BINDING), 0);

    // Freeing the current buffer unbinds it first; its id then binds nothing.
    cRender::SetVertexBuffer(first);
    cRender::FreeVertexBuffer(first);
    EXPECT_EQ(GetInt(GL_ARRAY_BUFFER_BINDING), 0);
    int index = cRender::AddIndexBuffer(data, 24, 2);
    cRender::SetIndexBuffer(index);
    EXPECT_NE(GetInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    // index + 1 was never made, so it unbinds as well.
    cRender::SetIndexBuffer(index + 1);
    EXPECT_EQ(GetInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
}

TEST_F(Buffers, StaticBuffersDrawTheirWholeSize) {
    // 100 bytes of 12-byte vertices: 8 whole vertices, the rest ignored.
    unsigned char vertices[100] = {};
    uint16_t indices16[5] = {0, 1, 2, 3, 4};
    uint32_t indices32[3] = {5, 6, 7};
    int vertexBuffer = cRender::AddVertexBuffer(vertices, sizeof vertices);
    int buffer16 = cRender::AddIndexBuffer(indices16, 5, 2);
    int buffer32 = cRender::AddIndexBuffer(indices32, 3, 4);
    cRender::SetShader(m_Flat);
    // No vertex buffer is set yet, so nothing is drawn.
    EXPECT_EQ(PrimitivesOf([] { cRender::DrawArrays(cTopology::Points); }), 0);  // no buffer yet
    cRender::SetVertexBuffer(vertexBuffer);
    EXPECT_EQ(PrimitivesOf([] { cRender::DrawArrays(cTopology::Points); }), 8);
    // 8 vertices make 8 / 2 = 4 lines.
    EXPECT_EQ(PrimitivesOf([] { cRender::DrawArrays(cTopology::Lines); }), 4);
    EXPECT_EQ(PrimitivesOf([] { cRender::DrawIndexed(cTopology::Points); }), 0);  // no index buffer
    cRender::SetIndexBuffer(buffer16);
    // The 16-bit buffer's 5 indices give 5 points.
    EXPECT_EQ(PrimitivesOf([] { cRender::DrawIndexed(cTopology::Points); }), 5);
    cRender::SetIndexBuffer(buffer32);
    // 3 indices in a strip give 2 segments.
    EXPECT_EQ(PrimitivesOf([] { cRender::DrawIndexed(cTopology::LineStrip); }), 2);
    // With no shader, nothing is drawn.
    cRender::SetShader(-1);
    EXPECT_EQ(PrimitivesOf([] { cRender::DrawArrays(cTopology::Points); }), 0);
}

TEST_F(Buffers, ImmediateDrawsPaintNormalisedColours) {
    // (1, 0.5, 0, 1) packs to 255, 128, 0, 255 and reaches the shader as
    // 1, 128/255, 0, 1: the framebuffer holds the same bytes again.
    std::vector<cVertex::PositionColored> corners = Corners(cVertex::PackColor(cColor(1.0f, 0.5f, 0.0f, 1.0f)));
    const cVertex::PositionColored triangles[6] = {corners[0], corners[1], corners[2],
                                                   corners[0], corners[2], corners[3]};
    const uint16_t indices16[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t indices32[6] = {0, 1, 2, 0, 2, 3};
    // The same two triangles drawn three ways: unindexed, with 16-bit indices and with 32-bit
    // indices.
    for (int draw = 0; draw < 3; draw++) {
        SCOPED_TRACE(draw);
        // Clearing before each pass makes each pass paint the left half itself.
        ClearTo(0x000000FF);
        cRender::SetShader(m_Colored);
        int primitives = PrimitivesOf([&] {
            if (draw == 0) cRender::DrawArrays(cTopology::Triangles, triangles, 6);
            if (draw == 1) cRender::DrawIndexed(cTopology::Triangles, corners.data(), 4, indices16, 6, 2);
            if (draw == 2) cRender::DrawIndexed(cTopology::Triangles, corners.data(), 4, indices32, 6, 4);
        });
        EXPECT_EQ(primitives, 2);
        // Pixels (1, 1) and (30, 62) must be painted; (33, 32) is expected outside the left half,
        // so it keeps the clear colour.
        EXPECT_EQ(Pixel(1, 1), 0xFF8000FFu);
        EXPECT_EQ(Pixel(30, 62), 0xFF8000FFu);
        EXPECT_EQ(Pixel(33, 32), 0x000000FFu);
    }
}

TEST_F(Buffers, DrawsSetUpTheShadersFormatAndDisableTheRest) {
    // Slots up to the largest built-in format (ShadowVolume, 9 attributes)
    // are set up at every draw.
    glEnableVertexAttribArray(8);
    std::vector<cVertex::PositionColored> corners = Corners(0xFFFFFFFFu);
    cRender::SetShader(m_Colored);
    cRender::DrawArrays(cTopology::Points, corners.data(), 4);
    auto attrib = [](int index, GLenum name) {
        GLint value = -1;
        glGetVertexAttribiv(GLuint(index), name, &value);
        return value;
    };
    auto offset = [](int index) {
        void* pointer = nullptr;
        glGetVertexAttribPointerv(GLuint(index), GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        return intptr_t(pointer);
    };
    EXPECT_EQ(attrib(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    EXPECT_EQ(attrib(0, GL_VERTEX_ATTRIB_ARRAY_SIZE), 3);
    EXPECT_EQ(attrib(0, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
    // Stride 16: a 12-byte position, then a 4-byte colour at offset 12, read as four normalised
    // unsigned bytes.
    EXPECT_EQ(attrib(0, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 16);
    EXPECT_EQ(offset(0), 0);
    EXPECT_EQ(attrib(1, GL_VERTEX_ATTRIB_ARRAY_SIZE), 4);
    EXPECT_EQ(attrib(1, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_UNSIGNED_BYTE);
    EXPECT_EQ(attrib(1, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), 1);
    EXPECT_EQ(offset(1), 12);
    // Every slot beyond the format's two is off, including slot 8.
    for (int i = 2; i < 9; i++) EXPECT_EQ(attrib(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0) << i;
}

// Immediate draws stream through one dynamic vertex buffer. A bigger draw must respecify it under
// the same GL name (8 vertices of 16 bytes), and it holds id 0, so the first static buffer gets 1.
TEST_F(Buffers, TheDynamicBufferIsRespecifiedUnderOneId) {
    std::vector<cVertex::PositionColored> corners = Corners(0xFFFFFFFFu);
    std::vector<cVertex::PositionColored> twice(corners);
    twice.insert(twice.end(), corners.begin(), corners.end());
    cRender::SetShader(m_Colored);
    cRender::DrawArrays(cTopology::Points, corners.data(), 4);
    GLint name = GetInt(GL_ARRAY_BUFFER_BINDING);
    EXPECT_EQ(PrimitivesOf([&] { cRender::DrawArrays(cTopology::Points, twice.data(), 8); }), 8);
    EXPECT_EQ(GetInt(GL_ARRAY_BUFFER_BINDING), name);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 8 * 16);
    char data[4] = {};
    EXPECT_EQ(cRender::AddVertexBuffer(data, sizeof data), 1);  // the dynamic buffer is id 0
}

namespace {

// The bytes of the buffer bound to target.
std::vector<unsigned char> BoundBytes(GLenum target) {
    GLint size = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    // A zero or negative size gives an empty vector and no read.
    std::vector<unsigned char> bytes(size_t(size > 0 ? size : 0));
    if (size > 0) glGetBufferSubData(target, 0, size, bytes.data());
    return bytes;
}

template <class T>
std::vector<unsigned char> BytesOf(const T* data, size_t count) {
    // The raw bytes of count objects of T, to compare with what was uploaded.
    const unsigned char* first = reinterpret_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(first, first + count * sizeof(T));
}

}  // namespace

TEST_F(Buffers, DynamicBuffersAreMadeOnceRespecifiedAfterwardsAndDrawnFrom) {
    // The dynamic-buffer calls and the argument-less draws below are made on the cRenderGL device
    // itself.
    cRenderGL* device = static_cast<cRenderGL*>(cRender::GetInstance());
    // The left half in orange; then the same corners again, moved to the
    // right half, in blue.
    std::vector<cVertex::PositionColored> left = Corners(cVertex::PackColor(cColor(1.0f, 0.5f, 0.0f, 1.0f)));
    std::vector<cVertex::PositionColored> both(left);
    // Each corner is copied by value and moved 1 to the right, giving vertices 4 to 7 in the right
    // half.
    for (cVertex::PositionColored v : Corners(cVertex::PackColor(cColor(0.0f, 0.0f, 1.0f, 1.0f)))) {
        v.Pos.x += 1.0f;
        both.push_back(v);
    }
    const uint16_t leftIndices[6] = {0, 1, 2, 0, 2, 3};
    // 32-bit indices naming only the right-half vertices 4 to 7.
    const uint32_t rightIndices[6] = {4, 5, 6, 4, 6, 7};
    cRender::SetShader(m_Colored);

    // The size is in bytes: 4 vertices of 16 bytes each.
    device->SetDynVertexBuffer(left.data(), 4 * sizeof left[0]);
    // 6 indices of 2 bytes each.
    device->SetDynIndexBuffer(leftIndices, 6, 2);
    GLint vertexName = GetInt(GL_ARRAY_BUFFER_BINDING), indexName = GetInt(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    ASSERT_NE(vertexName, 0);
    ASSERT_NE(indexName, 0);
    EXPECT_EQ(BoundBytes(GL_ARRAY_BUFFER), BytesOf(left.data(), 4));
    EXPECT_EQ(BoundBytes(GL_ELEMENT_ARRAY_BUFFER), BytesOf(leftIndices, 6));
    ClearTo(0x000000FF);
    // With no arguments, the draw reads from the dynamic buffers just set.
    device->DrawIndexed(cTopology::Triangles);
    EXPECT_EQ(Pixel(1, 1), 0xFF8000FFu);
    EXPECT_EQ(Pixel(33, 32), 0x000000FFu);

    // Twice the vertices and 32-bit indices: the same buffers, their stores
    // respecified for streaming, and the draw reads the new index size.
    device->SetDynVertexBuffer(both.data(), 8 * sizeof both[0]);
    device->SetDynIndexBuffer(rightIndices, 6, 4);
    EXPECT_EQ(GetInt(GL_ARRAY_BUFFER_BINDING), vertexName);
    EXPECT_EQ(GetInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), indexName);
    EXPECT_EQ(BoundBytes(GL_ARRAY_BUFFER), BytesOf(both.data(), 8));
    EXPECT_EQ(BoundBytes(GL_ELEMENT_ARRAY_BUFFER), BytesOf(rightIndices, 6));
    GLint usage = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(usage, GL_DYNAMIC_DRAW);
    ClearTo(0x000000FF);
    device->DrawIndexed(cTopology::Triangles);
    // The indices now name only vertices 4 to 7, so the left half stays clear.
    EXPECT_EQ(Pixel(1, 1), 0x000000FFu);
    EXPECT_EQ(Pixel(33, 32), 0x0000FFFFu);
    // Points are counted from the whole new vertex store: 8, not the 4 of the first upload.
    EXPECT_EQ(PrimitivesOf([&] { device->DrawArrays(cTopology::Points); }), 8);  // the new size counts

    // Index data of no valid shape leaves the buffer as it was.
    device->SetDynIndexBuffer(leftIndices, 6, 3);
    device->SetDynIndexBuffer(leftIndices, -6, 2);
    EXPECT_EQ(BoundBytes(GL_ELEMENT_ARRAY_BUFFER), BytesOf(rightIndices, 6));
    char data[4] = {};
    // Only one dynamic buffer of each kind was made, holding id 0, so the first static vertex and
    // index buffers both get 1.
    EXPECT_EQ(cRender::AddVertexBuffer(data, sizeof data), 1);  // one dynamic vertex buffer, id 0
    EXPECT_EQ(cRender::AddIndexBuffer(data, 2, 2), 1);
}

TEST_F(Buffers, ImmediateDrawsWithoutShaderOrWithNegativeCountsDrawNothing) {
    std::vector<cVertex::PositionColored> corners = Corners(0xFFFFFFFFu);
    const uint16_t indices[3] = {0, 1, 2};
    ClearTo(0x000000FF);
    // No shader is set yet, so nothing is drawn.
    EXPECT_EQ(PrimitivesOf([&] { cRender::DrawArrays(cTopology::Triangles, corners.data(), 3); }), 0);
    cRender::SetShader(m_Colored);
    EXPECT_EQ(PrimitivesOf([&] { cRender::DrawArrays(cTopology::Triangles, corners.data(), -3); }), 0);
    EXPECT_EQ(PrimitivesOf([&] { cRender::DrawIndexed(cTopology::Triangles, corners.data(), 4, indices, -3, 2); }),
              0);
    EXPECT_EQ(Pixel(1, 1), 0x000000FFu);
    char data[4] = {};
    // Nothing was drawn, so no dynamic buffer holds id 0 and the first static buffer takes it,
    // unlike in the tests above.
    EXPECT_EQ(cRender::AddVertexBuffer(data, sizeof data), 0);  // no dynamic buffer was made
}
