// The colour edit: defaults, what is saved, the sliders as views on the
// colour, and the prototype handed to hosts and derived classes.
#include "classengine/cColorEdit.h"

#include <gtest/gtest.h>

#include "tests/classengine/TestClasses.h"

using namespace orvex;
using orvex_test::SavedTree;

TEST(cColorEdit, NewIsWhiteAndSavesOnlyColourAndMultiplier) {
    cColorEdit edit;
    EXPECT_EQ(edit.Color.r, 1.0f);
    EXPECT_EQ(edit.Color.a, 1.0f);
    EXPECT_EQ(edit.Multiplier[0], 1.0f);
    EXPECT_EQ(edit.Multiplier[1], 0.0f);
    EXPECT_EQ(edit.Multiplier[2], 2.0f);
    EXPECT_EQ(SavedTree(edit),
              "<cColorEdit>\n <Color>1.000 1.000 1.000 1.000</Color>\n"
              " <Multiplier>1.000 0.000 2.000</Multiplier>\n</cColorEdit>\n");
}

TEST(cColorEdit, ChannelSlidersAreViewsOnTheColour) {
    cColorEdit edit;
    struct {
        const char* Name;
        float* Channel;
    } cases[] = {{"Red", &edit.Color.r}, {"Green", &edit.Color.g}, {"Blue", &edit.Color.b}, {"Alpha", &edit.Color.a}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        cClass* descriptor;
        void* address;
        void* extra;
        ASSERT_TRUE(edit.GetElementByName(c.Name, &descriptor, &address, &extra, &edit));
        EXPECT_STREQ(descriptor->GetClassName(), "_cEditSliderF");
        EXPECT_EQ(address, c.Channel);
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(static_cast<cClass_RangeF*>(extra)->Min, 0.0f);
        EXPECT_EQ(static_cast<cClass_RangeF*>(extra)->Max, 1.0f);
    }
    // Loading writes through "Color" alone.
    ASSERT_TRUE(edit.ReadFromString("<cColorEdit><Color>0.25 0.5 0.75 1</Color></cColorEdit>"));
    EXPECT_EQ(edit.Color.g, 0.5f);
}

TEST(cColorEdit, ClassMemberIsThePrototype) {
    cColorEdit* prototype = cClass_GetClassMember<cColorEdit>(nullptr, "cColorEdit");
    EXPECT_EQ(prototype, cClass_GetClassFromPalette("cColorEdit"));
    EXPECT_NE(prototype, nullptr);
    // A name with no prototype even after registering gives an object of the
    // caller's own, freed here (the leak checker sees the rest).
    cColorEdit* owned = cClass_GetClassMember<cColorEdit>(nullptr, "cColorEdit_NoSuchClass");
    ASSERT_NE(owned, nullptr);
    EXPECT_NE(owned, prototype);
    EXPECT_EQ(owned->Multiplier[2], 2.0f);
    cClass_ReleaseClassMember(owned, "cColorEdit_NoSuchClass");
    cClass_ReleaseClassMember(prototype, "cColorEdit");  // the palette's: kept
    EXPECT_EQ(cClass_GetClassFromPalette("cColorEdit"), prototype);
    EXPECT_STREQ(prototype->GetClassName(), "cColorEdit");
}

// A class taking the colour edit as its base inherits its six members first.
class cTestTint : public cColorEdit {
    ORVEX_CLASS_DERIVED(cTestTint, cColorEdit)
    float Strength;
};
void cTestTint::RegisterMemberList() { Member(&Strength, "Strength"); }

TEST(cColorEdit, DerivedClassInheritsTheMembers) {
    cTestTint tint;
    ASSERT_EQ(tint.GetAmountOfElements(), 7);
    EXPECT_STREQ(tint.GetElementID(0), "Color");
    EXPECT_STREQ(tint.GetElementID(5), "Alpha");
    EXPECT_STREQ(tint.GetElementID(6), "Strength");
    EXPECT_EQ(tint.Multiplier[2], 2.0f);
}
