// The themes that differ from the base visual manager only in their palette: each one's
// colours over the system's (what a theme does not set stays the system's).
//
// Index of this file:
// [SECTION] CBCGPWinXPVisualManager
// [SECTION] CBCGPVisualManagerXP
// [SECTION] CBCGPVisualManager2003
// [SECTION] CBCGPVisualManagerVS2005
// [SECTION] CBCGPVisualManagerVS2008
// [SECTION] CBCGPVisualManagerVS2010
// [SECTION] CBCGPVisualManagerScenic

#include "uikit/theme/BCGPVisualManager2003.h"
#include "uikit/theme/BCGPVisualManagerScenic.h"
#include "uikit/theme/BCGPVisualManagerVS2005.h"
#include "uikit/theme/BCGPVisualManagerVS2008.h"
#include "uikit/theme/BCGPVisualManagerVS2010.h"
#include "uikit/theme/BCGPVisualManagerXP.h"
#include "uikit/theme/BCGPWinXPVisualManager.h"

// [SECTION] CBCGPWinXPVisualManager

IMPLEMENT_DYNCREATE(CBCGPWinXPVisualManager, CBCGPVisualManager)

CBCGPWinXPVisualManager::CBCGPWinXPVisualManager()
{
    // The palette is installed during construction, so the theme's colours are in effect as soon
    // as the manager object exists.
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPWinXPVisualManager::ThemePalette()
{
    // Fields are replaced only with system colours, so this theme follows the user's colour
    // scheme. clrFace, clrGlyph and every other field it does not set keep SystemPalette's values.
    Palette p = SystemPalette();
    p.clrBorder = ::GetSysColor(COLOR_WINDOWFRAME);
    // Glyphs and bar texts share one colour, so captions take the light end of the
    // active-caption gradient.
    p.clrCaption = ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    p.clrCaptionText = ::GetSysColor(COLOR_BTNTEXT);
    p.clrGripper = ::GetSysColor(COLOR_3DDKSHADOW);
    // Hot buttons take the inactive-caption gradient colour and pressed ones the selection
    // highlight. FillButton's checked states therefore blend face toward COLOR_HIGHLIGHT.
    p.clrButtonHot = ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    p.clrButtonPressed = ::GetSysColor(COLOR_HIGHLIGHT);
    p.clrTabStrip = ::GetSysColor(COLOR_3DLIGHT);
    p.clrTabActiveText = ::GetSysColor(COLOR_HIGHLIGHT);
    p.clrBarShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    return p;
}

// [SECTION] CBCGPVisualManagerXP

IMPLEMENT_DYNCREATE(CBCGPVisualManagerXP, CBCGPVisualManager)

CBCGPVisualManagerXP::CBCGPVisualManagerXP()
{
    // As with every theme here, the palette is installed at construction.
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerXP::ThemePalette()
{
    // Every field set here gets a fixed RGB value, so unlike WinXP these fields ignore the system
    // colour scheme. Anything not listed still comes from SystemPalette.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xF0, 0xEE, 0xE6);
    p.clrBorder = RGB(0x80, 0x80, 0x80);
    p.clrCaption = RGB(0xD6, 0xD3, 0xCE);
    p.clrCaptionText = RGB(0x00, 0x00, 0x00);
    p.clrGripper = RGB(0xA0, 0xA0, 0xA0);
    p.clrGlyph = RGB(0x00, 0x00, 0x00);
    p.clrButtonHot = RGB(0xC1, 0xD2, 0xEE);
    // With this face, FillButton's Checked red channel is (0xF0*75+0x98*25)/100 = (18000+3800)/100
    // = 218.
    p.clrButtonPressed = RGB(0x98, 0xB5, 0xE2);
    p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
    // clrSlider repeats clrFace in this theme, and in every other theme in this file as well.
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

// [SECTION] CBCGPVisualManager2003

IMPLEMENT_DYNCREATE(CBCGPVisualManager2003, CBCGPVisualManager)

CBCGPVisualManager2003::CBCGPVisualManager2003()
{
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManager2003::ThemePalette()
{
    // Fixed values over SystemPalette, the same pattern as CBCGPVisualManagerXP.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xC3, 0xDA, 0xF9);
    p.clrBorder = RGB(0x00, 0x2D, 0x96);
    p.clrCaption = RGB(0x9E, 0xBE, 0xF5);
    p.clrCaptionText = RGB(0x00, 0x2D, 0x96);
    p.clrGripper = RGB(0x27, 0x41, 0x76);
    // clrGlyph, clrBorder, clrCaptionText and clrTabText share one value in this theme.
    p.clrGlyph = RGB(0x00, 0x2D, 0x96);
    p.clrButtonHot = RGB(0xFF, 0xEE, 0xC2);
    // CheckedHot's red channel with this face comes to (0xC3*55+0xFE*45)/100 = (10725+11430)/100 =
    // 221.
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

// [SECTION] CBCGPVisualManagerVS2005

IMPLEMENT_DYNCREATE(CBCGPVisualManagerVS2005, CBCGPVisualManager)

CBCGPVisualManagerVS2005::CBCGPVisualManagerVS2005()
{
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerVS2005::ThemePalette()
{
    // Fixed values over SystemPalette, and clrBarShadow repeats clrGripper.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xEC, 0xE9, 0xD8);
    p.clrBorder = RGB(0x7F, 0x9D, 0xB9);
    p.clrCaption = RGB(0x7F, 0xA8, 0xD8);
    p.clrCaptionText = RGB(0x00, 0x00, 0x00);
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

// [SECTION] CBCGPVisualManagerVS2008

IMPLEMENT_DYNCREATE(CBCGPVisualManagerVS2008, CBCGPVisualManager)

CBCGPVisualManagerVS2008::CBCGPVisualManagerVS2008()
{
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerVS2008::ThemePalette()
{
    // Fixed values over SystemPalette. clrBorder and clrGripper share one value.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xE9, 0xEC, 0xF0);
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

// [SECTION] CBCGPVisualManagerVS2010

IMPLEMENT_DYNCREATE(CBCGPVisualManagerVS2010, CBCGPVisualManager)

CBCGPVisualManagerVS2010::CBCGPVisualManagerVS2010()
{
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerVS2010::ThemePalette()
{
    // Fixed values over SystemPalette. clrTabStrip and clrSlider repeat clrFace here.
    Palette p = SystemPalette();
    p.clrFace = RGB(0x35, 0x49, 0x6A);
    p.clrBorder = RGB(0x8E, 0x9B, 0xBC);
    p.clrCaption = RGB(0x5B, 0x71, 0x99);
    p.clrCaptionText = RGB(0xFF, 0xFF, 0xFF);
    p.clrGripper = RGB(0x8E, 0x9B, 0xBC);
    // Caption text, glyphs and tab text are white, while pressed glyphs and the active tab text
    // are black. Black glyphs therefore sit on the pressed colour, which the active tab shares.
    p.clrGlyph = RGB(0xFF, 0xFF, 0xFF);
    p.clrButtonHot = RGB(0x4D, 0x65, 0x90);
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

// [SECTION] CBCGPVisualManagerScenic

IMPLEMENT_DYNCREATE(CBCGPVisualManagerScenic, CBCGPVisualManager)

CBCGPVisualManagerScenic::CBCGPVisualManagerScenic()
{
    SetPalette(ThemePalette());
}

CBCGPVisualManager::Palette CBCGPVisualManagerScenic::ThemePalette()
{
    // Fixed values over SystemPalette. clrBorder, clrGripper and clrBarShadow share one value, and
    // clrGlyph and clrTabText share another.
    Palette p = SystemPalette();
    p.clrFace = RGB(0xE9, 0xEF, 0xF7);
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
