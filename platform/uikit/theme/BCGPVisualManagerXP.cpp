/*
 * Builds this manager's fixed palette, overwriting seventeen system colours with constants, and
 * installs it when the manager is made. The static ThemePalette gives the same colours without
 * one.
 */
#include "uikit/theme/BCGPVisualManagerXP.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManagerXP, CBCGPVisualManager)

CBCGPVisualManagerXP::CBCGPVisualManagerXP()
{
    // SetPalette at construction gives each new manager these colours.
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerXP::ThemePalette()
{
    // Colours the theme does not set stay the system's.
    Palette p = SystemPalette();
    // clrFace and clrSlider are the same value set twice; changing one does not change the other.
    p.clrFace = RGB(0xF0, 0xEE, 0xE6);
    p.clrBorder = RGB(0x80, 0x80, 0x80);
    p.clrCaption = RGB(0xD6, 0xD3, 0xCE);
    p.clrCaptionText = RGB(0x00, 0x00, 0x00);
    p.clrGripper = RGB(0xA0, 0xA0, 0xA0);
    p.clrGlyph = RGB(0x00, 0x00, 0x00);
    p.clrButtonHot = RGB(0xC1, 0xD2, 0xEE);
    p.clrButtonPressed = RGB(0x98, 0xB5, 0xE2);
    p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
    p.clrSlider = RGB(0xF0, 0xEE, 0xE6);
    p.clrTabStrip = RGB(0xE4, 0xE2, 0xD8);
    p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
    p.clrTabText = RGB(0x40, 0x40, 0x40);
    p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
    p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
    p.clrEditText = RGB(0x00, 0x00, 0x00);
    p.clrBarShadow = RGB(0xA6, 0xA6, 0xA6);
    return p;
}
