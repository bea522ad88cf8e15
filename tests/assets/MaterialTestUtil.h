// Helpers of the material tests: the tags an object saves, in order.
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

}  // namespace orvex_test
