// Reflected classes shaped like the engine's transform and spline objects,
// shared by the tests of saving, loading, lists and the editable view.
#pragma once

#include <string>

#include "classengine/cClass.h"
#include "foundation/cAngles.h"
#include "foundation/cVec3.h"

namespace orvex_test {

using namespace orvex;

// Scale, rotation and translation behind a button; Scale is 1 1 1 by default.
class cTestTransform : public cClass {
    ORVEX_CLASS(cTestTransform)
    cVec3 Scale;
    cAngles Rotate;
    cVec3 Translate;
    int Shown = 0;
    void Show() { Shown++; }
    void CustomCtor() override { Scale = cVec3(1, 1, 1); }
};
inline void cTestTransform::RegisterMemberList() {
    ORVEX_BUTTON(cTestTransform, Show);
    Member(&Scale, "Scale");
    Member(&Rotate, "Rotate");
    Member(&Translate, "Translate");
}

// A control point.
class cTestSplineNode : public cClass {
    ORVEX_CLASS(cTestSplineNode)
    cVec3 CV0, EP, CV1;
};
inline void cTestSplineNode::RegisterMemberList() {
    Member(&CV0, "CV0");
    Member(&EP, "EP");
    Member(&CV1, "CV1");
}

// A control point with a weight: a class derived from the list's element class.
class cTestWeightedNode : public cTestSplineNode {
    ORVEX_CLASS_DERIVED(cTestWeightedNode, cTestSplineNode)
    float Weight;
    void CustomCtor() override { Weight = 1.0f; }
};
inline void cTestWeightedNode::RegisterMemberList() { Member(&Weight, "Weight"); }

// Buttons, an embedded transform, an unnamed separator without an address,
// a list of control points and plain values.
class cTestSpline : public cClass {
    ORVEX_CLASS(cTestSpline)
    cTestTransform Transform;
    cClassList<cTestSplineNode> Nodes;
    bool Closed;
    int SampledCount;
    float MaxErrSq;
    void Edit() {}
    void CenterTransform() {}
    void SetUniformSampled() {}
    void SetAdaptiveSampled() {}
    void CustomCtor() override {
        SampledCount = 16;
        MaxErrSq = 0.01f;
    }
    // Appends a control point with the given end point and second handle.
    cTestSplineNode* AddNode(const cVec3& ep, const cVec3& cv1) {
        cTestSplineNode* node = new cTestSplineNode;
        node->EP = ep;
        node->CV1 = cv1;
        Nodes.Add(node);
        return node;
    }
};
inline void cTestSpline::RegisterMemberList() {
    ORVEX_BUTTON(cTestSpline, Edit);
    Member(&Transform, "Transform");
    ORVEX_BUTTON(cTestSpline, CenterTransform);
    Unstored<_cSeparator>("");
    Member(&Nodes, "Nodes");
    Member(&Closed, "Closed");
    ORVEX_BUTTON(cTestSpline, SetUniformSampled);
    Member(&SampledCount, "SetUniformSampledNodeCount");
    ORVEX_BUTTON(cTestSpline, SetAdaptiveSampled);
    Member(&MaxErrSq, "SetAdaptiveSampledMaxErrSq");
}

// Registers the classes that files name before any object of theirs is made.
inline void RegisterXmlTestClasses() {
    cClass_GetClassMember<cTestSplineNode>(nullptr, cTestSplineNode::StaticClassName());
    cClass_GetClassMember<cTestWeightedNode>(nullptr, cTestWeightedNode::StaticClassName());
    cClass_GetClassMember<cTestTransform>(nullptr, cTestTransform::StaticClassName());
    cClass_GetClassMember<cTestSpline>(nullptr, cTestSpline::StaticClassName());
}

// The golden files of the class-engine tests.
inline std::string GoldenPath(const char* name) { return std::string(ORVEX_TEST_SOURCE_DIR) + "/classengine/data/" + name; }

}  // namespace orvex_test
