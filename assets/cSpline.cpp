// cSpline and cSpline_Node: members, construction, display names and the
// edit mode with its tools.
#include "assets/cSpline.h"

#include <cstring>

#include "widgets/cWidgets.h"

namespace orvex {

/*
================================================================================
cSplineWidget

What the registry lists for an edited spline. The registry deletes the
widgets it lists (a freed layer, the end of the run), so it gets this
stand-in instead of the spline: its deletion only ends the spline's edit
registration.
================================================================================
*/
class cSplineWidget : public cWidget {
public:
    explicit cSplineWidget(cSpline* spline) : Spline(spline) {}
    ~cSplineWidget() override {
        if (Spline) {
            Spline->m_Widget = nullptr;
            Spline->WidgetID = -1;
        }
    }
    void OnRender() override {
        if (Spline) Spline->OnRender();
    }

    cSpline* Spline;  // null once the spline has let go
};

/* ==== cSpline_Node ==== */

void cSpline_Node::RegisterMemberList() {
    Member(&CV0, "CV0");
    Member(&EP, "EP");
    Member(&CV1, "CV1");
}

void cSpline_Node::CustomCtor() {
    CV0 = cVec3(-10, 10, 0);
    EP = cVec3(0, 10, 0);
    CV1 = cVec3(10, 10, 0);
    EditEP = EP;
    ToolCV0 = ToolEP = ToolCV1 = -1;
}

void cSpline_Node::CustomDtor() { FreeTools(); }

cStr cSpline_Node::ToString() { return cStr::Format("%d. Node", PlaceInList() + 1); }

int cSpline_Node::PlaceInList() { return cClassList_PlaceInParent(this, &cSpline_Node::m_ListPlace); }

cMoveTool* cSpline_Node::GetTool(int id, const cVec3* position) {
    cMoveTool* tool = id >= 0 ? dynamic_cast<cMoveTool*>(cWidgets::GetWidget(id)) : nullptr;
    return tool && tool->Position == position ? tool : nullptr;
}

// A new move tool on position, registered on the manipulators' layer; -1
// (and no tool) when the layer is full.
static int AddTool(cVec3* position) {
    cToolHandle handle;
    handle.Set(new cMoveTool(position));
    return handle.ID;
}

void cSpline_Node::CreateTools() {
    if (!GetTool(ToolCV0, &CV0)) ToolCV0 = AddTool(&CV0);
    if (!GetTool(ToolEP, &EditEP)) {
        EditEP = EP;
        ToolEP = AddTool(&EditEP);
    }
    if (!GetTool(ToolCV1, &CV1)) ToolCV1 = AddTool(&CV1);
}

// Frees the tool when id still names it; the ID is let go either way.
static void FreeTool(int* id, const cVec3* position) {
    if (cSpline_Node::GetTool(*id, position)) cWidgets::FreeWidget(*id, true);
    *id = -1;
}

void cSpline_Node::FreeTools() {
    FreeTool(&ToolCV0, &CV0);
    FreeTool(&ToolEP, &EditEP);
    FreeTool(&ToolCV1, &CV1);
}

/* ==== cSpline ==== */

void cSpline::RegisterMemberList() {
    // The node class first, so that saved nodes can be made by name.
    cSpline_Node* node = new cSpline_Node(cClass_Bare());
    cClass_RegClass<cSpline_Node>(node, nullptr);
    delete node;

    ORVEX_BUTTON(cSpline, Edit);
    cClass::SimpleMode = true;
    Member(&Transform, "Transform");
    ORVEX_BUTTON(cSpline, CenterTransform);
    cClass::SimpleMode = true;
    Member(&Nodes, "Nodes");
    Member(&Closed, "Closed");
    Unstored<_cSeparator>("");
    ORVEX_BUTTON(cSpline, SetUniformSampled);
    Member(&SetUniformSampledNodeCount, "SetUniformSampledNodeCount");
    ORVEX_BUTTON(cSpline, SetAdaptiveSampled);
    Member(&SetAdaptiveSampledMaxErrSq, "SetAdaptiveSampledMaxErrSq");
}

void cSpline::CustomCtor() {
    WidgetID = -1;
    SetUniformSampledNodeCount = 10;
    SetAdaptiveSampledMaxErrSq = 100.0f;
    Bounds = cBounds::Empty;
}

void cSpline::CustomDtor() {
    if (!m_Widget) return;
    // Let go first: a deletion queued by a running frame must not call back.
    m_Widget->Spline = nullptr;
    if (cWidgets::GetWidget(WidgetID) == m_Widget) cWidgets::FreeWidget(WidgetID, true);
    m_Widget = nullptr;
    WidgetID = -1;
}

cStr cSpline::ToString() {
    cClass* parent = GetParent();
    if (parent && strcmp(parent->GetClassName(), "cClassList.cSpline") == 0)
        return cStr::Format("%d. Spline", IndexOfThis() + 1);
    return cStr("Spline");
}

void cSpline::Edit() {
    if (WidgetID != -1)
        FreeTools();
    else
        CreateTools();
}

void cSpline::CreateTools() {
    if (WidgetID != -1) return;
    if (g_ManipulatorsType == 0) g_ManipulatorsType = 1;
    Transform.CreateTools();
    cSplineWidget* widget = new cSplineWidget(this);
    int id = cWidgets::AddWidget(widget, 0);
    if (id < 0) {
        delete widget;  // a full layer refused it
        return;
    }
    m_Widget = widget;
    WidgetID = id;
}

void cSpline::FreeTools() {
    if (WidgetID == -1) return;
    CustomDtor();
    for (int i = 0; i < Nodes.Count(); i++)
        if (Nodes[i]) Nodes[i]->FreeTools();
    Transform.FreeTools();
}

cMat4 cSpline::GetMatrix() const {
    return cMat4::Scaling(Transform.Scale) * Transform.Rotate.ToMat4() * cMat4::Translation(Transform.Translate);
}

void cSpline::UpdateParent() {
    cMat4 m = GetMatrix(), inverse;
    // A singular matrix (a zero scale) has no inverse: the tools get the identity.
    if (!cMat4::Invert(m, &inverse)) inverse = cMat4::Identity;
    for (int i = 0; i < Nodes.Count(); i++) {
        cSpline_Node* node = Nodes[i];
        if (!node) continue;
        for (cMoveTool* tool : {cSpline_Node::GetTool(node->ToolCV0, &node->CV0),
                                cSpline_Node::GetTool(node->ToolEP, &node->EditEP),
                                cSpline_Node::GetTool(node->ToolCV1, &node->CV1)})
            if (tool) tool->SetParent(m, inverse);
    }
}

}  // namespace orvex
