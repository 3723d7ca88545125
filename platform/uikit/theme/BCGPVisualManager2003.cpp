/*
 * Gives the 2003 manager a fixed palette: ThemePalette starts from the system palette and replaces
 * its roles with fixed RGB values, and the constructor installs the result through SetPalette.
 * IMPLEMENT_DYNCREATE lets SetDefaultManager create this class from its runtime class.
 */
#include "uikit/theme/BCGPVisualManager2003.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManager2003, CBCGPVisualManager)

CBCGPVisualManager2003::CBCGPVisualManager2003()
{
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManager2003::ThemePalette()
{
    // Colours the theme does not set stay the system's.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xC3, 0xDA, 0xF9);
    p.clrBorder = RGB(0x00, 0x2D, 0x96);
    p.clrCaption = RGB(0x9E, 0xBE, 0xF5);
    p.clrCaptionText = RGB(0x00, 0x2D, 0x96);
    p.clrGripper = RGB(0x27, 0x41, 0x76);
    p.clrGlyph = RGB(0x00, 0x2D, 0x96);
    p.clrButtonHot = RGB(0xFF, 0xEE, 0xC2);
    p.clrButtonPressed = RGB(0xFE, 0x80, 0x3E);
    p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
    p.clrSlider = RGB(0xC3, 0xDA, 0xF9);
    p.clrTabStrip = RGB(0xB7, 0xCF, 0xF7);
    p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
    p.clrTabText = RGB(0x00, 0x2D, 0x96);
    p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
    p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
    p.clrEditText = RGB(0x00, 0x00, 0x00);
    p.clrBarShadow = RGB(0x6A, 0x8C, 0xCB);
    return p;
}
