// CBCGPVisualManagerVS2008: The Visual Studio 2008 look: grey-blue bars, light blue captions.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManagerVS2008 : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManagerVS2008)

public:
    CBCGPVisualManagerVS2008();
    static Palette ThemePalette();
};
