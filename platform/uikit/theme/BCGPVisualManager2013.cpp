/*
 * Supplies the 2013 manager's colours in white, light gray and dark gray styles selected through a
 * static style value. A constructor copies the palette of the style stored at that moment.
 * SetStyle stores a new style and applies it at once only when the current manager is of this
 * class or a subclass, followed by a repaint of the thread's windows. StylePalette fills each
 * style over the system palette.
 */
#include "uikit/theme/BCGPVisualManager2013.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManager2013, CBCGPVisualManager)

CBCGPVisualManager2013::Style CBCGPVisualManager2013::s_style = CBCGPVisualManager2013::Office2013_White;

CBCGPVisualManager2013::CBCGPVisualManager2013()
{
    // Managers made before a SetStyle call keep their old palette unless they are the current one.
    SetPalette(StylePalette(s_style));
}

void CBCGPVisualManager2013::SetStyle(Style style)
{
    s_style = style;
    // If no manager has been made yet, this creates the base manager, which fails the class test
    // below.
    CBCGPVisualManager* pCurrent = CBCGPVisualManager::GetInstance();
    // IsKindOf accepts subclasses as well; a current manager of any other class keeps its palette,
    // and no repaint is done.
    if (pCurrent->IsKindOf(RUNTIME_CLASS(CBCGPVisualManager2013))) {
        pCurrent->SetPalette(StylePalette(style));
        RedrawAll();
    }
}

CBCGPVisualManager::Palette CBCGPVisualManager2013::StylePalette(Style style)
{
    // Colours a style does not set stay the system's.
    Palette p = SystemPalette();
    switch (style) {
    case Office2013_White:
    // Any value outside the enum is handled by default, which shares the Office2013_White branch.
    default:
        p.clrFace = RGB(0xFF, 0xFF, 0xFF);
        p.clrBorder = RGB(0xD4, 0xD4, 0xD4);
        p.clrCaption = RGB(0xFF, 0xFF, 0xFF);
        p.clrCaptionText = RGB(0x44, 0x44, 0x44);
        p.clrGripper = RGB(0xC6, 0xC6, 0xC6);
        p.clrGlyph = RGB(0x44, 0x44, 0x44);
        p.clrButtonHot = RGB(0xD5, 0xE1, 0xF2);
        p.clrButtonPressed = RGB(0xA3, 0xBD, 0xE3);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabStrip = RGB(0xF3, 0xF3, 0xF3);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0x44, 0x44, 0x44);
        p.clrTabActiveText = RGB(0x2B, 0x57, 0x9A);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x26, 0x26, 0x26);
        p.clrBarShadow = RGB(0xD4, 0xD4, 0xD4);
        break;
    case Office2013_LightGray:
        p.clrFace = RGB(0xEE, 0xEE, 0xEE);
        p.clrBorder = RGB(0xC6, 0xC6, 0xC6);
        p.clrCaption = RGB(0xE1, 0xE1, 0xE1);
        p.clrCaptionText = RGB(0x44, 0x44, 0x44);
        p.clrGripper = RGB(0xAB, 0xAB, 0xAB);
        p.clrGlyph = RGB(0x44, 0x44, 0x44);
        p.clrButtonHot = RGB(0xD5, 0xE1, 0xF2);
        p.clrButtonPressed = RGB(0xA3, 0xBD, 0xE3);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0xEE, 0xEE, 0xEE);
        p.clrTabStrip = RGB(0xE1, 0xE1, 0xE1);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0x44, 0x44, 0x44);
        p.clrTabActiveText = RGB(0x2B, 0x57, 0x9A);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x26, 0x26, 0x26);
        p.clrBarShadow = RGB(0xC6, 0xC6, 0xC6);
        break;
    case Office2013_DarkGray:
        p.clrFace = RGB(0xC6, 0xC6, 0xC6);
        p.clrBorder = RGB(0x9A, 0x9A, 0x9A);
        p.clrCaption = RGB(0xAB, 0xAB, 0xAB);
        p.clrCaptionText = RGB(0x26, 0x26, 0x26);
        p.clrGripper = RGB(0x80, 0x80, 0x80);
        p.clrGlyph = RGB(0x26, 0x26, 0x26);
        p.clrButtonHot = RGB(0xD5, 0xE1, 0xF2);
        p.clrButtonPressed = RGB(0xA3, 0xBD, 0xE3);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0xC6, 0xC6, 0xC6);
        p.clrTabStrip = RGB(0xB4, 0xB4, 0xB4);
        p.clrTabActive = RGB(0xF0, 0xF0, 0xF0);
        p.clrTabText = RGB(0x26, 0x26, 0x26);
        p.clrTabActiveText = RGB(0x2B, 0x57, 0x9A);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x26, 0x26, 0x26);
        p.clrBarShadow = RGB(0x9A, 0x9A, 0x9A);
        break;
    }
    return p;
}
