// The docking pane's auto-hide part: the pin, collapsing into a tab and docking back, sliding
// out over the view and back, and following the mouse and the focus while it is out.
#include "uikit/frame/BCGPDockingControlBar.h"

#include "uikit/frame/BCGPFrameWnd.h"

BOOL CBCGPDockingControlBar::CanAutoHide() const
{
    return m_hWnd && (m_dwBCGStyle & CBRS_BCGP_AUTOHIDE) && !m_pMiniFrame && m_pDockSite &&
           (m_pDockSite->GetAutoHideAlignment() & GetCurrentAlignment());
}

void CBCGPDockingControlBar::UpdatePinButton()
{
    CBCGPCaptionButton* pPin = m_strip.Find(HTMAXBUTTON);
    if (!pPin)
        return;
    pPin->m_bHidden = !m_bAutoHide && !CanAutoHide();
    pPin->m_bUnpinned = m_bAutoHide;
}

BOOL CBCGPDockingControlBar::SetAutoHideMode(BOOL bMode)
{
    if (!bMode == !m_bAutoHide || !m_pDockSite)
        return FALSE;
    m_track = Track::None;
    if (bMode) {
        if (!CanAutoHide())
            return FALSE;
        const BOOL bShown = IsVisible();
        if (!m_pDockSite->AddAutoHidePane(this))
            return FALSE;
        m_bAutoHide = TRUE;
        m_bAutoHideTabShown = bShown;
        m_bSlidOut = FALSE;
        ShowWindow(SW_HIDE);
    } else {
        SlideIn();
        m_bAutoHide = FALSE;
        m_pDockSite->RemoveAutoHidePane(this, TRUE);
        if (m_bAutoHideTabShown)
            ShowWindow(SW_SHOWNOACTIVATE);
    }
    UpdatePinButton();
    m_pDockSite->RecalcLayout();
    return TRUE;
}

BOOL CBCGPDockingControlBar::SlideOut()
{
    if (!m_bAutoHide || !m_bAutoHideTabShown || !m_pDockSite)
        return FALSE;
    if (m_bSlidOut)
        return TRUE;
    if (CBCGPDockingControlBar* pOther = m_pDockSite->GetSlidOutPane())
        pOther->SlideIn();
    m_bSlidOut = TRUE;
    m_hWndMouse = nullptr;
    UpdatePinButton();
    m_pDockSite->PlaceSlidOutPane(this);
    // Checks whether anything keeps it out; the mouse over the tab that slid it out does.
    SetTimer(nAutoHideTimerID, nAutoHideDelay);
    return TRUE;
}

void CBCGPDockingControlBar::SlideIn()
{
    if (!m_bSlidOut)
        return;
    m_bSlidOut = FALSE;
    m_hWndMouse = nullptr;
    m_track = Track::None;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    KillTimer(nAutoHideTimerID);
    ShowWindow(SW_HIDE);
}

void CBCGPDockingControlBar::OnAutoHideMouseMove(HWND hWnd, BOOL bNonClient)
{
    if (!m_bSlidOut || !hWnd)
        return;
    m_hWndMouse = hWnd;
    m_bMouseNonClient = bNonClient;
    TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE | (bNonClient ? DWORD(TME_NONCLIENT) : 0), hWnd, 0};
    ::TrackMouseEvent(&tme);
}

void CBCGPDockingControlBar::OnAutoHideMouseLeave(HWND hWnd, BOOL bNonClient)
{
    // A late leave of a window the mouse has already moved on from says nothing.
    if (!m_bSlidOut || hWnd != m_hWndMouse || !bNonClient != !m_bMouseNonClient)
        return;
    m_hWndMouse = nullptr;
    SetTimer(nAutoHideTimerID, nAutoHideDelay);
}

void CBCGPDockingControlBar::OnAutoHideTrackEnd(CPoint ptScreen)
{
    if (!m_bSlidOut)
        return;
    // The checks stop while the edge is dragged: the mouse is over the pane again, or they
    // start again.
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    if (rectWindow.PtInRect(ptScreen)) {
        OnAutoHideMouseMove(m_hWnd, FALSE);
        return;
    }
    m_hWndMouse = nullptr;
    SetTimer(nAutoHideTimerID, nAutoHideDelay);
}

BOOL CBCGPDockingControlBar::IsFocusInside() const
{
    HWND hFocus = ::GetFocus();
    return hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

LRESULT CBCGPDockingControlBar::OnTimer(WPARAM wParam, LPARAM)
{
    if (wParam != nAutoHideTimerID)
        return Default();
    if (!m_bSlidOut || m_hWndMouse || m_track != Track::None) {
        // Nothing to check until the mouse leaves again.
        KillTimer(nAutoHideTimerID);
        return 0;
    }
    if (!IsFocusInside())  // else checked again at the next tick
        SlideIn();
    return 0;
}

BOOL CBCGPDockingControlBar::PreTranslateMessage(MSG* pMsg)
{
    // The pane's own mouse messages reach its handlers; its children's pass here first.
    if (m_bSlidOut && pMsg->hwnd != m_hWnd && ::IsChild(m_hWnd, pMsg->hwnd)) {
        switch (pMsg->message) {
        case WM_MOUSEMOVE:
            OnAutoHideMouseMove(pMsg->hwnd, FALSE);
            break;
        case WM_NCMOUSEMOVE:
            OnAutoHideMouseMove(pMsg->hwnd, TRUE);
            break;
        case WM_MOUSELEAVE:
            OnAutoHideMouseLeave(pMsg->hwnd, FALSE);
            break;
        case WM_NCMOUSELEAVE:
            OnAutoHideMouseLeave(pMsg->hwnd, TRUE);
            break;
        default:
            break;
        }
    }
    return CBCGPBaseControlBar::PreTranslateMessage(pMsg);
}
