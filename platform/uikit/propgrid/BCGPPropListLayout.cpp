// CBCGPPropList's layout: the areas of the window, the rows shown, scrolling, the command
// links and hit-testing.
#include "uikit/propgrid/BCGPPropList.h"

#include "uikit/propgrid/BCGPPropListInternal.h"

#include <shlwapi.h>

#include <algorithm>
#include <vector>

using namespace BCGPPropListInternal;

void CBCGPPropList::AdjustLayout()
{
    if (!m_hWnd)
        return;
    // Editors sit at row positions that are about to change, so any open edit is committed first.
    EndEditItem(TRUE);
    CRect rectClient;
    GetClientRect(rectClient);
    int cx = rectClient.Width();
    int y = rectClient.top;

    m_rectToolArea.SetRectEmpty();
    if (m_wndToolBar.GetSafeHwnd() || m_wndSearch.GetSafeHwnd()) {
        m_rectToolArea = CRect(0, y, cx, y + kToolAreaHeight);
        int x = 1;
        if (m_wndToolBar.GetSafeHwnd()) {
            RECT rcLast = {};
            m_wndToolBar.SendMessage(TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcLast));
            // The toolbar's width comes from the right edge of its button at index 1, plus 2
            // pixels. If that rectangle can't be had, 48 pixels are used.
            int cxBar = rcLast.right > 0 ? rcLast.right + 2 : 48;
            m_wndToolBar.SetWindowPos(nullptr, x, y + 1, cxBar, kToolAreaHeight - 2, SWP_NOZORDER | SWP_NOACTIVATE);
            x += cxBar + 4;
        }
        if (m_wndSearch.GetSafeHwnd())
            m_wndSearch.SetWindowPos(nullptr, x, y + 3, std::max(cx - x - 3, 0), kToolAreaHeight - 6,
                                     SWP_NOZORDER | SWP_NOACTIVATE);
        y += kToolAreaHeight;
    }

    int nBottom = rectClient.bottom;
    m_rectDescr.SetRectEmpty();
    if (m_bDescriptionArea) {
        // The description area takes four text lines plus 10 pixels from the bottom. For example,
        // 14-pixel text gives 66 pixels. It never rises above the tool area.
        int cy = m_nTextHeight * kDescriptionLines + 10;
        m_rectDescr = CRect(0, std::max(nBottom - cy, y), cx, nBottom);
        nBottom = m_rectDescr.top;
    }
    m_rectCommands.SetRectEmpty();
    if (!m_lstCommands.empty() && m_bCommandsShown) {
        // The command area sits just above the description and takes rows times (text height + 4)
        // plus 6. For example, one row of 14-pixel text gives 24 pixels.
        int cy = m_nCommandRows * (m_nTextHeight + 4) + 6;
        m_rectCommands = CRect(0, std::max(nBottom - cy, y), cx, nBottom);
        nBottom = m_rectCommands.top;
    }

    int nHeaderTop = y;
    int cyHeader = 0;
    if (m_wndHeader.GetSafeHwnd()) {
        RECT rc = {0, y, cx, nBottom};
        WINDOWPOS wp = {};
        HDLAYOUT layout = {&rc, &wp};
        // HDM_LAYOUT reports the height the header wants within the given rectangle. The header
        // itself is only moved once the list's width is settled.
        m_wndHeader.SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
        cyHeader = wp.cy;
        y += cyHeader;
    }

    m_rectList = CRect(0, y, cx, std::max(nBottom, y));
    // Rows are rebuilt before the scroll bar is decided, because that choice needs the number of
    // shown rows.
    RebuildRows();
    int nPage = m_nRowHeight > 0 ? m_rectList.Height() / m_nRowHeight : 0;
    // A scroll bar appears only when more rows exist than whole rows fit. Its width is then taken
    // from the list's right side.
    BOOL bScroll = int(m_rows.size()) > nPage && m_rectList.Height() > 0;
    if (bScroll) {
        int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
        m_rectList.right = std::max(m_rectList.right - cxScroll, m_rectList.left);
        m_wndScrollVert.SetWindowPos(nullptr, m_rectList.right, m_rectList.top, cxScroll, m_rectList.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else if (m_wndScrollVert.GetSafeHwnd()) {
        m_wndScrollVert.ShowWindow(SW_HIDE);
    }
    if (m_wndHeader.GetSafeHwnd())
        m_wndHeader.SetWindowPos(nullptr, 0, nHeaderTop, cx, cyHeader, SWP_NOZORDER | SWP_NOACTIVATE);

    // The name column takes half the width until the user moves the divider.
    int nWidth = m_bLeftColumnSet ? m_nLeftColumnWidth : m_rectList.Width() / 2;
    // The stored width is cleared so the call below sets it afresh. Restoring the flag afterwards
    // keeps the automatic half-width from counting as a width the user chose.
    BOOL bSet = m_bLeftColumnSet;
    m_nLeftColumnWidth = 0;
    SetLeftColumnWidth(nWidth);
    m_bLeftColumnSet = bSet;

    // Calling this with the current offset re-clamps it to the new row count and page size, for
    // example after rows were removed or the list grew.
    SetScrollOffset(m_nVertScrollOffset);
    UpdateScrollBar();
    PlaceRows();
    LayoutCommands();
    Invalidate(FALSE);
}

void CBCGPPropList::RebuildRows()
{
    // Entries left out this time keep no row index or rectangle, so hit tests and drawing no
    // longer find them.
    for (CBCGPProp* p : m_rows) {
        p->m_nRow = -1;
        p->m_Rect.SetRectEmpty();
    }
    m_rows.clear();
    if (!m_bAlphabeticMode) {
        for (auto& p : m_lstProps)
            AddRows(p.get(), 0);
    } else {
        // The entries that stand directly under categories, sorted by name.
        std::vector<CBCGPProp*> entries;
        std::vector<CBCGPProp*> pending;
        // The explicit stack is filled in reverse, so entries pop in their original top-down
        // order. Categories are opened into their sub-items, and every other entry is collected.
        for (auto it = m_lstProps.rbegin(); it != m_lstProps.rend(); ++it)
            pending.push_back(it->get());
        while (!pending.empty()) {
            CBCGPProp* p = pending.back();
            pending.pop_back();
            if (!p->IsGroup()) {
                entries.push_back(p);
                continue;
            }
            for (auto it = p->m_lstSubItems.rbegin(); it != p->m_lstSubItems.rend(); ++it)
                pending.push_back(it->get());
        }
        // The sort ignores case, and stable_sort keeps entries with equal names in their original
        // order.
        std::stable_sort(entries.begin(), entries.end(), [](const CBCGPProp* a, const CBCGPProp* b) {
            return ::lstrcmpiA(a->GetName(), b->GetName()) < 0;
        });
        for (CBCGPProp* p : entries)
            AddRows(p, 1);
    }
    // A selected entry that no longer has a row, for example one filtered out, is deselected.
    if (m_pSel && m_pSel->m_nRow < 0)
        m_pSel = nullptr;
}

void CBCGPPropList::AddRows(CBCGPProp* pProp, int nLevel)
{
    // An entry that fails the filter drops its whole subtree with it.
    if (!PassesFilter(pProp))
        return;
    pProp->m_nRow = int(m_rows.size());
    pProp->m_nLevel = nLevel;
    m_rows.push_back(pProp);
    // While searching, every match shows, collapsed or not.
    if (pProp->m_bExpanded || !m_strFilter.IsEmpty())
        for (auto& p : pProp->m_lstSubItems)
            AddRows(p.get(), nLevel + 1);
}

BOOL CBCGPPropList::PassesFilter(const CBCGPProp* pProp) const
{
    if (m_strFilter.IsEmpty())
        return TRUE;
    // A category never matches by its own name, only through a matching descendant. Any other
    // entry matches if its name contains the search text, ignoring case. For example, "col"
    // matches "Color".
    if (!pProp->IsGroup() && ::StrStrIA(pProp->GetName(), m_strFilter))
        return TRUE;
    for (auto& p : pProp->m_lstSubItems)
        if (PassesFilter(p.get()))
            return TRUE;
    return FALSE;
}

void CBCGPPropList::PlaceRows()
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        CBCGPProp* p = m_rows[i];
        int y = m_rectList.top + (int(i) - m_nVertScrollOffset) * m_nRowHeight;
        // Rows above the offset or starting at or below the list's bottom get empty rectangles. A
        // last row that is only partly visible keeps its full rectangle.
        if (int(i) < m_nVertScrollOffset || y >= m_rectList.bottom)
            p->m_Rect.SetRectEmpty();
        else
            p->m_Rect = CRect(m_rectList.left, y, m_rectList.right, y + m_nRowHeight);
    }
}

void CBCGPPropList::UpdateScrollBar()
{
    if (!m_wndScrollVert.GetSafeHwnd())
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // With no rows, nMax is -1 and the range is empty.
    si.nMax = int(m_rows.size()) - 1;
    si.nPage = UINT(m_nRowHeight > 0 ? m_rectList.Height() / m_nRowHeight : 0);
    si.nPos = m_nVertScrollOffset;
    ::SetScrollInfo(m_wndScrollVert, SB_CTL, &si, TRUE);
}

void CBCGPPropList::SetScrollOffset(int nOffset)
{
    int nPage = m_nRowHeight > 0 ? m_rectList.Height() / m_nRowHeight : 0;
    // The offset runs from 0 to the row count minus a page. For example, 30 rows and a page of 10
    // give 0 to 20, and a request of -5 becomes 0.
    int nMax = std::max(int(m_rows.size()) - nPage, 0);
    nOffset = std::min(std::max(nOffset, 0), nMax);
    if (nOffset == m_nVertScrollOffset)
        return;
    EndEditItem(TRUE);
    m_nVertScrollOffset = nOffset;
    PlaceRows();
    UpdateScrollBar();
    InvalidateRect(m_rectList, FALSE);
}

void CBCGPPropList::LayoutCommands()
{
    m_rectsCommands.assign(m_lstCommands.size(), CRect());
    if (m_rectCommands.IsRectEmpty())
        return;
    CClientDC dc(this);
    CSelectGuard guard(&dc, m_fontUnderline);
    // Links are separated by the width of two spaces in the underlined font they are drawn with.
    int cxGap = dc.GetTextExtent("  ", 2).cx;
    int cyLine = m_nTextHeight + 4;
    int x = m_rectCommands.left + 4;
    int nLine = 0;
    for (size_t i = 0; i < m_lstCommands.size(); ++i) {
        int cx = dc.GetTextExtent(m_lstCommands[i], m_lstCommands[i].GetLength()).cx;
        // A link that would pass the right margin moves to the next line. The first link on a line
        // stays even if it is too wide, so a line is never left empty.
        if (x + cx > m_rectCommands.right - 4 && x > m_rectCommands.left + 4) {
            ++nLine;
            x = m_rectCommands.left + 4;
        }
        // Links beyond m_nCommandRows lines keep empty rectangles, so they are neither drawn nor
        // hit by CommandAt.
        if (nLine >= m_nCommandRows)
            break;
        int y = m_rectCommands.top + 4 + nLine * cyLine;
        m_rectsCommands[i] = CRect(x, y, x + cx, y + cyLine);
        x += cx + cxGap;
    }
}

CRect CBCGPPropList::GetCommandRect(int nIndex) const
{
    return nIndex >= 0 && nIndex < int(m_rectsCommands.size()) ? m_rectsCommands[size_t(nIndex)] : CRect();
}

int CBCGPPropList::CommandAt(CPoint pt) const
{
    for (size_t i = 0; i < m_rectsCommands.size(); ++i)
        if (m_rectsCommands[i].PtInRect(pt))
            return int(i);
    return -1;
}

CBCGPProp* CBCGPPropList::HitTest(CPoint pt, ClickArea* pnArea) const
{
    if (pnArea)
        *pnArea = ClickNone;
    if (!m_rectList.PtInRect(pt))
        return nullptr;
    for (CBCGPProp* p : m_rows) {
        if (!p->m_Rect.PtInRect(pt))
            continue;
        ClickArea area = ClickName;
        int xDivider = m_rectList.left + m_nLeftColumnWidth;
        // The divider zone reaches 2 pixels either side of the column edge. It exists only on rows
        // that show a value, and it is tested first, so it wins over the button and value.
        if ((!p->IsGroup() || p->IsValueList()) && pt.x >= xDivider - 2 && pt.x <= xDivider + 2)
            area = ClickDivider;
        else if (p->GetExpandBoxRect().PtInRect(pt))
            area = ClickExpandBox;
        else if (p->GetButtonRect().PtInRect(pt))
            area = ClickButton;
        else if (p->GetValueRect().PtInRect(pt))
            area = ClickValue;
        // A row that is hit outside all of its parts counts as a click on the name.
        if (pnArea)
            *pnArea = area;
        return p;
    }
    return nullptr;
}

BOOL CBCGPPropList::IsValueBold(const CBCGPProp* pProp) const
{
    return pProp && m_bMarkModified && pProp->IsModified();
}

COLORREF CBCGPPropList::GetTextColor() const
{
    return ThemePalette().clrEditText;
}

COLORREF CBCGPPropList::GetBkColor() const
{
    return ThemePalette().clrEditBack;
}
