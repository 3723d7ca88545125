// CBCGPWinXPVisualManager: the Windows native look, drawn in the system's colours with
// the active-caption gradient for captions (the default manager uses the inactive caption).
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPWinXPVisualManager : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPWinXPVisualManager)

public:
    CBCGPWinXPVisualManager();
    static Palette ThemePalette();
};
