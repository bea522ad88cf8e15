// Member descriptors of strings: plain text and the seven file paths, which
// differ from the text only in name (the editor gives each its file dialog).
#pragma once

#include "classengine/_cDescriptor.h"

namespace orvex {

/*
================================================================================
_cStr: cStr, default "" (the buffer stays allocated)
================================================================================
*/
class _cStr : public cClass {
    ORVEX_DESCRIPTOR(_cStr)
    void CallCtor(void* data) override;
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                  void* destinationExtra, cClassCopyContext* context) override;
};

/*
================================================================================
File paths: cStr, default ""
================================================================================
*/
class _cImageFile : public _cStr {
    ORVEX_DESCRIPTOR(_cImageFile)
};
class _cModelFile : public _cStr {
    ORVEX_DESCRIPTOR(_cModelFile)
};
class _cAnimFile : public _cStr {
    ORVEX_DESCRIPTOR(_cAnimFile)
};
class _cCameraFile : public _cStr {
    ORVEX_DESCRIPTOR(_cCameraFile)
};
class _cBspFile : public _cStr {
    ORVEX_DESCRIPTOR(_cBspFile)
};
class _cXmlFile : public _cStr {
    ORVEX_DESCRIPTOR(_cXmlFile)
};
class _cSoundFile : public _cStr {
    ORVEX_DESCRIPTOR(_cSoundFile)
};

}  // namespace orvex
