/*
 * Supplies the 2007 manager's colours in four styles chosen by one class-wide style value. The
 * constructor reads s_style once, so each new manager takes whatever style was set last. SetStyle
 * changes that value and, when the current manager is of this class or derived from it, swaps the
 * manager's palette and repaints the thread's windows. StylePalette builds each style from the
 * system palette with fixed RGB overrides.
 */
#include "uikit/theme/BCGPVisualManager2007.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManager2007, CBCGPVisualManager)

CBCGPVisualManager2007::Style CBCGPVisualManager2007::s_style = CBCGPVisualManager2007::Office2007_LunaBlue;

CBCGPVisualManager2007::CBCGPVisualManager2007()
{
    // The palette is fixed at construction; a later SetStyle reaches this object only while it is
    // the current manager.
    SetPalette(StylePalette(s_style));
}

void CBCGPVisualManager2007::SetStyle(Style style)
{
    s_style = style;
    // If no manager exists yet, GetInstance creates the base manager here. That manager is not of
    // this class, so only the stored style changes.
    CBCGPVisualManager* pCurrent = CBCGPVisualManager::GetInstance();
    // IsKindOf also matches classes derived from this one. A current manager of any other theme
    // keeps its colours, and no repaint happens.
    if (pCurrent->IsKindOf(RUNTIME_CLASS(CBCGPVisualManager2007))) {
        // The palette is rebuilt from the style, so any palette set on the current manager by
        // other means is replaced.
        pCurrent->SetPalette(StylePalette(style));
        RedrawAll();
    }
}

CBCGPVisualManager::Palette CBCGPVisualManager2007::StylePalette(Style style)
{
    // Colours a style does not set stay the system's.
    Palette p = SystemPalette();
    switch (style) {
    case Office2007_LunaBlue:
    // An out-of-range Style value reaches default, which shares the LunaBlue branch, so Style(7)
    // yields the LunaBlue colours.
    default:
        p.clrFace = RGB(0xBF, 0xDB, 0xFF);
        p.clrBorder = RGB(0x6F, 0x9D, 0xD9);
        p.clrCaption = RGB(0xA9, 0xC8, 0xF5);
        p.clrCaptionText = RGB(0x15, 0x42, 0x8B);
        p.clrGripper = RGB(0x6F, 0x9D, 0xD9);
        p.clrGlyph = RGB(0x15, 0x42, 0x8B);
        p.clrButtonHot = RGB(0xFF, 0xE7, 0xA2);
        p.clrButtonPressed = RGB(0xFB, 0x8C, 0x3C);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0xBF, 0xDB, 0xFF);
        p.clrTabStrip = RGB(0xAE, 0xC8, 0xEB);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0x15, 0x42, 0x8B);
        p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x00, 0x00, 0x00);
        p.clrBarShadow = RGB(0x6F, 0x9D, 0xD9);
        break;
    case Office2007_ObsidianBlack:
        p.clrFace = RGB(0x53, 0x53, 0x53);
        p.clrBorder = RGB(0x1E, 0x1E, 0x1E);
        p.clrCaption = RGB(0x3B, 0x3B, 0x3B);
        p.clrCaptionText = RGB(0xFF, 0xFF, 0xFF);
        p.clrGripper = RGB(0x8C, 0x8C, 0x8C);
        p.clrGlyph = RGB(0xFF, 0xFF, 0xFF);
        p.clrButtonHot = RGB(0x70, 0x70, 0x70);
        p.clrButtonPressed = RGB(0xFB, 0x8C, 0x3C);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0x53, 0x53, 0x53);
        p.clrTabStrip = RGB(0x45, 0x45, 0x45);
        p.clrTabActive = RGB(0xE0, 0xE0, 0xE0);
        p.clrTabText = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x00, 0x00, 0x00);
        p.clrBarShadow = RGB(0x30, 0x30, 0x30);
        break;
    case Office2007_Silver:
        p.clrFace = RGB(0xD0, 0xD4, 0xDD);
        p.clrBorder = RGB(0x8B, 0x90, 0x97);
        p.clrCaption = RGB(0xBD, 0xC2, 0xCE);
        p.clrCaptionText = RGB(0x4C, 0x53, 0x5C);
        p.clrGripper = RGB(0x8B, 0x90, 0x97);
        p.clrGlyph = RGB(0x4C, 0x53, 0x5C);
        p.clrButtonHot = RGB(0xFF, 0xE7, 0xA2);
        p.clrButtonPressed = RGB(0xFB, 0x8C, 0x3C);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0xD0, 0xD4, 0xDD);
        p.clrTabStrip = RGB(0xC4, 0xC8, 0xD1);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0x4C, 0x53, 0x5C);
        p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x00, 0x00, 0x00);
        p.clrBarShadow = RGB(0x9E, 0xA3, 0xAA);
        break;
    case Office2007_Aqua:
        p.clrFace = RGB(0xC9, 0xD8, 0xE3);
        p.clrBorder = RGB(0x7A, 0x94, 0xB1);
        p.clrCaption = RGB(0x9F, 0xBB, 0xCF);
        p.clrCaptionText = RGB(0x1C, 0x3A, 0x5B);
        p.clrGripper = RGB(0x7A, 0x94, 0xB1);
        p.clrGlyph = RGB(0x1C, 0x3A, 0x5B);
        p.clrButtonHot = RGB(0xFF, 0xE7, 0xA2);
        p.clrButtonPressed = RGB(0xFB, 0x8C, 0x3C);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0xC9, 0xD8, 0xE3);
        p.clrTabStrip = RGB(0xB6, 0xCA, 0xD9);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0x1C, 0x3A, 0x5B);
        p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x00, 0x00, 0x00);
        p.clrBarShadow = RGB(0x7A, 0x94, 0xB1);
        break;
    }
    return p;
}
