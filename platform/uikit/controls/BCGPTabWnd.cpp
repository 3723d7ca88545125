/*
 * Keeps a list of page windows, each with a label and a measured tab width, plus an active index
 * that stays -1 until the first page is added. The strip height comes from the visual manager.
 * GetPageRect returns the rest of the client area, above or below the strip depending on
 * m_location. GetTabRect lines tabs up from the left using the widths LayoutTabs measured. AddTab,
 * SetActiveTab and OnSize all go through ShowActivePage, which fits the active page into the page
 * rectangle and hides the others. Painting and child control colours are delegated to the visual
 * manager.
 */
#include "uikit/controls/BCGPTabWnd.h"

#include "uikit/theme/BCGPVisualManager.h"

IMPLEMENT_DYNAMIC(CBCGPTabWnd, CBCGPWnd)

BEGIN_MESSAGE_MAP(CBCGPTabWnd, CBCGPWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_LBUTTONDOWN, &CBCGPTabWnd::OnLButtonDown)
    ON_MESSAGE(WM_CTLCOLORSTATIC, &CBCGPTabWnd::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLOREDIT, &CBCGPTabWnd::OnCtlColor)
END_MESSAGE_MAP()

namespace {

const int kTabPadding = 12;
const int kFirstTabOffset = 2;

} // namespace

BOOL CBCGPTabWnd::Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location, BOOL bCloseBtn)
{
    m_style = style;
    m_location = location;
    m_bCloseBtn = bCloseBtn;
    // CS_HREDRAW and CS_VREDRAW repaint the whole strip whenever the window is resized.
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, lpszClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pParentWnd,
                    nID);
}

void CBCGPTabWnd::AddTab(CWnd* pTabWnd, LPCSTR lpszTabLabel, UINT uiImageId, BOOL bDetachable)
{
    // Only pages that already have a window are accepted; anything else is ignored.
    if (!pTabWnd || !pTabWnd->m_hWnd)
        return;
    // Reparenting puts the page in this window's client coordinates, which ShowActivePage's
    // positioning relies on.
    if (::GetParent(pTabWnd->m_hWnd) != m_hWnd)
        pTabWnd->SetParent(this);
    m_tabs.push_back({pTabWnd, lpszTabLabel, uiImageId, bDetachable, 0});
    // The 0 width just stored is replaced here, because every tab is measured again.
    LayoutTabs();
    // The first page added becomes active; later additions leave the active tab as it is.
    if (m_nActiveTab < 0)
        m_nActiveTab = 0;
    ShowActivePage();
}

CWnd* CBCGPTabWnd::GetTabWnd(int iTab) const
{
    return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[size_t(iTab)].pWnd : nullptr;
}

BOOL CBCGPTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return FALSE;
    strLabel = m_tabs[size_t(iTab)].strLabel;
    return TRUE;
}

BOOL CBCGPTabWnd::IsTabDetachable(int iTab) const
{
    return iTab >= 0 && iTab < GetTabsNum() && m_tabs[size_t(iTab)].bDetachable;
}

BOOL CBCGPTabWnd::SetActiveTab(int iTab)
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return FALSE;
    m_nActiveTab = iTab;
    ShowActivePage();
    // Invalidate repaints the strip so the highlight moves to the new tab.
    Invalidate();
    return TRUE;
}

CRect CBCGPTabWnd::GetPageRect() const
{
    CRect rect;
    if (m_hWnd)
        GetClientRect(&rect);
    int h = CBCGPVisualManager::GetInstance()->GetTabStripHeight();
    // The strip is clamped to the client height, so the page rectangle is never inverted: a
    // 20-pixel-high client with a 24-pixel strip gets an empty page.
    if (h > rect.Height())
        h = rect.Height();
    if (m_location == LOCATION_BOTTOM)
        rect.bottom -= h;
    else
        rect.top += h;
    return rect;
}

void CBCGPTabWnd::LayoutTabs()
{
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, CBCGPVisualManager::GetInstance()->GetFont());
    for (Tab& tab : m_tabs) {
        SIZE size = {};
        ::GetTextExtentPoint32A(hDC, tab.strLabel, tab.strLabel.GetLength(), &size);
        // A label 50 pixels wide gives a tab 74 pixels wide.
        tab.cx = size.cx + 2 * kTabPadding;
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
}

CRect CBCGPTabWnd::GetTabRect(int iTab)
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return CRect();
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectPage = GetPageRect();
    int top = m_location == LOCATION_BOTTOM ? rectPage.bottom : rectClient.top;
    int bottom = m_location == LOCATION_BOTTOM ? rectClient.bottom : rectPage.top;
    // Tabs follow one another from the offset: with widths 74 and 60, tab 2 starts at 2 + 74 + 60
    // = 136.
    int x = rectClient.left + kFirstTabOffset;
    for (int i = 0; i < iTab; ++i)
        x += m_tabs[size_t(i)].cx;
    return CRect(x, top, x + m_tabs[size_t(iTab)].cx, bottom);
}

void CBCGPTabWnd::ShowActivePage()
{
    CRect rectPage = GetPageRect();
    for (int i = 0; i < GetTabsNum(); ++i) {
        CWnd* pWnd = m_tabs[size_t(i)].pWnd;
        // A page window destroyed after it was added is skipped.
        if (!pWnd->m_hWnd)
            continue;
        if (i == m_nActiveTab) {
            pWnd->SetWindowPos(nullptr, rectPage.left, rectPage.top, rectPage.Width(), rectPage.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else {
            pWnd->ShowWindow(SW_HIDE);
        }
    }
}

void CBCGPTabWnd::OnSize(UINT, int, int)
{
    ShowActivePage();
}

BOOL CBCGPTabWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the page and the strip cover everything
}

void CBCGPTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectPage = GetPageRect();
    CRect rectStrip = rectClient;
    if (m_location == LOCATION_BOTTOM)
        rectStrip.top = rectPage.bottom;
    else
        rectStrip.bottom = rectPage.top;
    // The page background is filled only when there is no active page; otherwise the page itself
    // covers that area.
    if (m_tabs.empty() || m_nActiveTab < 0)
        pManager->OnFillBarBackground(&dc, rectPage);
    pManager->OnFillTabStrip(&dc, rectStrip, m_location == LOCATION_BOTTOM);
    for (int i = 0; i < GetTabsNum(); ++i)
        pManager->OnDrawTab(&dc, GetTabRect(i), m_tabs[size_t(i)].strLabel, i == m_nActiveTab,
                            m_location == LOCATION_BOTTOM);
}

LRESULT CBCGPTabWnd::OnLButtonDown(WPARAM, LPARAM lParam)
{
    CPoint pt(lParam);
    for (int i = 0; i < GetTabsNum(); ++i) {
        // lParam holds client coordinates; the first tab that contains the point wins, and a click
        // outside every tab does nothing.
        if (GetTabRect(i).PtInRect(pt)) {
            SetActiveTab(i);
            break;
        }
    }
    return 0;
}

// Child edit and static controls get the visual manager's edit colours, and the returned brush
// paints their background.
LRESULT CBCGPTabWnd::OnCtlColor(WPARAM wParam, LPARAM)
{
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    HDC hDC = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(hDC, pManager->GetEditTextColor());
    ::SetBkColor(hDC, pManager->GetPalette().clrEditBack);
    return reinterpret_cast<LRESULT>(pManager->GetEditBackgroundBrush());
}
