// CBCGPVisualManagerXP: The Office XP look: flat, light bars with blue highlights.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManagerXP : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManagerXP)

public:
    CBCGPVisualManagerXP();
    static Palette ThemePalette();
};
