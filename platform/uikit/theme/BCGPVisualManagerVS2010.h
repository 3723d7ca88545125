// CBCGPVisualManagerVS2010: The Visual Studio 2010 look: dark blue bars, yellow active captions and tabs.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManagerVS2010 : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManagerVS2010)

public:
    CBCGPVisualManagerVS2010();
    static Palette ThemePalette();
};
