// CBCGPVisualManager2007: The Office 2007 look in its blue, black, silver and aqua styles.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManager2007 : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManager2007)

public:
    enum Style
    {
        Office2007_LunaBlue,
        Office2007_ObsidianBlack,
        Office2007_Silver,
        Office2007_Aqua,
    };

    CBCGPVisualManager2007();

    // The style for managers made from now on; a current manager of this class takes it at once.
    static void SetStyle(Style style);
    static Style GetStyle() { return s_style; }
    static Palette StylePalette(Style style);

private:
    static Style s_style;
};
