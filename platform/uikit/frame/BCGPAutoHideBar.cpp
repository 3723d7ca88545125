// Index of this file:
// --- Panes and their tabs
// --- Painting
// --- Mouse

#include "uikit/frame/BCGPAutoHideBar.h"

#include "uikit/frame/BCGPDockingControlBar.h"
#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBCGPAutoHideBar, CBCGPWnd)

BEGIN_MESSAGE_MAP(CBCGPAutoHideBar, CBCGPWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, &CBCGPAutoHideBar::OnPrintClient)
    ON_MESSAGE(WM_MOUSEMOVE, &CBCGPAutoHideBar::OnMouseMove)
    ON_MESSAGE(WM_MOUSELEAVE, &CBCGPAutoHideBar::OnMouseLeave)
    ON_MESSAGE(WM_LBUTTONDOWN, &CBCGPAutoHideBar::OnLButtonDown)
END_MESSAGE_MAP()

namespace {

// Space before the first tab and between tabs, along the strip.
const int kTabSpacing = 2;

} // namespace

// --- Panes and their tabs

BOOL CBCGPAutoHideBar::Create(CBCGPFrameWnd* pFrame, DWORD dwAlignment)
{
    // A second Create fails, and so does a missing frame. TrackMouse and OnMouseMove both query
    // the frame through m_pFrame.
    if (m_hWnd || !pFrame)
        return FALSE;
    m_pFrame = pFrame;
    // Only the alignment bits are kept. LayoutTabs reads them to stack tabs vertically or
    // horizontally, and they are passed on to every tab drawing.
    m_dwAlignment = dwAlignment & CBRS_ALIGN_ANY;
    LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    // There is no WS_VISIBLE and the rectangle is empty, so the window starts hidden and with no
    // size.
    return CreateEx(0, lpszClass, "", WS_CHILD | WS_CLIPSIBLINGS, CRect(), pFrame, 0);
}

void CBCGPAutoHideBar::AddPane(CBCGPDockingControlBar* pPane)
{
    // A null pane and a pane already held are ignored, so each pane has one entry. The order of
    // the calls is the tab order.
    if (pPane && !HasPane(pPane))
        m_panes.push_back(pPane);
    if (m_hWnd)
        Invalidate();
}

void CBCGPAutoHideBar::RemovePane(CBCGPDockingControlBar* pPane)
{
    // Erase-remove drops the pane wherever it is, and does nothing for a pane not held. Clearing
    // m_pHot keeps a removed pane from being drawn or compared as hot.
    m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), pPane), m_panes.end());
    if (m_pHot == pPane)
        m_pHot = nullptr;
    if (m_hWnd)
        Invalidate();
}

BOOL CBCGPAutoHideBar::HasPane(const CBCGPDockingControlBar* pPane) const
{
    return std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end();
}

BOOL CBCGPAutoHideBar::HasShownTabs() const
{
    // Only visible panes get tabs. An empty pane list gives FALSE.
    return std::any_of(m_panes.begin(), m_panes.end(),
                       [](const CBCGPDockingControlBar* pPane) { return pPane->IsVisible(); });
}

CString CBCGPAutoHideBar::GetTabLabel(const CBCGPDockingControlBar* pPane)
{
    CString strLabel;
    // A pane with no window yet gets an empty label.
    if (pPane && pPane->m_hWnd)
        pPane->GetWindowText(strLabel);
    return strLabel;
}

HICON CBCGPAutoHideBar::GetTabIcon(const CBCGPDockingControlBar* pPane)
{
    if (!pPane || !pPane->m_hWnd)
        return nullptr;
    // What the pane was given with WM_SETICON, whoever sent it.
    HICON hIcon = reinterpret_cast<HICON>(::SendMessageA(pPane->m_hWnd, WM_GETICON, ICON_SMALL, 0));
    // When WM_GETICON returns no icon, the small icon stored through CBCGPWnd::SetIcon is used.
    return hIcon ? hIcon : pPane->GetIcon(FALSE);
}

std::vector<CBCGPAutoHideBar::Tab> CBCGPAutoHideBar::LayoutTabs() const
{
    std::vector<Tab> tabs;
    // Before the window exists there is no client area and so no tabs. GetTabRect then returns an
    // empty rectangle and TabFromPoint returns nullptr.
    if (!m_hWnd)
        return tabs;
    CRect rectClient;
    GetClientRect(&rectClient);
    const BOOL bVert = (m_dwAlignment & CBRS_ORIENT_VERT) != 0;
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    // One screen DC measures every label. The layout is rebuilt on each call and never cached.
    CClientDC dcScreen(nullptr);
    // With kTabSpacing 2 and label lengths 50 and 70, horizontal tabs span 2..52 and 54..124 from
    // the client's left edge.
    int nPos = (bVert ? rectClient.top : rectClient.left) + kTabSpacing;
    for (CBCGPDockingControlBar* pPane : m_panes) {
        if (!pPane->IsVisible())
            continue;
        Tab tab = {pPane, CRect(), GetTabLabel(pPane), GetTabIcon(pPane)};
        const int nLength = pManager->GetAutoHideTabLength(&dcScreen, tab.strLabel, tab.hIcon != nullptr);
        // Vertical tabs take the full client width and run downward. Horizontal tabs take the full
        // height and run rightward.
        tab.rect = bVert ? CRect(rectClient.left, nPos, rectClient.right, nPos + nLength)
                         : CRect(nPos, rectClient.top, nPos + nLength, rectClient.bottom);
        tabs.push_back(tab);
        nPos += nLength + kTabSpacing;
    }
    return tabs;
}

CRect CBCGPAutoHideBar::GetTabRect(const CBCGPDockingControlBar* pPane) const
{
    for (const Tab& tab : LayoutTabs()) {
        if (tab.pPane == pPane)
            return tab.rect;
    }
    return CRect();
}

CBCGPDockingControlBar* CBCGPAutoHideBar::TabFromPoint(CPoint ptClient) const
{
    for (const Tab& tab : LayoutTabs()) {
        if (tab.rect.PtInRect(ptClient))
            return tab.pPane;
    }
    return nullptr;
}

// --- Painting

void CBCGPAutoHideBar::Draw(CDC* pDC)
{
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(&rectClient);
    pManager->OnFillAutoHideBar(pDC, rectClient);
    for (const Tab& tab : LayoutTabs()) {
        // A tab whose measured length is zero has an empty rectangle and is not drawn.
        if (!tab.rect.IsRectEmpty())
            pManager->OnDrawAutoHideTab(pDC, tab.rect, tab.hIcon, tab.strLabel, m_dwAlignment, tab.pPane == m_pHot);
    }
}

void CBCGPAutoHideBar::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

BOOL CBCGPAutoHideBar::OnEraseBkgnd(CDC*)
{
    // Returning TRUE skips the default erase, because Draw fills the whole client rectangle before
    // drawing tabs.
    return TRUE;  // Draw covers everything
}

LRESULT CBCGPAutoHideBar::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // The DC is drawn only when the client area is asked for. The HDC belongs to the sender, so it
    // is detached before the CDC destructor could release it.
    if (lParam & PRF_CLIENT) {
        CDC dc;
        dc.Attach(reinterpret_cast<HDC>(wParam));
        Draw(&dc);
        dc.Detach();
    }
    return 0;
}

// --- Mouse

void CBCGPAutoHideBar::SetHot(CBCGPDockingControlBar* pPane)
{
    // Repaints only when the hot tab actually changes.
    if (pPane == m_pHot)
        return;
    m_pHot = pPane;
    Invalidate();
}

void CBCGPAutoHideBar::TrackMouse(CBCGPDockingControlBar* pPane)
{
    // With no frame, or no pane slid out, there is no one to tell.
    CBCGPDockingControlBar* pOut = m_pFrame ? m_pFrame->GetSlidOutPane() : nullptr;
    if (!pOut)
        return;
    // Only the slid-out pane's own tab keeps it out.
    if (pOut == pPane)
        pOut->OnAutoHideMouseMove(m_hWnd, FALSE);
    else
        pOut->OnAutoHideMouseLeave(m_hWnd, FALSE);
}

LRESULT CBCGPAutoHideBar::OnMouseMove(WPARAM, LPARAM lParam)
{
    CBCGPDockingControlBar* pPane = TabFromPoint(CPoint(lParam));
    SetHot(pPane);
    // TME_LEAVE asks for one WM_MOUSELEAVE when the cursor leaves the strip. It is re-armed on
    // every move.
    TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    // In hover mode, moving over a tab slides its pane out. When the frame activates on click,
    // only OnLButtonDown does.
    if (pPane && m_pFrame && !m_pFrame->IsAutoHideActivatedOnClick())
        pPane->SlideOut();
    // This runs after SlideOut, so a pane slid out just now hears that the mouse is over its own
    // tab.
    TrackMouse(pPane);
    return 0;
}

LRESULT CBCGPAutoHideBar::OnMouseLeave(WPARAM, LPARAM)
{
    SetHot(nullptr);
    // Leaving the strip counts as leaving every tab, so the slid-out pane is told the mouse left.
    TrackMouse(nullptr);
    return 0;
}

LRESULT CBCGPAutoHideBar::OnLButtonDown(WPARAM, LPARAM lParam)
{
    CBCGPDockingControlBar* pPane = TabFromPoint(CPoint(lParam));
    // The slid-out pane is told about the mouse only when SlideOut reports success.
    if (pPane && pPane->SlideOut())
        TrackMouse(pPane);
    return 0;
}
