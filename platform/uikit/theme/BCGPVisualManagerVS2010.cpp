/*
 * Builds this manager's fixed palette by overwriting seventeen system colours with constants, and
 * installs it at construction. The static ThemePalette gives the colours without a manager.
 */
#include "uikit/theme/BCGPVisualManagerVS2010.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManagerVS2010, CBCGPVisualManager)

CBCGPVisualManagerVS2010::CBCGPVisualManagerVS2010()
{
    // The colours are fixed at construction through SetPalette.
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerVS2010::ThemePalette()
{
    // Colours the theme does not set stay the system's.
    Palette p = SystemPalette();
    p.clrFace = RGB(0x35, 0x49, 0x6A);
    p.clrBorder = RGB(0x8E, 0x9B, 0xBC);
    p.clrCaption = RGB(0x5B, 0x71, 0x99);
    p.clrCaptionText = RGB(0xFF, 0xFF, 0xFF);
    p.clrGripper = RGB(0x8E, 0x9B, 0xBC);
    p.clrGlyph = RGB(0xFF, 0xFF, 0xFF);
    p.clrButtonHot = RGB(0x4D, 0x65, 0x90);
    // clrButtonPressed and clrTabActive share one value, as do clrFace, clrSlider and clrTabStrip;
    // each assignment stands alone, so matching colours must be edited together.
    p.clrButtonPressed = RGB(0xFF, 0xE8, 0xA6);
    p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
    p.clrSlider = RGB(0x35, 0x49, 0x6A);
    p.clrTabStrip = RGB(0x35, 0x49, 0x6A);
    p.clrTabActive = RGB(0xFF, 0xE8, 0xA6);
    p.clrTabText = RGB(0xFF, 0xFF, 0xFF);
    p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
    p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
    p.clrEditText = RGB(0x00, 0x00, 0x00);
    p.clrBarShadow = RGB(0x8E, 0x9B, 0xBC);
    return p;
}
