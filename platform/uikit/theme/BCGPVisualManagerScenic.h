// CBCGPVisualManagerScenic: The Windows 7 (scenic) look: pale blue bars and captions.
#pragma once

#include "uikit/theme/BCGPVisualManager.h"

class CBCGPVisualManagerScenic : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPVisualManagerScenic)

public:
    CBCGPVisualManagerScenic();
    static Palette ThemePalette();
};
