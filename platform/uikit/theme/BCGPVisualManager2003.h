// CBCGPVisualManager2003: The Office 2003 look: blue bars and captions with orange highlights.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManager2003 : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManager2003)

public:
    CBCGPVisualManager2003();
    static Palette ThemePalette();
};
