/*
 * Reproduces user gestures by sending mouse messages straight to the kit's windows with
 * SendMessage, so each gesture is handled before the call returns. Points travel as screen
 * coordinates and are converted for each message: non-client messages take screen lParams, and
 * client messages take points mapped through ScreenToClient. Drags start with a press on a caption
 * or gripper. After that, moves and the release go to the frame being dragged or to whichever
 * window holds capture. Caption-button clicks hit-test first, so the owner receives the hit code
 * it reports itself.
 */
#include "harness/Mouse.h"

#include <commctrl.h>

namespace vela_test {

LPARAM ScreenParam(CPoint ptScreen)
{
    // WORD keeps only the low 16 bits of each coordinate, so a negative screen coordinate travels
    // as its two's complement and reads back correctly only through signed extraction.
    return MAKELPARAM(WORD(ptScreen.x), WORD(ptScreen.y));
}

LPARAM ClientParam(HWND hWnd, CPoint ptScreen)
{
    ::ScreenToClient(hWnd, &ptScreen);
    return MAKELPARAM(WORD(ptScreen.x), WORD(ptScreen.y));
}

CPoint ButtonCentre(HWND hOwner, const CBCGPCaptionButton* pButton)
{
    CRect rectWindow;
    ::GetWindowRect(hOwner, &rectWindow);
    CPoint pt = pButton->GetRect().CenterPoint();
    // Button rectangles are in window coordinates, so the window's top-left is added; a window at
    // (100, 50) with a button centred at (380, 12) gives (480, 62).
    return CPoint(rectWindow.left + pt.x, rectWindow.top + pt.y);
}

void ClickCaptionButton(CWnd* pOwner, const CBCGPCaptionButton* pButton)
{
    CPoint pt = ButtonCentre(pOwner->m_hWnd, pButton);
    // Asks the owner which hit code lies under the point instead of assuming one, so the press
    // carries the code the owner's own hit test gives for that button.
    UINT nHit = UINT(pOwner->SendMessage(WM_NCHITTEST, 0, ScreenParam(pt)));
    pOwner->SendMessage(WM_NCLBUTTONDOWN, nHit, ScreenParam(pt));
    // The press may destroy the owner, as a close button does, so the release is sent only while
    // the window still exists.
    if (::IsWindow(pOwner->m_hWnd))
        pOwner->SendMessage(WM_LBUTTONUP, 0, ClientParam(pOwner->m_hWnd, pt));
}

void HoverCaptionButton(CWnd* pOwner, const CBCGPCaptionButton* pButton)
{
    CPoint pt = ButtonCentre(pOwner->m_hWnd, pButton);
    UINT nHit = UINT(pOwner->SendMessage(WM_NCHITTEST, 0, ScreenParam(pt)));
    pOwner->SendMessage(WM_NCMOUSEMOVE, nHit, ScreenParam(pt));
}

CPoint CaptionPoint(HWND hWnd, const CRect& rectCaption)
{
    CRect rectWindow;
    ::GetWindowRect(hWnd, &rectWindow);
    // 30 pixels in from the caption's left edge keeps the point clear of the buttons at the right
    // end; a caption starting at x=4 in a window whose left is 200 gives x=234.
    return CPoint(rectWindow.left + rectCaption.left + 30, rectWindow.top + rectCaption.CenterPoint().y);
}

CBCGPMiniFrameWnd* TearOff(CBCGPDockingControlBar& pane, CPoint ptScreen)
{
    CPoint ptCaption = CaptionPoint(pane.m_hWnd, pane.GetCaptionRect());
    // The press on the caption starts the drag, and the move, given as a client point of the pane,
    // tears the pane off, so the parent mini frame is looked up only afterwards and may be null.
    pane.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(ptCaption));
    pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientParam(pane.m_hWnd, ptScreen));
    return pane.GetParentMiniFrame();
}

CBCGPMiniFrameWnd* TearOffAndDrop(CBCGPDockingControlBar& pane, CPoint ptScreen)
{
    CBCGPMiniFrameWnd* pMiniFrame = TearOff(pane, ptScreen);
    if (pMiniFrame)
        pMiniFrame->SendMessage(WM_LBUTTONUP, 0, ClientParam(pMiniFrame->m_hWnd, ptScreen));
    return pMiniFrame;
}

void DragTo(CBCGPMiniFrameWnd* pMiniFrame, CPoint ptScreen)
{
    HWND hWnd = pMiniFrame->m_hWnd;
    // A frame already being dragged, such as one just torn off and still held, gets no second
    // press on its caption.
    if (!pMiniFrame->IsDragging()) {
        CPoint ptCaption = CaptionPoint(hWnd, pMiniFrame->GetCaptionRect());
        pMiniFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(ptCaption));
    }
    ::SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, ClientParam(hWnd, ptScreen));
    // The move may dock the frame and destroy its window, so the release is skipped once the
    // handle is gone.
    if (::IsWindow(hWnd))
        ::SendMessageA(hWnd, WM_LBUTTONUP, 0, ClientParam(hWnd, ptScreen));
}

void ClickPin(CBCGPDockingControlBar& pane)
{
    pane.RedrawCaption();  // lays the buttons out
    // The pin reports HTMAXBUTTON as its hit code; a pane without that button is left untouched.
    if (CBCGPCaptionButton* pPin = pane.FindCaptionButton(HTMAXBUTTON))
        ClickCaptionButton(&pane, pPin);
}

CBCGPAutoHideBar* AutoHideBarOf(CBCGPDockingControlBar& pane)
{
    CBCGPFrameWnd* pFrame = pane.GetDockSite();
    // A pane with no dock site yields nullptr, and HoverTab, ClickTab and LeaveTabs dereference
    // the result without a check, so they need a docked, auto-hidden pane.
    return pFrame ? pFrame->GetAutoHideBar(pane.GetCurrentAlignment()) : nullptr;
}

void HoverTab(CBCGPDockingControlBar& pane)
{
    CBCGPAutoHideBar* pBar = AutoHideBarOf(pane);
    // Tab rectangles are already in the strip's client coordinates, so the lParam is built
    // directly without ScreenToClient.
    CPoint pt = pBar->GetTabRect(&pane).CenterPoint();
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(pt.x), WORD(pt.y)));
}

void ClickTab(CBCGPDockingControlBar& pane)
{
    CBCGPAutoHideBar* pBar = AutoHideBarOf(pane);
    CPoint pt = pBar->GetTabRect(&pane).CenterPoint();
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(pt.x), WORD(pt.y)));
    // The move first puts the mouse over the tab; then a full press and release make the click.
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(pt.x), WORD(pt.y)));
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(pt.x), WORD(pt.y)));
}

void LeaveTabs(CBCGPDockingControlBar& pane)
{
    AutoHideBarOf(pane)->SendMessage(WM_MOUSELEAVE);
}

void AutoHideTick(CBCGPDockingControlBar& pane)
{
    // Sending the timer message with the kit's auto-hide timer id makes the pane run its check now
    // instead of waiting for the real timer.
    pane.SendMessage(WM_TIMER, CBCGPDockingControlBar::nAutoHideTimerID);
}

CPoint GripperCentre(CBCGPToolBar& toolBar)
{
    CPoint pt = toolBar.GetGripperRect().CenterPoint();
    // The gripper rectangle is in client coordinates; converting it to the screen lets the drag
    // helpers treat it like any other screen point.
    toolBar.ClientToScreen(&pt);
    return pt;
}

void MoveHeldMouse(CPoint ptScreen)
{
    // Once a drag has started, the window holding capture receives the moves; when nothing holds
    // capture, nothing is sent.
    if (HWND hCapture = ::GetCapture())
        ::SendMessageA(hCapture, WM_MOUSEMOVE, MK_LBUTTON, ClientParam(hCapture, ptScreen));
}

void ReleaseHeldMouse(CPoint ptScreen)
{
    if (HWND hCapture = ::GetCapture())
        ::SendMessageA(hCapture, WM_LBUTTONUP, 0, ClientParam(hCapture, ptScreen));
}

void PressGripper(CBCGPToolBar& toolBar, std::initializer_list<CPoint> path)
{
    toolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientParam(toolBar.m_hWnd, GripperCentre(toolBar)));
    for (CPoint pt : path)
        MoveHeldMouse(pt);
}

void DragGripperTo(CBCGPToolBar& toolBar, CPoint ptScreen)
{
    CPoint ptStart = GripperCentre(toolBar);
    // The first move, 40 pixels down and right of the gripper, lies well past where a drag starts,
    // so the drag is under way before the move to ptScreen.
    PressGripper(toolBar, {CPoint(ptStart.x + 40, ptStart.y + 40), ptScreen});
    ReleaseHeldMouse(ptScreen);
}

void DragCaptionTo(CBCGPMiniFrameWnd* pMiniFrame, CPoint ptScreen)
{
    CPoint ptCaption = CaptionPoint(pMiniFrame->m_hWnd, pMiniFrame->GetCaptionRect());
    pMiniFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(ptCaption));
    MoveHeldMouse(CPoint(ptCaption.x + 40, ptCaption.y + 40));
    MoveHeldMouse(ptScreen);
    ReleaseHeldMouse(ptScreen);
}

void DoubleClickGripper(CBCGPToolBar& toolBar)
{
    LPARAM lParam = ClientParam(toolBar.m_hWnd, GripperCentre(toolBar));
    HWND hBar = toolBar.m_hWnd;
    ::SendMessageA(hBar, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    ::SendMessageA(hBar, WM_LBUTTONUP, 0, lParam);
    ::SendMessageA(hBar, WM_LBUTTONDBLCLK, MK_LBUTTON, lParam);
    ::SendMessageA(hBar, WM_LBUTTONUP, 0, lParam);
}

void DoubleClickCaption(CBCGPMiniFrameWnd* pMiniFrame)
{
    HWND hWnd = pMiniFrame->m_hWnd;
    CPoint pt = CaptionPoint(hWnd, pMiniFrame->GetCaptionRect());
    ::SendMessageA(hWnd, WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(pt));
    // The first press starts a caption drag that takes capture, so it is released through the
    // capturing window before the double-click message.
    ReleaseHeldMouse(pt);
    ::SendMessageA(hWnd, WM_NCLBUTTONDBLCLK, HTCAPTION, ScreenParam(pt));
}

std::string ToolText(HWND hToolTip, HWND hOwner, UINT_PTR uId)
{
    char text[256] = "";
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = hOwner;
    ti.uId = uId;
    // TTM_GETTEXTA copies at most wParam characters into lpszText; the zero-filled buffer stays
    // empty when nothing is copied.
    ti.lpszText = text;
    ::SendMessageA(hToolTip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    return text;
}

} // namespace vela_test
