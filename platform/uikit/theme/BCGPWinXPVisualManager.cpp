#include "uikit/theme/BCGPWinXPVisualManager.h"

IMPLEMENT_DYNCREATE(CBCGPWinXPVisualManager, CBCGPVisualManager)

CBCGPWinXPVisualManager::CBCGPWinXPVisualManager()
{
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPWinXPVisualManager::ThemePalette()
{
    Palette p = SystemPalette();
    p.clrBorder = ::GetSysColor(COLOR_WINDOWFRAME);
    // Glyphs and bar texts share one colour, so captions take the light end of the
    // active-caption gradient.
    p.clrCaption = ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    p.clrCaptionText = ::GetSysColor(COLOR_BTNTEXT);
    p.clrGripper = ::GetSysColor(COLOR_3DDKSHADOW);
    p.clrButtonHot = ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    p.clrButtonPressed = ::GetSysColor(COLOR_HIGHLIGHT);
    p.clrTabStrip = ::GetSysColor(COLOR_3DLIGHT);
    p.clrTabActiveText = ::GetSysColor(COLOR_HIGHLIGHT);
    p.clrBarShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    return p;
}
