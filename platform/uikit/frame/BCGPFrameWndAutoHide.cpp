// The frame's auto-hide part: the strips of tabs on its sides, the panes collapsed into them,
// and the one pane slid out over the view.
#include "uikit/frame/BCGPFrameWnd.h"

#include "uikit/frame/BCGPAutoHideBar.h"
#include "uikit/frame/BCGPDockingControlBar.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <algorithm>

CBCGPFrameWnd::CBCGPFrameWnd() = default;

// The unique_ptr members delete the auto-hide strip objects along with the frame.
CBCGPFrameWnd::~CBCGPFrameWnd() = default;

BOOL CBCGPFrameWnd::EnableAutoHideBars(DWORD dwStyle, BOOL bActivateOnMouseClick)
{
    // Only the side bits are kept. Collapsed panes are off m_lstControlBars, so the loop below
    // redraws only the docked ones.
    m_dwAutoHideStyle = dwStyle & CBRS_ALIGN_ANY;
    m_bAutoHideOnClick = bActivateOnMouseClick;
    // Docked panes show their pin or lose it.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
        CBCGPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CBCGPDockingControlBar, m_lstControlBars.GetNext(pos));
        if (pPane && pPane->m_hWnd)
            pPane->RedrawCaption();
    }
    return TRUE;
}

CBCGPAutoHideBar* CBCGPFrameWnd::GetAutoHideBar(DWORD dwSide) const
{
    // A value that names no side gives a negative index, and so nullptr.
    int i = BCGPSideIndex(dwSide);
    return i < 0 ? nullptr : m_pAutoHideBars[i].get();
}

CBCGPDockingControlBar* CBCGPFrameWnd::GetSlidOutPane() const
{
    // Strips are searched in index order (top, bottom, left, right); the first slid-out pane found
    // is returned.
    for (const auto& pBar : m_pAutoHideBars) {
        if (!pBar)
            continue;
        for (CBCGPDockingControlBar* pPane : pBar->GetPanes()) {
            if (pPane->IsSlidOut())
                return pPane;
        }
    }
    return nullptr;
}

CBCGPBaseControlBar* CBCGPFrameWnd::FindAutoHidePane(UINT nID) const
{
    for (const auto& pBar : m_pAutoHideBars) {
        if (!pBar)
            continue;
        for (CBCGPDockingControlBar* pPane : pBar->GetPanes()) {
            if (pPane->m_hWnd && UINT(pPane->GetDlgCtrlID()) == nID)
                return pPane;
        }
    }
    return nullptr;
}

BOOL CBCGPFrameWnd::AddAutoHidePane(CBCGPDockingControlBar* pPane)
{
    // The side is the pane's current alignment; collapsing is refused on a side not enabled for
    // auto-hide or before the frame has a window.
    const DWORD dwSide = pPane ? pPane->GetCurrentAlignment() : 0;
    const int i = BCGPSideIndex(dwSide);
    if (i < 0 || !(m_dwAutoHideStyle & dwSide) || !m_hWnd)
        return FALSE;
    std::unique_ptr<CBCGPAutoHideBar>& pBar = m_pAutoHideBars[i];
    // A side's strip is made the first time a pane collapses there and is kept after its last pane
    // goes; a failed Create leaves the object in place for the next attempt.
    if (!pBar)
        pBar.reset(new CBCGPAutoHideBar);
    if (!pBar->m_hWnd && !pBar->Create(this, dwSide))
        return FALSE;

    // Remember the pane's place among the docked bars: it returns there.
    int nIndex = 0;
    // nIndex counts the bars before the pane: third in the list gives 2. A pane not in the list
    // ends with nIndex equal to the bar count, so it later docks back at the tail.
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos; ++nIndex) {
        POSITION posPane = pos;
        if (m_lstControlBars.GetNext(pos) == pPane) {
            m_lstControlBars.RemoveAt(posPane);
            break;
        }
    }
    // Off the list, the pane is no longer laid out among the docked bars, and GetControlBar finds
    // it only through FindAutoHidePane.
    pPane->m_nAutoHideDockIndex = nIndex;
    pBar->AddPane(pPane);
    return TRUE;
}

void CBCGPFrameWnd::RemoveAutoHidePane(CBCGPDockingControlBar* pPane, BOOL bDockBack)
{
    // The pane is taken off every strip that holds it, not only its own side's.
    for (const auto& pBar : m_pAutoHideBars) {
        if (pBar && pBar->HasPane(pPane))
            pBar->RemovePane(pPane);
    }
    // A pane already in the list is not added again, so docking back twice leaves one entry.
    if (!bDockBack || m_lstControlBars.Find(pPane))
        return;
    // FindIndex gives NULL past the end, so a saved index beyond the now shorter list appends:
    // index 2 in a list of 2 goes to the tail.
    if (POSITION pos = m_lstControlBars.FindIndex(pPane->m_nAutoHideDockIndex))
        m_lstControlBars.InsertBefore(pos, pPane);
    else
        m_lstControlBars.AddTail(pPane);
}

CRect CBCGPFrameWnd::LayoutAutoHideBars(const CRect& rectAvail)
{
    CRect rect = rectAvail;
    const int nSize = CBCGPVisualManager::GetInstance()->GetAutoHideBarSize();
    for (int i = 0; i < 4; ++i) {
        CBCGPAutoHideBar* pBar = m_pAutoHideBars[i].get();
        if (!pBar || !pBar->m_hWnd)
            continue;
        // A strip with no shown tabs is hidden and takes no room from the layout.
        if (!pBar->HasShownTabs()) {
            if (pBar->GetStyle() & WS_VISIBLE)
                pBar->ShowWindow(SW_HIDE);
            continue;
        }
        const CRect rectBar = TakeStrip(rect, kBCGPSides[i], nSize);
        pBar->SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        pBar->Invalidate();
    }
    // The slid-out pane is placed over this area, on top of what the docking panes and the view
    // take next, without taking room from them.
    m_rectAutoHideArea = rect;
    if (CBCGPDockingControlBar* pPane = GetSlidOutPane())
        PlaceSlidOutPane(pPane);
    return rect;
}

void CBCGPFrameWnd::PlaceSlidOutPane(CBCGPDockingControlBar* pPane)
{
    if (!pPane || !pPane->m_hWnd || !m_hWnd)
        return;
    CRect area = m_rectAutoHideArea;
    // Before the first layout the area is empty, and the whole client area is used instead.
    if (area.IsRectEmpty())
        GetClientRect(&area);
    const DWORD dwSide = pPane->GetCurrentAlignment();
    const BOOL bHorz = (dwSide & CBRS_ORIENT_HORZ) != 0;
    // TakeStrip works on a local copy, so the recorded area stays as it is; the pane's thickness
    // is its docked size for that side's orientation.
    const CRect rect = TakeStrip(area, dwSide, pPane->GetDockedSize(bHorz));
    // The view lies under the pane: it must not paint over it.
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        // The style bit is set once and stays; HWND_TOP then raises the pane above the view.
        LONG_PTR style = ::GetWindowLongPtrA(hView, GWL_STYLE);
        if (!(style & WS_CLIPSIBLINGS))
            ::SetWindowLongPtrA(hView, GWL_STYLE, style | WS_CLIPSIBLINGS);
    }
    ::SetWindowPos(pPane->m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
}
