#include "uikit/theme/BCGPVisualManager.h"

#include "uikit/core/BCGPSelectGuard.h"
#include "uikit/theme/BCGPCaptionButton.h"

IMPLEMENT_DYNCREATE(CBCGPVisualManager, CObject)

std::unique_ptr<CBCGPVisualManager> CBCGPVisualManager::s_pInstance;

namespace {

int FontHeight(HFONT hFont)
{
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    return tm.tmHeight;
}

} // namespace

CBCGPVisualManager::CBCGPVisualManager()
{
    SetPalette(SystemPalette());
}

CBCGPVisualManager::Palette CBCGPVisualManager::SystemPalette()
{
    Palette p;
    p.clrFace = ::GetSysColor(COLOR_BTNFACE);
    p.clrBorder = ::GetSysColor(COLOR_BTNSHADOW);
    p.clrCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    p.clrCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    p.clrGripper = ::GetSysColor(COLOR_BTNSHADOW);
    p.clrGlyph = ::GetSysColor(COLOR_BTNTEXT);
    p.clrButtonHot = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    p.clrButtonPressed = ::GetSysColor(COLOR_BTNSHADOW);
    p.clrGlyphPressed = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    p.clrSlider = ::GetSysColor(COLOR_BTNFACE);
    p.clrTabStrip = ::GetSysColor(COLOR_BTNFACE);
    p.clrTabActive = ::GetSysColor(COLOR_WINDOW);
    p.clrTabText = ::GetSysColor(COLOR_BTNTEXT);
    p.clrTabActiveText = ::GetSysColor(COLOR_WINDOWTEXT);
    p.clrEditBack = ::GetSysColor(COLOR_WINDOW);
    p.clrEditText = ::GetSysColor(COLOR_WINDOWTEXT);
    p.clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
    return p;
}

CBCGPVisualManager* CBCGPVisualManager::GetInstance()
{
    if (!s_pInstance)
        s_pInstance.reset(new CBCGPVisualManager);
    return s_pInstance.get();
}

void CBCGPVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    CObject* pObject = pRTI ? pRTI->CreateObject() : nullptr;
    CBCGPVisualManager* pManager = DYNAMIC_DOWNCAST(CBCGPVisualManager, pObject);
    if (!pManager) {
        delete pObject;
        return;
    }
    s_pInstance.reset(pManager);
    RedrawAll();
}

void CBCGPVisualManager::RedrawAll()
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) -> BOOL {
            ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
}

void CBCGPVisualManager::SetPalette(const Palette& palette)
{
    m_palette = palette;
    m_brFace.CreateSolidBrush(palette.clrFace);
    m_brEdit.CreateSolidBrush(palette.clrEditBack);
}

HFONT CBCGPVisualManager::GetFont() const
{
    // The GUI font renders the Chinese texts through the system's fallback fonts.
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int CBCGPVisualManager::GetCaptionHeight() const
{
    int cy = FontHeight(GetFont()) + 8;
    return cy < 20 ? 20 : cy;
}

CSize CBCGPVisualManager::GetCaptionButtonSize() const
{
    int n = GetCaptionHeight() - 4;
    return CSize(n, n);
}

int CBCGPVisualManager::GetTabStripHeight() const
{
    int cy = FontHeight(GetFont()) + 8;
    return cy < 20 ? 20 : cy;
}

void CBCGPVisualManager::OnFillBarBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, m_palette.clrFace);
}

void CBCGPVisualManager::OnDrawCaption(CDC* pDC, const CRect& rectCaption, const CRect& rectButtons, LPCSTR lpszText,
                                       BOOL, BOOL bGripper)
{
    pDC->FillSolidRect(rectCaption, m_palette.clrCaption);

    CRect rectText = rectCaption;
    rectText.left += 6;
    if (!rectButtons.IsRectEmpty())
        rectText.right = rectButtons.left - 4;
    else
        rectText.right -= 4;
    int nTextRight = rectText.left;
    if (lpszText && *lpszText && rectText.right > rectText.left) {
        CBCGPSelectGuard font(pDC, GetFont());
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_palette.clrCaptionText);
        CRect rectCalc = rectText;
        pDC->DrawText(lpszText, -1, rectCalc, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        pDC->DrawText(lpszText, -1, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        nTextRight = rectCalc.right < rectText.right ? rectCalc.right : rectText.right;
    }

    if (!bGripper)
        return;
    // Two rows of dots between the text and the buttons.
    int xFrom = nTextRight + 6;
    int xTo = rectText.right;
    int yMid = rectCaption.CenterPoint().y;
    for (int x = xFrom; x + 1 < xTo; x += 4) {
        pDC->FillSolidRect(x, yMid - 2, 1, 1, m_palette.clrGripper);
        pDC->FillSolidRect(x + 2, yMid, 1, 1, m_palette.clrGripper);
        pDC->FillSolidRect(x, yMid + 2, 1, 1, m_palette.clrGripper);
    }
}

void CBCGPVisualManager::OnDrawCaptionButton(CDC* pDC, CBCGPCaptionButton* pButton, BOOL, BOOL bHorz,
                                             BOOL bMaximized, BOOL bDisabled)
{
    const CRect& rect = pButton->GetRect();
    COLORREF clrGlyph = m_palette.clrGlyph;
    if (!bDisabled && pButton->m_bPushed && pButton->m_bFocused) {
        pDC->FillSolidRect(rect, m_palette.clrButtonPressed);
        clrGlyph = m_palette.clrGlyphPressed;
    } else if (!bDisabled && (pButton->m_bFocused || pButton->m_bPushed)) {
        pDC->FillSolidRect(rect, m_palette.clrButtonHot);
    }
    if (bDisabled)
        clrGlyph = m_palette.clrGripper;
    OnDrawCaptionGlyph(pDC, rect, pButton->GetImageId(bHorz, bMaximized), clrGlyph);
}

void CBCGPVisualManager::OnDrawCaptionGlyph(CDC* pDC, const CRect& rect, int nGlyph, COLORREF clr)
{
    CPoint c = rect.CenterPoint();
    switch (nGlyph) {
    case BCGP_GLYPH_CLOSE: {
        CPen pen(PS_SOLID, 1, clr);
        CBCGPSelectGuard guard(pDC, pen);
        // Two pixels wide: each diagonal drawn twice, one pixel apart.
        for (int d = 0; d < 2; ++d) {
            pDC->MoveTo(c.x - 4 + d, c.y - 4);
            pDC->LineTo(c.x + 4 + d, c.y + 4);
            pDC->MoveTo(c.x + 3 + d, c.y - 4);
            pDC->LineTo(c.x - 5 + d, c.y + 4);
        }
        break;
    }
    case BCGP_GLYPH_PIN:
        pDC->FillSolidRect(c.x - 3, c.y - 5, 6, 1, clr);
        pDC->FillSolidRect(c.x - 3, c.y - 5, 1, 6, clr);
        pDC->FillSolidRect(c.x + 2, c.y - 5, 1, 6, clr);
        pDC->FillSolidRect(c.x - 5, c.y + 1, 11, 1, clr);
        pDC->FillSolidRect(c.x, c.y + 1, 1, 5, clr);
        break;
    case BCGP_GLYPH_MENU:
        for (int i = 0; i < 4; ++i)
            pDC->FillSolidRect(c.x - 3 + i, c.y - 1 + i, 7 - 2 * i, 1, clr);
        break;
    default:
        break;
    }
}

void CBCGPVisualManager::OnDrawFloatingFrameBorder(CDC* pDC, const CRect& rectWindow, int nBorder)
{
    CRect r = rectWindow;
    for (int i = 0; i < nBorder; ++i) {
        COLORREF clr = i == 0 ? m_palette.clrBorder : m_palette.clrCaption;
        pDC->Draw3dRect(r, clr, clr);
        r.DeflateRect(1, 1);
    }
}

void CBCGPVisualManager::OnDrawSlider(CDC* pDC, const CRect& rect, BOOL)
{
    pDC->FillSolidRect(rect, m_palette.clrSlider);
}

void CBCGPVisualManager::OnFillTabStrip(CDC* pDC, const CRect& rect, BOOL bBottom)
{
    pDC->FillSolidRect(rect, m_palette.clrTabStrip);
    // The line that separates the strip from the page.
    pDC->FillSolidRect(rect.left, bBottom ? rect.top : rect.bottom - 1, rect.Width(), 1, m_palette.clrBorder);
}

void CBCGPVisualManager::OnDrawTab(CDC* pDC, const CRect& rectTab, LPCSTR lpszLabel, BOOL bActive, BOOL bBottom)
{
    if (bActive) {
        pDC->FillSolidRect(rectTab, m_palette.clrTabActive);
        COLORREF b = m_palette.clrBorder;
        pDC->FillSolidRect(rectTab.left, rectTab.top, 1, rectTab.Height(), b);
        pDC->FillSolidRect(rectTab.right - 1, rectTab.top, 1, rectTab.Height(), b);
        pDC->FillSolidRect(rectTab.left, bBottom ? rectTab.bottom - 1 : rectTab.top, rectTab.Width(), 1, b);
    }
    CBCGPSelectGuard font(pDC, GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bActive ? m_palette.clrTabActiveText : m_palette.clrTabText);
    CRect rectText = rectTab;
    pDC->DrawText(lpszLabel, -1, rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}
