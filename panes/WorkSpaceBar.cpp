/*
 * Hosts a tree control created in OnCreate with one root and two children under it. OnSize keeps
 * the tree one pixel inside the client area on every side, and OnPaint draws the frame in that gap
 * around the tree's window rectangle.
 */
#include "panes/WorkSpaceBar.h"

#include "uikit/theme/BCGPGlobalColors.h"

BEGIN_MESSAGE_MAP(CWorkSpaceBar, CBCGPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const UINT kTreeId = 1;

} // namespace

CWorkSpaceBar::~CWorkSpaceBar()
{
    if (m_hWnd)
        DestroyWindow();
}

int CWorkSpaceBar::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_wndTree.m_bVisualManagerStyle = TRUE;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS;
    if (!m_wndTree.Create(dwStyle, CRect(), this, kTreeId))
        return -1;
    HTREEITEM hRoot = m_wndTree.InsertItem("Root 1");
    m_wndTree.InsertItem("Item 1", hRoot);
    m_wndTree.InsertItem("Item 2", hRoot);
    return 0;
}

void CWorkSpaceBar::OnSize(UINT nType, int cx, int cy)
{
    CBCGPDockingControlBar::OnSize(nType, cx, cy);
    if (!m_wndTree.GetSafeHwnd())
        return;
    // A margin of one pixel for the frame.
    m_wndTree.SetWindowPos(nullptr, 1, 1, cx > 2 ? cx - 2 : 0, cy > 2 ? cy - 2 : 0, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWorkSpaceBar::OnPaint()
{
    CPaintDC dc(this);
    if (!m_wndTree.GetSafeHwnd())
        return;
    CRect rectTree;
    m_wndTree.GetWindowRect(&rectTree);
    ScreenToClient(&rectTree);
    // Inflating by one reaches the margin OnSize left, so the frame lies just outside the tree on
    // all four sides.
    rectTree.InflateRect(1, 1);
    const COLORREF clrShadow = BCGPGetBarShadowColor();
    dc.Draw3dRect(rectTree, clrShadow, clrShadow);
}
