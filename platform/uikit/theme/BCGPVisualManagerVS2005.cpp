/*
 * Builds this manager's fixed palette: the system palette with seventeen colours overwritten by
 * constants. The constructor installs it, and the static ThemePalette gives the same colours
 * without a manager.
 */
#include "uikit/theme/BCGPVisualManagerVS2005.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManagerVS2005, CBCGPVisualManager)

CBCGPVisualManagerVS2005::CBCGPVisualManagerVS2005()
{
    // The palette is set during construction, so a new manager of this class never shows the
    // system's own colours for the fields set here.
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerVS2005::ThemePalette()
{
    // Colours the theme does not set stay the system's.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xEC, 0xE9, 0xD8);
    p.clrBorder = RGB(0x7F, 0x9D, 0xB9);
    p.clrCaption = RGB(0x7F, 0xA8, 0xD8);
    p.clrCaptionText = RGB(0x00, 0x00, 0x00);
    // clrGripper and clrBarShadow share a value, and clrFace equals clrSlider; each is set on its
    // own, so an edit must be repeated to keep them matched.
    p.clrGripper = RGB(0xA2, 0x9E, 0x8C);
    p.clrGlyph = RGB(0x00, 0x00, 0x00);
    p.clrButtonHot = RGB(0xC1, 0xD2, 0xEE);
    p.clrButtonPressed = RGB(0x98, 0xB5, 0xE2);
    p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
    p.clrSlider = RGB(0xEC, 0xE9, 0xD8);
    p.clrTabStrip = RGB(0xE0, 0xDC, 0xC8);
    p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
    p.clrTabText = RGB(0x50, 0x50, 0x50);
    p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
    p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
    p.clrEditText = RGB(0x00, 0x00, 0x00);
    p.clrBarShadow = RGB(0xA2, 0x9E, 0x8C);
    return p;
}
