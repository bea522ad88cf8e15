// Saving and loading of reflected objects: trees, the short form, files and
// strings, and the reports of the error pager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "classengine/cClassSave.h"
#include "tests/classengine/TestClasses.h"
#include "tests/classengine/XmlTestClasses.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/NodeMemory.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The golden files, which also seed the fuzzer of the XML parser and loader.
std::string GoldenPath(const char* name) { return std::string(ORVEX_TEST_SOURCE_DIR) + "/classengine/data/xml/" + name; }

// The full form saves the whole tree into an XML root and prints it, defaults included. ShortForm
// goes through WriteToString, which the golden tests show leaves out members still at their
// defaults.
std::string FullForm(cClass& object) {
    cXml root;
    object.Save(root, &object, nullptr);
    cStr text;
    root.PutTagsIntoString(&text, 0);
    return text.Ptr();
}

std::string ShortForm(cClass& object) {
    cStr text;
    // A failed write fails the test through EXPECT_TRUE, but the text is still returned.
    EXPECT_TRUE(object.WriteToString(&text));
    return text.Ptr();
}

// A spline with one control point, as in the golden files.
void OneNode(cTestSpline& spline) { spline.AddNode(cVec3(1, 2, 0), cVec3(2, 0, 0)); }

// The log since mark, without the CRs the log puts before every LF.
std::string LogSince(int mark) {
    // Copies the dialog log from mark to the end, dropping each '\r' so the expectations can use
    // plain '\n'.
    std::string text;
    for (int i = mark; i < cLog::s_LogForDialog.Length; i++)
        if (cLog::s_LogForDialog.Str[i] != '\r') text += cLog::s_LogForDialog.Str[i];
    return text;
}

// A member without an address (it points at the object) beside real ones.
class cTestWithUnstored : public cClass {
    // Ghost has no address, and Hidden is registered under NoSaveMode. The full form therefore
    // writes only Text, yet a file may still set Hidden.
    ORVEX_CLASS(cTestWithUnstored)
    cStr Text;
    int Hidden;
};
void cTestWithUnstored::RegisterMemberList() {
    Unstored<_cStr>("Ghost");
    Member(&Text, "Text");
    cClass::NoSaveMode = true;
    Member(&Hidden, "Hidden");
}

}  // namespace

// The one-node spline in both forms, and a transform at its defaults and with one member moved,
// must match the golden files byte for byte.
TEST(cClassSave, GoldenForms) {
    cTestSpline spline;
    OneNode(spline);
    EXPECT_EQ(FullForm(spline), ReadText(GoldenPath("spline_full.xml")));
    EXPECT_EQ(ShortForm(spline), ReadText(GoldenPath("spline_short.xml")));

    cTestTransform transform;
    EXPECT_EQ(ShortForm(transform), ReadText(GoldenPath("transform_default.xml")));
    transform.Translate = cVec3(2, 0, 0);
    EXPECT_EQ(ShortForm(transform), ReadText(GoldenPath("transform_short.xml")));
    // The short form leaves the object itself alone.
    EXPECT_EQ(transform.Scale, cVec3(1, 1, 1));
    EXPECT_EQ(transform.Translate, cVec3(2, 0, 0));
}

// List items are always written, so the two default nodes appear as empty elements, while
// Transform keeps only the changed Rotate.
TEST(cClassSave, ShortFormKeepsEveryListItemAndDropsNestedDefaults) {
    cTestSpline spline;
    spline.Nodes.Add(new cTestSplineNode);
    spline.Nodes.Add(new cTestSplineNode);
    spline.Transform.Rotate = cAngles(0, 90, 0);
    EXPECT_EQ(ShortForm(spline),
              "<cTestSpline>\n"
              " <Transform>\n"
              "  <Rotate>0.000 90.000 0.000</Rotate>\n"
              " </Transform>\n"
              " <Nodes>\n"
              "  <cTestSplineNode></cTestSplineNode>\n"
              "  <cTestSplineNode></cTestSplineNode>\n"
              " </Nodes>\n"
              "</cTestSpline>\n");
}

// Before loading, the spline holds five nodes and non-default values in SampledCount and Scale.
// The file's three nodes replace the list instead of merging with it, while the members the file
// omits keep these values.
TEST(cClassSave, LoadingReplacesListsAndKeepsMembersTheFileLeavesOut) {
    RegisterXmlTestClasses();
    cTestSpline spline;
    for (int i = 0; i < 5; i++) spline.AddNode(cVec3(float(i), 0, 0), cVec3());
    spline.SampledCount = 3;
    spline.Transform.Scale = cVec3(2, 2, 2);
    ASSERT_TRUE(spline.ReadFromFile(GoldenPath("spline_three_nodes.xml").c_str()));

    ASSERT_EQ(spline.Nodes.Count(), 3);
    EXPECT_STREQ(spline.Nodes[0]->GetClassName(), "cTestSplineNode");
    EXPECT_EQ(spline.Nodes[0]->EP, cVec3(0, 0, 0));
    cTestWeightedNode* weighted = dynamic_cast<cTestWeightedNode*>(spline.Nodes[1]);
    ASSERT_NE(weighted, nullptr);
    EXPECT_EQ(weighted->EP, cVec3(0, 5, 0));
    EXPECT_EQ(weighted->Weight, 0.25f);
    EXPECT_EQ(spline.Nodes[2]->CV0, cVec3(-1.5f, 0, 0));
    // Each loaded item gets the list as its parent, and the list gets the spline.
    for (int i = 0; i < 3; i++) EXPECT_EQ(spline.Nodes[i]->Parent, &spline.Nodes);
    EXPECT_EQ(spline.Nodes.Parent, &spline);
    EXPECT_TRUE(spline.Closed);
    EXPECT_EQ(spline.SampledCount, 3);                 // not in the file: kept
    EXPECT_EQ(spline.Transform.Scale, cVec3(2, 2, 2));  // likewise

    // Written again and read into a fresh object: the same saved form.
    cStr text;
    // Writing the loaded spline and reading that text into a fresh object must give the same short
    // form again.
    ASSERT_TRUE(spline.WriteToString(&text));
    cTestSpline other;
    ASSERT_TRUE(other.ReadFromString(text));
    EXPECT_EQ(ShortForm(other), text.Ptr());
}

// WriteToFile with a full path writes the short form. ReadFromFile with a bare name finds it under
// the test data folder and logs the load line.
TEST(cClassSave, FilesGoThroughTheFileLayer) {
    cTestSpline spline;
    OneNode(spline);
    std::string path = TestDataFolder() + "/spline.xml";
    EXPECT_TRUE(spline.WriteToFile(path.c_str()));
    EXPECT_EQ(ReadText(path), ReadText(GoldenPath("spline_short.xml")));

    cTestSpline read;
    EXPECT_TRUE(read.ReadFromFile("spline.xml"));  // relative to the data folder
    ASSERT_EQ(read.Nodes.Count(), 1);
    EXPECT_EQ(read.Nodes[0]->CV1, cVec3(2, 0, 0));
    EXPECT_NE(LogSince(0).find("Loading Xml file \"spline.xml\"..."), std::string::npos);

    cFile file;
    // Writing into a cFile produces as many bytes as the file on disk holds.
    EXPECT_TRUE(spline.WriteToFile(&file));
    EXPECT_EQ(file.Size(), int(ReadText(path).size()));
}

// A missing file, an unclosed root and an empty string all fail to load, and Translate keeps the
// value set before. The store to an unwritable path fails as well, and the two dialogs appear only
// when a display exists.
TEST(cClassSave, FailuresLeaveTheObjectAndReportFalse) {
    LogDialogAnswer answer("Ignore");
    cTestTransform transform;
    transform.Translate = cVec3(1, 1, 1);
    EXPECT_FALSE(transform.ReadFromFile("no/such/file.xml"));
    EXPECT_FALSE(transform.ReadFromString("<cTestTransform><Translate>5 5 5</Translate>"));  // never closed
    EXPECT_FALSE(transform.ReadFromString(""));
    EXPECT_EQ(transform.Translate, cVec3(1, 1, 1));
    // A store that fails is not a success.
    EXPECT_FALSE(transform.WriteToFile("/proc/orvex-no-such-place/t.xml"));
    if (LogDialogAnswer::HasDisplay()) {
        ASSERT_EQ(answer.Count(), 2);
        EXPECT_TRUE(DialogShows(answer.Seen()[0].Text, "Can't load file \"no/such/file.xml\""));
        EXPECT_TRUE(DialogShows(answer.Seen()[1].Text, "Can't save file \"/proc/orvex-no-such-place/t.xml\""));
    }
    // Something that is not a reflected object has nothing to write.
    _cInt descriptor;
    cFile file;
    file.Copy("x", 1, "f");
    EXPECT_FALSE(descriptor.WriteToFile(&file));
    EXPECT_EQ(file.Size(), 0);
    EXPECT_FALSE(descriptor.ReadFromString("<a></a>"));
}

// Bogus is not a member of cTestTransform. Loading still succeeds and sets Scale, and the warning
// quotes the whole parent node as written.
TEST(cClassSave, UnknownNamesAreReportedWithTheParentNode) {
    const char* text =
        "<cTestTransform>\n"
        " <Bogus>1</Bogus>\n"
        " <Scale>3 3 3</Scale>\n"
        "</cTestTransform>\n";
    std::string path = TestDataFolder() + "/bogus.xml";
    ASSERT_TRUE(WriteText(path, text));
    {
        LogDialogAnswer answer("Ignore");
        // The log length is marked first so only text from this load is compared.
        int mark = cLog::s_LogForDialog.Length;
        cTestTransform transform;
        EXPECT_TRUE(transform.ReadFromFile(path.c_str()));
        EXPECT_EQ(transform.Scale, cVec3(3, 3, 3));  // the rest is loaded
        std::string expected = std::string("Class engine warning!\n\nUnknown identifier Bogus of class cTestTransform.\n") +
                               "XML source: " + text + "\n";
        EXPECT_NE(LogSince(mark).find(expected), std::string::npos) << LogSince(mark);
        if (LogDialogAnswer::HasDisplay()) {
        EXPECT_EQ(answer.Count(), 1);
    }
    }
    // The safe read skips it without a word (the outer guard fails on any dialog).
    int mark = cLog::s_LogForDialog.Length;
    cTestTransform quiet;
    // The safe read logs only its load line, and still loads Scale.
    EXPECT_TRUE(quiet.SafeReadFromFile(path.c_str()));
    EXPECT_EQ(quiet.Scale, cVec3(3, 3, 3));
    EXPECT_EQ(LogSince(mark), " # Loading xml file \"" + path + "\"...\n");
}

// Nope is unknown, so the pager records one line, and the logged source is the written parent cut
// at 500 characters plus "...". Here the head "<cTestPlain>\n <Nope></Nope>\n <Name>" takes 35
// characters, so 465 'n' follow it.
TEST(cClassSave, LongExcerptsAreCutAt500Characters) {
    cXml root("cTestPlain");
    root.AddSubQuote("Nope", "");
    root.AddSubQuote("Name", std::string(600, 'n').c_str());
    LogDialogAnswer answer("Ignore");
    int mark = cLog::s_LogForDialog.Length;
    cErrorPager pager;
    cTestPlain plain;
    plain.Load(root, &plain, &pager, nullptr);
    // The 600-character Name still loads in full; only the quoted excerpt is cut.
    EXPECT_EQ(plain.Name.Length, 600);
    EXPECT_STREQ(pager.Text.Ptr(), "Unknown identifier Nope of class cTestPlain.\n");
    std::string head = "<cTestPlain>\n <Nope></Nope>\n <Name>";
    std::string excerpt = head + std::string(500 - head.size(), 'n') + "...";
    EXPECT_NE(LogSince(mark).find("XML source: " + excerpt + "\n"), std::string::npos) << LogSince(mark);

    // A pager that does not echo records nothing.
    cErrorPager silent(false);
    // A pager built with false takes the same reports but keeps no text.
    plain.Load(root, &plain, &silent, nullptr);
    EXPECT_EQ(silent.Text.Length, 0);
    // print records always and logs only when echoing.
    silent.print("%s %d", "kept", 1);
    EXPECT_STREQ(silent.Text.Ptr(), "kept 1");
}

// Each report quotes the parent by the start of its written text alone, the
// same excerpt as the whole text cut at 500 characters.
TEST(cClassSave, ReportsUnderAHugeParentQuoteItsFirst500Characters) {
    // The root's tag text is over a million characters long, so the written parent far exceeds the
    // 500-character excerpt, and each of the three unknown children yields a report.
    cXml root((std::string("cTestPlain ") + std::string(1 << 20, 't')).c_str());
    for (int i = 0; i < 3; i++) root.AddSubQuote(("Nope" + std::to_string(i)).c_str(), "1");
    cStr whole;
    ASSERT_EQ(root.PutTagsIntoString(&whole, 0), 0);
    // The expected excerpt is the whole written text cut to its first 500 characters, plus "...".
    const std::string excerpt = std::string(whole.Ptr(), 500) + "...";
    LogDialogAnswer answer("Ignore");
    int mark = cLog::s_LogForDialog.Length;
    cErrorPager pager;
    cTestPlain plain;
    plain.Load(root, &plain, &pager, nullptr);
    std::string logged = LogSince(mark);
    for (int i = 0; i < 3; i++) {
        std::string report = "Class engine warning!\n\nUnknown identifier Nope" + std::to_string(i) +
                             " of class cTestPlain.\nXML source: " + excerpt + "\n";
        EXPECT_NE(logged.find(report), std::string::npos) << i;
    }
    // The pager keeps one line per unknown name, in order, without the excerpt.
    EXPECT_STREQ(pager.Text.Ptr(),
                 "Unknown identifier Nope0 of class cTestPlain.\nUnknown identifier Nope1 of class cTestPlain.\n"
                 "Unknown identifier Nope2 of class cTestPlain.\n");
}

TEST(cClassSave, NoSaveMembersStillLoadAndAddresslessOnesAreSkipped) {
    cTestWithUnstored object;
    object.Text = "t";
    object.Hidden = 4;
    // Only Text is written: Ghost has no address and Hidden is NoSave.
    EXPECT_EQ(FullForm(object), "<cTestWithUnstored>\n <Text>t</Text>\n</cTestWithUnstored>\n");
    // A file naming the member without an address must not write over the
    // object itself (its address is the object).
    ASSERT_TRUE(object.ReadFromString("<x><Ghost>overwritten</Ghost><Hidden>9</Hidden><Text>u</Text></x>"));
    // The NoSave member still loads from the file, and Ghost is skipped, so Text and Hidden take
    // the file's values.
    EXPECT_EQ(object.Hidden, 9);
    EXPECT_STREQ(object.Text.Ptr(), "u");
    EXPECT_STREQ(object.GetStringField("Ghost"), "");
    std::unique_ptr<cClass> copy(object.Clone());
    // The clone carries the loaded Text.
    EXPECT_STREQ(static_cast<cTestWithUnstored*>(copy.get())->Text.Ptr(), "u");
}

// Members are matched by name, not by the root tag, so Position loads into cTestPlain. Scale is
// unknown there and raises one warning dialog when a display exists.
TEST(cClassSave, AFileOfAnotherClassLoadsTheMembersWhoseNamesMatch) {
    cTestPlain plain;
    LogDialogAnswer answer("Ignore");
    ASSERT_TRUE(plain.ReadFromString("<cTestTransform><Position>1 2 3</Position><Scale>2 2 2</Scale></cTestTransform>"));
    EXPECT_EQ(plain.Position, cVec3(1, 2, 3));
    if (LogDialogAnswer::HasDisplay()) {
        EXPECT_EQ(answer.Count(), 1);
    }  // Scale is no member of cTestPlain
}

// A null list item is saved as a sub-node whose name and value are both "nullptr". The Nodes node
// is flagged as a list, while a plain member such as Closed is not.
TEST(cClassSave, NullMembersAndItems) {
    cTestSpline spline;
    spline.Nodes.Add(nullptr);
    cXml root;
    spline.Save(root, &spline, nullptr);
    cXml* nodes = root.GetSubQuote("Nodes");
    ASSERT_NE(nodes, nullptr);
    EXPECT_TRUE(nodes->IsList);
    ASSERT_EQ(nodes->GetNSubQuotes(), 1);
    EXPECT_STREQ(nodes->GetSubQuote(0)->GetQuoteName(), "nullptr");
    EXPECT_STREQ(nodes->GetSubQuote(0)->Get_string(), "nullptr");
    EXPECT_FALSE(root.GetSubQuote("Closed")->IsList);
}

TEST(cClassSave, CloneIsIndependent) {
    cTestSpline spline;
    OneNode(spline);
    spline.Transform.Translate = cVec3(4, 0, 0);
    // Clone builds new nodes parented to the clone's own list, so editing a cloned node leaves the
    // original's node alone.
    std::unique_ptr<cTestSpline> clone(static_cast<cTestSpline*>(spline.Clone()));
    ASSERT_EQ(clone->Nodes.Count(), 1);
    EXPECT_NE(clone->Nodes[0], spline.Nodes[0]);
    EXPECT_EQ(clone->Nodes[0]->Parent, &clone->Nodes);
    clone->Nodes[0]->EP = cVec3(9, 9, 9);
    EXPECT_EQ(spline.Nodes[0]->EP, cVec3(1, 2, 0));
    EXPECT_EQ(clone->Transform.Translate, cVec3(4, 0, 0));
    EXPECT_EQ(clone->Transform.Parent, clone.get());
}

TEST(cClassSave, LoadMemberAndDeleteDefaultSubFields) {
    cTestTransform transform;
    cXml node("whatever");
    node.Assign_string("7 8 9");
    // LoadMember takes a member index; index 3 is Translate. Index 0 is a button without a value,
    // and index 9 also returns false.
    EXPECT_TRUE(transform.LoadMember(node, &transform, 3, nullptr, nullptr));  // Translate
    EXPECT_EQ(transform.Translate, cVec3(7, 8, 9));
    EXPECT_FALSE(transform.LoadMember(node, &transform, 0, nullptr, nullptr));  // the button has no value
    EXPECT_FALSE(transform.LoadMember(node, &transform, 9, nullptr, nullptr));

    cXml root;
    transform.Save(root, &transform, nullptr);
    // DeleteDefaultSubFields prunes the saved tree down to the members that differ from their
    // defaults, here only Translate.
    transform.DeleteDefaultSubFields(root, &transform, nullptr);
    cStr text;
    root.PutTagsIntoString(&text, 0);
    EXPECT_STREQ(text.Ptr(), "<cTestTransform>\n <Translate>7.000 8.000 9.000</Translate>\n</cTestTransform>\n");
}

// The golden file covers every kind of member. LabelInt, ImageID and Label are set before loading
// and are not in the file.
TEST(cClassSave, EveryKindOfMemberRoundTrips) {
    RegisterXmlTestClasses();
    cTestEveryMember object;
    object.LabelInt = 5;
    object.ImageID = 3;
    object.Label = "shown";
    ASSERT_TRUE(object.ReadFromFile(GoldenPath("every_member.xml").c_str()));
    EXPECT_EQ(object.Int, -42);
    EXPECT_STREQ(object.Text.Ptr(), "a < b > c &amp d");
    EXPECT_EQ(object.Color.g, 0.5f);
    EXPECT_EQ(object.Triple[2], 7);
    EXPECT_EQ(object.RangedF[2], 2.0f);
    EXPECT_STREQ(object.Xml.Ptr(), "Xmls/Settings.Xml");
    EXPECT_EQ(object.Level, 2);
    EXPECT_EQ(object.Transform.Scale, cVec3(2, 2, 2));
    ASSERT_EQ(object.Children.Count(), 1);
    EXPECT_EQ(object.Children[0]->Int, 1);
    EXPECT_EQ(object.Children[0]->Children.Count(), 1);
    // Members the file leaves out keep their values, display values included.
    EXPECT_EQ(object.LabelInt, 5);
    EXPECT_EQ(object.Presses, 0);
    // Writing the loaded object again must reproduce the golden file exactly.
    EXPECT_EQ(ShortForm(object), ReadText(GoldenPath("every_member.xml")));
}

namespace {
// A member read and written only through accessors.
class cTestProperty : public cClass {
    ORVEX_CLASS(cTestProperty)
    int Stored = 0;
    // Writes counts calls to Set, so the test can see each load path go through the setter exactly
    // once.
    int Writes = 0;
    static int Get(void* object) { return static_cast<cTestProperty*>(object)->Stored; }
    static void Set(void* object, int value) {
        cTestProperty* self = static_cast<cTestProperty*>(object);
        self->Stored = value;
        self->Writes++;
    }
};
// Level is registered only by getter and setter, with no member address.
void cTestProperty::RegisterMemberList() { IntProperty<_cInt>(&Get, &Set, "Level"); }
}  // namespace

// Saving reads through Get. ReadFromString, LoadMember, LoadMemberDirect and the element info's
// Load each call Set once, four writes in all. LoadMemberDirect with index 1 fails because the
// class registers a single member.
TEST(cClassSave, PropertiesAreWrittenBackThroughTheirSetters) {
    cTestProperty object;
    object.Stored = 4;
    EXPECT_EQ(FullForm(object), "<cTestProperty>\n <Level>4</Level>\n</cTestProperty>\n");
    ASSERT_TRUE(object.ReadFromString("<cTestProperty><Level>11</Level></cTestProperty>"));
    EXPECT_EQ(object.Stored, 11);
    EXPECT_EQ(object.Writes, 1);

    cXml node("Level");
    node.Assign_string("12");
    EXPECT_TRUE(object.LoadMember(node, &object, 0, nullptr, nullptr));
    EXPECT_EQ(object.Stored, 12);
    int value = 13;
    EXPECT_TRUE(object.LoadMemberDirect(&value, nullptr, 0));
    EXPECT_EQ(object.Stored, 13);
    node.Assign_string("14");
    object.GetElementInfo("Level", &object).Load(&node, nullptr);
    EXPECT_EQ(object.Stored, 14);
    EXPECT_EQ(object.Writes, 4);
    EXPECT_FALSE(object.LoadMemberDirect(&value, nullptr, 1));
}

// Memory for the tree refused while an object is saved: writing it and
// copying it through its text fail with a class-engine warning and leave the
// file and the copy untouched; with memory back both work.
TEST(cClassSave, WritingOrCopyingWithoutMemoryForTheTreeChangesNothing) {
    // Each case runs once under LimitNodeBlocks and must fail with its warning while leaving the
    // file or the copy empty, then succeed once the limit ends. Finally the file's bytes and the
    // copy's written text must equal the text written before.
    ORVEX_IN_FRESH_PROCESS({
        cTestSpline spline;
        for (int i = 0; i < 20; i++) spline.AddNode(cVec3(float(i), 1, 0), cVec3(1, 0, 0));
        cStr written;
        ORVEX_CHILD_CHECK(spline.WriteToString(&written));
        cFile file;
        cTestSpline copy;
        struct Case {
            const char* Warning;
            // Run returns true when the operation reports success or leaves output behind, so
            // false means it failed and changed nothing.
            std::function<bool()> Run;  // true: done
        };
        const Case cases[] = {
            {"Class engine warning!\nNot enough memory to write cTestSpline as XML; nothing done.",
             [&] { return spline.WriteToFile(&file) || file.Size() > 0; }},
            {"Class engine warning!\nNot enough memory to copy cTestSpline as XML; nothing done.",
             [&] { return cClass_CopyThroughText(&spline, &spline, nullptr, &copy, &copy, nullptr) || copy.Nodes.Count() > 0; }},
        };
        LogDialogAnswer answer("Ignore");
        for (const Case& c : cases) {
            // The limit is set before each failing run and lifted right after, so the second Run
            // of the same case has memory again.
            orvex_test::LimitNodeBlocks(8);
            ORVEX_CHILD_CHECK(!c.Run());
            ORVEX_CHILD_CHECK(answer.Count() > 0 && DialogShows(answer.Last().Text, c.Warning));
            orvex_test::EndNodeBlockLimit();
            ORVEX_CHILD_CHECK(c.Run());
        }
        ORVEX_CHILD_CHECK(answer.Count() == 2);
        ORVEX_CHILD_CHECK(std::string(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size())) == written.Ptr());
        cStr copied;
        ORVEX_CHILD_CHECK(copy.WriteToString(&copied) && copied == written);
    });
}
