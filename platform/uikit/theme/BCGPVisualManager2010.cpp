/*
 * Supplies the 2010 manager's colours in three styles chosen by a style value shared by the whole
 * class. Each constructor reads s_style once. SetStyle stores a new value and, if the current
 * manager is a 2010 manager or derives from one, gives it the new palette and repaints the calling
 * thread's windows. StylePalette starts from the system colours and overrides them per style.
 */
#include "uikit/theme/BCGPVisualManager2010.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManager2010, CBCGPVisualManager)

CBCGPVisualManager2010::Style CBCGPVisualManager2010::s_style = CBCGPVisualManager2010::Office2010_Blue;

CBCGPVisualManager2010::CBCGPVisualManager2010()
{
    // Whatever style is stored when the object is built decides its colours from then on.
    SetPalette(StylePalette(s_style));
}

void CBCGPVisualManager2010::SetStyle(Style style)
{
    s_style = style;
    // Calling SetStyle before any manager exists makes GetInstance build the base manager, so only
    // s_style changes.
    CBCGPVisualManager* pCurrent = CBCGPVisualManager::GetInstance();
    // A current manager of another theme is left alone, and its windows are not repainted.
    if (pCurrent->IsKindOf(RUNTIME_CLASS(CBCGPVisualManager2010))) {
        pCurrent->SetPalette(StylePalette(style));
        RedrawAll();
    }
}

CBCGPVisualManager::Palette CBCGPVisualManager2010::StylePalette(Style style)
{
    // Colours a style does not set stay the system's.
    Palette p = SystemPalette();
    switch (style) {
    case Office2010_Blue:
    // Style values outside the enum fall to default and get the Office2010_Blue colours.
    default:
        p.clrFace = RGB(0xCF, 0xDD, 0xEE);
        p.clrBorder = RGB(0xA0, 0xB4, 0xCD);
        p.clrCaption = RGB(0xDF, 0xE9, 0xF5);
        p.clrCaptionText = RGB(0x1E, 0x39, 0x5B);
        p.clrGripper = RGB(0xA0, 0xB4, 0xCD);
        p.clrGlyph = RGB(0x1E, 0x39, 0x5B);
        p.clrButtonHot = RGB(0xFF, 0xE7, 0x8F);
        p.clrButtonPressed = RGB(0xFF, 0xC7, 0x3C);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0xCF, 0xDD, 0xEE);
        p.clrTabStrip = RGB(0xBC, 0xCE, 0xE4);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0x1E, 0x39, 0x5B);
        p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x00, 0x00, 0x00);
        p.clrBarShadow = RGB(0xA0, 0xB4, 0xCD);
        break;
    case Office2010_Black:
        p.clrFace = RGB(0x70, 0x70, 0x70);
        p.clrBorder = RGB(0x30, 0x30, 0x30);
        p.clrCaption = RGB(0x4A, 0x4A, 0x4A);
        p.clrCaptionText = RGB(0xFF, 0xFF, 0xFF);
        p.clrGripper = RGB(0xA0, 0xA0, 0xA0);
        p.clrGlyph = RGB(0xFF, 0xFF, 0xFF);
        p.clrButtonHot = RGB(0x8A, 0x8A, 0x8A);
        p.clrButtonPressed = RGB(0xFF, 0xC7, 0x3C);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0x70, 0x70, 0x70);
        p.clrTabStrip = RGB(0x5E, 0x5E, 0x5E);
        p.clrTabActive = RGB(0xD8, 0xD8, 0xD8);
        p.clrTabText = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x00, 0x00, 0x00);
        p.clrBarShadow = RGB(0x40, 0x40, 0x40);
        break;
    case Office2010_Silver:
        p.clrFace = RGB(0xE9, 0xED, 0xF1);
        p.clrBorder = RGB(0xA5, 0xAC, 0xB5);
        p.clrCaption = RGB(0xF7, 0xF8, 0xFA);
        p.clrCaptionText = RGB(0x3B, 0x3B, 0x3B);
        p.clrGripper = RGB(0xA5, 0xAC, 0xB5);
        p.clrGlyph = RGB(0x3B, 0x3B, 0x3B);
        p.clrButtonHot = RGB(0xFF, 0xE7, 0x8F);
        p.clrButtonPressed = RGB(0xFF, 0xC7, 0x3C);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0xE9, 0xED, 0xF1);
        p.clrTabStrip = RGB(0xDC, 0xE1, 0xE7);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0x3B, 0x3B, 0x3B);
        p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x00, 0x00, 0x00);
        p.clrBarShadow = RGB(0xA5, 0xAC, 0xB5);
        break;
    }
    return p;
}
