/*
 * Caption buttons hold their hit code, rect and state flags. Drawing and size are handed to the
 * visual manager singleton, and the button itself only reports which built-in glyph to show.
 */
#include "uikit/theme/BCGPCaptionButton.h"

#include "uikit/theme/BCGPVisualManager.h"

CBCGPCaptionButton::CBCGPCaptionButton(UINT nHit, BOOL bLeftAlign) : m_nHit(nHit), m_bLeftAlign(bLeftAlign)
{
}

void CBCGPCaptionButton::DrawButton(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled)
{
    CBCGPVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, bHorz, bMaximized, bDisabled);
}

int CBCGPCaptionButton::GetImageId(BOOL, BOOL) const
{
    // Only the hit code decides the glyph; bHorz and bMaximized are ignored. HTMAXBUTTON shows a
    // pin, HTMINBUTTON a menu glyph, and any other code a blank face.
    switch (m_nHit) {
    case HTCLOSE:
        return BCGP_GLYPH_CLOSE;
    case HTMAXBUTTON:
        return m_bUnpinned ? BCGP_GLYPH_PIN_UNPINNED : BCGP_GLYPH_PIN;
    case HTMINBUTTON:
        return BCGP_GLYPH_MENU;
    default:
        return BCGP_GLYPH_BLANK;
    }
}

BOOL CBCGPCaptionButton::GetTooltipText(CString&)
{
    // Always FALSE, so every button keeps the default text for its hit code.
    return FALSE;
}

CSize CBCGPCaptionButton::GetSize()
{
    return CBCGPVisualManager::GetInstance()->GetCaptionButtonSize();
}
