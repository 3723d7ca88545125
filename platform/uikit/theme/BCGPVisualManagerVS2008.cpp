/*
 * Builds this manager's fixed palette: the system palette with seventeen colours overwritten by
 * constants, installed by the constructor. The palette is also available through the static
 * ThemePalette.
 */
#include "uikit/theme/BCGPVisualManagerVS2008.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManagerVS2008, CBCGPVisualManager)

CBCGPVisualManagerVS2008::CBCGPVisualManagerVS2008()
{
    // Each new manager of this class gets its colours here, from ThemePalette.
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerVS2008::ThemePalette()
{
    // Colours the theme does not set stay the system's.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xE9, 0xEC, 0xF0);
    // clrBorder and clrGripper are equal, but clrBarShadow differs from both; all three are set
    // independently.
    p.clrBorder = RGB(0x8E, 0x9B, 0xBC);
    p.clrCaption = RGB(0xC2, 0xD3, 0xEA);
    p.clrCaptionText = RGB(0x00, 0x00, 0x00);
    p.clrGripper = RGB(0x8E, 0x9B, 0xBC);
    p.clrGlyph = RGB(0x00, 0x00, 0x00);
    p.clrButtonHot = RGB(0xC1, 0xD2, 0xEE);
    p.clrButtonPressed = RGB(0x98, 0xB5, 0xE2);
    p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
    p.clrSlider = RGB(0xE9, 0xEC, 0xF0);
    p.clrTabStrip = RGB(0xD5, 0xDC, 0xE6);
    p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
    p.clrTabText = RGB(0x40, 0x40, 0x40);
    p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
    p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
    p.clrEditText = RGB(0x00, 0x00, 0x00);
    p.clrBarShadow = RGB(0xA0, 0xA8, 0xB8);
    return p;
}
