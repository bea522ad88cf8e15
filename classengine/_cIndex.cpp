/*
 * Keeps an enumeration member as a plain int and writes it to XML as the name of one of its items.
 * Both directions use the cEnum passed as extra. Construction and copying ignore that extra and
 * work on the 4 raw bytes.
 */
#include "classengine/_cIndex.h"

#include "classengine/cEnums.h"

namespace orvex {

void _cIndex::CallCtor(void* data) { *static_cast<int*>(data) = 0; }

bool _cIndex::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(int));
}

bool _cIndex::CompatibleWith(const char*, int size) { return size == 4; }

void _cIndex::Save(cXml& node, void* data, void* extra) {
    const cEnum* items = static_cast<const cEnum*>(extra);
    if (!items) return;
    int value = *static_cast<int*>(data);
    for (int i = 0; i < items->Items.List.Count(); i++) {
        // Items are scanned in list order and the first whose Index equals the value wins. A value
        // that matches no item leaves the body empty.
        if (items->Items.List[i].Index != value) continue;
        node.Body = items->Items.List[i].Str;
        return;
    }
    node.Body.Clear();
}

bool _cIndex::Load(cXml& node, void* data, cErrorPager* pager, void* extra) {
    const cEnum* items = static_cast<const cEnum*>(extra);
    // Without a cEnum, Load reports the problem when it has a pager, returns false, and leaves the
    // member unchanged.
    if (!items) {
        if (pager)
            pager->xml_print(node, "cEnum not assigned for type \"_cIndex\" for variable %s\n", node.GetQuoteName());
        return false;
    }
    // A name that is not an item (also the empty text) loads as 0, silently.
    int value = items->Items.IndexOf(node.Get_string());
    *static_cast<int*>(data) = value < 0 ? 0 : value;
    return true;
}

}  // namespace orvex
