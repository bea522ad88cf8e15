// The material base: its text in a list and on its own, the getters' base
// answers, and the material classes known by name, so a list of mixed
// materials goes through XML and comes back as the same classes.
#include "assets/cMaterial.h"

#include <gtest/gtest.h>

#include "assets/cMaterial_Bump.h"
#include "assets/cMaterial_Decal.h"
#include "assets/cMaterial_Interface.h"
#include "tests/assets/MaterialTestUtil.h"
#include "tests/support/FreshProcess.h"

using namespace orvex;

namespace {

class cTestGlass : public cMaterial {
    ORVEX_CLASS_DERIVED(cTestGlass, cMaterial)
    int GetType() const override { return 2; }
};
void cTestGlass::RegisterMemberList() {}

class cTestOddType : public cMaterial {
    ORVEX_CLASS_DERIVED(cTestOddType, cMaterial)
    int GetType() const override { return 7; }
};
void cTestOddType::RegisterMemberList() {}

// A holder of a list of materials, as a registry group or a scene would be.
class cTestShelf : public cClass {
    ORVEX_CLASS(cTestShelf)
    cClassList<cMaterial> Materials;
};
void cTestShelf::RegisterMemberList() { Member(&Materials, "Materials"); }

cMaterial* Named(cMaterial* material, const char* name) {
    material->MaterialName = name;
    return material;
}

}  // namespace

TEST(cMaterial, TextNumbersTheMaterialInItsList) {
    cClassList<cMaterial> list;
    list.Add(Named(new cMaterial_Bump, "Stone"));
    list.Add(Named(new cTestGlass, "Window"));
    list.Add(new cMaterial);
    list.Add(Named(new cTestOddType, "Odd"));
    list.Add(Named(new cMaterial_Decal, ""));
    list.Add(Named(new cMaterial_Interface, "Hud"));
    const char* expected[] = {"1. Stone (Bump)", "2. Window (Glass)", "3. (None)", "4. Odd", "5. (Decal)",
                              "6. Hud (Interface)"};
    for (int i = 0; i < 6; i++) EXPECT_STREQ(list[i]->ToString().Ptr(), expected[i]) << i;

    // The explorer's caption form: not a value text of its own.
    bool handled = true;
    EXPECT_STREQ(list[0]->ToString(&handled).Ptr(), "1. Stone (Bump)");
    EXPECT_FALSE(handled);

    // The number follows the list through its changes; a material taken
    // out of it has none.
    list.MoveElement(0, 1);
    EXPECT_STREQ(list[1]->ToString().Ptr(), "2. Stone (Bump)");
    EXPECT_STREQ(list[0]->ToString().Ptr(), "1. Window (Glass)");
    list.RemoveAt(0, 2);
    EXPECT_STREQ(list[3]->ToString().Ptr(), "4. Hud (Interface)");
    EXPECT_STREQ(list[0]->ToString().Ptr(), "1. (None)");
    cMaterial* taken = list[0];
    list.cList<cMaterial*>::RemoveAt(0);
    EXPECT_STREQ(taken->ToString().Ptr(), "(None)");
    EXPECT_STREQ(list[0]->ToString().Ptr(), "1. Odd");
    delete taken;
}

TEST(cMaterial, OnItsOwnTheTextHasNoNumber) {
    cMaterial_Bump stone;
    stone.MaterialName = "Stone";
    EXPECT_STREQ(stone.ToString().Ptr(), "Stone (Bump)");
    cMaterial plain;
    EXPECT_STREQ(plain.ToString().Ptr(), "(None)");
}

TEST(cMaterial, BaseAnswersMeanNoTextureAndNoEffect) {
    cMaterial material;
    EXPECT_EQ(material.GetType(), 0);
    EXPECT_EQ(material.GetColorMultiplier(), cColor::White);
    EXPECT_EQ(material.GetColor(), cColor::Black);
    EXPECT_EQ(material.GetTextureMatrix(), cMat4::Identity);
    for (int id : {material.GetColorMapID(), material.GetNormalMapID(), material.GetInterfaceMapID(),
                   material.GetDecalMapID()})
        EXPECT_EQ(id, -1);
    for (float value : {material.GetRefractionDepth(), material.GetReflectionDepth(), material.GetAmbientBias(),
                        material.GetDiffuseCoeff(), material.GetMixReflRefr()})
        EXPECT_EQ(value, 0);
    EXPECT_FALSE(material.UseSpecular());
    EXPECT_FALSE(material.GetForceShadows());
    cList<cStr> files;
    material.Create();
    material.ListTextureFiles(&files);
    EXPECT_EQ(files.Count(), 0);
    // The name, then a separator that is never stored.
    EXPECT_EQ(orvex_test::SavedTags(material), std::vector<std::string>{"MaterialName"});
}

TEST(cMaterial, MixedListsComeBackAsTheSameClasses) {
    cTestShelf shelf;
    cMaterial_Bump* bump = new cMaterial_Bump;
    bump->MaterialName = "Stone";
    bump->ColorMap.File = "Textures/stone.dds";
    bump->ColorMultiplier.Multiplier[0] = 1.5f;
    shelf.Materials.Add(bump);
    cMaterial_Decal* decal = new cMaterial_Decal;
    decal->PeriodSec = 3;
    decal->Color1.Color = cColor(0.25f, 0.5f, 0.75f, 1);
    shelf.Materials.Add(decal);
    cMaterial_Interface* hud = new cMaterial_Interface;
    hud->Specular = true;
    shelf.Materials.Add(hud);

    cStr text;
    ASSERT_TRUE(shelf.WriteToString(&text));
    cTestShelf read;
    ASSERT_TRUE(read.ReadFromString(text)) << text.Ptr();
    ASSERT_EQ(read.Materials.Count(), 3);
    cMaterial_Bump* readBump = dynamic_cast<cMaterial_Bump*>(read.Materials[0]);
    cMaterial_Decal* readDecal = dynamic_cast<cMaterial_Decal*>(read.Materials[1]);
    cMaterial_Interface* readHud = dynamic_cast<cMaterial_Interface*>(read.Materials[2]);
    ASSERT_TRUE(readBump && readDecal && readHud) << text.Ptr();
    EXPECT_STREQ(readBump->MaterialName.Ptr(), "Stone");
    EXPECT_STREQ(readBump->ColorMap.File.Ptr(), "Textures/stone.dds");
    EXPECT_EQ(readBump->ColorMultiplier.Multiplier[0], 1.5f);
    EXPECT_EQ(readBump->ColorMapID, -1);
    EXPECT_EQ(readDecal->PeriodSec, 3);
    EXPECT_EQ(readDecal->Color1.Color, cColor(0.25f, 0.5f, 0.75f, 1));
    EXPECT_TRUE(readHud->Specular);
    EXPECT_STREQ(readBump->ToString().Ptr(), "1. Stone (Bump)");

    // Each kind is offered by name and made fresh from its prototype.
    for (const char* name : {"cMaterial", "cMaterial_Bump", "cMaterial_Decal", "cMaterial_Interface"}) {
        EXPECT_GE(read.Materials.ExpandWith(name, nullptr), 0) << name;
        EXPECT_STREQ(read.Materials[read.Materials.Count() - 1]->GetClassName(), name);
    }
}

// The class engine knows every kind from its start, before any material was
// made, so a file of materials reads back into the right classes.
TEST(cMaterial, EveryKindIsKnownBeforeAnyIsMade) {
    ORVEX_IN_FRESH_PROCESS({
        cTestShelf shelf;
        ORVEX_CHILD_CHECK(shelf.ReadFromString("<cTestShelf><Materials>"
                                               "<cMaterial_Decal><PeriodSec>3</PeriodSec></cMaterial_Decal>"
                                               "<cMaterial_Interface><Specular>true</Specular></cMaterial_Interface>"
                                               "<cMaterial_Bump><MaterialName>A</MaterialName></cMaterial_Bump>"
                                               "</Materials></cTestShelf>"));
        ORVEX_CHILD_CHECK(shelf.Materials.Count() == 3);
        cMaterial_Decal* decal = dynamic_cast<cMaterial_Decal*>(shelf.Materials[0]);
        ORVEX_CHILD_CHECK(decal && decal->PeriodSec == 3);
        ORVEX_CHILD_CHECK(dynamic_cast<cMaterial_Interface*>(shelf.Materials[1]));
        ORVEX_CHILD_CHECK(dynamic_cast<cMaterial_Bump*>(shelf.Materials[2]));
    });
}
