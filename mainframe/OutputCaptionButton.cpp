/*
 * Draws the kit's caption button. For the clear-log hit code only, it also centres the pane's
 * first glyph on the button face and supplies the tooltip; all other buttons keep the kit's
 * behaviour.
 */
#include "mainframe/OutputCaptionButton.h"

COutputCaptionButton::COutputCaptionButton(UINT nHit, CBCGPToolBarImages* pImages)
    : CBCGPCaptionButton(nHit, FALSE), m_pImages(pImages)
{
}

COutputCaptionButton::~COutputCaptionButton() = default;

void COutputCaptionButton::DrawButton(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized, BOOL bDisabled)
{
    CBCGPCaptionButton::DrawButton(pDC, bActive, bHorz, bMaximized, bDisabled);
    if (m_nHit != HT_CLEAR_LOG || !m_pImages)
        return;
    CSize sizeGlyph = m_pImages->GetImageSize();
    // The glyph is centred: a button 16 pixels wide with an 11-pixel glyph gives x = left + (16 -
    // 11) / 2 = left + 2.
    int x = m_rect.left + (m_rect.Width() - sizeGlyph.cx) / 2;
    int y = m_rect.top + (m_rect.Height() - sizeGlyph.cy) / 2;
    m_pImages->Draw(pDC, x, y, 0);
}

int COutputCaptionButton::GetImageId(BOOL bHorz, BOOL bMaximized) const
{
    if (m_nHit == HT_CLEAR_LOG)
        return BCGP_GLYPH_BLANK;  // 2: the face only; DrawButton adds the waste bin
    return CBCGPCaptionButton::GetImageId(bHorz, bMaximized);
}

BOOL COutputCaptionButton::GetTooltipText(CString& strTipText)
{
    // Other buttons get FALSE and no tooltip text from this method.
    if (m_nHit != HT_CLEAR_LOG)
        return FALSE;
    strTipText = "清空日志";
    return TRUE;
}
