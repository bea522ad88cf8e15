// cModel: builders that make new geometry from parameters or from a model:
// a textured sphere, and the split of a static model into grid cells.
#include <cmath>
#include <cstdint>
#include <utility>

#include "assets/cModel.h"
#include "foundation/cMath.h"

namespace orvex {

// Vertex and cell counts above this are refused: they are mistakes, and the
// index lists count in int.
static constexpr int64_t BuildCap = int64_t(1) << 24;

/* ==== cModel::GenSphere ==== */

// v rotated right-handedly about the unit axis by `degrees`.
static cVec3 RotateAbout(const cVec3& v, const cVec3& axis, float degrees) {
    const float angle = degrees * cMath::RadsPerDeg;
    const float c = std::cos(angle), s = std::sin(angle);
    return v * c + axis.Cross(v) * s + axis * (axis.Dot(v) * (1 - c));
}

static cVertex::Bump SphereVertex(const cVec3& pos, const cVec3& normal, float u, float v) {
    cVertex::Bump vertex = {};
    vertex.Pos = pos;
    vertex.Normal = normal;
    vertex.TexCoord = cVec2(u, v);
    return vertex;
}

// Columns i = 0 .. slices; a column below `slices` holds north pole, band
// vertices, south pole; the last repeats meridian 0's bands with u = 1.
static void AddSphereVertices(cList<cVertex::Bump>* out, float radius, int slices, int stacks) {
    const cVec3 up = cVec3::AxisY;
    for (int i = 0; i <= slices; i++) {
        const float phi = (i == slices ? 0.0f : 360.0f * float(i) / float(slices)) * cMath::RadsPerDeg;
        const cVec3 a = cVec3(std::cos(phi), 0, -std::sin(phi));
        const cVec3 axis = up.Cross(a).Normalized();
        const float u = float(i) / float(slices), poleU = u + 0.5f / float(slices);
        if (i < slices) out->Add(SphereVertex(up * radius, cVec3::AxisY, poleU, 1));
        for (int j = 1; j < stacks; j++) {
            const cVec3 p = RotateAbout(a * radius, axis, float(j) * 180.0f / float(stacks) - 90.0f);
            const float length = p.Length();
            out->Add(SphereVertex(p, length > 0 ? p / length : p, u, 1 - float(j) / float(stacks)));
        }
        if (i < slices) out->Add(SphereVertex(-up * radius, -cVec3::AxisY, poleU, 0));
    }
}

static void AddSphereIndices(cList<int>* out, int slices, int stacks) {
    for (int s = 0; s < slices; s++) {
        const int base = s * (stacks + 1);
        const int next = s + 1 < slices ? (s + 1) * (stacks + 1) + 1 : (s + 1) * (stacks + 1);
        auto b = [&](int k) { return base + k; };
        auto c = [&](int k) { return next + k - 1; };
        const int north[3] = {base, b(1), c(1)};
        out->AddRange(north, 3);
        for (int k = 1; k <= stacks - 2; k++) {
            const int band[6] = {b(k), b(k + 1), c(k + 1), b(k), c(k + 1), c(k)};
            out->AddRange(band, 6);
        }
        const int south[3] = {b(stacks - 1), base + stacks, c(stacks - 1)};
        out->AddRange(south, 3);
    }
}

void cModel::GenSphere(const cVec3& center, float radius, int slices, int stacks) {
    Free();
    Meshes.SetCount(1);
    Mesh& mesh = Meshes[0];
    mesh.MaterialName = "Import/Uv";
    if (slices < 1 || stacks < 2) return;
    const int64_t vertexCount = (int64_t(stacks) - 1) * (int64_t(slices) + 1) + 2 * int64_t(slices);
    if (vertexCount > BuildCap) return;
    mesh.BumpVertices.Resize(int(vertexCount), false);
    mesh.Indices.Resize(int(6 * int64_t(slices) * (stacks - 1)), false);
    AddSphereVertices(&mesh.BumpVertices, radius, slices, stacks);
    AddSphereIndices(&mesh.Indices, slices, stacks);
    cVec3& min = BoundingBox.Min;
    cVec3& max = BoundingBox.Max;
    for (int i = 0; i < mesh.BumpVertices.Count(); i++) {
        cVec3& p = mesh.BumpVertices[i].Pos;
        p += center;
        for (int axis = 0; axis < 3; axis++) {
            if (p[axis] < min[axis]) min[axis] = p[axis];
            if (p[axis] > max[axis]) max[axis] = p[axis];
        }
    }
    CalcTangents();
}

/* ==== cModel::Split ==== */

namespace {

// The grid of cells over a box: counts per axis and cell extents.
struct SplitGrid {
    cVec3 Min;
    int N[3];
    float D[3];
    int64_t Cells;

    // False for cell sizes that are not above 0 or a grid over the cap.
    bool Init(const cBounds& box, const cVec3& cellSize) {
        Min = box.Min;
        Cells = 1;
        for (int axis = 0; axis < 3; axis++) {
            if (!(cellSize[axis] > 0)) return false;
            const float size = box.Max[axis] - box.Min[axis];
            const float n = std::floor(size / cellSize[axis] + 0.5f);
            if (!(n < float(BuildCap))) return false;  // also NaN and infinity
            N[axis] = n < 1 ? 1 : int(n);
            D[axis] = size / float(N[axis]);
            Cells *= N[axis];
            if (Cells > BuildCap) return false;
        }
        return true;
    }
    // The cell of a centroid: border cells take what lies on or outside the box.
    int CellOf(const cVec3& c) const {
        int index[3];
        for (int axis = 0; axis < 3; axis++) {
            const float t = (c[axis] - Min[axis]) / D[axis];
            index[axis] = t > 0 ? (t < float(N[axis] - 1) ? int(t) : N[axis] - 1) : 0;
        }
        return (index[0] * N[1] + index[1]) * N[2] + index[2];
    }
};

// Which vertices of the current mesh each cell already holds, as a chain of
// (cell, new index) entries per vertex. A vertex lies in few cells, so this
// stays near the mesh's size however many cells there are; a full table per
// cell would take cells x vertices entries.
struct SplitRemap {
    struct Entry {
        int Cell, NewIndex, Next;
    };
    cList<int> First;  // per vertex, the first entry or -1
    cList<Entry> Entries;

    void Reset(int vertexCount) {
        First.SetCount(vertexCount);
        for (int i = 0; i < vertexCount; i++) First[i] = -1;
        Entries.Clear();
    }
    int Find(int vertex, int cell) const {
        for (int e = First[vertex]; e != -1; e = Entries[e].Next)
            if (Entries[e].Cell == cell) return Entries[e].NewIndex;
        return -1;
    }
    void Set(int vertex, int cell, int newIndex) {
        const Entry entry = {cell, newIndex, First[vertex]};
        First[vertex] = Entries.Add(entry);
    }
};

}  // namespace

// A cell's model: this model's flag, skeleton and meshes without their
// indices and static vertices (copying those only to empty them would cost
// a copy of the whole model per cell).
static cModel* NewCellModel(const cModel& source) {
    cModel* cell = new cModel;
    cell->IsStatic = source.IsStatic;
    cell->Joints = source.Joints;
    cell->BindPoseInv = source.BindPoseInv;
    cell->BoundingBox = source.BoundingBox;
    cell->Meshes.SetCount(source.Meshes.Count());
    for (int m = 0; m < source.Meshes.Count(); m++) {
        cModel::Mesh& mesh = cell->Meshes[m];
        mesh.Name = source.Meshes[m].Name;
        mesh.MaterialName = source.Meshes[m].MaterialName;
        mesh.MaterialID = source.Meshes[m].MaterialID;
        mesh.AnimVertices = source.Meshes[m].AnimVertices;
    }
    return cell;
}

// Moves a model's lists without copying their items; `from` is left empty.
static void MoveModel(cModel* from, cModel* to) {
    to->Free();
    to->IsStatic = from->IsStatic;
    to->Joints = std::move(from->Joints);
    to->BindPoseInv = std::move(from->BindPoseInv);
    to->Meshes = std::move(from->Meshes);
    to->BoundingBox = from->BoundingBox;
}

// Drops the meshes without indices, keeping the order of the others.
static void DropEmptyMeshes(cModel* model) {
    int kept = 0;
    for (int m = 0; m < model->Meshes.Count(); m++) {
        if (model->Meshes[m].Indices.Count() == 0) continue;
        if (kept != m) {
            cModel::Mesh& to = model->Meshes[kept];
            cModel::Mesh& from = model->Meshes[m];
            to.Name = from.Name;
            to.MaterialName = from.MaterialName;
            to.MaterialID = from.MaterialID;
            to.Indices = std::move(from.Indices);
            to.BumpVertices = std::move(from.BumpVertices);
            to.AnimVertices = std::move(from.AnimVertices);
        }
        kept++;
    }
    model->Meshes.SetCount(kept);
}

static void SplitMesh(const cModel::Mesh& source, int meshIndex, const SplitGrid& grid, const cModel& model,
                      cList<cModel*>* cells, SplitRemap* remap) {
    const cVertex::Bump* vertices = source.BumpVertices.Ptr();
    const int* indices = source.Indices.Ptr();
    remap->Reset(source.BumpVertices.Count());
    for (int t = 0; t + 2 < source.Indices.Count(); t += 3) {
        const cVec3 centroid =
            (vertices[indices[t]].Pos + vertices[indices[t + 1]].Pos + vertices[indices[t + 2]].Pos) * 0.33333334f;
        const int cell = grid.CellOf(centroid);
        if (!(*cells)[cell]) (*cells)[cell] = NewCellModel(model);
        cModel::Mesh& target = (*cells)[cell]->Meshes[meshIndex];
        for (int corner = 0; corner < 3; corner++) {
            const int vertex = indices[t + corner];
            int newIndex = remap->Find(vertex, cell);
            if (newIndex == -1) {
                newIndex = target.BumpVertices.Add(vertices[vertex]);
                remap->Set(vertex, cell, newIndex);
            }
            target.Indices.Add(newIndex);
        }
    }
}

bool cModel::Split(cList<cModel>* out, const cVec3& cellSize) const {
    if (!IsStatic) return false;
    const cVec3 size = BoundingBox.Max - BoundingBox.Min;
    if (cellSize.x > size.x && cellSize.y > size.y && cellSize.z > size.z) return false;
    SplitGrid grid;
    if (!grid.Init(BoundingBox, cellSize)) return false;

    // Cell models are made when their first triangle arrives.
    cList<cModel*> cells;
    cells.SetCount(int(grid.Cells));
    for (int i = 0; i < cells.Count(); i++) cells[i] = nullptr;
    SplitRemap remap;
    for (int m = 0; m < Meshes.Count(); m++) SplitMesh(Meshes[m], m, grid, *this, &cells, &remap);

    int filled = 0;
    for (int i = 0; i < cells.Count(); i++) {
        if (!cells[i]) continue;
        DropEmptyMeshes(cells[i]);
        if (cells[i]->Meshes.Count() == 0) {
            delete cells[i];
            cells[i] = nullptr;
        } else {
            filled++;
        }
    }
    out->Free();
    out->SetCount(filled);
    for (int i = 0, o = 0; i < cells.Count(); i++) {
        if (!cells[i]) continue;
        MoveModel(cells[i], &(*out)[o]);
        (*out)[o++].UpdateBounds();
        delete cells[i];
    }
    return true;
}

}  // namespace orvex
