// CBCGPVisualManager2010: The Office 2010 look in its blue, black and silver styles.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManager2010 : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManager2010)

public:
    enum Style
    {
        Office2010_Blue,
        Office2010_Black,
        Office2010_Silver,
    };

    CBCGPVisualManager2010();

    // The style for managers made from now on; a current manager of this class takes it at once.
    static void SetStyle(Style style);
    static Style GetStyle() { return s_style; }
    static Palette StylePalette(Style style);

private:
    static Style s_style;
};
