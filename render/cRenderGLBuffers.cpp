// The OpenGL device's vertex formats, vertex and index buffers, and draws.
// Static buffers are made once and kept by id; immediate draws stream through
// one dynamic vertex buffer and one dynamic index buffer. The attribute
// layout comes from the current shader's vertex format at every draw.
//
// Sections: vertex formats, buffer records, binding, draws, the dynamic
// buffers.
#include <climits>
#include <cstdint>

#include "render/cRenderGL.h"
#include "render/cRenderGLDevice.h"

namespace orvex {

static const int MaxVertexAttribs = 16;

/* ==== cRenderGL_VERTEX_FORMAT ==== */

struct cRenderGL_VERTEX_FORMAT {
    cVertex::Format Format;
    cVertexType::Enum Types[MaxVertexAttribs];
    int Counts[MaxVertexAttribs];  // 0 for an empty slot
    int Offsets[MaxVertexAttribs];
    int Size;  // bytes per vertex
    static int UsedAttribs;  // the most attributes of any format: slots every draw sets up
};
int cRenderGL_VERTEX_FORMAT::UsedAttribs = 0;

static cList<cRenderGL_VERTEX_FORMAT> s_VertexFormats;

void cRenderGL_FreeVertexFormats() {
    s_VertexFormats.Clear();
    cRenderGL_VERTEX_FORMAT::UsedAttribs = 0;
}

const cVertex::Format* cRenderGL_GetVertexFormat(int id) {
    return id >= 0 && id < s_VertexFormats.Count() ? &s_VertexFormats[id].Format : nullptr;
}

int cRenderGL::AddVertexFormat(const cVertex::Format& format) {
    const cList<cVertex::Attrib>& attribs = format.Attribs;
    if (attribs.Count() > MaxVertexAttribs) return -1;
    cRenderGL_VERTEX_FORMAT record;
    record.Format = format;
    int offset = 0;
    for (int i = 0; i < MaxVertexAttribs; i++) {
        record.Types[i] = cVertexType::Float;
        record.Counts[i] = 0;
        record.Offsets[i] = 0;
        if (i >= attribs.Count()) continue;
        if (!attribs[i].IsValid()) return -1;
        record.Types[i] = attribs[i].Type;
        record.Counts[i] = attribs[i].Count;
        record.Offsets[i] = offset;
        offset += attribs[i].Count * cVertexType::SizeOf(attribs[i].Type);
    }
    record.Size = offset;
    if (attribs.Count() > cRenderGL_VERTEX_FORMAT::UsedAttribs) cRenderGL_VERTEX_FORMAT::UsedAttribs = attribs.Count();
    return s_VertexFormats.Add(record);
}

int cRenderGL::GetVertexSize(int format) {
    return format >= 0 && format < s_VertexFormats.Count() ? s_VertexFormats[format].Size : 0;
}

/* ==== cRenderGL_VERTEX_BUFFER, cRenderGL_INDEX_BUFFER ==== */

struct cRenderGL_VERTEX_BUFFER {
    GLuint Name = 0;
    uint64_t Size = 0;  // bytes

    void SetData(const void* data, unsigned long bytes, bool isStatic) {
        Size = bytes;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, isStatic ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    }
};

struct cRenderGL_INDEX_BUFFER {
    GLuint Name = 0;
    int Count = 0;
    int IndexSize = 4;  // 2 or 4 bytes

    void SetData(const void* data, int count, int indexSize, bool isStatic) {
        Count = count;
        IndexSize = indexSize;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(int64_t(count) * indexSize), data,
                     isStatic ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    }
};

static cList<cRenderGL_VERTEX_BUFFER> s_VertexBuffers;
static cList<int> s_VertexBuffersFreeID;
static cList<cRenderGL_INDEX_BUFFER> s_IndexBuffers;
static cList<int> s_IndexBuffersFreeID;
static int s_CurVertexBufferID = -1;
static int s_CurIndexBufferID = -1;
static int s_DynVertexBufferID = -1;
static int s_DynIndexBufferID = -1;

// A live buffer id: in range and not freed (a freed record has no GL name).
template <class T>
static bool IsLive(const cList<T>& buffers, int id) {
    return id >= 0 && id < buffers.Count() && buffers[id].Name != 0;
}

// The most recently freed id, else a new one at the end.
template <class T>
static int Store(cList<T>* buffers, cList<int>* freeIDs, const T& record) {
    if (freeIDs->IsEmpty()) return buffers->Add(record);
    int id = freeIDs->Last();
    freeIDs->SetCount(freeIDs->Count() - 1);
    (*buffers)[id] = record;
    return id;
}

template <class T>
static void DeleteAll(cList<T>* buffers, cList<int>* freeIDs) {
    for (int i = 0; i < buffers->Count(); i++)
        if ((*buffers)[i].Name) glDeleteBuffers(1, &(*buffers)[i].Name);
    buffers->Clear();
    freeIDs->Clear();
}

void cRenderGL_FreeBuffers() {
    DeleteAll(&s_VertexBuffers, &s_VertexBuffersFreeID);
    DeleteAll(&s_IndexBuffers, &s_IndexBuffersFreeID);
    s_CurVertexBufferID = s_CurIndexBufferID = -1;
    s_DynVertexBufferID = s_DynIndexBufferID = -1;
}

template <class T>
static GLuint BoundName(const cList<T>& buffers, int id) {
    return IsLive(buffers, id) ? buffers[id].Name : 0;
}

int cRenderGL::AddVertexBuffer(const void* data, unsigned long bytes) {
    cRenderGL_VERTEX_BUFFER record;
    glGenBuffers(1, &record.Name);
    glBindBuffer(GL_ARRAY_BUFFER, record.Name);
    record.SetData(data, bytes, true);
    glBindBuffer(GL_ARRAY_BUFFER, BoundName(s_VertexBuffers, s_CurVertexBufferID));
    return Store(&s_VertexBuffers, &s_VertexBuffersFreeID, record);
}

int cRenderGL::AddIndexBuffer(const void* data, int count, int indexSize) {
    cRenderGL_INDEX_BUFFER record;
    glGenBuffers(1, &record.Name);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, record.Name);
    record.SetData(data, count, indexSize, true);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, BoundName(s_IndexBuffers, s_CurIndexBufferID));
    return Store(&s_IndexBuffers, &s_IndexBuffersFreeID, record);
}

// Unbinds the buffer when it is current, forgets it as the dynamic one,
// deletes it and keeps its id for reuse.
template <class T>
static void FreeBuffer(cList<T>* buffers, cList<int>* freeIDs, int id, int* current, int* dynamic, GLenum target) {
    if (!IsLive(*buffers, id)) return;
    if (id == *current) {
        glBindBuffer(target, 0);
        *current = -1;
    }
    if (id == *dynamic) *dynamic = -1;
    glDeleteBuffers(1, &(*buffers)[id].Name);
    (*buffers)[id] = T();
    freeIDs->Add(id);
}

void cRenderGL::FreeVertexBuffer(int id) {
    FreeBuffer(&s_VertexBuffers, &s_VertexBuffersFreeID, id, &s_CurVertexBufferID, &s_DynVertexBufferID,
               GL_ARRAY_BUFFER);
}

void cRenderGL::FreeIndexBuffer(int id) {
    FreeBuffer(&s_IndexBuffers, &s_IndexBuffersFreeID, id, &s_CurIndexBufferID, &s_DynIndexBufferID,
               GL_ELEMENT_ARRAY_BUFFER);
}

/* ==== binding ==== */

// A live id is bound and becomes current; any other binds no buffer.
template <class T>
static void BindBuffer(const cList<T>& buffers, int id, int* current, GLenum target) {
    if (id == *current) return;
    bool live = IsLive(buffers, id);
    glBindBuffer(target, live ? buffers[id].Name : 0);
    *current = live ? id : -1;
}

void cRenderGL::SetVertexBuffer(int id) { BindBuffer(s_VertexBuffers, id, &s_CurVertexBufferID, GL_ARRAY_BUFFER); }
void cRenderGL::SetIndexBuffer(int id) {
    BindBuffer(s_IndexBuffers, id, &s_CurIndexBufferID, GL_ELEMENT_ARRAY_BUFFER);
}

/* ==== draws ==== */

static const GLenum Topologies[] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP};

static bool IsTopology(cTopology::Enum topology) {
    return unsigned(topology) < sizeof Topologies / sizeof Topologies[0];
}

// Points every slot the current shader's format fills into the bound vertex
// buffer and switches the other slots off. Null without a current shader.
static const cRenderGL_VERTEX_FORMAT* SetupAttributes() {
    int id = cRenderGL_GetCurrentShaderFormat();
    if (id < 0 || id >= s_VertexFormats.Count()) return nullptr;
    const cRenderGL_VERTEX_FORMAT& format = s_VertexFormats[id];
    for (int i = 0; i < cRenderGL_VERTEX_FORMAT::UsedAttribs; i++) {
        if (format.Counts[i] <= 0) {
            glDisableVertexAttribArray(GLuint(i));
            continue;
        }
        GLenum type = format.Types[i] == cVertexType::UByte ? GL_UNSIGNED_BYTE : GL_FLOAT;
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), format.Counts[i], type, GL_TRUE, format.Size,
                              reinterpret_cast<const void*>(intptr_t(format.Offsets[i])));
    }
    return &format;
}

void cRenderGL::DrawArrays(cTopology::Enum topology) {
    if (!IsTopology(topology) || !IsLive(s_VertexBuffers, s_CurVertexBufferID)) return;
    const cRenderGL_VERTEX_FORMAT* format = SetupAttributes();
    if (!format || format->Size <= 0) return;
    uint64_t count = s_VertexBuffers[s_CurVertexBufferID].Size / uint64_t(format->Size);
    glDrawArrays(Topologies[topology], 0, GLsizei(count > uint64_t(INT_MAX) ? INT_MAX : count));
}

void cRenderGL::DrawIndexed(cTopology::Enum topology) {
    if (!IsTopology(topology) || !IsLive(s_VertexBuffers, s_CurVertexBufferID) ||
        !IsLive(s_IndexBuffers, s_CurIndexBufferID))
        return;
    if (!SetupAttributes()) return;
    const cRenderGL_INDEX_BUFFER& indices = s_IndexBuffers[s_CurIndexBufferID];
    glDrawElements(Topologies[topology], indices.Count, indices.IndexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   nullptr);
}

/* ==== the dynamic buffers ==== */

static bool IsIndexData(int count, int indexSize) { return count >= 0 && (indexSize == 2 || indexSize == 4); }

void cRenderGL::SetDynVertexBuffer(const void* vertices, unsigned long bytes) {
    if (!IsLive(s_VertexBuffers, s_DynVertexBufferID)) {
        s_DynVertexBufferID = AddVertexBuffer(vertices, bytes);
        SetVertexBuffer(s_DynVertexBufferID);
        return;
    }
    SetVertexBuffer(s_DynVertexBufferID);
    s_VertexBuffers[s_DynVertexBufferID].SetData(vertices, bytes, false);
}

void cRenderGL::SetDynIndexBuffer(const void* indices, int count, int indexSize) {
    if (!IsIndexData(count, indexSize)) return;
    if (!IsLive(s_IndexBuffers, s_DynIndexBufferID)) {
        s_DynIndexBufferID = AddIndexBuffer(indices, count, indexSize);
        SetIndexBuffer(s_DynIndexBufferID);
        return;
    }
    SetIndexBuffer(s_DynIndexBufferID);
    s_IndexBuffers[s_DynIndexBufferID].SetData(indices, count, indexSize, false);
}

// Streams count vertices of the current shader's format through the dynamic
// vertex buffer; false when there is nothing to draw with. The byte size is
// taken in 64 bits, so no count can wrap it.
static bool UploadVertices(cRenderGL* device, const void* vertices, int count) {
    int format = cRenderGL_GetCurrentShaderFormat();
    if (format < 0 || count < 0) return false;
    uint64_t bytes = uint64_t(count) * uint64_t(device->GetVertexSize(format));
    device->SetDynVertexBuffer(vertices, (unsigned long)bytes);
    return true;
}

void cRenderGL::DrawArrays(cTopology::Enum topology, const void* vertices, int count) {
    if (!UploadVertices(this, vertices, count)) return;
    DrawArrays(topology);
}

void cRenderGL::DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount, const void* indices,
                            int indexCount, int indexSize) {
    if (!IsIndexData(indexCount, indexSize)) return;
    if (!UploadVertices(this, vertices, vertexCount)) return;
    SetDynIndexBuffer(indices, indexCount, indexSize);
    DrawIndexed(topology);
}

}  // namespace orvex
