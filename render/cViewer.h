// cViewer: a camera the renderer draws through. So far it holds what the
// renderer reads of it: the viewport rectangle in window points.
#pragma once

#include "foundation/cRect.h"

namespace orvex {

/*
================================================================================
cViewer
================================================================================
*/
class cViewer {
public:
    cRect Viewport = cRect(0.0f, 0.0f, 0.0f, 0.0f);  // where it draws, bottom-up window points

    virtual ~cViewer() = default;
};

}  // namespace orvex
