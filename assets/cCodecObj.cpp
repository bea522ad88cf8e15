// cCodecObj: reading Wavefront OBJ text into a raw mesh and a static model,
// and writing a model as OBJ text.
//
// Sections: lines and corners, reader, model, writer.
#include "assets/cCodecObj.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "assets/cModel.h"
#include "assets/cRawSplit.h"
#include "foundation/cFile.h"
#include "foundation/cLog.h"

namespace orvex {

/* ==== cCodecObj reader ==== */

int cCodecObj_LoadLine(const cFile& file, cCodecObj_Line* line) {
    if (!file.ReadString(&line->Buffer, "\r\n")) return -1;
    const char* text = line->Buffer.Ptr();
    const char* comment = strchr(text, '#');
    if (comment) {
        line->Cut.Clear();
        line->Cut.Append(text, 0, int(comment - text));
        text = line->Cut.Ptr();
    }
    cStr::Split(text, &line->Tokens, " \t");
    return line->Tokens.Count() > 0 ? 1 : 0;
}

cVec<int, 3> cCodecObj_GetIndices(const cStr& corner) {
    // ToInt reads the digits up to the next '/' and fails on an empty part,
    // which then reads as 0.
    cVec<int, 3> numbers(0, 0, 0);
    const char* text = corner.Ptr();
    cStr::ToInt(text, &numbers.x);
    const char* first = strchr(text, '/');
    if (!first) return numbers;
    cStr::ToInt(first + 1, &numbers.y);
    const char* last = strrchr(text, '/');
    if (last != first) cStr::ToInt(last + 1, &numbers.z);
    return numbers;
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

float Number(const cCodecObj_Line& line, int token) {
    float value;
    cStr::ToFloat(line.Tokens[token].Ptr(), &value);  // a failure reads 0
    return value;
}

// The material named by the "usemtl" line: the text after the last ':'.
void SelectMaterial(cRawMesh* mesh, const cStr& token, int* material) {
    const char* colon = strrchr(token.Ptr(), ':');
    const cStr name(colon ? colon + 1 : token.Ptr());
    if (mesh->Polygons.IsEmpty()) {
        // Chosen before any face: "default" (or an earlier choice) goes.
        mesh->Materials.Clear();
        mesh->Materials.Add(name);
        *material = 0;
        return;
    }
    *material = mesh->Materials.IndexOf(name);
    if (*material < 0) *material = mesh->Materials.Add(name);
}

}  // namespace

bool cCodecObj_AddFace(cRawMesh& mesh, int material, const cCodecObj_Line& line) {
    const int corners = line.Tokens.Count() - 1;
    mesh.Polygons.Add(cVec<int, 3>(corners, material, 0));
    for (int i = 1; i <= corners; i++) {
        const cVec<int, 3> n = cCodecObj_GetIndices(line.Tokens[i]);
        if (n.x == 0) return Refuse("Zero indices not allowed", line);
        const int positions = mesh.Positions.Count();
        const int p = n.x > 0 ? n.x - 1 : n.x + positions;
        // The raw mesh and the split index positions unchecked.
        if (p < 0 || p >= positions) return Refuse("Position index out of range", line);
        mesh.Polygons.Add(cVec<int, 3>(p, ZeroBased(n.y, mesh.TexCoords.Count()), ZeroBased(n.z, mesh.Normals.Count())));
    }
    return true;
}

bool cCodecObj_Decode(const cFile& file, cRawMesh* mesh) {
    cCodecObj_Line line;
    mesh->Materials.Add(cStr("default"));
    int material = 0;
    for (;;) {
        const int read = cCodecObj_LoadLine(file, &line);
        if (read < 0) return true;
        if (read == 0) continue;
        const cStr& key = line.Tokens[0];
        const int tokens = line.Tokens.Count();
        if (key == "v") {
            if (tokens < 4) return Refuse("Too few position coordinates", line);
            mesh->Positions.Add(cVec3(Number(line, 1), Number(line, 2), Number(line, 3)));
        } else if (key == "vt") {
            if (tokens < 3) return Refuse("Too few texture coordinates", line);
            mesh->TexCoords.Add(cVec2(Number(line, 1), Number(line, 2)));
        } else if (key == "vn") {
            if (tokens < 4) return Refuse("Too few normal coordinates", line);
            mesh->Normals.Add(cVec3(Number(line, 1), Number(line, 2), Number(line, 3)));
        } else if (key == "f") {
            if (tokens < 4) return Refuse("Too few face indices", line);
            if (!cCodecObj_AddFace(*mesh, material, line)) return false;
        } else if (key == "usemtl" && tokens >= 2) {
            SelectMaterial(mesh, line.Tokens[1], &material);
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
