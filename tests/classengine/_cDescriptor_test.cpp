/*
 * These tests check the built-in member descriptors on raw memory. They cover what CallCtor writes
 * and that it stays inside the member's bytes, that FullCopy copies values directly, and which C
 * type names and sizes each descriptor accepts. They also cover class names, storages and new
 * instances, and that a button calls its member function on a host. One table of plain-value
 * descriptors drives most of the loops, giving each descriptor's component kind, count and
 * defaults. Values live in a sixteen-byte union prefilled with 0xAB, so a write past the member
 * shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "classengine/cClass.h"

using namespace orvex;

namespace {

// A member of any descriptor's C type, filled with a recognisable pattern.
union Value {
    // The four components cover the largest plain member. bytes lets the tests check what lies
    // past a member's end, counting four bytes per component.
    float f[4];
    int i[4];
    bool b;
    unsigned char bytes[16];
};

// Fills every byte with 0xAB so that bytes a descriptor leaves alone can be told from bytes it
// wrote.
Value Garbage() {
    Value v;
    memset(&v, 0xAB, sizeof(v));
    return v;
}

// Only one of floats and ints is nonzero in any row, and their sum is the component count.
// defaults holds the expected values as floats, even for int descriptors, and they are converted
// when compared.
struct Row {
    const char* name;
    cClass* (*make)();
    int floats;  // float components of the default, or
    int ints;    // int components
    float defaults[4];
};

// A factory for each row, so every loop iteration gets a fresh descriptor it owns.
template <class T>
cClass* Make() {
    return new T;
}

// Every built-in descriptor over a plain value: the defaults written by CallCtor.
const Row kPlainRows[] = {
    {"_cFloat", &Make<_cFloat>, 1, 0, {0}},
    {"_cInt", &Make<_cInt>, 0, 1, {0}},
    {"_cFloat2", &Make<_cFloat2>, 2, 0, {0, 0}},
    {"_cFloat3", &Make<_cFloat3>, 3, 0, {0, 0, 0}},
    {"_cFloat4", &Make<_cFloat4>, 4, 0, {0, 0, 0, 0}},
    {"_cVec2i", &Make<_cVec2i>, 0, 2, {0, 0}},
    {"_cVec3i", &Make<_cVec3i>, 0, 3, {0, 0, 0}},
    {"_cColor", &Make<_cColor>, 4, 0, {0, 0, 0, 0}},
    {"_cBind", &Make<_cBind>, 0, 1, {-1}},
    {"_cSliderI", &Make<_cSliderI>, 0, 1, {0}},
    {"_cSliderF", &Make<_cSliderF>, 1, 0, {0}},
    {"_cEditSliderI", &Make<_cEditSliderI>, 0, 1, {0}},
    {"_cEditSliderF", &Make<_cEditSliderF>, 1, 0, {0}},
    {"_cSliderRangedI", &Make<_cSliderRangedI>, 0, 3, {0, 0, 1}},
    {"_cSliderRangedF", &Make<_cSliderRangedF>, 3, 0, {0, 0, 1}},
    {"_cImageID", &Make<_cImageID>, 0, 1, {-1}},
    {"_cLabelInt", &Make<_cLabelInt>, 0, 1, {0}},
    {"_cLabelEnum", &Make<_cLabelEnum>, 0, 1, {0}},
    {"_cIndex", &Make<_cIndex>, 0, 1, {0}},
};

}  // namespace

// Bytes past count*4 must keep the fill. For example, _cSliderRangedI with three ints may touch
// bytes 0 to 11 only, and bytes 12 to 15 must still read 0xAB.
TEST(cDescriptorConstruct, CallCtorWritesTheDefaultAndNothingBeyond) {
    for (const Row& row : kPlainRows) {
        std::unique_ptr<cClass> descriptor(row.make());
        Value value = Garbage();
        descriptor->CallCtor(&value);
        int count = row.floats + row.ints;
        for (int k = 0; k < count; k++) {
            // A row names either floats or ints, so the float view is used whenever floats is
            // nonzero.
            if (row.floats)
                EXPECT_EQ(value.f[k], row.defaults[k]) << row.name << " " << k;
            else
                EXPECT_EQ(value.i[k], int(row.defaults[k])) << row.name << " " << k;
        }
        for (int k = count * 4; k < 16; k++) EXPECT_EQ(value.bytes[k], 0xAB) << row.name << " byte " << k;
    }
}

// _cBool writes a single zero byte. The string descriptors empty the string but keep its buffer.
// The separator writes nothing and reports ForceProperty true.
TEST(cDescriptorConstruct, BoolStringsAndSeparator) {
    Value value = Garbage();
    _cBool boolean;
    boolean.CallCtor(&value);
    EXPECT_EQ(value.bytes[0], 0);
    EXPECT_EQ(value.bytes[1], 0xAB);

    cStr text("left over");
    int capacity = text.Capacity;
    for (cClass* descriptor : {static_cast<cClass*>(new _cStr), static_cast<cClass*>(new _cImageFile),
                               static_cast<cClass*>(new _cSoundFile), static_cast<cClass*>(new _cLabel)}) {
        text = "left over";
        descriptor->CallCtor(&text);
        EXPECT_STREQ(text.Ptr(), "") << descriptor->GetClassName();
        EXPECT_EQ(text.Capacity, capacity);  // the buffer stays
        delete descriptor;
    }

    Value untouched = Garbage();
    _cSeparator separator;
    separator.CallCtor(&untouched);
    EXPECT_EQ(untouched.bytes[0], 0xAB);
    EXPECT_TRUE(separator.ForceProperty());
}

// The source components are 100 to 103, so each one is distinct. The destination must match the
// source over the member's bytes and keep the fill beyond them.
TEST(cDescriptorCopy, BasicDescriptorsCopyTheirValueDirectly) {
    for (const Row& row : kPlainRows) {
        if (strncmp(row.name, "_cLabel", 7) == 0) continue;  // no copy of their own
        std::unique_ptr<cClass> descriptor(row.make());
        Value source;
        for (int k = 0; k < 4; k++) source.i[k] = 100 + k;
        Value destination = Garbage();
        EXPECT_TRUE(descriptor->FullCopy(&source, nullptr, descriptor.get(), &destination, nullptr, nullptr));
        int count = (row.floats + row.ints) * 4;
        EXPECT_EQ(memcmp(&source, &destination, count), 0) << row.name;
        for (int k = count; k < 16; k++) EXPECT_EQ(destination.bytes[k], 0xAB) << row.name << " byte " << k;
    }
    cStr from("copied"), to("old");
    _cXmlFile path;
    EXPECT_TRUE(path.FullCopy(&from, nullptr, &path, &to, nullptr, nullptr));
    EXPECT_STREQ(to.Ptr(), "copied");
    bool yes = true, no = false;
    _cBool boolean;
    EXPECT_TRUE(boolean.FullCopy(&yes, nullptr, &boolean, &no, nullptr, nullptr));
    EXPECT_TRUE(no);
    int kept = 5;
    _cSeparator separator;
    // The separator reports success without writing the destination, even though the destination
    // here is an int.
    EXPECT_TRUE(separator.FullCopy(&yes, nullptr, &separator, &kept, nullptr, nullptr));
    EXPECT_EQ(kept, 5);
}

// Each descriptor is paired with accepted types and near misses. _cFloat3 takes cVec3 and cAngles
// but not cvec3. _cColor and _cFloat4 refuse each other's type name at the same size. _cStr
// accepts an arbitrary name at size 99.
TEST(cDescriptorCompatible, TypeNamesAndSizes) {
    struct Case {
        cClass* descriptor;
        const char* type;
        int size;
        bool expected;
    };
    _cInt i;
    _cFloat f;
    _cBool b;
    _cStr s;
    _cFloat2 f2;
    _cFloat3 f3;
    _cFloat4 f4;
    _cColor color;
    _cVec2i v2;
    _cVec3i v3;
    _cBind bind;
    _cImageID image;
    _cIndex index;
    _cLabelInt labelInt;
    _cLabelEnum labelEnum;
    _cSeparator separator;
    _cSliderRangedF rangedF;
    _cSliderI sliderI;
    const Case cases[] = {
        {&i, "unsigned", 4, true},     {&i, "int", 2, false},        {&f, "float", 8, true},
        {&f, "Float", 4, false},       {&b, "char", 1, true},        {&b, "bool", 4, false},
        {&s, "anything", 99, true},    {&f2, "cVec2", 8, true},      {&f2, "cVec2", 12, false},
        {&f3, "cVec3", 12, true},      {&f3, "cAngles", 12, true},   {&f3, "cvec3", 12, false},
        {&f4, "cVec4", 16, true},      {&f4, "cColor", 16, false},   {&color, "cColor", 16, true},
        {&color, "cVec4", 16, false},  {&v2, "cVec.int.2", 8, true}, {&v3, "cVec.int.3", 12, true},
        {&v3, "cVec3", 12, false},     {&bind, "int", 4, true},      {&bind, "unsigned", 4, false},
        {&image, "int", 4, true},      {&index, "long", 4, true},    {&labelInt, "int", 4, true},
        {&labelEnum, "int", 8, false}, {&separator, "x", 0, true},   {&rangedF, "cVec3", 12, true},
        {&sliderI, "unsigned", 4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.descriptor->CompatibleWith(c.type, c.size), c.expected)
            << c.descriptor->GetClassName() << " " << c.type << " " << c.size;
}

// Each descriptor reports its row's name and is not directly castable. new_element makes an
// instance of the same class with no parent. The descriptor's storage is the one found under its
// class name in ORVEX_CGARB, and it holds no elements.
TEST(cDescriptorClass, NamesNewInstancesAndStorages) {
    for (const Row& row : kPlainRows) {
        std::unique_ptr<cClass> descriptor(row.make());
        EXPECT_STREQ(descriptor->GetClassName(), row.name);
        EXPECT_FALSE(descriptor->CheckDirectCasting());
        std::unique_ptr<cClass> made(descriptor->new_element());
        EXPECT_STREQ(made->GetClassName(), row.name);
        EXPECT_EQ(made->Parent, nullptr);
        cOneClassStorage* storage = descriptor->GetClassStorage();
        EXPECT_EQ(storage, ORVEX_CGARB.FindClass(row.name)) << row.name;
        EXPECT_EQ(made->GetClassStorage(), storage);
        EXPECT_EQ(descriptor->GetAmountOfElements(), 0);
    }
    // A derived descriptor has a storage of its own, not its base's.
    _cColor color;
    _cFloat4 base;
    EXPECT_NE(color.GetClassStorage(), base.GetClassStorage());
}

namespace {
// A minimal host with no reflection macro. The button needs nothing from it but a member function.
struct cTestPressed : cClass {
    int Presses = 0;
    void Press() { Presses++; }
};
}  // namespace

// A call with nullptr does nothing. A button made by new_element holds no function, so calling it
// on the host leaves Presses at 1.
TEST(cDescriptorButton, CallsTheFunctionOnTheHost) {
    cTestPressed host;
    _cButton<cTestPressed> button(&cTestPressed::Press);
    EXPECT_STREQ(button.GetClassName(), "_cButton");
    EXPECT_TRUE(button.CheckIfFunction());
    EXPECT_FALSE(button.CheckDirectCasting());
    button.Call(&host);
    button.Call(nullptr);
    EXPECT_EQ(host.Presses, 1);
    std::unique_ptr<cClass> empty(button.new_element());
    empty->Call(&host);
    EXPECT_EQ(host.Presses, 1);
    // Every button shares the one storage, which never gets a prototype.
    _cButton<cTestPressed> other;
    cOneClassStorage* storage = button.GetClassStorage();
    EXPECT_EQ(storage, ORVEX_CGARB.FindClass("_cButton"));
    EXPECT_EQ(other.GetClassStorage(), storage);
    EXPECT_EQ(storage->Prototype, nullptr);
}
