// CBCGPVisualManager2013: The Office 2013 look in its white, light grey and dark grey styles.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManager2013 : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManager2013)

public:
    enum Style
    {
        Office2013_White,
        Office2013_LightGray,
        Office2013_DarkGray,
    };

    CBCGPVisualManager2013();

    // The style for managers made from now on; a current manager of this class takes it at once.
    static void SetStyle(Style style);
    static Style GetStyle() { return s_style; }
    static Palette StylePalette(Style style);

private:
    static Style s_style;
};
