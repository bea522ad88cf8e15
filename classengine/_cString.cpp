/*
 * Implements the plain text descriptor, which the seven file-path descriptors inherit unchanged:
 * the member is a cStr, saved as the XML node's body text and copied by cStr assignment.
 */
#include "classengine/_cString.h"

namespace orvex {

/*
================================================================================
_cStr
================================================================================
*/
void _cStr::CallCtor(void* data) { static_cast<cStr*>(data)->Clear(); }

bool _cStr::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    // A null on either side copies nothing, but the call still reports success.
    if (source && destination) *static_cast<cStr*>(destination) = *static_cast<const cStr*>(source);
    return true;
}

void _cStr::Save(cXml& node, void* data, void*) { node.Body = *static_cast<const cStr*>(data); }

// Any body text is a valid string, so loading cannot fail and never writes to the pager.
bool _cStr::Load(cXml& node, void* data, cErrorPager*, void*) {
    *static_cast<cStr*>(data) = node.Body;
    return true;
}

}  // namespace orvex
