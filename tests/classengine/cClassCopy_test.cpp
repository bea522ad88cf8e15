/*
 * Checks FullCopy and Clone on registered classes. FullCopy is called with the source as both
 * context and object, and the destination as both target and its own context. It copies member
 * values where the name and descriptor class agree, while Clone builds a new object of the same
 * class. The tests expect strings to get their own buffers, embedded objects to be copied member
 * by member with their Parent pointers aimed into the destination, and a copy onto the same object
 * to leave it unchanged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/classengine/TestClasses.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Shares "Count" (an int) and "Speed" (here an edit slider, not a float) with cTestPlain.
class cTestOtherShape : public cClass {
    ORVEX_CLASS(cTestOtherShape)
    float Speed;
    cStr Label;
    int Count;
};
// Speed is registered with _cEditSliderF instead of the float descriptor cTestPlain uses, so a
// copy from cTestPlain finds the name but not a matching descriptor and leaves Speed at zero;
// Label has no counterpart and keeps its value.
void cTestOtherShape::RegisterMemberList() {
    Member<_cEditSliderF>(&Speed, "Speed");
    Member(&Label, "Label");
    Member(&Count, "Count");
}

// Gives each of cTestPlain's six registered members a non-default value, so every one can be
// checked after a copy.
void Fill(cTestPlain& object) {
    object.Count = 3;
    object.Speed = 1.5f;
    object.Name = "lamp";
    object.Position = cVec3(1, 2, 3);
    object.Range = cVec3(0.5f, -1, 4);
    object.Key = 17;
}

}  // namespace

TEST(cClassCopy, CopiesEveryMemberOfTheSameClass) {
    cTestPlain source, destination;
    Fill(source);
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr));
    EXPECT_EQ(destination.Count, 3);
    EXPECT_EQ(destination.Speed, 1.5f);
    EXPECT_STREQ(destination.Name.Ptr(), "lamp");
    EXPECT_EQ(destination.Position, cVec3(1, 2, 3));
    EXPECT_EQ(destination.Range, cVec3(0.5f, -1, 4));
    EXPECT_EQ(destination.Key, 17);
    EXPECT_NE(destination.Name.Str, source.Name.Str);  // a copy, not a shared buffer
}

TEST(cClassCopy, OnlyMembersWhoseNamesAndDescriptorsAgree) {
    cTestPlain source;
    Fill(source);
    cTestOtherShape destination;
    destination.Label = "kept";
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr));
    EXPECT_EQ(destination.Count, 3);
    EXPECT_EQ(destination.Speed, 0.0f);  // _cFloat against _cEditSliderF
    EXPECT_STREQ(destination.Label.Ptr(), "kept");
}

TEST(cClassCopy, EmbeddedObjectsAreCopiedMemberByMember) {
    cTestDeep source, destination;
    source.Outer.Before = 1;
    source.Outer.Inner.Value = 2;
    source.Outer.After = 3.0f;
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr));
    EXPECT_EQ(destination.Outer.Before, 1);
    EXPECT_EQ(destination.Outer.Inner.Value, 2);
    EXPECT_EQ(destination.Outer.After, 3.0f);
    // Parent must follow the copy: the inner object in the destination points at the destination's
    // Outer, not at the source's.
    EXPECT_EQ(destination.Outer.Inner.Parent, &destination.Outer);
}

TEST(cClassCopy, CopyOntoItselfChangesNothing) {
    cTestPlain object;
    Fill(object);
    EXPECT_TRUE(object.FullCopy(&object, nullptr, &object, &object, nullptr, nullptr));
    EXPECT_STREQ(object.Name.Ptr(), "lamp");
}

TEST(cClassCopy, CloneIsAnIndependentObjectOfTheSameClass) {
    cTestDeep original;
    original.Outer.Inner.Value = 9;
    std::unique_ptr<cClass> clone(original.Clone());
    ASSERT_STREQ(clone->GetClassName(), "cTestDeep");
    cTestDeep* copy = static_cast<cTestDeep*>(clone.get());
    EXPECT_EQ(copy->Outer.Inner.Value, 9);
    copy->Outer.Inner.Value = 10;
    EXPECT_EQ(original.Outer.Inner.Value, 9);
    EXPECT_EQ(copy->Outer.Inner.Parent, &copy->Outer);
    EXPECT_EQ(copy->Outer.Parent, copy);
}
