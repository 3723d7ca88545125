// CBCGPFrameWnd: the frame, its bars and their layout; the rows of toolbars are in
// BCGPFrameWndRows.cpp.
//
// Index of this file:
// --- Creation, closing and the saved state
// --- Bars
// --- Layout
#include "uikit/frame/BCGPFrameWnd.h"

#include "uikit/frame/BCGPBaseControlBar.h"
#include "uikit/frame/BCGPDockingControlBar.h"
#include "uikit/frame/BCGPFrameStateStore.h"
#include "uikit/frame/BCGPFrameWndInternal.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <algorithm>
#include <climits>

using BCGPFrameWndInternal::SideAxes;

// Registered once when the program starts; every window registering the same name gets the same
// number, so the owned windows can compare their messages against it.
UINT BCGM_CONTROLBARSHOWN = ::RegisterWindowMessageA("BCGP_CONTROLBARSHOWN");

IMPLEMENT_DYNCREATE(CBCGPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CBCGPFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CBCGPFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// --- Creation, closing and the saved state

int CBCGPFrameWnd::OnCreate(LPCREATESTRUCTA lpcs)
{
    return CFrameWnd::OnCreate(lpcs);
}

// The base class fills in the default creation parameters first, so the store's placement
// overrides them. The store's result is ignored: a frame whose placement fails is still created
// with the defaults.
BOOL CBCGPFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Unlike loading and saving, this step runs for every frame, workspace frame or not; the store
    // is handed the frame itself.
    if (CBCGPFrameStateStore* pStore = BCGPGetFrameStateStore())
        pStore->ApplyWindowPlacement(this, cs);
    return TRUE;
}

BOOL CBCGPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    CBCGPFrameStateStore* pStore = BCGPGetFrameStateStore();
    // Loading runs only once the base LoadFrame has succeeded, so the window exists when its state
    // is applied; the result of LoadState is ignored.
    if (pStore && CBCGPFrameStateStore::IsWorkspaceFrame(this))
        pStore->LoadState(this);
    return TRUE;
}

void CBCGPFrameWnd::OnClose()
{
    CBCGPFrameStateStore* pStore = BCGPGetFrameStateStore();
    // Saving comes before the base OnClose, which may destroy the window, so the bars and panes
    // still have their windows when their state is read.
    if (pStore && CBCGPFrameStateStore::IsWorkspaceFrame(this))
        pStore->SaveState(this);
    CFrameWnd::OnClose();
}

void CBCGPFrameWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
}

void CBCGPFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
}

BOOL CBCGPFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // Whatever the bars and the view leave uncovered; the rows of toolbars show the bars'
    // background where no bar is.
    CRect rect;
    GetClientRect(&rect);
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    pDC->FillRect(rect, pManager->GetFrameBackgroundBrush());
    // Rows with an empty rectangle (no bar shown) are skipped and keep the frame background;
    // returning TRUE tells Windows that nothing more needs erasing.
    for (const std::vector<Row>& rows : m_rows) {
        for (const Row& row : rows) {
            if (!row.rect.IsRectEmpty())
                pManager->OnFillBarBackground(pDC, row.rect);
        }
    }
    return TRUE;
}

// --- Bars

BOOL CBCGPFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    // Only the CBRS_ALIGN_* bits are kept; any other style bits passed in are dropped. The call
    // never fails.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    return TRUE;
}

DWORD CBCGPFrameWnd::AllowedSides(const CBCGPBaseControlBar* pBar) const
{
    // The intersection of both masks: a frame allowing top and bottom and a bar allowing top and
    // left give the top only.
    return m_dwDockStyle & pBar->GetEnabledAlignment();
}

UINT CBCGPFrameWnd::DockBarIdFromAlignment(DWORD dwAlignment)
{
    // Only the side that BCGPFirstSide picks out of the alignment counts; an alignment with no
    // side maps to 0.
    switch (BCGPFirstSide(dwAlignment)) {
    case CBRS_ALIGN_TOP:
        return AFX_IDW_DOCKBAR_TOP;
    case CBRS_ALIGN_BOTTOM:
        return AFX_IDW_DOCKBAR_BOTTOM;
    case CBRS_ALIGN_LEFT:
        return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT:
        return AFX_IDW_DOCKBAR_RIGHT;
    default:
        return 0;
    }
}

// The reverse of DockBarIdFromAlignment; any other id gives 0, which callers read as no side.
DWORD CBCGPFrameWnd::AlignmentFromDockBarId(UINT nDockBarID)
{
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    default:
        return 0;
    }
}

void CBCGPFrameWnd::AddControlBar(CBCGPBaseControlBar* pBar)
{
    if (!pBar)
        return;
    // Adding a bar twice keeps a single entry, but its dock site is set to this frame every time.
    if (!m_lstControlBars.Find(pBar))
        m_lstControlBars.AddTail(pBar);
    pBar->m_pDockSite = this;
}

void CBCGPFrameWnd::RemoveControlBar(CBCGPBaseControlBar* pBar)
{
    // Also works for a bar not in the list: it still leaves its row. The dock site is cleared only
    // when it points here, so a bar already moved to another frame keeps its own.
    if (POSITION pos = m_lstControlBars.Find(pBar))
        m_lstControlBars.RemoveAt(pos);
    RemoveFromRows(pBar, TRUE);
    if (pBar && pBar->m_pDockSite == this)
        pBar->m_pDockSite = nullptr;
}

CBCGPBaseControlBar* CBCGPFrameWnd::GetControlBar(UINT nID) const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
        CBCGPBaseControlBar* pBar = m_lstControlBars.GetNext(pos);
        // Bars without a window are skipped and the first match in list order wins. Collapsed
        // panes are searched only afterwards, since collapsing takes them off m_lstControlBars.
        if (pBar->m_hWnd && UINT(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return FindAutoHidePane(nID);
}

void CBCGPFrameWnd::DockControlBar(CBCGPBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (!pBar)
        return;
    // The side comes from the explicit id, else the bar's current alignment, else (only with no
    // id) the side of its last dock place, else the top. E.g. id 0, no current alignment, last
    // place on the left: left. An unknown nonzero id maps to 0 and falls straight to the top.
    DWORD dwSide = nDockBarID ? AlignmentFromDockBarId(nDockBarID) : BCGPFirstSide(pBar->GetCurrentAlignment());
    if (!dwSide && !nDockBarID)
        dwSide = BCGPFirstSide(pBar->GetLastDockPlace().dwSide);
    if (!dwSide)
        dwSide = CBRS_ALIGN_TOP;
    CBCGPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CBCGPDockingControlBar, pBar);
    // A collapsed pane first leaves its tab strip, then docks like any other.
    if (pPane && pPane->IsAutoHideMode())
        pPane->SetAutoHideMode(FALSE);
    // Anything that is not a docking pane goes into the rows; INT_MAX works because
    // PlaceControlBar turns a row index past the last row into a new row after it.
    if (!pPane) {
        CBCGPBarPlace place;
        if (lpRect) {
            place = PlaceFromRect(dwSide, *lpRect);
        } else {
            place.dwSide = dwSide;
            place.nRow = INT_MAX;  // a new row after the others
            place.bNewRow = TRUE;
        }
        PlaceControlBar(pBar, place);
        return;
    }
    if (pPane->IsFloating()) {
        pPane->DockToFrameWindow(dwSide);  // comes back here once the pane is out of its floating frame
        return;
    }
    // Moving the pane to the tail of the list makes it the innermost docking pane, since
    // LayoutEdgeBars lays bars out in list order, the first outermost.
    pPane->SetAlignment(dwSide);
    if (POSITION pos = m_lstControlBars.Find(pBar))
        m_lstControlBars.RemoveAt(pos);
    m_lstControlBars.AddTail(pBar);
    pBar->m_pDockSite = this;
    if (pBar->m_hWnd) {
        // The non-client parts of a pane depend on its side.
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RecalcLayout();
}

void CBCGPFrameWnd::ShowControlBar(CBCGPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    // A bar without a window is ignored, and nothing is sent to the owned windows.
    if (!pBar || !pBar->m_hWnd)
        return;
    // Docking panes show and hide themselves (tabs included); any other bar is shown without
    // activation, together with its floating frame, and the layout is redone.
    if (CBCGPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CBCGPDockingControlBar, pBar)) {
        pPane->ShowControlBar(bShow, bDelay, bActivate);
    } else {
        pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (CBCGPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame())
            pMiniFrame->ShowFrame(bShow);
        RecalcLayout();
    }
    // Sent in both branches, after the change, so the receivers see the bar's new visibility.
    SendToOwnedWindows(BCGM_CONTROLBARSHOWN, reinterpret_cast<WPARAM>(pBar->m_hWnd), bShow);
}

// Only top-level windows of the calling thread whose owner is exactly this frame are reached;
// windows owned by those owned windows are not. All handles are gathered before any message is
// sent.
void CBCGPFrameWnd::SendToOwnedWindows(UINT message, WPARAM wParam, LPARAM lParam)
{
    struct Search
    {
        HWND hOwner;
        std::vector<HWND> owned;
        static BOOL CALLBACK OnWindow(HWND hWnd, LPARAM lParam)
        {
            Search* s = reinterpret_cast<Search*>(lParam);
            if (::GetWindow(hWnd, GW_OWNER) == s->hOwner)
                s->owned.push_back(hWnd);
            return TRUE;
        }
    } search{m_hWnd, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &Search::OnWindow, reinterpret_cast<LPARAM>(&search));
    // A window may go while another handles the message.
    for (HWND hWnd : search.owned) {
        if (::IsWindow(hWnd))
            ::SendMessageA(hWnd, message, wParam, lParam);
    }
}

// The handles are gathered first so that a bar destroyed while handling its update cannot disturb
// the walk over m_lstControlBars; lParam always goes out as 0, and the result is always 0.
LRESULT CBCGPFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // The application updates the frame's own children; bars floating in frames of their
    // own are this frame's to update.
    std::vector<HWND> floating;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
        CBCGPBaseControlBar* pBar = m_lstControlBars.GetNext(pos);
        if (pBar->m_hWnd && pBar->IsFloating())
            floating.push_back(pBar->m_hWnd);
    }
    for (HWND hBar : floating) {
        if (::IsWindow(hBar))
            ::SendMessageA(hBar, WM_IDLEUPDATECMDUI, wParam, 0);
    }
    return 0;
}

// --- Layout

CRect CBCGPFrameWnd::TakeStrip(CRect& rect, DWORD dwSide, int n)
{
    // SideAxes keeps its own copy of the original rectangle, so both Make calls measure from the
    // original edge even after rect is reassigned. n is clamped to [0, thickness]: rect
    // (0,0,100,50), top, n 20 gives the strip (0,0,100,20) and leaves (0,20,100,50); with n 80 the
    // strip takes everything and rect is left zero thick.
    const SideAxes axes{dwSide, rect};
    const int nThick = axes.Thickness(rect), nStart = axes.AlongStart(rect), nLength = axes.AlongLength(rect);
    n = std::max(0, std::min(n, nThick));
    rect = axes.Make(n, nThick - n, nStart, nLength);
    return axes.Make(0, n, nStart, nLength);
}

void CBCGPFrameWnd::RecalcLayout(BOOL)
{
    // The BOOL parameter is ignored; before the window exists nothing is laid out.
    if (!m_hWnd)
        return;
    // Each step lays its bars out along the edges of what the steps before it left.
    CRect rect;
    GetClientRect(&rect);
    rect = LayoutFixedBars(rect);
    // Recorded before the auto-hide strips take their part: GetDockAlignmentAt measures distances
    // to the edges of this rectangle.
    m_rectDockArea = rect;
    rect = LayoutAutoHideBars(rect);
    rect = LayoutEdgeBars(rect, TRUE);  // the docking panes
    // The view is found by its id AFX_IDW_PANE_FIRST; without one, what the bars leave stays
    // empty.
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hView, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

CRect CBCGPFrameWnd::LayoutFixedBars(CRect rect)
{
    // Bars on a side that sit in no row (the status bar) first, outermost; then the rows:
    // the top and bottom sides across the whole width, the left and right sides between them.
    rect = LayoutEdgeBars(rect, FALSE);
    // Recorded before the rows take their part; LayoutRows then takes each side's rows off rect in
    // place, in the order of kBCGPSides.
    m_rectRowsArea = rect;
    for (DWORD dwSide : kBCGPSides)
        LayoutRows(dwSide, rect);
    return rect;
}

CRect CBCGPFrameWnd::LayoutEdgeBars(CRect rect, BOOL bResizable)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
        CBCGPBaseControlBar* pBar = m_lstControlBars.GetNext(pos);
        const DWORD dwSide = BCGPFirstSide(pBar->GetCurrentAlignment());
        DWORD dwRowSide = 0;
        int nRow = 0, nIndex = 0;
        // Skipped are bars without a window, floating ones, hidden ones, ones with no side, those
        // in a row (LayoutRows places them) and those of the other kind. The negations turn both
        // BOOLs into 0 or 1 before they are compared, so an IsResizable of 2 still matches
        // bResizable TRUE.
        if (!pBar->m_hWnd || pBar->IsFloating() || !pBar->IsResizable() != !bResizable ||
            !(pBar->GetStyle() & WS_VISIBLE) || !dwSide || FindInRows(pBar, dwRowSide, nRow, nIndex))
            continue;
        const BOOL bHorz = (dwSide & CBRS_ORIENT_HORZ) != 0;
        // Only the bar's thickness is used (its height on the top and bottom, its width on the
        // left and right); its length is whatever the bars before it left, so each later bar sits
        // inside the earlier ones.
        const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
        const CRect rectBar = TakeStrip(rect, dwSide, bHorz ? size.cy : size.cx);
        pBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return rect;
}

int CBCGPFrameWnd::DockReach()
{
    // At least 32 pixels, more with a tall caption: a caption 30 high gives 38.
    return std::max(32, CBCGPVisualManager::GetInstance()->GetCaptionHeight() + 8);
}

DWORD CBCGPFrameWnd::GetDockAlignmentAt(CPoint ptScreen, CBCGPBaseControlBar* pBar) const
{
    // Without a bar the frame's own sides count; no side at all means no dock.
    const DWORD dwAllowed = pBar ? AllowedSides(pBar) : m_dwDockStyle;
    if (!dwAllowed || !m_hWnd)
        return 0;
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    // Points outside the client area never dock, however near an edge.
    if (!rectClient.PtInRect(ptScreen))
        return 0;
    // Once a layout has run, the area inside the fixed bars is used, turned into screen
    // coordinates; before that the client rectangle, already on the screen. A point over the fixed
    // bars, outside that area, has a negative depth and so counts as nearer than any point inside.
    CRect area = m_rectDockArea.IsRectEmpty() ? rectClient : m_rectDockArea;
    if (!m_rectDockArea.IsRectEmpty())
        ClientToScreen(&area);
    // The nearest edge within reach; of two as near, the first side.
    DWORD dwBest = 0;
    int nBest = DockReach();
    for (DWORD dwSide : kBCGPSides) {
        const int nDistance = SideAxes{dwSide, area}.Depth(ptScreen);
        // Only depths strictly below the current best replace it: with a reach of 38, a point 50
        // from every edge gives 0.
        if ((dwAllowed & dwSide) && nDistance < nBest) {
            nBest = nDistance;
            dwBest = dwSide;
        }
    }
    return dwBest;
}
