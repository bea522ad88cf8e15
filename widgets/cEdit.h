// cEdit: the edit-field control. So far only its number of decimals, which
// the float member descriptors share so that files and fields agree.
#pragma once

namespace orvex {

/*
================================================================================
cEdit
================================================================================
*/
class cEdit {
public:
    // Decimals of floats shown in edit fields and written to XML.
    static const int Prec;
};

}  // namespace orvex
