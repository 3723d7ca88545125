/*
 * Builds this manager's fixed palette by overwriting seventeen colours of the system palette with
 * constants. The constructor installs that palette. ThemePalette is static, so callers can get the
 * colours without making a manager.
 */
#include "uikit/theme/BCGPVisualManagerScenic.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManagerScenic, CBCGPVisualManager)

CBCGPVisualManagerScenic::CBCGPVisualManagerScenic()
{
    // Every manager of this class starts with ThemePalette's colours as it is made.
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerScenic::ThemePalette()
{
    // Colours the theme does not set stay the system's.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xE9, 0xEF, 0xF7);
    // clrBorder, clrGripper and clrBarShadow hold the same value but are separate constants, so
    // changing one leaves the others alone.
    p.clrBorder = RGB(0x8D, 0xB2, 0xE3);
    p.clrCaption = RGB(0xB9, 0xD1, 0xEA);
    p.clrCaptionText = RGB(0x00, 0x00, 0x00);
    p.clrGripper = RGB(0x8D, 0xB2, 0xE3);
    p.clrGlyph = RGB(0x1E, 0x39, 0x5B);
    p.clrButtonHot = RGB(0xFD, 0xF4, 0xBF);
    p.clrButtonPressed = RGB(0xFB, 0xDB, 0x8C);
    p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
    p.clrSlider = RGB(0xE9, 0xEF, 0xF7);
    p.clrTabStrip = RGB(0xD7, 0xE4, 0xF2);
    p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
    p.clrTabText = RGB(0x1E, 0x39, 0x5B);
    p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
    p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
    p.clrEditText = RGB(0x00, 0x00, 0x00);
    p.clrBarShadow = RGB(0x8D, 0xB2, 0xE3);
    return p;
}
