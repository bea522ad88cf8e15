// cCodecModel: reading and writing the "cm" model format.
//
// Sections: records (vertex layouts), reader, writer.
#include "assets/cCodecModel.h"

#include "assets/cAssetStream.h"
#include "assets/cModel.h"

namespace orvex {

/* ==== cCodecModel records ==== */

namespace {

// The smallest joint and mesh records (empty names), against which counts are
// checked before any list is sized.
constexpr int MinJointBytes = 2 + 2 + 12 + 6;
// Two empty names, then the 32-bit index and vertex counts: 12 bytes, so 1000 meshes need at least
// 12000 bytes left before Meshes is sized.
constexpr int MinMeshBytes = 2 + 2 + 4 + 4;

// Static record: position, texture coordinate, then normal, tangent and
// bitangent as q15. A skinned record adds four byte indices and four q15 weights.
template <class Vertex>
void ReadStaticRecord(const unsigned char* p, Vertex* v) {
    using R = cAssetReader;
    // Offsets: position at 0..11, texture coordinate at 12..19, then normal, tangent and bitangent
    // at 20, 26 and 32, six bytes each, ending at 38, which is StaticVertexBytes.
    v->Pos = cVec3(R::GetF32(p), R::GetF32(p + 4), R::GetF32(p + 8));
    v->TexCoord = cVec2(R::GetF32(p + 12), R::GetF32(p + 16));
    v->Normal = cVec3(R::GetQ15(p + 20), R::GetQ15(p + 22), R::GetQ15(p + 24));
    v->Tangent = cVec3(R::GetQ15(p + 26), R::GetQ15(p + 28), R::GetQ15(p + 30));
    v->BiTangent = cVec3(R::GetQ15(p + 32), R::GetQ15(p + 34), R::GetQ15(p + 36));
}

// The static part is read first from the same record. Bytes 38..41 then hold the joint indices,
// which are kept in the vertex as floats, and 42..49 hold the four weights, ending at 50, which is
// SkinnedVertexBytes.
void ReadSkinnedRecord(const unsigned char* p, cVertex::Anim* v) {
    ReadStaticRecord(p, v);
    for (int k = 0; k < 4; k++) {
        v->Indices[k] = float(p[38 + k]);
        v->Weights[k] = cAssetReader::GetQ15(p + 42 + 2 * k);
    }
}

template <class Vertex>
void WriteStaticRecord(const Vertex& v, unsigned char* p) {
    using W = cAssetWriter;
    W::PutF32(p, v.Pos.x);
    W::PutF32(p + 4, v.Pos.y);
    W::PutF32(p + 8, v.Pos.z);
    W::PutF32(p + 12, v.TexCoord.x);
    W::PutF32(p + 16, v.TexCoord.y);
    // Direction d starts at 20 + 6d, so the loop writes the same offsets 20, 26 and 32 that
    // ReadStaticRecord reads one by one.
    const cVec3* directions[3] = {&v.Normal, &v.Tangent, &v.BiTangent};
    for (int d = 0; d < 3; d++) {
        W::PutQ15(p + 20 + 6 * d, directions[d]->x);
        W::PutQ15(p + 22 + 6 * d, directions[d]->y);
        W::PutQ15(p + 24 + 6 * d, directions[d]->z);
    }
}

void WriteSkinnedRecord(const cVertex::Anim& v, unsigned char* p) {
    WriteStaticRecord(v, p);
    for (int k = 0; k < 4; k++) {
        p[38 + k] = (unsigned char)cAssetCodec::TruncateToInt(v.Indices[k]);  // low 8 bits: 300 is 44
        cAssetWriter::PutQ15(p + 42 + 2 * k, v.Weights[k]);
    }
}

// A static model's meshes are counted and written from BumpVertices, a skinned one's from
// AnimVertices; the other list is ignored.
int VertexCountOf(const cModel& model, const cModel::Mesh& mesh) {
    return model.IsStatic ? mesh.BumpVertices.Count() : mesh.AnimVertices.Count();
}

}  // namespace

/* ==== cCodecModel reader ==== */

namespace {

bool ReadJoints(cAssetReader& in, cModel* model) {
    unsigned count;
    // The count is checked against the bytes left before the list is sized, so a short input with
    // a large count fails without allocating thousands of joints.
    if (!in.U16(&count) || count > unsigned(cAssetCodec::MaxShort) || !in.Holds(count, MinJointBytes)) return false;
    model->Joints.SetCount(int(count));
    for (int i = 0; i < int(count); i++) {
        cModel::Joint& joint = model->Joints[i];
        if (!in.String(&joint.Name) || !in.I16(&joint.Parent)) return false;
        if (joint.Parent < -1 || joint.Parent >= int(count)) return false;  // a later joint may be the parent
        if (!in.Vec3(&joint.Pos) || !in.Quat(&joint.Orient)) return false;
    }
    return true;
}

// Indices, then the vertex records. A mesh whose indices reach past its
// vertices is refused: every operation on the model indexes with them.
bool ReadMesh(cAssetReader& in, bool wideIndices, bool isStatic, cModel::Mesh* mesh) {
    int indexCount, vertexCount;
    if (!in.String(&mesh->Name) || !in.String(&mesh->MaterialName) || !in.I32(&indexCount)) return false;
    const int indexBytes = wideIndices ? 4 : 2;
    // The byte count is formed in 64 bits: 0x40000000 wide indices are 4 GiB, which would wrap to
    // 0 in int.
    if (!in.Holds(indexCount, indexBytes)) return false;
    const unsigned char* indices = in.Take(int64_t(indexCount) * indexBytes);
    // The vertex count follows the indices in the file, so the largest index is kept and compared
    // once that count is read.
    uint32_t largest = 0;
    mesh->Indices.SetCount(indexCount);
    int* out = mesh->Indices.Ptr();
    for (int i = 0; i < indexCount; i++) {
        // A wide index above INT_MAX turns negative in out, but largest keeps it unsigned, so the
        // vertex-count check still refuses it.
        uint32_t index = wideIndices ? cBytes::GetU32(indices + 4 * i) : cBytes::GetU16(indices + 2 * i);
        if (index > largest) largest = index;
        out[i] = int(index);
    }

    const int recordBytes = isStatic ? cCodecModel::StaticVertexBytes : cCodecModel::SkinnedVertexBytes;
    if (!in.I32(&vertexCount) || !in.Holds(vertexCount, recordBytes)) return false;
    // Without indices, largest stays 0; the guard keeps a mesh with no indices and no vertices
    // from failing on 0 >= 0.
    if (indexCount > 0 && largest >= uint32_t(vertexCount)) return false;
    const unsigned char* records = in.Take(int64_t(vertexCount) * recordBytes);
    if (isStatic) {
        mesh->BumpVertices.SetCount(vertexCount);
        cVertex::Bump* vertices = mesh->BumpVertices.Ptr();
        // Each record's offset is formed in 64 bits, matching the way the record bytes were taken.
        for (int i = 0; i < vertexCount; i++) ReadStaticRecord(records + int64_t(i) * recordBytes, &vertices[i]);
    } else {
        mesh->AnimVertices.SetCount(vertexCount);
        cVertex::Anim* vertices = mesh->AnimVertices.Ptr();
        for (int i = 0; i < vertexCount; i++) ReadSkinnedRecord(records + int64_t(i) * recordBytes, &vertices[i]);
    }
    return true;
}

bool ReadModel(cAssetReader& in, cModel* model) {
    unsigned magic, width, meshCount, isStatic;
    if (!in.U16(&magic) || magic != cCodecModel::Magic) return false;
    if (!in.U8(&width) || width > 1) return false;
    if (!ReadJoints(in, model)) return false;
    if (!in.U16(&meshCount) || meshCount > unsigned(cAssetCodec::MaxShort)) return false;
    if (!in.U8(&isStatic) || isStatic > 1) return false;
    if (!in.Holds(meshCount, MinMeshBytes)) return false;
    // This is set before the meshes are read because it chooses, for each mesh, between
    // BumpVertices and AnimVertices and picks the record size.
    model->IsStatic = isStatic == 1;
    model->Meshes.SetCount(int(meshCount));
    for (int i = 0; i < int(meshCount); i++)
        if (!ReadMesh(in, width == 1, model->IsStatic, &model->Meshes[i])) return false;
    // The box is taken as stored and is not recomputed from the vertices.
    return in.Vec3(&model->BoundingBox.Min) && in.Vec3(&model->BoundingBox.Max);
}

}  // namespace

bool cCodecModelDecode(const cFile& file, cModel* model) {
    model->Free();
    cAssetReader in(file);
    bool ok = ReadModel(in, model);
    in.Finish();
    return ok;
}

// cCodecModelDecode leaves whatever it read when it fails; freeing here gives the empty static
// model that Decode promises.
bool cCodecModel::Decode(const cFile& file, cModel* model) {
    model->Free();
    if (cCodecModelDecode(file, model)) return true;
    model->Free();
    return false;
}

/* ==== cCodecModel writer ==== */

namespace {

// Whether the format holds the model as it is: what the 16-bit fields and the
// reader's checks allow.
bool Storable(const cModel& model) {
    // These are the limits that ReadJoints, ReadModel and ReadMesh enforce. Encode checks them in
    // advance so that it refuses before touching the file rather than writing one the reader would
    // refuse.
    const int jointCount = model.Joints.Count();
    if (jointCount > cAssetCodec::MaxShort || model.Meshes.Count() > cAssetCodec::MaxShort) return false;
    for (int i = 0; i < jointCount; i++) {
        const cModel::Joint& joint = model.Joints[i];
        if (!cAssetWriter::Storable(joint.Name) || joint.Parent < -1 || joint.Parent >= jointCount) return false;
    }
    for (int i = 0; i < model.Meshes.Count(); i++) {
        const cModel::Mesh& mesh = model.Meshes[i];
        if (!cAssetWriter::Storable(mesh.Name) || !cAssetWriter::Storable(mesh.MaterialName)) return false;
        const int vertexCount = VertexCountOf(model, mesh);
        for (int k = 0; k < mesh.Indices.Count(); k++)
            if (mesh.Indices[k] < 0 || mesh.Indices[k] >= vertexCount) return false;
    }
    return true;
}

// One width serves the whole file: a single index of 70000 in any mesh makes every mesh's indices
// 4 bytes. Starting at 0 is enough because Storable has already refused negative indices.
bool HasWideIndices(const cModel& model) {
    int largest = 0;
    for (int i = 0; i < model.Meshes.Count(); i++) {
        const cList<int>& indices = model.Meshes[i].Indices;
        for (int k = 0; k < indices.Count(); k++)
            if (indices[k] > largest) largest = indices[k];
    }
    return largest > 0xFFFF;
}

int64_t EncodedSize(const cModel& model, bool wideIndices) {
    // Header: magic 2, width 1, joint count 2, mesh count 2, static flag 1 and the box's two Vec3
    // 24, for 32 bytes. Each name then adds its length to its record's minimum.
    int64_t size = 2 + 1 + 2 + 2 + 1 + 24;
    for (int i = 0; i < model.Joints.Count(); i++) size += MinJointBytes + model.Joints[i].Name.Length;
    const int recordBytes = model.IsStatic ? cCodecModel::StaticVertexBytes : cCodecModel::SkinnedVertexBytes;
    for (int i = 0; i < model.Meshes.Count(); i++) {
        const cModel::Mesh& mesh = model.Meshes[i];
        size += MinMeshBytes + mesh.Name.Length + mesh.MaterialName.Length;
        size += int64_t(mesh.Indices.Count()) * (wideIndices ? 4 : 2);
        size += int64_t(VertexCountOf(model, mesh)) * recordBytes;
    }
    return size;
}

// Fields go out in the order ReadMesh reads them: names, index count and indices, vertex count and
// records.
void WriteMesh(const cModel& model, const cModel::Mesh& mesh, bool wideIndices, cAssetWriter* out) {
    out->String(mesh.Name);
    out->String(mesh.MaterialName);
    const int indexCount = mesh.Indices.Count();
    // This is written unsigned; the count is a non-negative int, so the reader's I32 reads back
    // the same value.
    out->U32(uint32_t(indexCount));
    unsigned char* indices = out->Append(indexCount * (wideIndices ? 4 : 2));
    for (int k = 0; k < indexCount; k++) {
        if (wideIndices) {
            cBytes::PutU32(indices + 4 * k, uint32_t(mesh.Indices[k]));
        } else {
            // This is only reached when HasWideIndices found no index above 0xFFFF, so 16 bits
            // hold each index.
            cBytes::PutU16(indices + 2 * k, unsigned(mesh.Indices[k]));
        }
    }
    const int vertexCount = VertexCountOf(model, mesh);
    out->U32(uint32_t(vertexCount));
    if (model.IsStatic) {
        unsigned char* p = out->Append(vertexCount * cCodecModel::StaticVertexBytes);
        for (int i = 0; i < vertexCount; i++)
            WriteStaticRecord(mesh.BumpVertices[i], p + int64_t(i) * cCodecModel::StaticVertexBytes);
    } else {
        unsigned char* p = out->Append(vertexCount * cCodecModel::SkinnedVertexBytes);
        for (int i = 0; i < vertexCount; i++)
            WriteSkinnedRecord(mesh.AnimVertices[i], p + int64_t(i) * cCodecModel::SkinnedVertexBytes);
    }
}

}  // namespace

bool cCodecModel::Encode(const cModel& model, cFile* file) {
    if (!Storable(model)) return false;
    const bool wideIndices = HasWideIndices(model);
    const int64_t size = EncodedSize(model, wideIndices);
    // The size is known exactly beforehand, so a file that cannot grow by it is refused before
    // anything is written, and the writer reserves it once.
    if (!file->CanGrowBy(size)) return false;

    cAssetWriter out;
    out.Reserve(int(size));
    out.U16(Magic);
    out.U8(wideIndices ? 1 : 0);
    out.U16(unsigned(model.Joints.Count()));
    for (int i = 0; i < model.Joints.Count(); i++) {
        const cModel::Joint& joint = model.Joints[i];
        out.String(joint.Name);
        // A parent of -1 goes out as 0xFFFF, which the reader's I16 reads back as -1.
        out.U16(unsigned(joint.Parent) & 0xFFFF);
        out.Vec3(joint.Pos);
        out.Quat(joint.Orient);
    }
    out.U16(unsigned(model.Meshes.Count()));
    out.U8(model.IsStatic ? 1 : 0);
    for (int i = 0; i < model.Meshes.Count(); i++) WriteMesh(model, model.Meshes[i], wideIndices, &out);
    out.Vec3(model.BoundingBox.Min);
    out.Vec3(model.BoundingBox.Max);
    return out.WriteTo(file);
}

}  // namespace orvex
