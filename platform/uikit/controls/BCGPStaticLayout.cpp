/*
 * Stores one anchor per control id, holding the control's rectangle and the host's client size at
 * the time of anchoring. AdjustLayout recomputes each anchored control from the host's size change
 * since then. AddAnchor needs the host window and the control to exist already. Anchors stay in
 * the order they were added.
 */
#include "uikit/controls/BCGPStaticLayout.h"

IMPLEMENT_DYNCREATE(CBCGPStaticLayout, CBCGPControlsLayout)

namespace {

CSize ClientSize(HWND hWnd)
{
    RECT rect = {};
    ::GetClientRect(hWnd, &rect);
    return CSize(rect.right - rect.left, rect.bottom - rect.top);
}

int Percent(int nDelta, int nPercent)
{
    // MulDiv rounds to the nearest value, so 50% of a 15-pixel change is 8.
    return ::MulDiv(nDelta, nPercent, 100);
}

} // namespace

BOOL CBCGPStaticLayout::AddAnchor(UINT nID, XMoveType typeMove, XSizeType typeSize, const CSize& percMove,
                                  const CSize& percSize)
{
    HWND hHost = m_pHostWnd ? m_pHostWnd->GetSafeHwnd() : nullptr;
    HWND hCtrl = hHost ? ::GetDlgItem(hHost, int(nID)) : nullptr;
    if (!hCtrl)
        return FALSE;
    CRect rect;
    ::GetWindowRect(hCtrl, &rect);
    ::MapWindowPoints(nullptr, hHost, reinterpret_cast<LPPOINT>(&rect), 2);
    Anchor anchor = {nID, typeMove, typeSize, percMove, percSize, rect, ClientSize(hHost)};
    // Anchoring an id again overwrites its record and keeps its place in the list.
    for (Anchor& existing : m_anchors) {
        if (existing.nID == nID) {
            existing = anchor;
            return TRUE;
        }
    }
    m_anchors.push_back(anchor);
    return TRUE;
}

CRect CBCGPStaticLayout::CalcRect(const Anchor& anchor, CSize sizeHost) const
{
    // Deltas are taken from the snapshot, not from the last layout, so repeated calls do not
    // accumulate rounding.
    const int dx = sizeHost.cx - anchor.sizeHostOrig.cx;
    const int dy = sizeHost.cy - anchor.sizeHostOrig.cy;
    CRect rect = anchor.rectOrig;
    // Example: the host grows from 400 to 500 wide, and a control has left 300, width 80 and a
    // horizontal move of 50%. Its left becomes 350 and its width stays 80; a horizontal size of
    // 100% would make the width 180.
    int cx = rect.Width();
    int cy = rect.Height();
    if (anchor.typeMove & e_MoveTypeHorz)
        rect.left += Percent(dx, anchor.percMove.cx);
    if (anchor.typeMove & e_MoveTypeVert)
        rect.top += Percent(dy, anchor.percMove.cy);
    if (anchor.typeSize & e_SizeTypeHorz)
        cx += Percent(dx, anchor.percSize.cx);
    if (anchor.typeSize & e_SizeTypeVert)
        cy += Percent(dy, anchor.percSize.cy);
    // A container smaller than at anchoring time shrinks a control to nothing, not below.
    rect.right = rect.left + (cx > 0 ? cx : 0);
    rect.bottom = rect.top + (cy > 0 ? cy : 0);
    return rect;
}

void CBCGPStaticLayout::AdjustLayout()
{
    HWND hHost = m_pHostWnd ? m_pHostWnd->GetSafeHwnd() : nullptr;
    if (!hHost || m_anchors.empty())
        return;
    const CSize sizeHost = ClientSize(hHost);
    bool bMoved = false;
    for (const Anchor& anchor : m_anchors) {
        HWND hCtrl = ::GetDlgItem(hHost, int(anchor.nID));
        // A control destroyed after it was anchored is skipped, and its anchor is kept.
        if (!hCtrl)
            continue;
        CRect rectNew = CalcRect(anchor, sizeHost);
        CRect rectNow;
        ::GetWindowRect(hCtrl, &rectNow);
        ::MapWindowPoints(nullptr, hHost, reinterpret_cast<LPPOINT>(&rectNow), 2);
        // Controls already in place are left alone, so an unchanged layout causes no repaint.
        if (rectNow == rectNew)
            continue;
        ::SetWindowPos(hCtrl, nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        bMoved = true;
    }
    // Group boxes and labels do not erase what moved away from under them.
    if (bMoved)
        ::RedrawWindow(hHost, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
