#include "classengine/cClassList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "classengine/cClassGarbage.h"
#include "classengine/cErrorPager.h"
#include "classengine/cXml.h"
#include "tests/classengine/TestClasses.h"
#include "tests/classengine/XmlTestClasses.h"
#include "tests/support/LogDialog.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Counts the items alive, to see what the list deletes.
class cTestCounted : public cTestSplineNode {
    ORVEX_CLASS_DERIVED(cTestCounted, cTestSplineNode)
    static int Alive;
    void CustomCtor() override { Alive++; }
    void CustomDtor() override { Alive--; }
};
int cTestCounted::Alive = 0;
void cTestCounted::RegisterMemberList() {}

typedef cClassList<cTestSplineNode> NodeList;

// An item that remembers its place in its list.
class cTestPlaced : public cClass {
    ORVEX_CLASS(cTestPlaced)
    int Place = 0;
};
void cTestPlaced::RegisterMemberList() {}

// A list of three points whose EP.x are 0, 1, 2.
void FillThree(NodeList& list) {
    for (int i = 0; i < 3; i++) {
        cTestSplineNode* node = new cTestSplineNode;
        node->EP.x = float(i);
        EXPECT_EQ(list.Add(node), i);
    }
}

std::string Order(NodeList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); i++) text += list[i] ? char('0' + int(list[i]->EP.x)) : '-';
    return text;
}

}  // namespace

TEST(cClassList, ItemsAreItsElements) {
    NodeList list;
    EXPECT_STREQ(list.GetClassName(), "cClassList.cTestSplineNode");
    EXPECT_TRUE(list.CheckDirectCasting());
    EXPECT_EQ(list.GetAmountOfElements(), 0);
    EXPECT_EQ(list.Capacity(), 0);  // no block
    FillThree(list);
    EXPECT_EQ(list.Capacity(), 8);
    list.Add(nullptr);
    EXPECT_EQ(list.GetAmountOfElements(), 4);
    EXPECT_STREQ(list.GetElementID(1), "cTestSplineNode");
    EXPECT_STREQ(list.GetElementID(3), "nullptr");
    EXPECT_EQ(list.GetElementClass(2), list[2]);
    EXPECT_EQ(list.GetElementPtr(2, &list), list[2]);
    EXPECT_EQ(list.GetElementClass(4), nullptr);
    EXPECT_EQ(list[1]->Parent, &list);
    EXPECT_EQ(list.IndexOf(list[2]), 2);
    EXPECT_EQ(list.IndexOf(&list), -1);
    EXPECT_EQ(list.GetExpansionRules(), 2);
    EXPECT_STREQ(list.GetExpansionBaseClass(), "cTestSplineNode");
    std::unique_ptr<cClass> made(list.new_element());
    EXPECT_EQ(made->GetAmountOfElements(), 0);
    EXPECT_STREQ(made->GetClassName(), list.GetClassName());
}

TEST(cClassList, ResetDeletesOrKeepsTheItems) {
    cTestCounted::Alive = 0;
    NodeList list;
    for (int i = 0; i < 3; i++) list.Add(new cTestCounted);
    list.Add(nullptr);
    list[0]->EP = cVec3(1, 1, 1);
    EXPECT_EQ(cTestCounted::Alive, 3);

    cClassList_CtorNoClear = true;
    list.CallCtor(&list);
    cClassList_CtorNoClear = false;
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0]->EP, cVec3(0, 0, 0));  // members back at their defaults
    EXPECT_EQ(cTestCounted::Alive, 6);        // each item's CustomCtor ran again

    list.CallCtor(&list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(cTestCounted::Alive, 3);  // three destructors
}

TEST(cClassList, ExpandWithTakesOnlyTheElementClassAndItsDerivedClasses) {
    RegisterXmlTestClasses();
    cClass_GetClassMember<cTestPlain>(nullptr, "cTestPlain");
    NodeList list;
    EXPECT_EQ(list.ExpandWith("cTestSplineNode", &list), 0);
    EXPECT_EQ(list.ExpandWith("cTestWeightedNode", &list), 1);
    EXPECT_NE(dynamic_cast<cTestWeightedNode*>(list[1]), nullptr);
    EXPECT_EQ(list[1]->Parent, &list);
    // A registered class of another kind would be used as a control point.
    EXPECT_EQ(list.ExpandWith("cTestPlain", &list), -1);
    // A name nobody registered adds nothing, not even a storage.
    EXPECT_EQ(list.ExpandWith("cNeverRegisteredXyz", &list), -1);
    EXPECT_EQ(ORVEX_CGARB.FindClass("cNeverRegisteredXyz"), nullptr);
    EXPECT_EQ(list.ExpandWith(nullptr, &list), -1);
    EXPECT_EQ(list.Count(), 2);
    // Finding a class name gives the first item of that class; getting it creates a new item.
    cClass* descriptor = nullptr;
    void* address = nullptr;
    EXPECT_TRUE(list.FindElementByName("cTestWeightedNode", &descriptor, &address, nullptr, &list));
    EXPECT_EQ(address, list[1]);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.GetElementByName("cTestWeightedNode", &descriptor, &address, nullptr, &list));
    EXPECT_EQ(address, list[2]);
    EXPECT_EQ(list.Count(), 3);
    // An object that is not a control point is refused by Add too.
    cTestPlain* plain = new cTestPlain;
    EXPECT_EQ(list.Add(plain), -1);
    delete plain;
    EXPECT_EQ(list.Count(), 3);
}

TEST(cClassList, BadIndexesDoNothing) {
    NodeList list;
    FillThree(list);
    const struct {
        int start, count;
    } removals[] = {{-1, 1}, {3, 1}, {2, 2}, {0, 4}, {1, 0}, {0, -1}, {0x7FFFFFFF, 2}};
    for (const auto& r : removals) list.RemoveAt(r.start, r.count);
    EXPECT_EQ(Order(list), "012");
    EXPECT_FALSE(list.MoveElement(2, 1));
    EXPECT_FALSE(list.MoveElement(0, -1));
    EXPECT_FALSE(list.MoveElement(-1, 1));
    EXPECT_FALSE(list.MoveElement(5, -127));
    EXPECT_EQ(Order(list), "012");

    EXPECT_TRUE(list.MoveElement(1, 0));
    EXPECT_TRUE(list.MoveElement(0, 1));
    EXPECT_EQ(Order(list), "102");
    EXPECT_TRUE(list.MoveElement(2, -2));
    EXPECT_EQ(Order(list), "201");
    list.RemoveAt(1, 2);
    EXPECT_EQ(Order(list), "2");
    EXPECT_EQ(list.Capacity(), 8);  // the block keeps its capacity
}

TEST(cClassList, CopiesLeaveOutNullItems) {
    NodeList source;
    FillThree(source);
    source.Add(nullptr);
    source.MoveElement(3, -2);  // the null item goes second
    NodeList destination;
    destination.Add(new cTestSplineNode);
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr));
    EXPECT_EQ(Order(source), "0-21");
    EXPECT_EQ(Order(destination), "021");
    EXPECT_NE(destination[0], source[0]);
    EXPECT_EQ(destination[2]->Parent, &destination);
}

// Items named by a class that is not the element class (unregistered, or
// registered of another kind) are each reported and skipped; the items
// around them load in order.
TEST(cClassList, LoadingSkipsAndReportsItemsOfOtherClasses) {
    RegisterXmlTestClasses();
    cClass_GetClassMember<cTestPlain>(nullptr, "cTestPlain");
    cXml root("cClassList.cTestSplineNode");
    for (int i = 0; i < 3; i++) {
        cXml* node = cXml::New(i == 1 ? "cTestWeightedNode" : "cTestSplineNode");
        node->AddSubQuote("EP", (std::to_string(i) + " 0 0").c_str());
        root.AddSubQuote(node);
        root.AddSubQuote(i == 1 ? "cTestPlain" : "cNeverRegisteredXyz", "");
    }
    orvex_test::LogDialogAnswer answer("Ignore");
    cErrorPager pager;
    NodeList list;
    list.Add(new cTestSplineNode);  // replaced by the loaded items
    EXPECT_TRUE(list.Load(root, &list, &pager, nullptr));
    EXPECT_EQ(Order(list), "012");
    EXPECT_NE(dynamic_cast<cTestWeightedNode*>(list[1]), nullptr);
    EXPECT_STREQ(pager.Text.Ptr(),
                 "Unknown identifier cNeverRegisteredXyz of class cClassList.cTestSplineNode.\n"
                 "Unknown identifier cTestPlain of class cClassList.cTestSplineNode.\n"
                 "Unknown identifier cNeverRegisteredXyz of class cClassList.cTestSplineNode.\n");
}

// An empty slot saves as an item "nullptr". A list that was reset has no
// slot for it: each is reported and skipped, among items that load in
// order. A list that keeps its items (cClassList_CtorNoClear) takes each as
// its first empty slot, without a report, however many there are.
TEST(cClassList, LoadingSkipsEmptySlots) {
    RegisterXmlTestClasses();
    cXml root("cClassList.cTestSplineNode");
    int ep = 0;
    for (const char* name : {"cTestSplineNode", "nullptr", "nullptr", "cTestSplineNode", "nullptr", "cTestSplineNode"}) {
        cXml* item = cXml::New(name);
        if (std::string(name) == "nullptr")
            item->Assign_string("nullptr");
        else
            item->AddSubQuote("EP", (std::to_string(ep++) + " 0 0").c_str());
        root.AddSubQuote(item);
    }
    orvex_test::LogDialogAnswer answer("Ignore");
    for (bool keep : {false, true}) {
        cErrorPager pager;
        NodeList list;
        list.Add(nullptr);
        cClassList_CtorNoClear = keep;
        EXPECT_TRUE(list.Load(root, &list, &pager, nullptr));
        cClassList_CtorNoClear = false;
        const std::string report = "Unknown identifier nullptr of class cClassList.cTestSplineNode.\n";
        EXPECT_EQ(Order(list), keep ? "-012" : "012") << keep;
        EXPECT_EQ(std::string(pager.Text.Ptr()), keep ? "" : report + report + report) << keep;
    }
}

// PlaceOf answers as IndexOf after every kind of change to the list, asked
// in either order; cClassList_PlaceInParent as IndexOfThis for any parent.
TEST(cClassList, PlaceOfAnswersAsIndexOfAfterEveryChange) {
    typedef cClassList<cTestPlaced> PlacedList;
    PlacedList list, other;
    cTestPlaced* out = nullptr;
    auto insert = [&](int at, cTestPlaced* item) {
        list.PlacedList::Items::Insert(at, item);
        if (item) item->Parent = &list;
    };
    struct Step {
        const char* Name;
        std::function<void()> Change;
    } steps[] = {
        {"filled", [&] { for (int i = 0; i < 6; i++) list.Add(new cTestPlaced); }},
        {"inserted first", [&] { insert(0, new cTestPlaced); }},
        {"inserted in the middle", [&] { insert(3, new cTestPlaced); }},
        {"an empty slot", [&] { insert(2, nullptr); }},
        {"removed", [&] { list.RemoveAt(1, 2); }},
        {"moved", [&] { list.MoveElement(0, 1), list.MoveElement(4, -1); }},
        {"reversed", [&] { for (int i = 0, j = list.Count() - 1; i < j; i++, j--) std::swap(list[i], list[j]); }},
        {"taken out", [&] { out = list[2], list.PlacedList::Items::RemoveAt(2); }},
        {"put back last", [&] { list.Add(out), out = nullptr; }},
    };
    for (const Step& step : steps) {
        step.Change();
        for (bool backwards : {false, true}) {
            for (int k = 0; k < list.Count(); k++) {
                int i = backwards ? list.Count() - 1 - k : k;
                if (!list[i]) continue;
                EXPECT_EQ(list.PlaceOf(list[i], &cTestPlaced::Place), i) << step.Name << " " << i;
                EXPECT_EQ(cClassList_PlaceInParent(list[i], &cTestPlaced::Place), i) << step.Name << " " << i;
                EXPECT_EQ(other.PlaceOf(list[i], &cTestPlaced::Place), -1) << step.Name << " " << i;
            }
            if (!out) continue;
            EXPECT_EQ(list.PlaceOf(out, &cTestPlaced::Place), -1) << step.Name;
            EXPECT_EQ(cClassList_PlaceInParent(out, &cTestPlaced::Place), -1) << step.Name;
        }
    }
    // Another kind of parent, and none.
    cTestPlaced loose;
    loose.Place = 0;
    EXPECT_EQ(cClassList_PlaceInParent(&loose, &cTestPlaced::Place), -1);
    cTestSpline host;
    loose.Parent = &host;
    EXPECT_EQ(cClassList_PlaceInParent(&loose, &cTestPlaced::Place), -1);
}
