#include "uikit/frame/BarDragTracker.h"

#include "uikit/core/BCGPDragThreshold.h"
#include "uikit/frame/BCGPBaseControlBar.h"
#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"

#include <algorithm>

namespace {

// The outline's lines: thin where the bar would dock, thick where it would float.
const int kDockedLine = 2;
const int kFloatingLine = 4;

// A black and white checker, as the classic drag rectangles look on any background.
HBRUSH OutlineBrush()
{
    static HBRUSH hBrush = [] {
        static const WORD kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        HBITMAP hbm = ::CreateBitmap(8, 8, 1, 1, kChecker);
        HBRUSH hbr = ::CreatePatternBrush(hbm);
        ::DeleteObject(hbm);  // the brush keeps its own copy
        return hbr;
    }();
    return hBrush;
}

} // namespace

CBarDragTracker& CBarDragTracker::Get()
{
    static CBarDragTracker tracker;
    return tracker;
}

void CBarDragTracker::Begin(CBCGPBaseControlBar* pBar, HWND hWndCapture, CPoint ptScreen)
{
    Reset();
    if (!pBar || !pBar->m_hWnd || !hWndCapture)
        return;
    m_pBar = pBar;
    m_hWndCapture = hWndCapture;
    m_ptStart = ptScreen;
    CRect rect;
    if (CBCGPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame()) {
        m_bFromFloating = TRUE;
        pMiniFrame->GetWindowRect(&rect);
        m_ptGrab = ptScreen - rect.TopLeft();
        m_nGrabAlong = m_ptGrab.x - CBCGPMiniFrameWnd::GetClientOffset().x;
    } else {
        m_bFromFloating = FALSE;
        pBar->GetWindowRect(&rect);
        m_ptGrab = ptScreen - rect.TopLeft();
        m_nGrabAlong = (pBar->GetCurrentAlignment() & CBRS_ORIENT_VERT) ? m_ptGrab.y : m_ptGrab.x;
    }
    ::SetCapture(hWndCapture);
    // Keys go to the window with the focus, not to the one holding the mouse: while the drag
    // lasts they are sent on to the latter.
    m_hKeyHook = ::SetWindowsHookExA(WH_GETMESSAGE, &CBarDragTracker::KeyHook, nullptr, ::GetCurrentThreadId());
}

LRESULT CALLBACK CBarDragTracker::KeyHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    CBarDragTracker& tracker = Get();
    if (nCode == HC_ACTION && wParam == PM_REMOVE && tracker.m_hWndCapture) {
        MSG* pMsg = reinterpret_cast<MSG*>(lParam);
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP)
            pMsg->hwnd = tracker.m_hWndCapture;
    }
    return ::CallNextHookEx(tracker.m_hKeyHook, nCode, wParam, lParam);
}

void CBarDragTracker::Move(CPoint ptScreen)
{
    if (!m_hWndCapture)
        return;
    if (!m_bDragging) {
        if (!BCGPIsBeyondDragThreshold(m_ptStart, ptScreen))
            return;
        m_bDragging = TRUE;
    }
    m_target = CalcTarget(ptScreen);
    ShowOutline(m_target);
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
}

void CBarDragTracker::End(CPoint ptScreen)
{
    if (!m_hWndCapture)
        return;
    Move(ptScreen);
    CBCGPBaseControlBar* pBar = m_pBar;
    const BOOL bDragging = m_bDragging;
    const Target target = m_target;
    Reset();
    if (!bDragging)
        return;
    // The capturing window may go with this (a floating frame the bar leaves): nothing of
    // it is used after this.
    if (target.bDock) {
        if (CBCGPFrameWnd* pSite = pBar->GetDockSite())
            pSite->PlaceControlBar(pBar, target.place);
    } else {
        pBar->FloatControlBar(target.rect);
    }
}

BOOL CBarDragTracker::OnKeyDown(UINT nChar)
{
    if (!m_hWndCapture || nChar != VK_ESCAPE)
        return FALSE;
    Cancel();
    return TRUE;
}

void CBarDragTracker::Forget(CBCGPBaseControlBar* pBar)
{
    if (pBar && pBar == m_pBar)
        Reset();
}

void CBarDragTracker::Reset()
{
    HWND hWndCapture = m_hWndCapture;
    m_hWndCapture = nullptr;
    m_pBar = nullptr;
    m_bDragging = FALSE;
    m_target = Target();
    if (m_hKeyHook)
        ::UnhookWindowsHookEx(m_hKeyHook);
    m_hKeyHook = nullptr;
    if (m_hOutline)
        ::DestroyWindow(m_hOutline);
    m_hOutline = nullptr;
    if (hWndCapture && ::GetCapture() == hWndCapture)
        ::ReleaseCapture();
}

CBarDragTracker::Target CBarDragTracker::CalcTarget(CPoint ptScreen) const
{
    Target target;
    CBCGPFrameWnd* pSite = m_pBar->GetDockSite();
    if (pSite && pSite->HitTestDockPlace(m_pBar, ptScreen, m_nGrabAlong, target.place, target.rect)) {
        target.bDock = TRUE;
        return target;
    }
    target.rect = CalcFloatRect(ptScreen);
    return target;
}

CRect CBarDragTracker::CalcFloatRect(CPoint ptScreen) const
{
    if (m_bFromFloating) {
        // The floating frame follows the mouse as it was held.
        CRect rect;
        m_pBar->GetParentMiniFrame()->GetWindowRect(&rect);
        return CRect(ptScreen - m_ptGrab, rect.Size());
    }
    // Torn off: the size it floated in last (or its buttons in one row), the caption under
    // the mouse where the bar was held.
    const CSize sizeNonClient = CBCGPMiniFrameWnd::GetNonClientSize();
    const CRect rectLast = m_pBar->GetLastFloatRect();
    CSize size = rectLast.IsRectEmpty()
                     ? CBCGPMiniFrameWnd::CalcFrameSize(m_pBar)
                     : CBCGPMiniFrameWnd::CalcFrameSize(m_pBar, rectLast.Width() - int(sizeNonClient.cx));
    if (size == CSize(0, 0)) {
        CRect rectBar;
        m_pBar->GetWindowRect(&rectBar);
        size = CSize(rectBar.Width() + sizeNonClient.cx, rectBar.Height() + sizeNonClient.cy);
    }
    const int nGrab = m_nGrabAlong + int(CBCGPMiniFrameWnd::GetClientOffset().x);
    const int dx = std::max(0, std::min(nGrab, int(size.cx) - 1));
    return CBCGPMiniFrameWnd::CalcRectHeldAt(ptScreen, dx, size);
}

void CBarDragTracker::ShowOutline(const Target& target)
{
    if (!m_hOutline) {
        CBCGPFrameWnd* pSite = m_pBar->GetDockSite();
        HWND hOwner = pSite && pSite->m_hWnd ? ::GetAncestor(pSite->m_hWnd, GA_ROOT) : nullptr;
        LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_SIZEALL), OutlineBrush());
        m_hOutline = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT,
                                       lpszClass, nullptr, WS_POPUP, 0, 0, 0, 0, hOwner, nullptr,
                                       ::GetModuleHandleA(nullptr), nullptr);
        if (!m_hOutline)
            return;
    }
    const CRect& r = target.rect;
    const int nLine = target.bDock ? kDockedLine : kFloatingLine;
    // Only the frame of the rectangle shows: the inside is cut out of the window.
    HRGN hRgn = ::CreateRectRgn(0, 0, r.Width(), r.Height());
    if (r.Width() > 2 * nLine && r.Height() > 2 * nLine) {
        HRGN hInside = ::CreateRectRgn(nLine, nLine, r.Width() - nLine, r.Height() - nLine);
        ::CombineRgn(hRgn, hRgn, hInside, RGN_DIFF);
        ::DeleteObject(hInside);
    }
    ::SetWindowPos(m_hOutline, HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::SetWindowRgn(m_hOutline, hRgn, TRUE);  // the window owns the region now
}
