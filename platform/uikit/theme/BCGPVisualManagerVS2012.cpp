/*
 * Gives this manager one of three fixed palettes, chosen by a class-wide style. s_style starts as
 * VS2012_Light and the constructor reads it. SetStyle stores a new style and, when the current
 * manager is of this class, recolours and repaints it at once. StylePalette maps a style to its
 * colours.
 */
#include "uikit/theme/BCGPVisualManagerVS2012.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManagerVS2012, CBCGPVisualManager)

CBCGPVisualManagerVS2012::Style CBCGPVisualManagerVS2012::s_style = CBCGPVisualManagerVS2012::VS2012_Light;

CBCGPVisualManagerVS2012::CBCGPVisualManagerVS2012()
{
    // The style is read at construction, so a style stored earlier by SetStyle reaches every
    // manager of this class made afterwards.
    SetPalette(StylePalette(s_style));
}

void CBCGPVisualManagerVS2012::SetStyle(Style style)
{
    // Stored first, so a manager made later takes the style even when the current one is of
    // another class and is left untouched.
    s_style = style;
    CBCGPVisualManager* pCurrent = CBCGPVisualManager::GetInstance();
    // IsKindOf also accepts classes derived from this one, so a current derived manager is
    // recoloured too.
    if (pCurrent->IsKindOf(RUNTIME_CLASS(CBCGPVisualManagerVS2012))) {
        pCurrent->SetPalette(StylePalette(style));
        // Repaints after the palette change, so windows already drawn in the old colours are
        // redone.
        RedrawAll();
    }
}

CBCGPVisualManager::Palette CBCGPVisualManagerVS2012::StylePalette(Style style)
{
    // This does not start from SystemPalette as the other themes do; Palette members not assigned
    // below keep what a default-constructed Palette holds.
    Palette p;
    switch (style) {
    case VS2012_Dark:
        p.clrFace = RGB(0x2D, 0x2D, 0x30);
        p.clrBorder = RGB(0x3F, 0x3F, 0x46);
        p.clrCaption = RGB(0x2D, 0x2D, 0x30);
        p.clrCaptionText = RGB(0xD0, 0xD0, 0xD0);
        p.clrGripper = RGB(0x46, 0x46, 0x4A);
        p.clrGlyph = RGB(0xF1, 0xF1, 0xF1);
        p.clrButtonHot = RGB(0x3E, 0x3E, 0x40);
        p.clrButtonPressed = RGB(0x00, 0x7A, 0xCC);
        p.clrGlyphPressed = RGB(0xFF, 0xFF, 0xFF);
        p.clrSlider = RGB(0x2D, 0x2D, 0x30);
        p.clrTabStrip = RGB(0x2D, 0x2D, 0x30);
        p.clrTabActive = RGB(0x25, 0x25, 0x26);
        p.clrTabText = RGB(0xD0, 0xD0, 0xD0);
        p.clrTabActiveText = RGB(0x00, 0x97, 0xFB);
        p.clrEditBack = RGB(0x25, 0x25, 0x26);
        p.clrEditText = RGB(0xF1, 0xF1, 0xF1);
        p.clrBarShadow = RGB(0x3F, 0x3F, 0x46);
        break;
    case VS2012_Blue:
        p.clrFace = RGB(0x29, 0x39, 0x55);
        p.clrBorder = RGB(0x8E, 0x9B, 0xBC);
        p.clrCaption = RGB(0x4D, 0x60, 0x82);
        p.clrCaptionText = RGB(0xFF, 0xFF, 0xFF);
        p.clrGripper = RGB(0x8E, 0x9B, 0xBC);
        p.clrGlyph = RGB(0xCE, 0xD4, 0xDD);
        p.clrButtonHot = RGB(0xFF, 0xFC, 0xF4);
        p.clrButtonPressed = RGB(0xFF, 0xE8, 0xA6);
        p.clrGlyphPressed = RGB(0x00, 0x00, 0x00);
        p.clrSlider = RGB(0x29, 0x39, 0x55);
        p.clrTabStrip = RGB(0x29, 0x39, 0x55);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabActiveText = RGB(0x00, 0x00, 0x00);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x1E, 0x1E, 0x1E);
        p.clrBarShadow = RGB(0x8E, 0x9B, 0xBC);
        break;
    case VS2012_Light:
    // default shares the light branch, so a Style cast from an integer outside the enum still gets
    // a complete palette.
    default:
        p.clrFace = RGB(0xEF, 0xEF, 0xF2);
        p.clrBorder = RGB(0xCC, 0xCE, 0xDB);
        p.clrCaption = RGB(0xEF, 0xEF, 0xF2);
        p.clrCaptionText = RGB(0x44, 0x44, 0x44);
        p.clrGripper = RGB(0x99, 0x99, 0x99);
        p.clrGlyph = RGB(0x1E, 0x1E, 0x1E);
        p.clrButtonHot = RGB(0xFE, 0xFE, 0xFE);
        p.clrButtonPressed = RGB(0x00, 0x7A, 0xCC);
        p.clrGlyphPressed = RGB(0xFF, 0xFF, 0xFF);
        p.clrSlider = RGB(0xEF, 0xEF, 0xF2);
        p.clrTabStrip = RGB(0xEF, 0xEF, 0xF2);
        p.clrTabActive = RGB(0xFF, 0xFF, 0xFF);
        p.clrTabText = RGB(0x44, 0x44, 0x44);
        p.clrTabActiveText = RGB(0x0E, 0x70, 0xC0);
        p.clrEditBack = RGB(0xFF, 0xFF, 0xFF);
        p.clrEditText = RGB(0x1E, 0x1E, 0x1E);
        p.clrBarShadow = RGB(0xCC, 0xCE, 0xDB);
        break;
    }
    return p;
}
