// The editable view of the property editor: rows by flag word, nodes and
// properties, member attributes, the expansion slot and its class list.
#include <gtest/gtest.h>

#include <string>

#include "tests/classengine/TestClasses.h"
#include "tests/classengine/XmlTestClasses.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Sets all three low flag bits; the tests below show that with 3 a list lists its items but no add
// row, which needs the bit of value 4.
const unsigned kEditor = 7;

// A base with two derived classes, registered in the order Circle, Square.
class cTestShape : public cClass {
    ORVEX_CLASS(cTestShape)
    float Size;
};
void cTestShape::RegisterMemberList() { Member(&Size, "Size"); }
class cTestCircle : public cTestShape {
    ORVEX_CLASS_DERIVED(cTestCircle, cTestShape)
};
void cTestCircle::RegisterMemberList() {}
class cTestSquare : public cTestShape {
    ORVEX_CLASS_DERIVED(cTestSquare, cTestShape)
};
void cTestSquare::RegisterMemberList() {}

// Asking for each class member registers the class, Circle first, so both derived shapes are known
// when the expansion lists below are built, in that order.
void RegisterShapes() {
    cClass_GetClassMember<cTestCircle>(nullptr, "cTestCircle");
    cClass_GetClassMember<cTestSquare>(nullptr, "cTestSquare");
}

// Offers its base class and the derived ones (rules 3) after its members.
class cTestShapeAdder : public cClass {
    ORVEX_CLASS(cTestShapeAdder)
    int Count;
    // Rules 3 offer the base class itself as well as its derived classes; a cClassList reports
    // rules 2 and is expected to offer only the derived ones.
    int GetExpansionRules() override { return 3; }
    const char* GetExpansionBaseClass() override { return "cTestShape"; }
};
void cTestShapeAdder::RegisterMemberList() { Member(&Count, "Count"); }

// Refuses circles.
class cTestPicky : public cClass {
    ORVEX_CLASS(cTestPicky)
    bool AskParentForUsingExpansionClass(char*, char* className) override {
        return std::string(className) != "cTestCircle";
    }
};
void cTestPicky::RegisterMemberList() {}

// Editor attributes per member.
class cTestAttributes : public cClass {
    ORVEX_CLASS(cTestAttributes)
    int Plain, Locked, Hidden, Compact;
};
// The modes are set between registrations; the expectations below show each one marking only the
// member registered right after it, so Locked is only read-only, Hidden only invisible and Compact
// only simple.
void cTestAttributes::RegisterMemberList() {
    Member(&Plain, "Plain");
    cClass::ReadOnlyMode = true;
    Member(&Locked, "Locked");
    cClass::InvisibleMode = true;
    Member(&Hidden, "Hidden");
    cClass::SimpleMode = true;
    Member(&Compact, "Compact");
}

// Shows itself as one property row.
class cTestForced : public cTestPlain {
    ORVEX_CLASS_DERIVED(cTestForced, cTestPlain)
    bool ForceProperty() override { return true; }
};
void cTestForced::RegisterMemberList() {}

class cTestPlainHost : public cClass {
    ORVEX_CLASS(cTestPlainHost)
    cTestPlain Plain;
};
void cTestPlainHost::RegisterMemberList() { Member(&Plain, "Plain"); }

// Joins the offered classes as name:index pairs separated by commas, e.g.
// "cTestShape:-1,cTestCircle:-1"; -1 is the index the tests expect when no names are offered.
std::string Listed(const cClassExpParams& params) {
    std::string text;
    for (int i = 0; i < params.Classes.Count(); i++)
        text += std::string(i ? "," : "") + params.Classes[i] + ":" + std::to_string(params.NameIndices[i]);
    return text;
}

}  // namespace

TEST(cClassEditable, RowsByFlagWord) {
    cTestPlain top;
    // A top-level cTestPlain shows its six plain members as property rows: any flag word with the
    // bit of value 2 gives 6, and flag 1 alone gives 0.
    EXPECT_EQ(top.GetAmountOfEditableElements(&top, 7), 6);
    EXPECT_EQ(top.GetAmountOfEditableElements(&top, 3), 6);
    EXPECT_EQ(top.GetAmountOfEditableElements(&top, 1), 0);  // a top-level object shows nodes only
    EXPECT_EQ(top.GetAmountOfEditableElements(&top, 2), 6);
    // Under flag 1 there are no rows, so row 1 maps to -1; under flag 2 row 5 maps to record 5,
    // and row 6 is past the six members.
    EXPECT_EQ(top.GetIndexOfEditableElement(1, &top, 1), -1);
    EXPECT_EQ(top.GetIndexOfEditableElement(5, &top, 2), 5);
    EXPECT_EQ(top.GetIndexOfEditableElement(6, &top, 7), -1);

    cTestPlainHost host;
    cTestPlain& inner = host.Plain;
    // Embedded in a host, the same class shows its members under flag 1 instead, and none under
    // flag 2.
    EXPECT_EQ(inner.GetAmountOfEditableElements(&inner, 1), 6);
    EXPECT_EQ(inner.GetAmountOfEditableElements(&inner, 2), 0);
    // Row 3 is Position, the fourth registered member, and its data is that member's address in
    // this instance.
    EXPECT_STREQ(inner.GetEditableElementName(3, &inner, 1), "Position");
    EXPECT_EQ(inner.GetEditableElementData(3, &inner, 1), &inner.Position);

    cTestForced forced;  // top-level, but forces properties
    EXPECT_EQ(forced.GetAmountOfEditableElements(&forced, 1), 6);
    EXPECT_EQ(forced.GetAmountOfEditableElements(&forced, 2), 0);
}

TEST(cClassEditable, ListsAreNodesWithAnAddRow) {
    cTestSpline spline;
    // Members: Edit, Transform, CenterTransform, separator, Nodes, Closed, ...
    EXPECT_TRUE(spline.CheckIfElementIsNode(4, &spline));  // the empty list: its add row counts
    // Even with no items the list has one row under kEditor, its add row, which is why the list
    // member above counts as a node.
    EXPECT_EQ(spline.Nodes.GetAmountOfEditableElements(&spline.Nodes, kEditor), 1);
    EXPECT_TRUE(spline.CheckIfElementIsNode(1, &spline));   // the embedded transform
    EXPECT_FALSE(spline.CheckIfElementIsNode(5, &spline));  // a plain value
    EXPECT_FALSE(spline.CheckIfElementIsNode(0, &spline));  // a button
    EXPECT_FALSE(spline.CheckIfElementIsNode(99, &spline));
    EXPECT_TRUE(spline.CheckIfEditableElementIsNode(4, &spline, kEditor));

    // Two items give three rows under kEditor: rows 0 and 1 are the items, and row 2 is the add
    // row.
    spline.AddNode(cVec3(), cVec3());
    spline.AddNode(cVec3(), cVec3());
    cClassList<cTestSplineNode>& nodes = spline.Nodes;
    EXPECT_EQ(nodes.GetAmountOfEditableElements(&nodes, kEditor), 3);
    EXPECT_EQ(nodes.GetAmountOfEditableElements(&nodes, 3), 2);  // no slot without bit 2
    EXPECT_STREQ(nodes.GetEditableElementName(1, &nodes, kEditor), "cTestSplineNode");
    EXPECT_EQ(nodes.GetEditableElementClass(1, &nodes, kEditor), nodes[1]);
    EXPECT_EQ(nodes.GetEditableElementData(1, &nodes, kEditor), nodes[1]);
    // The add row maps to no record, is named and viewed as "add...", and has no class, no extra
    // data and no node status.
    EXPECT_EQ(nodes.GetIndexOfEditableElement(2, &nodes, kEditor), -1);
    EXPECT_STREQ(nodes.GetEditableElementName(2, &nodes, kEditor), "add...");
    EXPECT_STREQ(nodes.GetEditableElementView(2, &nodes, "", kEditor), "add...");
    EXPECT_EQ(nodes.GetEditableElementClass(2, &nodes, kEditor), nullptr);
    EXPECT_EQ(nodes.GetEditableElementExtra(2, &nodes, kEditor), nullptr);
    EXPECT_FALSE(nodes.CheckIfEditableElementIsNode(2, &nodes, kEditor));
}

TEST(cClassEditable, MemberAttributes) {
    cTestAttributes object;
    const struct {
        int row;
        bool readOnly, invisible, simple;
    } rows[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false}, {3, false, false, true}};
    // Rows map one to one onto the four members here, so row r checks the r-th registered member.
    for (const auto& r : rows) {
        EXPECT_EQ(object.CheckIfElementReadOnly(r.row, &object, kEditor), r.readOnly) << r.row;
        EXPECT_EQ(object.CheckIfElementInvisible(r.row, &object, kEditor), r.invisible) << r.row;
        EXPECT_EQ(object.CheckIfElementSimple(r.row, &object, kEditor), r.simple) << r.row;
    }
    // With flags 1 a top-level object has no rows: the index is -1 and gives false.
    EXPECT_FALSE(object.CheckIfElementInvisible(2, &object, 1));
    // Row 4 is past the four members and reads as not read-only.
    EXPECT_FALSE(object.CheckIfElementReadOnly(4, &object, kEditor));
}

TEST(cClassEditable, ExpansionLists) {
    RegisterShapes();
    cTestShapeAdder adder;
    // One member row plus the expansion slot after it gives two rows.
    EXPECT_EQ(adder.GetAmountOfEditableElements(&adder, kEditor), 2);
    cClassExpParams params;
    EXPECT_FALSE(adder.GetEditableElementExpansionList(params, 0, &adder, kEditor, nullptr, nullptr));  // a member row
    EXPECT_TRUE(adder.GetEditableElementExpansionList(params, 1, &adder, kEditor, nullptr, nullptr));
    EXPECT_EQ(Listed(params), "cTestShape:-1,cTestCircle:-1,cTestSquare:-1");
    // No names are filled in, and every offered class carries index -1.
    EXPECT_EQ(params.Names.Count(), 0);

    // A list offers only the derived classes.
    cClassList<cTestShape> shapes;
    cClassExpParams listed;
    EXPECT_TRUE(shapes.GetEditableElementExpansionList(listed, 0, &shapes, kEditor, nullptr, nullptr));
    EXPECT_EQ(Listed(listed), "cTestCircle:-1,cTestSquare:-1");

    // A parent may refuse classes; refusing all gives false.
    cTestPicky picky;
    cClassExpParams filtered;
    // With a parent and a data string, the parent is asked about each class, and cTestCircle is
    // dropped.
    EXPECT_TRUE(shapes.GetEditableElementExpansionList(filtered, 0, &shapes, kEditor, &picky, "data"));
    EXPECT_EQ(Listed(filtered), "cTestSquare:-1");
    cClassExpParams unasked;
    EXPECT_TRUE(shapes.GetEditableElementExpansionList(unasked, 0, &shapes, kEditor, &picky, nullptr));
    EXPECT_EQ(Listed(unasked), "cTestCircle:-1,cTestSquare:-1");  // no data: nothing to ask

    // No derived class: nothing to add.
    cClassList<cTestInner> inners;
    cClassExpParams none;
    // cTestInner has no registered derived classes, and a list offers only derived ones, so
    // nothing is offered and the call returns false.
    EXPECT_FALSE(inners.GetEditableElementExpansionList(none, 0, &inners, kEditor, nullptr, nullptr));
    EXPECT_EQ(none.Classes.Count(), 0);
}

TEST(cClassEditable, ContainsMemberSearchesEmbeddedObjectsAndItems) {
    cTestSpline spline;
    cTestSplineNode* node = spline.AddNode(cVec3(), cVec3());
    // ContainsMember finds a member's address, the list member itself and an item inside the list,
    // but an embedded object does not see its sibling's items; cClass_ContainsMember gives false
    // for a null or plain value descriptor.
    EXPECT_TRUE(spline.ContainsMember(&spline.Transform));
    EXPECT_TRUE(spline.ContainsMember(&spline.Nodes));
    EXPECT_TRUE(spline.ContainsMember(node));
    EXPECT_TRUE(spline.Nodes.ContainsMember(node));
    cTestSplineNode stranger;
    EXPECT_FALSE(spline.ContainsMember(&stranger));
    EXPECT_FALSE(spline.Transform.ContainsMember(node));
    EXPECT_FALSE(cClass_ContainsMember(nullptr, &spline, node));
    _cInt plain;
    EXPECT_FALSE(cClass_ContainsMember(&plain, &spline, node));
}
