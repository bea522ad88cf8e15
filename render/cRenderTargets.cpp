// cRender's render targets: creation and sizing forwarded to the back end,
// the stack of bindings that moves the viewer and the clip rectangle with
// it, and reading a target back into an image.
#include "image/cImage.h"
#include "render/cRender.h"
#include "render/cViewer.h"

namespace orvex {

// One binding of the stack: copies of what PushRenderTarget was given.
struct cRender_RenderTarget {
    cList<int> Targets;
    int Depth = -1;
    cList<int> Faces;  // one per target; empty when none were given
};

static cList<cRender_RenderTarget> cRender_RenderTargetsStack;

// cRender::Free empties the stack with the back end gone.
void cRender_ClearRenderTargetsStack() { cRender_RenderTargetsStack.Clear(); }

int cRender::AddRenderTarget(int width, int height, cFormat::Enum format, int samplerState, bool cube, int unused) {
    int id = GetInstance()->AddRenderTarget(width, height, format, cube, unused);
    if (id >= 0) GetInstance()->SetSamplerState(id, samplerState);
    return id;
}

int cRender::AddRenderDepth(int target) { return GetInstance()->AddRenderDepth(target, cFormat::Depth24Stencil8); }

static void BindEntry(const cRender_RenderTarget& entry) {
    cRender::GetInstance()->SetRenderTargets(entry.Targets.Ptr(), entry.Targets.Count(), entry.Depth,
                                            entry.Faces.IsEmpty() ? nullptr : entry.Faces.Ptr());
}

void cRender::PushRenderTarget(const int* targets, int count, int depth, const int* faces, bool keepAspect) {
    if (!targets || count <= 0) return;
    cRender_RenderTarget entry;
    entry.Targets.AddRange(targets, count);
    entry.Depth = depth;
    entry.Faces.AddRange(faces, count);  // nothing when null
    cRender_RenderTargetsStack.Add(entry);
    BindEntry(entry);

    cRect viewport(0, 0, float(GetInstance()->GetTextureWidth(targets[0])),
                   float(GetInstance()->GetTextureHeight(targets[0])));
    if (cViewer* viewer = GetViewer()) {
        viewer->PushState();
        if (keepAspect) {
            // The window's proportions, kept in the target.
            viewer->Aspect = viewer->EffectiveAspect;
            viewer->Update(false);
        }
        viewer->Viewport = viewport;
        viewer->Update(false);
    }
    GetInstance()->SetViewport(viewport);
    GetInstance()->SetShaderAutoConstants();
    PushClipRect();
    SetClipRect(cRect::Empty);
}

void cRender::PopRenderTarget() {
    if (cRender_RenderTargetsStack.IsEmpty()) return;
    cRender_RenderTargetsStack.SetCount(cRender_RenderTargetsStack.Count() - 1);
    if (cRender_RenderTargetsStack.IsEmpty())
        GetInstance()->SetRenderTargets(nullptr, 0, -1, nullptr);
    else
        BindEntry(cRender_RenderTargetsStack.Last());
    if (cViewer* viewer = GetViewer()) {
        viewer->PopState();
        GetInstance()->SetViewport(viewer->Viewport);
    }
    GetInstance()->SetShaderAutoConstants();
    PopClipRect();
}

void cRender::SetRenderTargetSize(int id, int width, int height) { GetInstance()->SetRenderTargetSize(id, width, height); }

bool cRender::SaveRenderTargetRaw(int id, SaveRenderTargetArgs* args) {
    return GetInstance()->SaveRenderTargetRaw(id, args);
}

bool cRender::SaveRenderTarget(int id, cImage* image) {
    // A first call with no room reports the format, the size and the need.
    SaveRenderTargetArgs args = {};
    SaveRenderTargetRaw(id, &args);
    if (args.Size == 0 || args.Size > uint64_t(cImage::MaxBytes)) return false;
    if (!image->Create(args.Format, args.Width, args.Height, 1, 1)) return false;
    args.Data = image->Pixels;
    args.DataSize = args.Size;
    return SaveRenderTargetRaw(id, &args);
}

bool cRender::SupportsFormat(cFormat::Enum format) { return GetInstance()->SupportsFormat(format); }

}  // namespace orvex
