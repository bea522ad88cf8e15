// _cButton<T>: member descriptor of a button that calls a member function of
// the host class T on the host object. Buttons are made by their hosts and
// never registered; all of them share the empty storage "_cButton".
#pragma once

#include "classengine/_cDescriptor.h"

namespace orvex {

/*
================================================================================
_cButton<T>
================================================================================
*/
template <class T>
class _cButton : public cClass {
public:
    typedef void (T::*Function)();

    Function Func;  // null for a button without a function

    _cButton() : Func(nullptr) {}
    explicit _cButton(Function function) : Func(function) {}

    static const char* StaticClassName() { return "_cButton"; }
    const char* GetClassName() override { return "_cButton"; }
    cClass* new_element() override { return new _cButton; }
    cOneClassStorage* GetClassStorage() override {
        static cOneClassStorage* s_Storage;
        return cClass_CachedStorage(&s_Storage, StaticClassName());
    }
    // A button has no value: nothing is saved, the node is ignored on load,
    // and a copy (through the text form) changes nothing.
    void Save(cXml&, void*, void*) override {}
    bool Load(cXml&, void*, cErrorPager*, void*) override { return true; }
    bool CheckIfFunction() override { return true; }
    void Call(void* object) override {
        if (object && Func) (static_cast<T*>(object)->*Func)();
    }
};

}  // namespace orvex
