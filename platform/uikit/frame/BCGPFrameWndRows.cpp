// CBCGPFrameWnd: the rows of docked toolbars on the frame's sides: where each bar sits,
// their layout, and the places bars are docked at (by a drag, by a rectangle, from the
// saved state).
//
// Index of this file:
// --- Finding, putting in and taking out
// --- Layout
// --- Places
// --- Where a dragged bar lands

#include "uikit/frame/BCGPFrameWnd.h"

#include "uikit/frame/BCGPBaseControlBar.h"
#include "uikit/frame/BCGPDockingControlBar.h"
#include "uikit/frame/BCGPFrameWndInternal.h"

#include <algorithm>

using BCGPFrameWndInternal::SideAxes;

namespace {

BOOL IsShown(const CBCGPBaseControlBar* pBar)
{
    return pBar->m_hWnd && (pBar->GetStyle() & WS_VISIBLE);
}

} // namespace

// --- Finding, putting in and taking out

int CBCGPFrameWnd::RowsIndex(DWORD dwSide)
{
    // Anything but one side has the top's rows.
    return std::max(0, BCGPSideIndex(dwSide));
}

BOOL CBCGPFrameWnd::FindInRows(const CBCGPBaseControlBar* pBar, DWORD& dwSide, int& nRow, int& nIndex) const
{
    for (DWORD side : kBCGPSides) {
        const std::vector<Row>& rows = Rows(side);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t i = 0; i < rows[r].bars.size(); ++i) {
                if (rows[r].bars[i].pBar == pBar) {
                    dwSide = side;
                    nRow = int(r);
                    nIndex = int(i);
                    return TRUE;
                }
            }
        }
    }
    return FALSE;
}

int CBCGPFrameWnd::GetRowCount(DWORD dwSide) const
{
    return int(Rows(dwSide).size());
}

void CBCGPFrameWnd::SettleRow(Row& row)
{
    for (RowBar& rb : row.bars)
        rb.nOffset = rb.nPos;
}

void CBCGPFrameWnd::InsertIntoRows(CBCGPBaseControlBar* pBar, CBCGPBarPlace place)
{
    std::vector<Row>& rows = Rows(place.dwSide);
    const int nRows = int(rows.size());
    int nRow = std::max(0, std::min(place.nRow, nRows));
    if (place.bNewRow || nRow >= nRows)
        rows.insert(rows.begin() + nRow, Row());
    Row& row = rows[size_t(nRow)];
    SettleRow(row);
    const int nOffset = std::max(0, place.nOffset);
    // Before the first bar whose middle lies past the new bar's start: that bar moves on.
    size_t i = 0;
    while (i < row.bars.size() && row.bars[i].nPos + row.bars[i].nLen / 2 <= nOffset)
        ++i;
    row.bars.insert(row.bars.begin() + ptrdiff_t(i), RowBar{pBar, nOffset, nOffset, 0});
}

BOOL CBCGPFrameWnd::RemoveFromRows(CBCGPBaseControlBar* pBar, BOOL bCloseGap)
{
    DWORD dwSide = 0;
    int nRow = 0, nIndex = 0;
    if (!FindInRows(pBar, dwSide, nRow, nIndex))
        return FALSE;
    std::vector<Row>& rows = Rows(dwSide);
    Row& row = rows[size_t(nRow)];
    SettleRow(row);
    const int nLen = IsShown(pBar) ? row.bars[size_t(nIndex)].nLen : 0;
    row.bars.erase(row.bars.begin() + nIndex);
    if (bCloseGap) {
        for (size_t i = size_t(nIndex); i < row.bars.size(); ++i)
            row.bars[i].nOffset = std::max(0, row.bars[i].nOffset - nLen);
    }
    if (!row.bars.empty())
        return FALSE;
    rows.erase(rows.begin() + nRow);
    return TRUE;
}

void CBCGPFrameWnd::TakeOutOfRows(CBCGPBaseControlBar* pBar)
{
    DWORD dwSide = 0;
    int nRow = 0, nIndex = 0;
    if (!FindInRows(pBar, dwSide, nRow, nIndex))
        return;
    const Row& row = Rows(dwSide)[size_t(nRow)];
    CBCGPBarPlace place;
    place.dwSide = dwSide;
    place.nRow = nRow;
    // Back where it was: in its row, or in a row of its own again when it was alone there.
    place.bNewRow = row.bars.size() == 1;
    place.nOffset = row.bars[size_t(nIndex)].nPos;
    pBar->m_lastPlace = place;
    RemoveFromRows(pBar, TRUE);
}

// --- Layout

void CBCGPFrameWnd::ArrangeRow(const std::vector<RowBar*>& shown, int nLength, int nThick)
{
    // Each bar at its offset, pushed on by the one before it; then back from the row's
    // end so that the last one fits; bars that still do not fit are shortened from the
    // end (down to a square): first those that keep their commands when shortened, then,
    // only if the row still does not fit, the others (the menu bar).
    int nEnd = 0;
    for (RowBar* rb : shown) {
        rb->nPos = std::max(rb->nOffset, nEnd);
        nEnd = rb->nPos + rb->nLen;
    }
    int nLimit = nLength;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        (*it)->nPos = std::min((*it)->nPos, nLimit - (*it)->nLen);
        nLimit = (*it)->nPos;
    }
    nEnd = 0;
    for (RowBar* rb : shown) {
        rb->nPos = std::max(rb->nPos, nEnd);
        nEnd = rb->nPos + rb->nLen;
    }
    int nOver = nEnd - nLength;
    for (const BOOL bKeepsCommands : {TRUE, FALSE}) {
        for (auto it = shown.rbegin(); it != shown.rend() && nOver > 0; ++it) {
            if (!(*it)->pBar->KeepsCommandsWhenShortened() != !bKeepsCommands)
                continue;
            int nCut = std::min(nOver, std::max(0, (*it)->nLen - std::min((*it)->nLen, nThick)));
            (*it)->nLen -= nCut;
            nOver -= nCut;
        }
    }
    nEnd = 0;
    for (RowBar* rb : shown) {
        rb->nPos = std::min(rb->nPos, std::max(nEnd, nLength - rb->nLen));
        rb->nPos = std::max(rb->nPos, nEnd);
        nEnd = rb->nPos + rb->nLen;
    }
}

void CBCGPFrameWnd::LayoutRows(DWORD dwSide, CRect& rect)
{
    const BOOL bHorz = (dwSide & CBRS_ORIENT_HORZ) != 0;
    for (Row& row : Rows(dwSide)) {
        std::vector<RowBar*> shown;
        int nThick = 0;
        for (RowBar& rb : row.bars) {
            rb.nLen = 0;
            rb.nPos = rb.nOffset;
            if (!IsShown(rb.pBar))
                continue;
            CSize size = rb.pBar->CalcFixedLayout(FALSE, bHorz);
            rb.nLen = std::max(0, int(bHorz ? size.cx : size.cy));
            nThick = std::max(nThick, int(bHorz ? size.cy : size.cx));
            shown.push_back(&rb);
        }
        // A row whose bars are all hidden keeps its place with no room.
        const CRect rectRow = TakeStrip(rect, dwSide, nThick);
        row.rect = rectRow;

        const SideAxes axes{dwSide, rectRow};
        ArrangeRow(shown, axes.AlongLength(rectRow), nThick);
        for (RowBar* rb : shown) {
            const CRect r = axes.Make(0, axes.Thickness(rectRow), axes.AlongStart(rectRow) + rb->nPos, rb->nLen);
            rb->pBar->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// --- Places

BOOL CBCGPFrameWnd::GetControlBarPlace(const CBCGPBaseControlBar* pBar, CBCGPBarPlace& place) const
{
    DWORD dwSide = 0;
    int nRow = 0, nIndex = 0;
    if (!FindInRows(pBar, dwSide, nRow, nIndex))
        return FALSE;
    place = CBCGPBarPlace();
    place.dwSide = dwSide;
    place.nRow = nRow;
    place.nOffset = Rows(dwSide)[size_t(nRow)].bars[size_t(nIndex)].nPos;
    return TRUE;
}

BOOL CBCGPFrameWnd::PlaceControlBar(CBCGPBaseControlBar* pBar, const CBCGPBarPlace& place)
{
    const DWORD dwSide = place.dwSide & CBRS_ALIGN_ANY;
    if (!pBar || !BCGPIsSingleSide(dwSide))
        return FALSE;
    AddControlBar(pBar);
    if (pBar->IsFloating())
        pBar->LeaveFloatingFrame();
    CBCGPBarPlace target = place;
    target.dwSide = dwSide;
    DWORD dwFrom = 0;
    int nFrom = 0, nIndex = 0;
    if (FindInRows(pBar, dwFrom, nFrom, nIndex)) {
        // Moving along its own row leaves the others where they are.
        const BOOL bSameRow = !target.bNewRow && dwFrom == dwSide && nFrom == target.nRow;
        if (RemoveFromRows(pBar, !bSameRow) && dwFrom == dwSide) {
            if (nFrom < target.nRow)
                --target.nRow;
            else if (nFrom == target.nRow)
                target.bNewRow = TRUE;
        }
    }
    pBar->SetBarStyle((pBar->GetBarStyle() & ~DWORD(CBRS_ALIGN_ANY | CBRS_FLOATING)) | dwSide);
    InsertIntoRows(pBar, target);
    RecalcLayout();
    return TRUE;
}

void CBCGPFrameWnd::RestoreControlBarPlaces(
    const std::vector<std::pair<CBCGPBaseControlBar*, CBCGPBarPlace>>& places)
{
    std::vector<std::pair<CBCGPBaseControlBar*, CBCGPBarPlace>> sorted;
    for (const auto& entry : places) {
        const DWORD dwSide = entry.second.dwSide;
        if (!entry.first || !BCGPIsSingleSide(dwSide))
            continue;
        AddControlBar(entry.first);
        if (entry.first->IsFloating())
            entry.first->LeaveFloatingFrame();
        RemoveFromRows(entry.first, FALSE);
        sorted.push_back(entry);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        const CBCGPBarPlace &pa = a.second, &pb = b.second;
        if (pa.dwSide != pb.dwSide)
            return BCGPSideIndex(pa.dwSide) < BCGPSideIndex(pb.dwSide);
        if (pa.nRow != pb.nRow)
            return pa.nRow < pb.nRow;
        return pa.nOffset < pb.nOffset;
    });
    DWORD dwSide = 0;
    int nSavedRow = -1, nRow = 0;
    for (const auto& entry : sorted) {
        CBCGPBarPlace place = entry.second;
        if (place.dwSide != dwSide || place.nRow != nSavedRow) {
            dwSide = place.dwSide;
            nSavedRow = place.nRow;
            nRow = std::max(0, std::min(place.nRow, GetRowCount(dwSide)));
            place.bNewRow = TRUE;
        } else {
            place.bNewRow = FALSE;
        }
        place.nRow = nRow;
        CBCGPBaseControlBar* pBar = entry.first;
        pBar->SetBarStyle((pBar->GetBarStyle() & ~DWORD(CBRS_ALIGN_ANY | CBRS_FLOATING)) | dwSide);
        InsertIntoRows(pBar, place);
    }
    RecalcLayout();
}

CBCGPBarPlace CBCGPFrameWnd::PlaceFromRect(DWORD dwSide, const CRect& rectScreen)
{
    RecalcLayout();
    CBCGPBarPlace place;
    place.dwSide = dwSide;
    CRect rect = rectScreen;
    if (m_hWnd)
        ScreenToClient(&rect);
    const SideAxes axes{dwSide, m_rectRowsArea};
    // The rectangle's corner at the frame's edge decides.
    CPoint corner(dwSide == CBRS_ALIGN_RIGHT ? rect.right - 1 : rect.left,
                  dwSide == CBRS_ALIGN_BOTTOM ? rect.bottom - 1 : rect.top);
    const int nDepth = axes.Depth(corner);
    const std::vector<Row>& rows = Rows(dwSide);
    place.bNewRow = TRUE;
    place.nRow = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const CRect& rectRow = rows[r].rect;
        const int nOuter = axes.OuterDepth(rectRow);
        if (nDepth >= nOuter + axes.Thickness(rectRow)) {
            place.nRow = int(r) + 1;
            continue;
        }
        if (nDepth >= nOuter && !rectRow.IsRectEmpty()) {
            place.bNewRow = FALSE;
            place.nRow = int(r);
        }
        break;
    }
    const int nStart = place.bNewRow ? axes.AlongStart(dwSide & CBRS_ORIENT_HORZ ? m_rectRowsArea : m_rectDockArea)
                                     : axes.AlongStart(rows[size_t(place.nRow)].rect);
    place.nOffset = std::max(0, axes.Along(corner) - nStart);
    if (!place.bNewRow) {
        // A corner on a bar puts the new one after it, as a rectangle next to a bar asks.
        for (const RowBar& rb : rows[size_t(place.nRow)].bars) {
            if (IsShown(rb.pBar) && place.nOffset >= rb.nPos && place.nOffset < rb.nPos + rb.nLen)
                place.nOffset = rb.nPos + rb.nLen;
        }
    }
    return place;
}

// --- Where a dragged bar lands

BOOL CBCGPFrameWnd::DropOnRow(DWORD dwAllowed, CPoint pt, CBCGPBarPlace& place) const
{
    // Its outer quarter makes a new row before it, its inner quarter one after it, the rest
    // joins it.
    for (DWORD dwSide : kBCGPSides) {
        if (!(dwAllowed & dwSide))
            continue;
        const SideAxes axes{dwSide, m_rectRowsArea};
        const std::vector<Row>& rows = Rows(dwSide);
        for (size_t r = 0; r < rows.size(); ++r) {
            const CRect& rectRow = rows[r].rect;
            if (rectRow.IsRectEmpty() || !rectRow.PtInRect(pt))
                continue;
            const int nQuarter = 4 * (axes.Depth(pt) - axes.OuterDepth(rectRow)) / std::max(1, axes.Thickness(rectRow));
            place.dwSide = dwSide;
            place.bNewRow = nQuarter == 0 || nQuarter >= 3;
            place.nRow = int(r) + (nQuarter >= 3 ? 1 : 0);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CBCGPFrameWnd::DropNearRows(DWORD dwAllowed, CPoint pt, CBCGPBarPlace& place) const
{
    // Within reach inside a side's rows (or its edge): a new row after them; of two sides,
    // the one whose rows end nearer.
    BOOL bFound = FALSE;
    int nNearest = DockReach();
    for (DWORD dwSide : kBCGPSides) {
        if (!(dwAllowed & dwSide))
            continue;
        const SideAxes axes{dwSide, m_rectRowsArea};
        const CRect& span = (dwSide & CBRS_ORIENT_HORZ) ? m_rectRowsArea : m_rectDockArea;
        const int nAlong = axes.Along(pt);
        const int nBeyond = axes.Depth(pt) - axes.OuterDepth(m_rectDockArea);
        if (nAlong < axes.AlongStart(span) || nAlong >= axes.AlongStart(span) + axes.AlongLength(span) ||
            nBeyond >= nNearest)
            continue;
        nNearest = nBeyond;
        place.dwSide = dwSide;
        place.bNewRow = TRUE;
        place.nRow = int(Rows(dwSide).size());
        bFound = TRUE;
    }
    return bFound;
}

BOOL CBCGPFrameWnd::HitTestDockPlace(CBCGPBaseControlBar* pBar, CPoint ptScreen, int nGrab, CBCGPBarPlace& place,
                                     CRect& rectScreen)
{
    const DWORD dwAllowed = pBar ? AllowedSides(pBar) : 0;
    if (!dwAllowed || !m_hWnd)
        return FALSE;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    CRect rectClient;
    GetClientRect(&rectClient);
    if (!rectClient.PtInRect(pt))
        return FALSE;

    if (!DropOnRow(dwAllowed, pt, place) && !DropNearRows(dwAllowed, pt, place))
        return FALSE;

    // A bar alone in its row that would make a new row beside it stays in its row.
    const std::vector<Row>& rows = Rows(place.dwSide);
    DWORD dwFrom = 0;
    int nFrom = 0, nIndex = 0;
    if (place.bNewRow && FindInRows(pBar, dwFrom, nFrom, nIndex) && dwFrom == place.dwSide &&
        rows[size_t(nFrom)].bars.size() == 1 && (place.nRow == nFrom || place.nRow == nFrom + 1) &&
        !rows[size_t(nFrom)].rect.IsRectEmpty()) {
        place.bNewRow = FALSE;
        place.nRow = nFrom;
    }

    const SideAxes axes{place.dwSide, m_rectRowsArea};
    const BOOL bHorz = axes.Horz();
    const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
    const int nLen = std::max(1, int(bHorz ? size.cx : size.cy));
    const int nThick = std::max(1, int(bHorz ? size.cy : size.cx));
    nGrab = std::max(0, std::min(nGrab, nLen - 1));
    CRect span;
    int nDepth = 0;
    if (!place.bNewRow) {
        span = rows[size_t(place.nRow)].rect;
        nDepth = axes.OuterDepth(span);
    } else {
        span = bHorz ? m_rectRowsArea : m_rectDockArea;
        nDepth = place.nRow < int(rows.size()) ? axes.OuterDepth(rows[size_t(place.nRow)].rect)
                                               : axes.OuterDepth(m_rectDockArea);
    }
    const int nSpan = axes.AlongLength(span);
    place.nOffset = std::max(0, std::min(axes.Along(pt) - nGrab - axes.AlongStart(span), nSpan - nLen));
    rectScreen = axes.Make(nDepth, nThick, axes.AlongStart(span) + place.nOffset, std::min(nLen, nSpan));
    ClientToScreen(&rectScreen);
    return TRUE;
}
