// CBCGPSplitterWnd: a splitter window of the kit; the program only holds one without a window.
#pragma once

#include "uikit/core/BCGPWnd.h"

class CBCGPSplitterWnd : public CBCGPWnd
{
    DECLARE_DYNAMIC(CBCGPSplitterWnd)

public:
    CBCGPSplitterWnd() = default;
    ~CBCGPSplitterWnd() override = default;
};
