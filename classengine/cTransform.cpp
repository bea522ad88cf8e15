/*
 * Keeps move, rotate and scale manipulators bound to this transform's Scale, Rotate and Translate,
 * following the global g_ManipulatorsType (1 move, 2 rotate, 3 scale, 4 all three) and
 * g_ManipulatorsLocal. Show starts them, and OnProcess then runs CreateTools each frame while any
 * tool exists. Type 0 frees every tool, and they stay gone until Show is pressed again.
 */
#include "classengine/cTransform.h"

namespace orvex {

void cTransform::RegisterMemberList() {
    ORVEX_BUTTON(cTransform, Show);
    Member(&Scale, "Scale");
    Member(&Rotate, "Rotate");
    Member(&Translate, "Translate");
}

void cTransform::CustomCtor() {
    Scale = cVec3(1, 1, 1);
    ScaleTool = RotateTool = MoveTool = cToolHandle();
    ParentTransform = cMat4::Identity;
    InverseParentTransform = cMat4::Identity;
}

void cTransform::CustomDtor() { FreeTools(); }

void cTransform::OnProcess() {
    if (MoveTool.Get() || RotateTool.Get() || ScaleTool.Get()) CreateTools();
}

void cTransform::Show() {
    // Type 0 would make no tool, so the button switches it to move.
    if (g_ManipulatorsType == 0) g_ManipulatorsType = 1;
    CreateTools();
}

// Makes the tool when wanted and missing, frees it when present and unwanted.
template <class Make>
static void KeepTool(cToolHandle* tool, bool wanted, Make make) {
    // A wanted tool that already exists is kept rather than rebuilt.
    if (wanted && !tool->Get())
        tool->Set(make());
    else if (!wanted)
        tool->Free();
}

void cTransform::CreateTools() {
    const cSpace::Enum world = cSpace::World;
    KeepTool(&MoveTool, g_ManipulatorsType == 1 || g_ManipulatorsType == 4,
             [&] { return new cMoveTool(&Rotate, &Translate, world); });
    KeepTool(&RotateTool, g_ManipulatorsType == 2 || g_ManipulatorsType == 4,
             [&] { return new cRotateTool(&Rotate, &Translate, world); });
    KeepTool(&ScaleTool, g_ManipulatorsType == 3 || g_ManipulatorsType == 4,
             [&] { return new cScaleTool(&Scale, &Rotate, &Translate); });

    const cSpace::Enum space = g_ManipulatorsLocal ? cSpace::Local : cSpace::World;
    for (cToolHandle* handle : {&MoveTool, &RotateTool}) {
        if (auto* tool = static_cast<cSpaceTool*>(handle->Get())) {
            tool->SetSpace(space);
            tool->SetParent(ParentTransform, InverseParentTransform);
            tool->Universal = g_ManipulatorsType == 4;
        }
    }
    // The scale tool gets only the parent matrix, and no space setting.
    if (auto* scale = static_cast<cScaleTool*>(ScaleTool.Get())) {
        scale->SetParent(ParentTransform);
        scale->Universal = g_ManipulatorsType == 4;
    }
}

void cTransform::FreeTools() {
    MoveTool.Free();
    RotateTool.Free();
    ScaleTool.Free();
}

void cTransform::SetParentTransform(const cMat4& parent) {
    ParentTransform = parent;
    // A singular parent yields an identity inverse.
    if (!cMat4::Invert(parent, &InverseParentTransform)) InverseParentTransform = cMat4::Identity;
}

}  // namespace orvex
