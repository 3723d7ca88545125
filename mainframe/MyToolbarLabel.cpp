/*
 * Implements the text-only label button. Its image is cleared each time its size is computed, and
 * the disabled style is lifted only for the length of each draw.
 */
#include "mainframe/MyToolbarLabel.h"

IMPLEMENT_SERIAL(CMyToolbarLabel, CBCGPToolbarButton, 1)

CMyToolbarLabel::CMyToolbarLabel(UINT nID, LPCSTR lpszText)
{
    if (lpszText)
        m_strText = lpszText;
    m_bText = TRUE;
    m_nID = nID;
}

void CMyToolbarLabel::DrawButton(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL bHorz,
                                 BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    // The label's command has no handler, so the update pass disables it: draw it as enabled.
    UINT nStyle = m_nStyle;
    m_nStyle &= ~TBBS_DISABLED;
    CBCGPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    // The real style is restored, so only the drawing ignores the disabled state.
    m_nStyle = nStyle;
}

CSize CMyToolbarLabel::CalcButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // With no image, the button's size comes from its text alone.
    SetImage(-1);
    return CBCGPToolbarButton::CalcButtonSize(pDC, sizeDefault, bHorz);
}
