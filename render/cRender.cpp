/*
 * Keeps the renderer's current state in file statics and forwards to one back end, made by the
 * factory set with SetBackEndFactory or by cRender_CreateGL when none is set. Init must run before
 * the setters, forwarded queries and frame calls, since they call the back end directly; Free
 * deletes it and empties every push stack. The depth, blend, cull, wireframe and clip setters send
 * a value only when it differs from the cached one, and each Push saves the cached value for a
 * later Pop to restore. The world-matrix inverse and the normal matrix are worked out lazily and
 * go stale on each world change.
 */
#include "render/cRender.h"

#include <cmath>

#include "foundation/cLog.h"
#include "foundation/cMath.h"
#include "render/cViewer.h"

namespace orvex {

int cRender::PixelsPerPoint = 1;

static cRender::Stub* cRender_Instance = nullptr;
static int cRender_InitCount = 0;
static cRender::BackEndFactory cRender_CreateBackEnd = nullptr;  // null: OpenGL
static bool cRender_BeginFrame = false;
// The cached ids mirror what the back end last received; ResetStates sets both the back end and
// these caches to -1 at the same time, so the comparisons start in step.
static int cRender_CurDepthStateID = 0;
static int cRender_CurBlendStateID = 0;
static cCullMode::Enum cRender_CurCullMode = cCullMode::None;
static cList<int> cRender_DepthStatesStack;
static cList<int> cRender_BlendStatesStack;
static cList<cCullMode::Enum> cRender_CullModesStack;
static cMat4 cRender_WorldMatrix = cMat4::Identity;
static cMat4 cRender_WorldMatrixInverse = cMat4::Identity;
// These validity flags let GetWorldMatrixInverse and GetNormalMatrix compute only after a world
// change, not on every read.
static bool cRender_WorldMatrixInverseIsValid = true;
static cMat3 cRender_NormalMatrix = cMat3::Identity;
static bool cRender_NormalMatrixIsValid = true;
static cList<cMat4> cRender_WorldMatricesStack;
static cMat4 cRender_TextureMatrix[4] = {cMat4::Identity, cMat4::Identity, cMat4::Identity, cMat4::Identity};
static bool cRender_Wireframe = false;
static cViewer* cRender_Viewer = nullptr;
static cRect cRender_CurClipRect = cRect::Empty;
static cList<cRect> cRender_ClipRectsStack;

void cRender_ClearRenderTargetsStack();  // cRenderTargets.cpp

/* ==== lifecycle ==== */

bool cRender::Init(int arg) {
    // A second Init while a back end exists returns false and leaves that back end as it is.
    if (cRender_Instance) return false;
    cRender_Instance = cRender_CreateBackEnd ? cRender_CreateBackEnd() : cRender_CreateGL();
    // The count rises as soon as a back end is made, whether or not its Init then succeeds.
    cRender_InitCount++;
    // A failed back end has released what it made; it stays until Free.
    if (!cRender_Instance->Init(arg)) return false;
    cRender_BeginFrame = false;
    // ResetStates runs only after a successful back-end Init, because it calls the back end's
    // setters.
    ResetStates();
    cLog::Message("Registering vertex formats...");
    cVertex::Register();
    return true;
}

void cRender::Free() {
    if (!cRender_Instance) return;
    // The back end's Free runs before delete. The stacks are cleared here, but the cached current
    // values are left for the next Init's ResetStates to overwrite.
    cRender_Instance->Free();
    delete cRender_Instance;
    cRender_Instance = nullptr;
    cRender_DepthStatesStack.Clear();
    cRender_BlendStatesStack.Clear();
    cRender_CullModesStack.Clear();
    cRender_ClipRectsStack.Clear();
    cRender_WorldMatricesStack.Clear();
    cRender_ClearRenderTargetsStack();
}

cRender::Stub* cRender::GetInstance() { return cRender_Instance; }
int cRender::GetInitCount() { return cRender_InitCount; }
int cRender::GetType() { return cRender_Instance ? cRender_Instance->GetType() : 0; }
// Only a back end reporting type 2 flips render targets; with no back end GetType gives 0, so this
// is false.
bool cRender::GetFlipRenderTarget() { return GetType() == 2; }
void cRender::SetBackEndFactory(BackEndFactory create) { cRender_CreateBackEnd = create; }

void cRender::ResetStates() {
    cRender_Instance->SetDepthState(-1);
    cRender_CurDepthStateID = -1;
    cRender_Instance->SetBlendState(-1);
    cRender_CurBlendStateID = -1;
    cRender_Instance->SetCullMode(cCullMode::None);
    cRender_CurCullMode = cCullMode::None;
    cRender_WorldMatrix = cMat4::Identity;
    cRender_WorldMatrixInverse = cMat4::Identity;
    cRender_NormalMatrix = cMat3::Identity;
    cRender_WorldMatrixInverseIsValid = cRender_NormalMatrixIsValid = true;
    for (cMat4& matrix : cRender_TextureMatrix) matrix = cMat4::Identity;
    cRender_Instance->SetWireframe(false);
    cRender_Wireframe = false;
    cRender_Instance->SetClipRect(cRect::Empty);
    cRender_CurClipRect = cRect::Empty;
}

/* ==== states ==== */

// A value reaches the back end only when it differs from the current one.
template <class T>
static void ApplyState(T value, T* current, void (cRender::Stub::*apply)(T)) {
    // Compared with ==, so setting blend id 3 twice reaches the back end once.
    if (value == *current) return;
    (cRender_Instance->*apply)(value);
    *current = value;
}

template <class T>
static void PopState(cList<T>* stack, T* current, void (cRender::Stub::*apply)(T)) {
    if (stack->IsEmpty()) return;
    // The saved value goes through ApplyState, so popping a value equal to the current one makes
    // no back-end call. An empty stack leaves everything unchanged.
    T saved = stack->Last();
    stack->SetCount(stack->Count() - 1);
    ApplyState(saved, current, apply);
}

void cRender::SetDepthState(int id) { ApplyState(id, &cRender_CurDepthStateID, &Stub::SetDepthState); }
void cRender::PushDepthState() { cRender_DepthStatesStack.Add(cRender_CurDepthStateID); }
void cRender::PopDepthState() { PopState(&cRender_DepthStatesStack, &cRender_CurDepthStateID, &Stub::SetDepthState); }

void cRender::SetBlendState(int id) { ApplyState(id, &cRender_CurBlendStateID, &Stub::SetBlendState); }
void cRender::PushBlendState() { cRender_BlendStatesStack.Add(cRender_CurBlendStateID); }
void cRender::PopBlendState() { PopState(&cRender_BlendStatesStack, &cRender_CurBlendStateID, &Stub::SetBlendState); }

void cRender::SetCullMode(cCullMode::Enum mode) { ApplyState(mode, &cRender_CurCullMode, &Stub::SetCullMode); }
void cRender::PushCullMode() { cRender_CullModesStack.Add(cRender_CurCullMode); }
void cRender::PopCullMode() { PopState(&cRender_CullModesStack, &cRender_CurCullMode, &Stub::SetCullMode); }

void cRender::SetWireframe(bool on) { ApplyState(on, &cRender_Wireframe, &Stub::SetWireframe); }
bool cRender::GetWireframe() { return cRender_Wireframe; }

/* ==== matrices and viewer ==== */

void cRender::SetWorldMatrix(const cMat4& matrix) {
    cRender_WorldMatrix = matrix;
    // Every world change marks both derived matrices stale and refreshes the shader constants at
    // once, even when the new matrix equals the old.
    cRender_WorldMatrixInverseIsValid = cRender_NormalMatrixIsValid = false;
    cRender_Instance->SetShaderAutoConstants();
}
const cMat4* cRender::GetWorldMatrix() { return &cRender_WorldMatrix; }
void cRender::PushWorldMatrix() { cRender_WorldMatricesStack.Add(cRender_WorldMatrix); }

void cRender::PopWorldMatrix() {
    if (cRender_WorldMatricesStack.IsEmpty()) return;
    // The saved matrix is applied before the stack shrinks, so Last still refers to that entry.
    SetWorldMatrix(cRender_WorldMatricesStack.Last());
    cRender_WorldMatricesStack.SetCount(cRender_WorldMatricesStack.Count() - 1);
}

const cMat4* cRender::GetWorldMatrixInverse() {
    if (!cRender_WorldMatrixInverseIsValid) {
        // A singular world matrix gives identity as its inverse. The flag is set either way, so a
        // failed inversion is not retried until the next world change.
        if (!cMat4::Invert(cRender_WorldMatrix, &cRender_WorldMatrixInverse))
            cRender_WorldMatrixInverse = cMat4::Identity;
        cRender_WorldMatrixInverseIsValid = true;
    }
    return &cRender_WorldMatrixInverse;
}

const cMat3* cRender::GetNormalMatrix() {
    if (!cRender_NormalMatrixIsValid) {
        cRender_NormalMatrix = cRender_WorldMatrix.ToNormalMatrix();
        cRender_NormalMatrixIsValid = true;
    }
    return &cRender_NormalMatrix;
}

void cRender::SetTextureMatrix(const cMat4& matrix, int index) {
    if (index < 0 || index > 3) return;
    cRender_TextureMatrix[index] = matrix;
    cRender_Instance->SetShaderAutoConstants();
}
// An index outside 0 to 3 reads slot 0, while SetTextureMatrix ignores such an index.
const cMat4* cRender::GetTextureMatrix(int index) { return &cRender_TextureMatrix[index >= 0 && index <= 3 ? index : 0]; }

// A null viewer makes no viewer current (as before the first frame) rather than
// crashing: the viewer-dependent constants and drawing are then skipped.
// Without a back end only the pointer changes.
void cRender::SetViewer(cViewer* viewer) {
    // The pointer is stored first, so GetViewer reports the new viewer even when there is no back
    // end yet.
    cRender_Viewer = viewer;
    if (!cRender_Instance) return;
    if (viewer) cRender_Instance->SetViewport(viewer->Viewport);
    cRender_Instance->SetShaderAutoConstants();
}
cViewer* cRender::GetViewer() { return cRender_Viewer; }

/* ==== clip rectangle ==== */

static bool SameClipRect(const cRect& a, const cRect& b) {
    // Any two empty rectangles count as equal, whatever their coordinates; other rectangles match
    // when each edge is within Epsilon.
    if (a.IsEmpty() && b.IsEmpty()) return true;
    return std::fabs(a.Left - b.Left) <= cMath::Epsilon && std::fabs(a.Top - b.Top) <= cMath::Epsilon &&
           std::fabs(a.Right - b.Right) <= cMath::Epsilon && std::fabs(a.Bottom - b.Bottom) <= cMath::Epsilon;
}

void cRender::SetClipRect(const cRect& rect) {
    if (SameClipRect(rect, cRender_CurClipRect)) return;
    cRender_CurClipRect = rect;
    cRender_Instance->SetClipRect(rect);
}
const cRect* cRender::GetClipRect() { return &cRender_CurClipRect; }
void cRender::PushClipRect() { cRender_ClipRectsStack.Add(cRender_CurClipRect); }

void cRender::PopClipRect() {
    if (cRender_ClipRectsStack.IsEmpty()) return;
    SetClipRect(cRender_ClipRectsStack.Last());
    cRender_ClipRectsStack.SetCount(cRender_ClipRectsStack.Count() - 1);
}

/* ==== frame ==== */

void cRender::Clear(bool color, bool depth, const cColor& colorValue, float depthValue) {
    cRender_Instance->Clear(color, depth, colorValue, depthValue);
}

void cRender::BeginFrame() {
    // Repeated BeginFrame calls are ignored until EndFrame, and an EndFrame with no open frame
    // sends nothing.
    if (cRender_BeginFrame) return;
    cRender_Instance->BeginFrame();
    cRender_BeginFrame = true;
}

void cRender::EndFrame() {
    if (!cRender_BeginFrame) return;
    cRender_Instance->EndFrame();
    cRender_BeginFrame = false;
}

void cRender::Finish() { cRender_Instance->Finish(); }

/* ==== forwarded queries ==== */

const cStr* cRender::GetVendor() { return cRender_Instance->GetVendor(); }
int cRender::GetMRTCount() { return cRender_Instance->GetMRTCount(); }
bool cRender::GetDeviceRecentReset() { return cRender_Instance->GetDeviceRecentReset(); }
bool cRender::IsSupported_BindlessTexture() { return cRender_Instance->IsSupported_BindlessTexture(); }

// The state ids come from the back end itself, and the same ids go back to SetDepthState and
// SetBlendState.
int cRender::GetDepthStateID(bool test, bool write, cDepthFunc::Enum func) {
    return cRender_Instance->GetDepthStateID(test, write, func);
}

int cRender::GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination, cBlendMode::Enum mode,
                             unsigned int writeMask) {
    return cRender_Instance->GetBlendStateID(source, destination, mode, writeMask);
}

int cRender::GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                               cAddressMode::Enum w) {
    return cRender_Instance->GetSamplerStateID(filter, u, v, w);
}

int cRender::AddVertexFormat(const cVertex::Format& format) { return cRender_Instance->AddVertexFormat(format); }
int cRender::GetVertexSize(int format) { return cRender_Instance->GetVertexSize(format); }

}  // namespace orvex
