// libFuzzer target: the "cm" model decoder on arbitrary bytes. A refused
// input leaves an empty static model; an accepted one has every index below
// its vertex count and every parent inside the skeleton, and its vertices are
// all read.
#include "assets/cCodecModel.h"
#include "assets/cModel.h"
#include "tests/fuzz/FuzzAsset.h"

namespace {

using orvex::cModel;

struct ModelCheck {
    static void Refused(const cModel& model) {
        if (!model.IsStatic || model.Joints.Count() || model.Meshes.Count()) __builtin_trap();
    }
    static void Accepted(const cModel& model) {
        for (int j = 0; j < model.Joints.Count(); j++) {
            int parent = model.Joints[j].Parent;
            if (parent < -1 || parent >= model.Joints.Count()) __builtin_trap();
        }
        volatile float sum = 0;
        for (int m = 0; m < model.Meshes.Count(); m++) {
            const cModel::Mesh& mesh = model.Meshes[m];
            const int count = model.IsStatic ? mesh.BumpVertices.Count() : mesh.AnimVertices.Count();
            for (int i = 0; i < mesh.Indices.Count(); i++) {
                const int index = mesh.Indices[i];
                if (index < 0 || index >= count) __builtin_trap();
                sum = sum + (model.IsStatic ? mesh.BumpVertices[index].Pos.x : mesh.AnimVertices[index].Weights[3]);
            }
            for (int i = 0; i < count; i++)
                sum = sum + (model.IsStatic ? mesh.BumpVertices[i].BiTangent.z : mesh.AnimVertices[i].Weights[3]);
        }
    }
};

}  // namespace

ORVEX_FUZZ_ASSET(orvex::cCodecModel, orvex::cModel, ModelCheck)
