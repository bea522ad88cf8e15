// cToolBar: the row of buttons a form shows under its caption. So far only
// what a window needs to own one.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cToolBar
================================================================================
*/
class cToolBar : public cWnd {
public:
    int GetType() const override { return Types::ToolBar; }
};

}  // namespace orvex
