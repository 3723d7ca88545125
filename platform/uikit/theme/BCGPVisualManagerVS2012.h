// The Visual Studio 2012 look in its light, dark and blue styles.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManagerVS2012 : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManagerVS2012)

public:
    enum Style
    {
        VS2012_Light,
        VS2012_Dark,
        VS2012_Blue,
    };

    CBCGPVisualManagerVS2012();

    // The style for managers made from now on; a current VS 2012 manager takes it at once.
    static void SetStyle(Style style);
    static Style GetStyle() { return s_style; }
    static Palette StylePalette(Style style);

private:
    static Style s_style;
};
