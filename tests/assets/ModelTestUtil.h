// Helpers of the model tests: small models built by hand, the committed
// fixture files and reference tables, and the model codec of the file
// layer's registry.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "assets/cModel.h"
#include "foundation/cFile.h"
#include "io/cIO.h"
#include "tests/support/TempFiles.h"

namespace orvex_test {

inline std::string AssetDataPath(const std::string& name) {
    return std::string(ORVEX_TEST_SOURCE_DIR) + "/assets/data/" + name;
}

inline orvex::cFile LoadAssetFile(const std::string& name) {
    std::string bytes = ReadText(AssetDataPath(name));
    orvex::cFile file;
    file.Copy(bytes.data(), int(bytes.size()), name.c_str());
    return file;
}

// The fixture files of a data folder whose names start with prefix.
inline std::vector<std::string> FixtureNames(const char* folder, const char* prefix) {
    std::vector<std::string> names;
    DIR* dir = opendir(AssetDataPath(folder).c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir))
        if (strncmp(entry->d_name, prefix, strlen(prefix)) == 0) names.push_back(entry->d_name);
    closedir(dir);
    return names;
}

// A decoder's refusals: every fixture folder/refused_* and every prefix of
// the good file fail and leave the asset as expectEmpty checks, also an asset
// that held something before (made by filled).
template <class Asset, class Decode, class Filled, class ExpectEmpty>
void ExpectRefusedFilesLeaveEmpty(const char* folder, const char* good, size_t atLeast, Decode decode, Filled filled,
                                  ExpectEmpty expectEmpty) {
    const std::vector<std::string> names = FixtureNames(folder, "refused_");
    ASSERT_GE(names.size(), atLeast);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Asset asset = filled();
        EXPECT_FALSE(decode(LoadAssetFile(std::string(folder) + "/" + name), &asset));
        expectEmpty(asset);
    }
    const orvex::cFile whole = LoadAssetFile(std::string(folder) + "/" + good);
    for (int size = 0; size < whole.Size(); size++) {
        SCOPED_TRACE(size);
        orvex::cFile cut;
        cut.Copy(whole.Data.Ptr(), size, "cut");
        Asset asset;
        EXPECT_FALSE(decode(cut, &asset));
        expectEmpty(asset);
    }
}

// The rows of a committed reference table, each a list of numbers.
inline std::vector<std::vector<double>> ReadTable(const std::string& name) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(AssetDataPath(name));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<double> row;
        size_t at = 0;
        while (at < line.size()) {
            size_t used = 0;
            row.push_back(std::stod(line.substr(at), &used));
            at += used;
            while (at < line.size() && line[at] == ' ') at++;
        }
        rows.push_back(row);
    }
    return rows;
}

// The codec registered under "cModel" (starts the file layer).
inline orvex::cIO::ModelCodec* ModelCodec() {
    const orvex::cList<orvex::cIO::ModelCodecInfo>& rows = orvex::cIO::GetModelCodecs();
    for (int i = 0; i < rows.Count(); i++)
        if (orvex::cStr::CompareNoCase(rows[i].Extension, "cmodel") == 0) return rows[i].Codec;
    return nullptr;
}

inline orvex::cVertex::Bump BumpVertex(const orvex::cVec3& pos, const orvex::cVec2& uv = orvex::cVec2(0, 0)) {
    orvex::cVertex::Bump v;
    v.Pos = pos;
    v.Normal = orvex::cVec3(0, 0, 1);
    v.TexCoord = uv;
    v.Tangent = orvex::cVec3(1, 0, 0);
    v.BiTangent = orvex::cVec3(0, 1, 0);
    return v;
}

// A skinned vertex bound to up to four joints (unused slots weight 0).
inline orvex::cVertex::Anim AnimVertex(const orvex::cVec3& pos, std::vector<float> indices = {},
                                       std::vector<float> weights = {}) {
    orvex::cVertex::Anim v;
    orvex::cVertex::Bump b = BumpVertex(pos);
    memcpy(static_cast<void*>(&v), &b, sizeof b);
    for (int k = 0; k < 4; k++) {
        v.Indices[k] = k < int(indices.size()) ? indices[k] : 0;
        v.Weights[k] = k < int(weights.size()) ? weights[k] : 0;
    }
    return v;
}

// A static model of one mesh holding the vertices and indices given.
inline void MakeStaticMesh(orvex::cModel* model, const std::vector<orvex::cVertex::Bump>& vertices,
                           const std::vector<int>& indices) {
    orvex::cModel::Mesh& mesh = model->Meshes[model->Meshes.Add(orvex::cModel::Mesh())];
    mesh.BumpVertices.AddRange(vertices.data(), int(vertices.size()));
    mesh.Indices.AddRange(indices.data(), int(indices.size()));
}

// One triangle in the xy plane at the corners (0 0 0), (1 0 0), (0 1 0):
// static, or skinned wholly to one joint "Root".
inline orvex::cModel StaticTriangle() {
    orvex::cModel model;
    MakeStaticMesh(&model,
                   {BumpVertex(orvex::cVec3(0, 0, 0)), BumpVertex(orvex::cVec3(1, 0, 0)), BumpVertex(orvex::cVec3(0, 1, 0))},
                   {0, 1, 2});
    return model;
}

inline orvex::cModel SkinnedTriangle() {
    orvex::cModel model;
    model.IsStatic = false;
    model.Joints.Add(orvex::cModel::Joint());
    model.Joints[0].Name = "Root";
    orvex::cModel::Mesh& mesh = model.Meshes[model.Meshes.Add(orvex::cModel::Mesh())];
    const orvex::cVertex::Anim corners[3] = {AnimVertex(orvex::cVec3(0, 0, 0), {0}, {1}),
                                             AnimVertex(orvex::cVec3(1, 0, 0), {0}, {1}),
                                             AnimVertex(orvex::cVec3(0, 1, 0), {0}, {1})};
    mesh.AnimVertices.AddRange(corners, 3);
    const int indices[3] = {0, 1, 2};
    mesh.Indices.AddRange(indices, 3);
    return model;
}

}  // namespace orvex_test
