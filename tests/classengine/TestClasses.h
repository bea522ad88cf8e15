// Reflected classes shared by the class-engine tests.
#pragma once

#include <string>

#include "classengine/cClass.h"
#include "foundation/cVec3.h"

namespace orvex_test {

using namespace orvex;

// The full tree object's Save writes, as text.
inline std::string SavedTree(cClass& object) {
    cXml root;
    object.Save(root, &object, nullptr);
    cStr text;
    root.PutTagsIntoString(&text, 0);
    return text.Ptr();
}

// One member of each common kind.
class cTestPlain : public cClass {
    ORVEX_CLASS(cTestPlain)
    int Count;
    float Speed;
    cStr Name;
    cVec3 Position;
    cVec3 Range;  // value, min, max of a ranged slider
    int Key;
};
inline void cTestPlain::RegisterMemberList() {
    Member(&Count, "Count");
    Member(&Speed, "Speed");
    Member(&Name, "Name");
    Member(&Position, "Position");
    Member<_cSliderRangedF>(&Range, "Range");
    Member<_cBind>(&Key, "Key");
}

// Records the hooks that construction, destruction and processing call.
struct HookLog {
    static std::string Text;
    static void Note(const char* what) {
        if (!Text.empty()) Text += ",";
        Text += what;
    }
};
inline std::string HookLog::Text;

// An object meant to be embedded; it can name itself when shown as a member.
class cTestInner : public cClass {
    ORVEX_CLASS(cTestInner)
    int Value;
    const char* View = nullptr;
    void CustomCtor() override { HookLog::Note("inner"); }
    void OnProcess() override { HookLog::Note("inner process"); }
    const char* GetThisElementView(const char*) override { return View; }
};
inline void cTestInner::RegisterMemberList() { Member(&Value, "Value"); }

class cTestOuter : public cClass {
    ORVEX_CLASS(cTestOuter)
    int Before;
    cTestInner Inner;
    float After;
    void CustomCtor() override { HookLog::Note("outer"); }
    void CustomDtor() override { HookLog::Note("outer dtor"); }
    void OnProcess() override { HookLog::Note("outer process"); }
};
inline void cTestOuter::RegisterMemberList() {
    Member(&Before, "Before");
    Member(&Inner, "Inner");
    Member(&After, "After");
}

// Two levels of embedding.
class cTestDeep : public cClass {
    ORVEX_CLASS(cTestDeep)
    cTestOuter Outer;
};
inline void cTestDeep::RegisterMemberList() { Member(&Outer, "Outer"); }

// A base and a derived class; the base's CustomCtor gives its member a value
// of its own.
class cTestBase : public cClass {
    ORVEX_CLASS(cTestBase)
    int BaseValue;
    void CustomCtor() override {
        HookLog::Note("base");
        BaseValue = 5;
    }
};
inline void cTestBase::RegisterMemberList() { Member(&BaseValue, "BaseValue"); }

class cTestDerived : public cTestBase {
    ORVEX_CLASS_DERIVED(cTestDerived, cTestBase)
    float DerivedValue;
    void CustomCtor() override { HookLog::Note("derived"); }
};
inline void cTestDerived::RegisterMemberList() { Member(&DerivedValue, "DerivedValue"); }

// Whether a log dialog's text holds part, line ends compared without CR.
inline bool DialogShows(const std::string& text, const std::string& part) {
    std::string plain, wanted;
    for (char c : text)
        if (c != '\r') plain += c;
    for (char c : part)
        if (c != '\r') wanted += c;
    return plain.find(wanted) != std::string::npos;
}

}  // namespace orvex_test
