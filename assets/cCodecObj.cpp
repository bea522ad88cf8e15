// cCodecObj: reading Wavefront OBJ text into a raw mesh and a static model,
// and writing a model as OBJ text.
//
// Sections: lines and corners, reader, model, writer.
#include "assets/cCodecObj.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "assets/cCodecObjMaterials.h"
#include "assets/cModel.h"
#include "assets/cRawSplit.h"
#include "foundation/cFile.h"
#include "foundation/cLog.h"

namespace orvex {

/* ==== cCodecObj reader ==== */

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

bool Is(const char* token, int length, const char* word) {
    return length == int(strlen(word)) && memcmp(token, word, size_t(length)) == 0;
}

}  // namespace

bool cCodecObj_Tokens::Next(const char** token, int* length) {
    while (m_Next < m_End && IsBlank(*m_Next)) m_Next++;
    if (m_Next == m_End) return false;
    *token = m_Next;
    while (m_Next < m_End && !IsBlank(*m_Next)) m_Next++;
    *length = int(m_Next - *token);
    return true;
}

int cCodecObj_Tokens::Count() const {
    cCodecObj_Tokens rest(*this);
    const char* token;
    int length, count = 0;
    while (rest.Next(&token, &length)) count++;
    return count;
}

int cCodecObj_LoadLine(const cFile& file, cCodecObj_Line* line) {
    const unsigned char* bytes = file.Data.Ptr();
    const int size = file.Size();
    int start = file.ClampedPos();
    while (start < size && IsLineEnd(bytes[start])) start++;
    file.Pos = start;
    if (start == size) return -1;
    int end = start;
    while (end < size && !IsLineEnd(bytes[end])) end++;
    file.Pos = end < size ? end + 1 : end;
    line->Buffer.Copy(reinterpret_cast<const char*>(bytes), start, end - start);
    if (line->Buffer.Length != end - start) return -2;
    // The comment, and a 0 byte, end the tokens.
    line->End = int(strcspn(line->Buffer.Ptr(), "#"));
    const char* token;
    int length;
    return cCodecObj_Tokens(*line).Next(&token, &length) ? 1 : 0;
}

cVec<int, 3> cCodecObj_GetIndices(const char* corner, int length) {
    // ToInt reads the digits up to the next '/' and fails on an empty part,
    // which then reads as 0. A part is read only when it has a character of
    // the corner: ToInt would skip the blank after it and read the next one.
    cVec<int, 3> numbers(0, 0, 0);
    const char* end = corner + length;
    if (length > 0) cStr::ToInt(corner, &numbers.x);
    const char* first = static_cast<const char*>(memchr(corner, '/', size_t(length)));
    if (!first) return numbers;
    if (first + 1 < end) cStr::ToInt(first + 1, &numbers.y);
    const char* last = static_cast<const char*>(memrchr(corner, '/', size_t(length)));
    if (last != first && last + 1 < end) cStr::ToInt(last + 1, &numbers.z);
    return numbers;
}

cVec<int, 3> cCodecObj_GetIndices(const cStr& corner) {
    // The text ends at its first 0 byte, as a corner read from a line does.
    return cCodecObj_GetIndices(corner.Ptr(), int(strnlen(corner.Ptr(), size_t(corner.Length))));
}

namespace {

// A texture-coordinate or normal number made zero-based: negative numbers
// count back from the entries read so far, 0 (or none) stays 0.
int ZeroBased(int number, int count) {
    if (number > 0) return number - 1;
    return number < 0 ? number + count : 0;
}

bool Refuse(const char* what, const cCodecObj_Line& line) {
    cLog::Warning("cCodecObj: %s: \"%s\".", what, line.Buffer.Ptr());
    return false;
}

const char* const OutOfMemory = "Out of memory for the statement";

// Up to count numbers after the keyword into values (a failure reads 0); the
// number of tokens there were.
int ReadNumbers(cCodecObj_Tokens tokens, float* values, int count) {
    const char* token;
    int length, read = 0;
    for (; tokens.Next(&token, &length); read++)
        if (read < count) cStr::ToFloat(token, &values[read]);
    return read;
}

// Appends without throwing: false when the list cannot grow.
template <class T>
bool Append(cList<T>& list, const T& item) {
    return list.Reserve(list.Count() + 1) && list.Add(item) >= 0;
}

// Statements of numbers: position, texture coordinate, normal.
bool ReadVector(cList<cVec3>& list, cCodecObj_Tokens tokens, const char* tooFew, const cCodecObj_Line& line) {
    float v[3] = {0, 0, 0};
    if (ReadNumbers(tokens, v, 3) < 3) return Refuse(tooFew, line);
    return Append(list, cVec3(v[0], v[1], v[2])) || Refuse(OutOfMemory, line);
}

bool ReadTexCoord(cList<cVec2>& list, cCodecObj_Tokens tokens, const cCodecObj_Line& line) {
    float v[2] = {0, 0};
    if (ReadNumbers(tokens, v, 2) < 2) return Refuse("Too few texture coordinates", line);
    return Append(list, cVec2(v[0], v[1])) || Refuse(OutOfMemory, line);
}

// The material named by the "usemtl" line: the text after the last ':'.
bool SelectMaterial(cRawMesh* mesh, cCodecObj_Materials* materials, cCodecObj_Tokens tokens, int* material,
                    const cCodecObj_Line& line) {
    const char* token;
    int length;
    if (!tokens.Next(&token, &length)) return true;  // too short: ignored
    const char* colon = static_cast<const char*>(memrchr(token, ':', size_t(length)));
    if (colon) {
        length -= int(colon + 1 - token);
        token = colon + 1;
    }
    if (mesh->Polygons.IsEmpty()) {
        // Chosen before any face: "default" (or an earlier choice) goes.
        materials->Clear();
    } else {
        *material = materials->IndexOf(token, length);
        if (*material >= 0) return true;
    }
    *material = materials->Add(token, length);
    return *material >= 0 || Refuse(OutOfMemory, line);
}

}  // namespace

bool cCodecObj_AddFace(cRawMesh& mesh, int material, cCodecObj_Tokens tokens, int corners,
                       const cCodecObj_Line& line) {
    const char* token;
    int length;
    // The whole face at once: a face of millions of corners grows the stream
    // in one step, and a refusal leaves nothing of it behind.
    if ((long long)mesh.Polygons.Count() + corners + 1 > INT_MAX) return Refuse("Too many face corners", line);
    if (!mesh.Polygons.Reserve(mesh.Polygons.Count() + corners + 1)) return Refuse(OutOfMemory, line);
    const int header = mesh.Polygons.Add(cVec<int, 3>(corners, material, 0));
    const int positions = mesh.Positions.Count(), texCoords = mesh.TexCoords.Count(), normals = mesh.Normals.Count();
    while (tokens.Next(&token, &length)) {
        const cVec<int, 3> n = cCodecObj_GetIndices(token, length);
        const int p = n.x > 0 ? n.x - 1 : n.x + positions;
        if (n.x == 0 || p < 0 || p >= positions) {
            mesh.Polygons.SetCount(header);  // no half face stays
            // The raw mesh and the split index positions unchecked.
            return Refuse(n.x == 0 ? "Zero indices not allowed" : "Position index out of range", line);
        }
        mesh.Polygons.Add(cVec<int, 3>(p, ZeroBased(n.y, texCoords), ZeroBased(n.z, normals)));
    }
    return true;
}

bool cCodecObj_Decode(const cFile& file, cRawMesh* mesh) {
    cCodecObj_Line line;
    mesh->Materials.Add(cStr("default"));
    cCodecObj_Materials materials(&mesh->Materials);
    int material = 0;
    long long triangles = 0;  // of the fans: three indices each must fit an int
    for (;;) {
        const int read = cCodecObj_LoadLine(file, &line);
        if (read == -1) return true;
        if (read == -2) {
            cLog::Warning("cCodecObj: Out of memory for the line that ends at byte %d.", file.ClampedPos());
            return false;
        }
        if (read == 0) continue;
        cCodecObj_Tokens tokens(line);
        const char* key;
        int length;
        if (!tokens.Next(&key, &length)) continue;
        if (Is(key, length, "v")) {
            if (!ReadVector(mesh->Positions, tokens, "Too few position coordinates", line)) return false;
        } else if (Is(key, length, "vt")) {
            if (!ReadTexCoord(mesh->TexCoords, tokens, line)) return false;
        } else if (Is(key, length, "vn")) {
            if (!ReadVector(mesh->Normals, tokens, "Too few normal coordinates", line)) return false;
        } else if (Is(key, length, "f")) {
            const int corners = tokens.Count();
            if (corners < 3) return Refuse("Too few face indices", line);
            triangles += corners - 2;
            if (triangles > INT_MAX / 3) return Refuse("Too many face corners", line);
            if (!cCodecObj_AddFace(*mesh, material, tokens, corners, line)) return false;
        } else if (Is(key, length, "usemtl")) {
            if (!SelectMaterial(mesh, &materials, tokens, &material, line)) return false;
        }
    }
}

/* ==== cCodecObj model ==== */

bool cCodecObj::Decode(const cFile& file, cModel* model) {
    model->Free();
    cRawMesh raw;
    if (!cCodecObj_Decode(file, &raw)) return false;
    if (raw.Normals.IsEmpty()) raw.CalcNormals(false);
    raw.CalcTangents();
    cList<cRawSplit<cVertex::Bump>*> splits;
    raw.Split(&splits);
    for (int i = 0; i < splits.Count(); i++) {
        cModel::Mesh& mesh = model->Meshes[model->Meshes.Add(cModel::Mesh())];
        mesh.MaterialName = splits[i]->Name;
        mesh.BumpVertices = std::move(splits[i]->Vertices);
        mesh.Indices = std::move(splits[i]->Indices);
        delete splits[i];
    }
    model->IsStatic = true;
    model->UpdateBounds();
    return true;
}

/* ==== cCodecObj writer ==== */

namespace {

// One printf-style line into the file; the decimal mark is '.' whatever the
// C library's locale prints.
void WriteLine(cFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void WriteLine(cFile* file, const char* format, ...) {
    char buffer[256];  // three "%f" of the largest float fit
    va_list args;
    va_start(args, format);
    int length = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) return;
    if (length >= int(sizeof buffer)) length = int(sizeof buffer) - 1;
    for (int i = 0; i < length; i++)
        if (buffer[i] == ',') buffer[i] = '.';
    file->WriteBytes(buffer, length);
}

// Calls write(vertex) for every vertex of every mesh, in mesh order: the
// static list when it holds vertices, else the skinned one.
template <class Write>
void ForEachVertex(const cModel& model, Write write) {
    for (int m = 0; m < model.Meshes.Count(); m++) {
        const cModel::Mesh& mesh = model.Meshes[m];
        if (mesh.BumpVertices.Count() > 0) {
            for (int i = 0; i < mesh.BumpVertices.Count(); i++) write(mesh.BumpVertices[i]);
        } else {
            for (int i = 0; i < mesh.AnimVertices.Count(); i++) write(mesh.AnimVertices[i]);
        }
    }
}

int VertexCount(const cModel::Mesh& mesh) {
    return mesh.BumpVertices.Count() > 0 ? mesh.BumpVertices.Count() : mesh.AnimVertices.Count();
}

}  // namespace

bool cCodecObj::Encode(const cModel& model, cFile* file) {
    int vertices = 0;
    for (int m = 0; m < model.Meshes.Count(); m++) vertices += VertexCount(model.Meshes[m]);
    file->WriteString("# Wavefront Obj file\r\n");
    WriteLine(file, "# %d vertices\r\n", vertices);
    file->WriteString("# Position\r\n");
    ForEachVertex(model, [&](const auto& v) { WriteLine(file, "v %f %f %f\r\n", v.Pos.x, v.Pos.y, v.Pos.z); });
    file->WriteString("# TexCoord\r\n");
    ForEachVertex(model, [&](const auto& v) { WriteLine(file, "vt %f %f\r\n", v.TexCoord.x, v.TexCoord.y); });
    file->WriteString("# Normal\r\n");
    ForEachVertex(model, [&](const auto& v) { WriteLine(file, "vn %f %f %f\r\n", v.Normal.x, v.Normal.y, v.Normal.z); });
    WriteLine(file, "\r\n# %d tris\r\n", model.GetTriangleCount());

    int base = 0;
    for (int m = 0; m < model.Meshes.Count(); m++) {
        const cModel::Mesh& mesh = model.Meshes[m];
        cStr group(mesh.MaterialName);
        group.ReplaceAny(" /", '_', 0, group.Length);
        file->WriteString("g ");
        file->WriteString(group.Ptr());
        file->WriteString("\r\n");
        for (int i = 0; i + 2 < mesh.Indices.Count(); i += 3) {
            const int a = mesh.Indices[i] + base + 1, b = mesh.Indices[i + 1] + base + 1, c = mesh.Indices[i + 2] + base + 1;
            WriteLine(file, "f %d/%d/%d %d/%d/%d %d/%d/%d\r\n", a, a, a, b, b, b, c, c, c);
        }
        base += VertexCount(mesh);
    }
    return true;
}

}  // namespace orvex
