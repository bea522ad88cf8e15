// Helpers of the material tests: the tags an object saves and the members
// the editor lists, in order, and a button pressed as the editor does.
#pragma once

#include <string>
#include <vector>

#include "classengine/cClass.h"

namespace orvex_test {

// The element names of a full save of object, in order.
inline std::vector<std::string> SavedTags(orvex::cClass& object) {
    orvex::cXml root;
    object.Save(root, &object, nullptr);
    std::vector<std::string> tags;
    for (int i = 0; i < root.GetNSubQuotes(); i++) tags.push_back(root.GetSubQuote(i)->GetQuoteName());
    return tags;
}

// The registered member names in order, " (simple)" after those shown in
// simple form.
inline std::vector<std::string> MemberTable(orvex::cClass& object) {
    std::vector<std::string> rows;
    for (int i = 0; i < object.GetAmountOfElements(); i++) {
        orvex::cOneClassMemberStorage* record = object.GetElementCMS(i);
        rows.push_back(std::string(record->Name.Ptr()) + (record->Simple ? " (simple)" : ""));
    }
    return rows;
}

// Calls the button member of that name on object; false when there is none.
inline bool Press(orvex::cClass& object, const char* name) {
    for (int i = 0; i < object.GetAmountOfElements(); i++) {
        if (std::string(object.GetElementID(i)) != name) continue;
        orvex::cClass* button = object.GetElementClass(i);
        if (!button || !button->CheckIfFunction()) return false;
        button->Call(&object);
        return true;
    }
    return false;
}

}  // namespace orvex_test
