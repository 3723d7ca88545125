// A visible top-level window that the panes under test are created in, and helpers that
// place a pane and read where its controls are.
#pragma once

#include "harness/Pump.h"
#include "framework/Framework.h"

#include <ostream>

// Rectangles in test messages.
inline void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ")";
}

namespace vela_test {

class PaneHost
{
public:
    explicit PaneHost(int cx = 700, int cy = 760);
    ~PaneHost();
    PaneHost(const PaneHost&) = delete;
    PaneHost& operator=(const PaneHost&) = delete;

    CWnd* Parent() { return &m_wnd; }

private:
    CWnd m_wnd;
};

// Moves and sizes a pane so that its client area is cx by cy pixels.
void SetClientSize(CWnd& pane, int cx, int cy);
CSize ClientSize(HWND hWnd);
// A child window's rectangle in its parent's client coordinates.
CRect RectInParent(HWND hWnd);
// The pixel at a point of a visible window's client area, as drawn into it.
COLORREF ClientPixel(HWND hWnd, int x, int y);

} // namespace vela_test
