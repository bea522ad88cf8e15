// Reflected classes shaped like the engine's transform and spline objects,
// shared by the tests of saving, loading, lists and the editable view.
#pragma once

#include "classengine/cClass.h"
#include "classengine/cEnums.h"
#include "foundation/cColor.h"
#include "foundation/cVec2.h"
#include "foundation/cVec4.h"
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

// The enumeration of cTestEveryMember's "Level": Off 0, Low 1, High 2.
inline cEnum* TestLevels() {
    static cEnum* levels = [] {
        cEnum* e = cEnums::Get("cTestEveryMember_Level");
        e->Items.Add("Off");
        e->Items.Add("Low");
        e->Items.Add("High");
        return e;
    }();
    return levels;
}

// One member of every descriptor kind, the members that are never written,
// an embedded object, and a list of its own class, so that a file can nest
// objects as deep as it likes.
class cTestEveryMember : public cClass {
    ORVEX_CLASS(cTestEveryMember)
    int Int;
    float Float;
    bool Bool;
    cStr Text;
    cVec2 V2;
    cVec3 V3;
    cVec4 V4;
    cColor Color;
    int Pair[2];
    int Triple[3];
    int Key;
    int SliderI, EditI;
    float SliderF, EditF;
    int RangedI[3];
    float RangedF[3];
    cStr Image, Model, Anim, Camera, Bsp, Xml, Sound;
    int Level;
    cStr Label;
    int LabelInt, LabelEnum, ImageID;
    int NotSaved;
    cTestTransform Transform;
    cClassList<cTestEveryMember> Children;
    int Presses = 0;
    void Press() { Presses++; }
};
inline void cTestEveryMember::RegisterMemberList() {
    // Slider ranges live as long as the registration.
    static cClass_RangeI s_RangeI = {-5, 10};
    static cClass_RangeF s_RangeF = {0.0f, 4.0f};
    Member(&Int, "Int");
    Member(&Float, "Float");
    Member(&Bool, "Bool");
    Member(&Text, "Text");
    Member(&V2, "V2");
    Member(&V3, "V3");
    Member(&V4, "V4");
    Member(&Color, "Color");
    Member<_cVec2i>(&Pair, "Pair");
    Member<_cVec3i>(&Triple, "Triple");
    Member<_cBind>(&Key, "Key");
    Member<_cSliderI>(&SliderI, "SliderI", &s_RangeI);
    Member<_cSliderF>(&SliderF, "SliderF", &s_RangeF);
    Member<_cEditSliderI>(&EditI, "EditI", &s_RangeI);
    Member<_cEditSliderF>(&EditF, "EditF", &s_RangeF);
    Member<_cSliderRangedI>(&RangedI, "RangedI");
    Member<_cSliderRangedF>(&RangedF, "RangedF");
    Member<_cImageFile>(&Image, "Image");
    Member<_cModelFile>(&Model, "Model");
    Member<_cAnimFile>(&Anim, "Anim");
    Member<_cCameraFile>(&Camera, "Camera");
    Member<_cBspFile>(&Bsp, "Bsp");
    Member<_cXmlFile>(&Xml, "Xml");
    Member<_cSoundFile>(&Sound, "Sound");
    EnumMember(&Level, "Level", TestLevels());
    Unstored<_cSeparator>("Separator");
    Member<_cLabel>(&Label, "Label");
    Member<_cLabelInt>(&LabelInt, "LabelInt");
    Member<_cLabelEnum>(&LabelEnum, "LabelEnum", TestLevels());
    Member<_cImageID>(&ImageID, "ImageID");
    cClass::NoSaveMode = true;
    Member(&NotSaved, "NotSaved");
    ORVEX_BUTTON(cTestEveryMember, Press);
    Member(&Transform, "Transform");
    Member(&Children, "Children");
}

// Registers the classes that files name before any object of theirs is made.
inline void RegisterXmlTestClasses() {
    cClass_GetClassMember<cTestSplineNode>(nullptr, cTestSplineNode::StaticClassName());
    cClass_GetClassMember<cTestWeightedNode>(nullptr, cTestWeightedNode::StaticClassName());
    cClass_GetClassMember<cTestTransform>(nullptr, cTestTransform::StaticClassName());
    cClass_GetClassMember<cTestSpline>(nullptr, cTestSpline::StaticClassName());
    cClass_GetClassMember<cTestEveryMember>(nullptr, cTestEveryMember::StaticClassName());
}

}  // namespace orvex_test
