// What the scene-asset fuzz targets check on a decoded model or clip (the
// Check types of FuzzAsset.h): a refused input leaves the empty asset, an
// accepted one keeps every index inside its list and is walked whole, so that
// a list shorter than its counts shows under AddressSanitizer.
#pragma once

#include "assets/cAnim.h"
#include "assets/cModel.h"

namespace orvex_fuzz {

// Models: empty and static when refused; accepted, every parent inside the
// skeleton and every index below the selected vertex count, vertices read.
struct ModelCheck {
    static void Refused(const orvex::cModel& model) {
        if (!model.IsStatic || model.Joints.Count() || model.Meshes.Count()) __builtin_trap();
    }
    static void Accepted(const orvex::cModel& model) {
        for (int j = 0; j < model.Joints.Count(); j++) {
            int parent = model.Joints[j].Parent;
            if (parent < -1 || parent >= model.Joints.Count()) __builtin_trap();
        }
        volatile float sum = 0;
        for (int m = 0; m < model.Meshes.Count(); m++) {
            const orvex::cModel::Mesh& mesh = model.Meshes[m];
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

// Clips: all zero when refused; accepted, every parent inside the hierarchy,
// one pose per joint in every frame and one box per frame, and every frame
// sampled (by index, by time and halfway to the next).
struct ClipCheck {
    static void Refused(const orvex::cAnim& anim) {
        if (anim.Hierarchy.Count() || anim.Frames.Count() || anim.Bounds.Count() || anim.Fps) __builtin_trap();
    }
    static void Accepted(const orvex::cAnim& anim) {
        const int joints = anim.Hierarchy.Count();
        for (int j = 0; j < joints; j++) {
            const int parent = anim.Hierarchy[j].Parent;
            if (parent < -1 || parent >= joints) __builtin_trap();
        }
        if (anim.Bounds.Count() != anim.Frames.Count()) __builtin_trap();
        orvex::cList<orvex::cAnim::FrameJoint> pose;
        volatile float sum = 0;
        for (int i = 0; i < anim.Frames.Count(); i++) {
            if (anim.Frames[i].Count() != joints) __builtin_trap();
            anim.SetFrame(i, &pose);
            const float fps = anim.Fps > 0 ? float(anim.Fps) : 1.0f;
            anim.SetFrame((float(i) + 0.5f) / fps, &pose);
            if (pose.Count() != joints) __builtin_trap();
            for (int j = 0; j < joints; j++) sum = sum + pose[j].Scale.z + pose[j].Orient.w;
        }
    }
};

}  // namespace orvex_fuzz
