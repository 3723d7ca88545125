/*
 * Creates the visible top-level window that panes under test are made children of, and gives
 * helpers that size a pane by its client area, read client sizes and child rectangles, and sample
 * pixels drawn into a window.
 */
#include "panes/PaneHost.h"

#include <commctrl.h>

namespace vela_test {

PaneHost::PaneHost(int cx, int cy)
{
    // Loads the common control classes, up-downs among them, before any pane creates its controls.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    m_wnd.CreateEx(0, lpszClass, "Panes", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, cx, cy, nullptr,
                   nullptr);
    PaintNow(m_wnd.m_hWnd);
}

PaneHost::~PaneHost()
{
    m_wnd.DestroyWindow();
}

void SetClientSize(CWnd& pane, int cx, int cy)
{
    CRect rectWindow;
    pane.GetWindowRect(&rectWindow);
    CRect rectClient;
    pane.GetClientRect(&rectClient);
    // Adds the border thickness to the wanted client size; for example, a 316-wide window with a
    // 300-wide client asked for 420 becomes 436 wide.
    pane.SetWindowPos(nullptr, 0, 0, cx + rectWindow.Width() - rectClient.Width(),
                      cy + rectWindow.Height() - rectClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CSize ClientSize(HWND hWnd)
{
    RECT rect = {};
    ::GetClientRect(hWnd, &rect);
    // The client rectangle starts at (0, 0), so its right and bottom are the width and height.
    return CSize(rect.right, rect.bottom);
}

CRect RectInParent(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

COLORREF ClientPixel(HWND hWnd, int x, int y)
{
    // The window's own device context: what was drawn into it, whatever lies above it.
    HDC hDC = ::GetDC(hWnd);
    COLORREF clr = ::GetPixel(hDC, x, y);
    ::ReleaseDC(hWnd, hDC);
    return clr;
}

} // namespace vela_test
