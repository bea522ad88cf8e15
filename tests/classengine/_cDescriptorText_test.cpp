// The text forms of the member descriptors: what each saves and how each
// reads a text back, with the messages of the texts it cannot read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classengine/cClass.h"
#include "classengine/cEnums.h"
#include "tests/classengine/TestClasses.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/LogDialog.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Up to four numbers of any member type, with room to spare.
union Value {
    float F[4];
    int I[4];
    bool B;
};

// Saves through the descriptor into a fresh node named m and returns that node's string, which is
// exactly the text the descriptor wrote. extra carries whatever the descriptor needs besides the
// data, such as the enumeration for _cIndex.
std::string SavedText(cClass& descriptor, void* data, void* extra = nullptr) {
    cXml node("m");
    descriptor.Save(node, data, extra);
    return node.Get_string();
}

// The result of one load: whether Load returned true, and every message the pager gathered.
// Message is empty when the load was silent.
struct Loaded {
    bool Ok;
    std::string Message;  // what the pager collected
};

// Loads text with an echoing pager; the warning's dialog is answered.
Loaded LoadText(cClass& descriptor, const char* text, void* data, void* extra = nullptr) {
    // Made before the load so that any dialog raised by a warning is answered with Ignore. Count()
    // then tells how many dialogs were shown.
    LogDialogAnswer answer("Ignore");
    cXml node("m");
    node.Assign_string(text);
    cErrorPager pager(true);
    bool ok = descriptor.Load(node, data, &pager, extra);
    // The dialog count is checked only where a display exists. In that case a load that produced
    // any message must have shown exactly one dialog, and a silent load none.
    if (LogDialogAnswer::HasDisplay()) {
        EXPECT_EQ(answer.Count(), pager.Text.IsEmpty() ? 0 : 1) << text;
    }
    return {ok, pager.Text.Ptr()};
}

// The function-local static builds the enumeration once, on the first call. Every test then shares
// the same cEnum, with Low at index 0 and High at index 1.
cEnum* LowHigh() {
    static cEnum* items = [] {
        cEnum* e = cEnums::Create("cTestLevels");
        e->Items.Add("Low");
        e->Items.Add("High");
        return e;
    }();
    return items;
}

}  // namespace

// Floats are written with three decimals, so 1e-4 becomes 0.000 and 1234567 keeps all its digits.
// Ints and _cBind print plainly and bools as true or false. The string comes back from the node
// with < and & as they were.
TEST(cDescriptorText, SavedTexts) {
    _cFloat f;
    _cInt i;
    _cBool b;
    _cBind bind;
    _cFloat2 f2;
    _cFloat3 f3;
    _cFloat4 f4;
    _cColor color;
    _cVec2i v2;
    _cVec3i v3;
    _cSliderRangedF rangedF;
    _cSliderRangedI rangedI;
    struct Case {
        cClass* descriptor;
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {&f, {{0.5f}}, "0.500"},
        {&f, {{1e-4f}}, "0.000"},
        {&f, {{-2.25f}}, "-2.250"},
        {&f, {{1234567.0f}}, "1234567.000"},
        {&f3, {{1, 2, 3}}, "1.000 2.000 3.000"},
        {&f3, {{1, 0, -2.5f}}, "1.000 0.000 -2.500"},
        {&f2, {{0.125f, 7}}, "0.125 7.000"},
        {&f4, {{1, 2, 3, 4}}, "1.000 2.000 3.000 4.000"},
        {&color, {{1, 1, 1, 1}}, "1.000 1.000 1.000 1.000"},
    };
    // Each case's value is copied into a local Value first, because c.value is const while the
    // descriptor takes a plain pointer.
    for (const Case& c : cases) {
        Value v = c.value;
        EXPECT_EQ(SavedText(*c.descriptor, &v), c.text) << c.descriptor->GetClassName();
    }
    // One zeroed Value serves all the int cases. _cVec2i prints -17 4 while I[2] already holds 9,
    // which shows it reads only its own two components.
    Value v = {};
    v.I[0] = -17;
    EXPECT_EQ(SavedText(i, &v), "-17");
    EXPECT_EQ(SavedText(bind, &v), "-17");
    v.I[1] = 4;
    v.I[2] = 9;
    EXPECT_EQ(SavedText(v2, &v), "-17 4");
    EXPECT_EQ(SavedText(v3, &v), "-17 4 9");
    // Writing B changes only the first byte, so the bool cases run on top of the ints left over
    // from above.
    v.B = true;
    EXPECT_EQ(SavedText(b, &v), "true");
    v.B = false;
    EXPECT_EQ(SavedText(b, &v), "false");
    // CallCtor writes the ranged slider's defaults: value 0, min 0 and max 1. Save then prints
    // them in that order.
    rangedF.CallCtor(&v);
    EXPECT_EQ(SavedText(rangedF, &v), "0.000 0.000 1.000");
    rangedI.CallCtor(&v);
    EXPECT_EQ(SavedText(rangedI, &v), "0 0 1");
    cStr text("a <b> & c");
    _cStr s;
    EXPECT_EQ(SavedText(s, &text), "a <b> & c");
}

// Runs with a locale whose decimal separator is a comma, for the test's scope. If no such locale
// is available, the test stops with the reason. Saved floats must still use a point.
TEST(cDescriptorText, FloatsUseAPointUnderACommaLocale) {
    ScopedCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << comma.WhyNot();
    _cFloat3 f3;
    float values[3] = {1.5f, -0.25f, 3};
    EXPECT_EQ(SavedText(f3, values), "1.500 -0.250 3.000");
}

// Numbers are read from the front and leniently. Leading space is skipped, a comma in a float
// counts as a decimal point, and trailing text or an extra component is ignored, so " 2,25xyz"
// gives 2.25 and "1 2 3 4" gives 1 2 3. For _cVec3i, "1,2;3" still gives 1 2 3. A missing
// component, a non-number or an out-of-range value fails with a message naming the type.
TEST(cDescriptorText, ReadTexts) {
    _cFloat f;
    _cInt i;
    _cFloat3 f3;
    _cFloat2 f2;
    _cColor color;
    _cVec3i v3;
    _cVec2i v2;
    _cBind bind;
    _cSliderRangedF rangedF;
    struct Case {
        cClass* descriptor;
        const char* text;
        std::vector<float> floats;  // expected components (floats or ints)
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {&f, "1.5", {1.5f}, true, ""},
        {&f, " 2,25xyz", {2.25f}, true, ""},
        {&f, "x", {0}, false, "unable to read float from XML: x\n"},
        {&f, "", {0}, false, "unable to read float from XML: \n"},
        {&f, "340282366920938463463374607431768211456.0", {0}, false,  // 2^128: beyond every float
         "unable to read float from XML: 340282366920938463463374607431768211456.0\n"},
        {&i, "12abc", {12}, true, ""},
        {&i, "abc", {0}, false, "unable to read dword from XML: abc\n"},
        {&i, "99999999999", {0}, false, "unable to read dword from XML: 99999999999\n"},
        {&f3, "1 2 3", {1, 2, 3}, true, ""},
        {&f3, "1 2", {0, 0, 0}, false, "Parsing error during \"_cFloat3\" read from XML: 1 2\n"},
        {&f3, "1 2 3 4", {1, 2, 3}, true, ""},
        {&f3, "1,5 2 3", {1.5f, 2, 3}, true, ""},
        {&f3, "1 x 3", {0, 0, 0}, false, "Parsing error during \"_cFloat3\" read from XML: 1 x 3\n"},
        {&f3, "1 2 1111111111111111111111111111111111111111111111111",
         {0, 0, 0},
         false,
         "Parsing error during \"_cFloat3\" read from XML: 1 2 1111111111111111111111111111111111111111111111111\n"},
        {&f2, "4", {0, 0}, false, "Parsing error during \"_cFloat2\" read from XML: 4\n"},
        {&color, "1 0 0", {0, 0, 0, 0}, false, "Parsing error during \"_cFloat4\" read from XML: 1 0 0\n"},
        {&rangedF, "0.5 0 2", {0.5f, 0, 2}, true, ""},
        {&v3, "1,2;3", {1, 2, 3}, true, ""},
        {&v2, "7", {0, 0}, false, "Parsing error during \"_cVec2i\" read from XML: 7\n"},
        {&v3, "1 2 z", {0, 0, 0}, false, "Parsing error during \"_cVec3i\" read from XML: 1 2 z\n"},
        {&bind, "65", {65}, true, ""},
        {&bind, "x", {-1}, false, "Parsing error during \"int\" read from XML: x\n"},
    };
    for (const Case& c : cases) {
        bool ints = c.descriptor == &i || c.descriptor == &v3 || c.descriptor == &v2 || c.descriptor == &bind;
        Value v;
        // A failed load is expected to write zeros, or -1 for _cBind, over this pattern. A
        // component the load left untouched therefore shows up as a mismatch.
        for (int k = 0; k < 4; k++) v.I[k] = 0x5A5A5A5A;  // the load must set every component
        Loaded loaded = LoadText(*c.descriptor, c.text, &v);
        EXPECT_EQ(loaded.Ok, c.ok) << c.text;
        EXPECT_EQ(loaded.Message, c.message) << c.text;
        for (size_t k = 0; k < c.floats.size(); k++)
            EXPECT_EQ(ints ? float(v.I[k]) : v.F[k], c.floats[k]) << c.descriptor->GetClassName() << " " << c.text;
    }
}

// A bool loads true only when its text starts with the lowercase word true after leading spaces.
// "trueish" passes, while "True", "1", an empty text and a tab before true all give false. No text
// makes the load fail.
TEST(cDescriptorText, BoolsAndStringsNeverFail) {
    _cBool b;
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"true", true},   {"  true", true}, {"trueish", true}, {"True", false},
                 {"1", false},     {"", false},      {"\ttrue", false}, {"false", false}};
    for (const auto& c : cases) {
        // Starting from the opposite value shows that every load writes the member, even when the
        // result is false.
        bool value = !c.value;
        Loaded loaded = LoadText(b, c.text, &value);
        EXPECT_TRUE(loaded.Ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // A file-path member takes the text exactly as given and replaces the old contents.
    _cXmlFile path;
    cStr text("old");
    EXPECT_TRUE(LoadText(path, "a/b.xml", &text).Ok);
    EXPECT_STREQ(text.Ptr(), "a/b.xml");
}

// _cIndex saves the name of the item at the index, and an index past the items saves empty text.
// Loading matches names case-sensitively. An unmatched or empty name sets 0 without any message.
TEST(cDescriptorText, EnumerationValuesGoByItemName) {
    _cIndex index;
    cEnum* levels = LowHigh();
    int value = 1;
    EXPECT_EQ(SavedText(index, &value, levels), "High");
    value = 0;
    EXPECT_EQ(SavedText(index, &value, levels), "Low");
    value = 5;
    EXPECT_EQ(SavedText(index, &value, levels), "");

    const struct {
        const char* text;
        int value;
    } reads[] = {{"High", 1}, {"Low", 0}, {"high", 0}, {"", 0}, {"Medium", 0}};
    for (const auto& r : reads) {
        value = 7;
        Loaded loaded = LoadText(index, r.text, &value, levels);
        EXPECT_TRUE(loaded.Ok);
        EXPECT_EQ(loaded.Message, "") << r.text;  // unknown names load as 0 silently
        EXPECT_EQ(value, r.value) << r.text;
    }
    // Without an enumeration: nothing saved, nothing loaded, a message.
    value = 1;
    // With no enumeration passed as extra, Save writes nothing. Load returns false, leaves the
    // value at 1, and reports both the descriptor type and the node's name, here Level.
    EXPECT_EQ(SavedText(index, &value), "");
    cXml node("Level");
    node.Assign_string("High");
    LogDialogAnswer answer("Ignore");
    cErrorPager pager;
    EXPECT_FALSE(index.Load(node, &value, &pager, nullptr));
    EXPECT_EQ(value, 1);
    EXPECT_STREQ(pager.Text.Ptr(), "cEnum not assigned for type \"_cIndex\" for variable Level\n");
}

// Display descriptors save empty text. On load they ignore the text and write their default
// instead: an empty string, 0, 0, and -1 for _cImageID.
TEST(cDescriptorText, DisplayValuesAreNeverPersisted) {
    _cLabel label;
    _cLabelInt labelInt;
    _cLabelEnum labelEnum;
    _cImageID image;
    cStr text("shown");
    int number = 42;
    EXPECT_EQ(SavedText(label, &text), "");
    EXPECT_EQ(SavedText(labelInt, &number), "");
    EXPECT_EQ(SavedText(labelEnum, &number, LowHigh()), "");
    EXPECT_EQ(SavedText(image, &number), "");
    EXPECT_TRUE(LoadText(label, "x", &text).Ok);
    EXPECT_STREQ(text.Ptr(), "");
    EXPECT_TRUE(LoadText(labelInt, "5", &number).Ok);
    EXPECT_EQ(number, 0);
    number = 3;
    EXPECT_TRUE(LoadText(labelEnum, "High", &number, LowHigh()).Ok);
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(LoadText(image, "5", &number).Ok);
    EXPECT_EQ(number, -1);
}

namespace {
// Mixes members that copy directly, the two display ints, an embedded object and a button. One
// FullCopy then shows how each kind is handled.
class cTestDisplay : public cClass {
    ORVEX_CLASS(cTestDisplay)
    int Count;
    int Shown;
    int Level;
    float Speed;
    cTestInner Inner;
    int Presses = 0;
    void Press() { Presses++; }
};
void cTestDisplay::RegisterMemberList() {
    Member(&Count, "Count");
    Member<_cLabelInt>(&Shown, "Shown");
    Member<_cLabelEnum>(&Level, "Level", LowHigh());
    Member(&Speed, "Speed");
    Member(&Inner, "Inner");
    ORVEX_BUTTON(cTestDisplay, Press);
}
}  // namespace

// Count, Speed and Inner.Value arrive as values. Shown and Level come out at 0 even though both
// sides held other numbers. The button is pressed on neither object.
TEST(cDescriptorText, CopiesGoDirectlyExceptForDisplayIntsAndButtons) {
    cTestDisplay source, destination;
    source.Count = 3;
    source.Shown = 8;
    source.Level = 1;
    source.Speed = 2.5f;
    source.Inner.Value = 6;
    destination.Shown = 5;
    destination.Level = 1;
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &destination, &destination, nullptr, nullptr));
    EXPECT_EQ(destination.Count, 3);
    EXPECT_EQ(destination.Speed, 2.5f);
    EXPECT_EQ(destination.Inner.Value, 6);
    EXPECT_EQ(destination.Shown, 0);  // through the text form, which holds nothing
    EXPECT_EQ(destination.Level, 0);
    EXPECT_EQ(destination.Presses, 0);
    EXPECT_EQ(source.Presses, 0);
}

// Fields are found by member name and rendered as their saved text. An embedded object or an
// unknown name gives empty text, and the int and float getters return the caller's default in
// those cases.
TEST(cDescriptorText, FieldsReadAsText) {
    cTestDisplay object;
    object.Count = 12;
    object.Speed = 1.5f;
    EXPECT_STREQ(object.GetStringField("Count"), "12");
    EXPECT_STREQ(object.GetStringField("Speed"), "1.500");
    EXPECT_STREQ(object.GetStringField("Inner"), "");  // an embedded object has no text
    EXPECT_STREQ(object.GetStringField("Missing"), "");
    EXPECT_EQ(object.GetIntField("Count", 7), 12);
    EXPECT_EQ(object.GetIntField("Missing", 7), 7);
    EXPECT_EQ(object.GetFloatField("Speed", 0.0f), 1.5f);
    EXPECT_EQ(object.GetFloatField("Inner", -1.0f), -1.0f);
    _cInt descriptor;
    // Asked of a bare descriptor rather than of an object, even a real member name like Count
    // finds nothing.
    EXPECT_STREQ(descriptor.GetStringField("Count"), "");

    // The presentation text of a value is its saved text.
    cStr text("kept");
    _cFloat3 f3;
    cVec3 v(1, 2, 3);
    // For a field name other than "value", the call returns 0 and leaves text as it was. For
    // "value", it writes the data's saved text.
    EXPECT_EQ(f3.GetClassPresentationMask(text, &v, nullptr, "other", 0), 0);
    EXPECT_STREQ(text.Ptr(), "kept");
    f3.GetClassPresentationMask(text, &v, nullptr, "value", 0);
    EXPECT_STREQ(text.Ptr(), "1.000 2.000 3.000");
}
