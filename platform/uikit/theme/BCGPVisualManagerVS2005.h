// CBCGPVisualManagerVS2005: The Visual Studio 2005 look: beige bars, blue tool-window captions.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManagerVS2005 : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManagerVS2005)

public:
    CBCGPVisualManagerVS2005();
    static Palette ThemePalette();
};
