// CBCGPPropList's input: scrolling, focus and font messages, the mouse, the keyboard and the
// context menu.
//
// Index of this file:
// --- Scrolling, focus and font
// --- Mouse and keyboard
// --- Context menu
#include "uikit/propgrid/BCGPPropList.h"

#include "uikit/propgrid/BCGPPropListInternal.h"
#include "uikit/core/BCGPPopupMenu.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

using namespace BCGPPropListInternal;

// --- Scrolling, focus and font

void CBCGPPropList::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar)
{
    // The up-down control of a spin editor reports here too.
    if (!pScrollBar || reinterpret_cast<CWnd*>(pScrollBar)->GetSafeHwnd() != m_wndScrollVert.GetSafeHwnd())
        return;
    // One page is the number of whole rows that fit in the list, and never less than one, so page
    // up and page down always move. For example, a 200-pixel list with 18-pixel rows gives 11.
    int nPage = std::max(m_nRowHeight > 0 ? m_rectList.Height() / m_nRowHeight : 1, 1);
    int nOffset = m_nVertScrollOffset;
    switch (nSBCode) {
    case SB_LINEUP:
        --nOffset;
        break;
    case SB_LINEDOWN:
        ++nOffset;
        break;
    case SB_PAGEUP:
        nOffset -= nPage;
        break;
    case SB_PAGEDOWN:
        nOffset += nPage;
        break;
    case SB_TOP:
        nOffset = 0;
        break;
    case SB_BOTTOM:
        // The row count is past the end on purpose: SetScrollOffset clamps it to the last full
        // page. For example, 30 rows with a page of 10 end at offset 20.
        nOffset = int(m_rows.size());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        // Only the track position is asked for, so dragging the thumb follows the mouse before the
        // scroll bar's own position is updated.
        si.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_wndScrollVert, SB_CTL, &si);
        nOffset = si.nTrackPos;
        break;
    }
    default:
        return;
    }
    // SetScrollOffset clamps the new offset to the rows, ends any editing and repaints only when
    // the offset actually changes.
    SetScrollOffset(nOffset);
}

void CBCGPPropList::OnSetFocus(CWnd*)
{
    // Only the selected row is repainted, so it is drawn again under the new focus state. A row
    // scrolled out of view has an empty rectangle and is skipped.
    if (m_pSel && !m_pSel->m_Rect.IsRectEmpty())
        InvalidateRect(m_pSel->m_Rect, FALSE);
}

void CBCGPPropList::OnKillFocus(CWnd*)
{
    if (m_pSel && !m_pSel->m_Rect.IsRectEmpty())
        InvalidateRect(m_pSel->m_Rect, FALSE);
}

LRESULT CBCGPPropList::OnSetFontMsg(WPARAM wParam, LPARAM lParam)
{
    // A null wParam makes GetListFont fall back to the visual manager's font. The bold and
    // underline fonts are made again from whichever font results.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    CreateFonts();
    HFONT hFont = GetListFont();
    for (CWnd* pWnd : {&m_wndSearch, &m_wndHeader})
        if (pWnd->GetSafeHwnd())
            pWnd->SetFont(hFont, FALSE);
    // Row and text heights can change with the font, so the areas and rows are laid out again.
    AdjustLayout();
    // lParam is the redraw flag that comes with WM_SETFONT.
    if (lParam)
        Invalidate(FALSE);
    return 0;
}

LRESULT CBCGPPropList::OnGetFontMsg(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

// --- Mouse and keyboard

LRESULT CBCGPPropList::OnLButtonDown(WPARAM, LPARAM lParam)
{
    CPoint pt(lParam);
    // Any open editor is closed and its content taken before the click acts, so a click elsewhere
    // commits the edit.
    EndEditItem(TRUE);
    SetFocus();
    // The command area is tested before the list. The capture makes the button-up arrive here even
    // if the mouse is released outside the window.
    if (m_rectCommands.PtInRect(pt)) {
        m_nPressedCommand = CommandAt(pt);
        if (m_nPressedCommand >= 0)
            ::SetCapture(m_hWnd);
        return 0;
    }
    ClickArea area = ClickNone;
    CBCGPProp* pProp = HitTest(pt, &area);
    // Pressing on the column divider starts a drag that OnMouseMove follows and OnLButtonUp ends.
    if (area == ClickDivider) {
        m_bTracking = TRUE;
        ::SetCapture(m_hWnd);
        return 0;
    }
    if (!pProp)
        return 0;
    if (area == ClickExpandBox) {
        ToggleExpand(pProp);
        return 0;
    }
    SetCurSel(pProp);
    // A disabled entry can still be selected, but it gets no editor and no button action.
    if (!pProp->IsEnabled())
        return 0;
    if (area == ClickButton) {
        pProp->OnClickButton(pt);
    } else if (area == ClickValue) {
        // On the value, a text editor takes precedence. An entry with only a button, such as a
        // list or a dialog, acts as if its button were clicked.
        if (pProp->HasTextEditor())
            EditItem(pProp, &pt);
        else if (pProp->GetButtonKind() != CBCGPProp::NoButton)
            pProp->OnClickButton(pt);
    }
    return 0;
}

LRESULT CBCGPPropList::OnLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    CPoint pt(lParam);
    ClickArea area = ClickNone;
    CBCGPProp* pProp = HitTest(pt, &area);
    // Only an entry with sub-items, double-clicked on its name or expand box, toggles. Any other
    // double-click is handled as a second press.
    if (pProp && pProp->GetSubItemsCount() > 0 && (area == ClickName || area == ClickExpandBox)) {
        SetCurSel(pProp);
        ToggleExpand(pProp);
        return 0;
    }
    return OnLButtonDown(wParam, lParam);
}

LRESULT CBCGPPropList::OnLButtonUp(WPARAM, LPARAM lParam)
{
    CPoint pt(lParam);
    if (m_bTracking) {
        m_bTracking = FALSE;
        ::ReleaseCapture();
        return 0;
    }
    if (m_nPressedCommand >= 0) {
        int nCommand = m_nPressedCommand;
        m_nPressedCommand = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The link fires only if the mouse is released over the same link it was pressed on, so
        // moving off the link cancels the click.
        if (CommandAt(pt) == nCommand) {
            HWND hParent = ::GetParent(m_hWnd);
            if (hParent)
                ::SendMessageA(hParent, BCGM_PROPERTY_COMMAND_CLICKED, WPARAM(GetDlgCtrlID()), LPARAM(nCommand));
        }
    }
    return 0;
}

LRESULT CBCGPPropList::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (m_bTracking) {
        CPoint pt(lParam);
        // The new width is the pointer's distance from the list's left edge.
        SetLeftColumnWidth(pt.x - m_rectList.left);
    }
    return 0;
}

LRESULT CBCGPPropList::OnMouseWheel(WPARAM wParam, LPARAM)
{
    int nDelta = GET_WHEEL_DELTA_WPARAM(wParam);
    // Each wheel notch of WHEEL_DELTA scrolls three rows, and rolling away from the user scrolls
    // up. For example, a delta of +240 moves the offset up 6 rows.
    SetScrollOffset(m_nVertScrollOffset - nDelta / WHEEL_DELTA * 3);
    return 0;
}

LRESULT CBCGPPropList::OnSetCursor(WPARAM wParam, LPARAM lParam)
{
    // Only the grid's own client area gets a custom cursor. Everything else keeps the default
    // handling.
    if (reinterpret_cast<HWND>(wParam) == m_hWnd && LOWORD(lParam) == HTCLIENT) {
        // Where the mouse was at the message that asks for the cursor, not wherever it is now.
        DWORD dwPos = ::GetMessagePos();
        // The packed screen coordinates are cast to short, so positions on monitors left of or
        // above the primary one stay negative.
        CPoint pt(short(LOWORD(dwPos)), short(HIWORD(dwPos)));
        ScreenToClient(&pt);
        ClickArea area = ClickNone;
        HitTest(pt, &area);
        // The resize cursor stays for the whole divider drag, even if the pointer leaves the
        // divider's 5-pixel zone.
        if (m_bTracking || area == ClickDivider) {
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        if (CommandAt(pt) >= 0) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
    }
    return Default();
}

LRESULT CBCGPPropList::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    // While a popup such as the colour table is open, it gets every key instead of the grid.
    if (m_hWndPopup && ::IsWindow(m_hWndPopup))
        return ::SendMessageA(m_hWndPopup, WM_KEYDOWN, wParam, lParam);
    // With no selection, nRow is -1. Down then selects row 0, and Page Down selects row nPage-1.
    int nRow = m_pSel ? m_pSel->m_nRow : -1;
    int nPage = std::max(m_nRowHeight > 0 ? m_rectList.Height() / m_nRowHeight : 1, 1);
    switch (wParam) {
    case VK_UP:
        SelectRow(nRow < 0 ? 0 : nRow - 1);
        break;
    case VK_DOWN:
        SelectRow(nRow + 1);
        break;
    case VK_PRIOR:
        SelectRow(nRow - nPage);
        break;
    case VK_NEXT:
        SelectRow(nRow < 0 ? nPage - 1 : nRow + nPage);
        break;
    case VK_HOME:
        SelectRow(0);
        break;
    case VK_END:
        SelectRow(int(m_rows.size()) - 1);
        break;
    case VK_LEFT:
    case VK_SUBTRACT:
        // Left and minus collapse an expanded entry. If it is not expanded, only Left moves the
        // selection up to the parent's row.
        if (m_pSel && m_pSel->GetSubItemsCount() > 0 && m_pSel->IsExpanded())
            m_pSel->Expand(FALSE);
        else if (m_pSel && m_pSel->m_pParent && wParam == VK_LEFT)
            SelectRow(m_pSel->m_pParent->m_nRow);
        break;
    case VK_RIGHT:
    case VK_ADD:
        if (m_pSel && m_pSel->GetSubItemsCount() > 0 && !m_pSel->IsExpanded())
            m_pSel->Expand(TRUE);
        break;
    case VK_RETURN:
    case VK_F2:
        if (!m_pSel)
            break;
        // Enter on a category toggles it, while F2 on a category goes on to the editor or button
        // cases. The button is pressed at its centre point, as a click would press it.
        if (m_pSel->IsGroup() && wParam == VK_RETURN)
            ToggleExpand(m_pSel);
        else if (m_pSel->HasTextEditor())
            EditItem(m_pSel);
        else if (m_pSel->GetButtonKind() != CBCGPProp::NoButton && m_pSel->IsEnabled())
            m_pSel->OnClickButton(m_pSel->GetButtonRect().CenterPoint());
        break;
    case VK_F4:
        if (m_pSel && m_pSel->GetButtonKind() != CBCGPProp::NoButton && m_pSel->IsEnabled())
            m_pSel->OnClickButton(m_pSel->GetButtonRect().CenterPoint());
        break;
    default:
        return Default();
    }
    return 0;
}

LRESULT CBCGPPropList::OnChar(WPARAM wParam, LPARAM lParam)
{
    // Typing on a selected entry starts editing with the typed character.
    if (wParam < ' ' || !m_pSel || !m_pSel->HasTextEditor() || (!m_pSel->IsAllowEdit() && m_pSel->GetOptionCount() > 0))
        return 0;
    if (!EditItem(m_pSel))
        return 0;
    // The inner edit, when there is one, is the window that takes the text.
    CWnd* pTarget = m_pSel->m_pWndInnerEdit ? m_pSel->m_pWndInnerEdit.get() : m_pSel->m_pWndInPlace.get();
    char szClass[16] = {};
    ::GetClassNameA(pTarget->m_hWnd, szClass, sizeof szClass);
    // Only an Edit control is cleared and sent the character, so the first typed key replaces the
    // old value. Other editors are only opened.
    if (lstrcmpiA(szClass, "Edit") == 0) {
        pTarget->SetWindowText("");
        pTarget->SendMessage(WM_CHAR, wParam, lParam);
    }
    return 0;
}

LRESULT CBCGPPropList::OnGetDlgCode(WPARAM, LPARAM)
{
    // Without these codes, a dialog would use the arrow keys and characters for its own
    // navigation, and OnKeyDown and OnChar would not see them.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT CBCGPPropList::OnCancelMode(WPARAM, LPARAM)
{
    // When the system cancels modes, a divider drag or a pressed link is dropped and the capture
    // released, so no click fires later.
    if (m_bTracking || m_nPressedCommand >= 0) {
        m_bTracking = FALSE;
        m_nPressedCommand = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    return Default();
}

// --- Context menu

LRESULT CBCGPPropList::OnContextMenu(WPARAM, LPARAM lParam)
{
    if (!m_bContextMenu)
        return Default();
    CPoint ptScreen(lParam);
    // An lParam of -1 means the menu was asked for from the keyboard. It then opens at the centre
    // of the selected row's name, or at the list's top-left corner when no selected row is shown.
    if (lParam == -1) {
        CPoint pt = (m_pSel && !m_pSel->m_Rect.IsRectEmpty()) ? m_pSel->GetNameRect().CenterPoint()
                                                              : m_rectList.TopLeft();
        ClientToScreen(&pt);
        ptScreen = pt;
    } else {
        CPoint pt = ptScreen;
        ScreenToClient(&pt);
        // A right-click outside the list shows no menu at all and is not passed on.
        if (!m_rectList.PtInRect(pt))
            return 0;
        if (CBCGPProp* pProp = HitTest(pt))
            SetCurSel(pProp);
    }
    // Editing ends before the menu opens, so Copy and Reset act on the value the user has just
    // typed.
    EndEditItem(TRUE);
    SetFocus();
    ShowContextMenu(ptScreen);
    return 0;
}

void CBCGPPropList::ShowContextMenu(CPoint ptScreen)
{
    CBCGPProp* pProp = m_pSel;
    // bValue means the entry is enabled and shows a value: either it is not a category, or it is a
    // category with a value list. Paste also needs a text editor and text on the clipboard.
    BOOL bValue = pProp && pProp->IsEnabled() && (!pProp->IsGroup() || pProp->IsValueList());
    BOOL bEditable = bValue && !pProp->IsGroup() && pProp->HasTextEditor();
    struct Item
    {
        UINT nMask;
        UINT nID;
        LPCSTR lpszText;
        BOOL bEnabled;
        BOOL bChecked;
    };
    // There are three groups of up to three items. Slots with no text are padding, and items whose
    // bit is not in m_nMenuItemsMask are left out.
    const Item groups[3][3] = {
        {{BCGP_PROPLIST_MENU_RESET, idMenuReset, "Reset", bValue && !pProp->IsGroup() && pProp->IsModified(), FALSE},
         {BCGP_PROPLIST_MENU_COPY, idMenuCopy, "Copy", bValue, FALSE},
         {BCGP_PROPLIST_MENU_PASTE, idMenuPaste, "Paste", bEditable && ::IsClipboardFormatAvailable(CF_TEXT), FALSE}},
        {{BCGP_PROPLIST_MENU_EXPAND_ALL, idMenuExpandAll, "Expand All", !m_lstProps.empty(), FALSE},
         {BCGP_PROPLIST_MENU_COLLAPSE_ALL, idMenuCollapseAll, "Collapse All", !m_lstProps.empty(), FALSE},
         {0, 0, nullptr, FALSE, FALSE}},
        {{BCGP_PROPLIST_MENU_COMMANDS, idMenuCommands, "Commands", !m_lstCommands.empty(), m_bCommandsShown},
         {BCGP_PROPLIST_MENU_DESCRIPTION, idMenuDescription, "Description", TRUE, m_bDescriptionArea},
         {0, 0, nullptr, FALSE, FALSE}},
    };

    CBCGPScopedMenu menu(::CreatePopupMenu());
    if (!menu)
        return;
    BOOL bNeedSeparator = FALSE;
    for (const auto& group : groups) {
        BOOL bAny = FALSE;
        for (const Item& item : group) {
            if (!item.lpszText || !(m_nMenuItemsMask & item.nMask))
                continue;
            // A separator goes before the first shown item of a group, but only if an earlier
            // group showed something. So empty groups leave no doubled or leading separators.
            if (bNeedSeparator && !bAny)
                ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            ::AppendMenuA(menu, MF_STRING | (item.bEnabled ? 0 : MF_GRAYED) | (item.bChecked ? MF_CHECKED : 0),
                          item.nID, item.lpszText);
            bAny = TRUE;
        }
        bNeedSeparator = bNeedSeparator || bAny;
    }
    HWND hParent = ::GetParent(m_hWnd);
    for (size_t i = 0; i < m_lstCustomMenuItems.size(); ++i) {
        if (bNeedSeparator && i == 0)
            ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        // Each custom item's state is asked from the parent just before the menu shows. Without a
        // parent, every custom item is enabled and unchecked.
        LRESULT nState = hParent ? ::SendMessageA(hParent, BCGM_PROPERTY_GET_MENU_ITEM_STATE, WPARAM(i),
                                                  reinterpret_cast<LPARAM>(pProp))
                                 : 0;
        ::AppendMenuA(menu, MF_STRING | (nState & MF_GRAYED ? MF_GRAYED : 0) | (nState & MF_CHECKED ? MF_CHECKED : 0),
                      idCustomFirst + i, m_lstCustomMenuItems[i]);
    }
    if (::GetMenuItemCount(menu) <= 0)
        return;
    // TPM_RETURNCMD returns the chosen id directly instead of posting WM_COMMAND. A result of 0
    // means the menu was dismissed.
    UINT nCmd = UINT(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                                      ptScreen.x, ptScreen.y, 0, m_hWnd, nullptr));
    // The window is checked again because it could have been destroyed while the menu's modal loop
    // ran.
    if (nCmd == 0 || !m_hWnd)
        return;
    // Ids from idCustomFirst upward are custom items, and the parent gets their zero-based index.
    // For example, id 102 is index 2.
    if (nCmd >= idCustomFirst) {
        if (hParent)
            ::SendMessageA(hParent, BCGM_PROPERTY_MENU_ITEM_SELECTED, WPARAM(nCmd - idCustomFirst),
                           reinterpret_cast<LPARAM>(m_pSel));
        return;
    }
    RunStandardMenuItem(nCmd);
}

void CBCGPPropList::RunStandardMenuItem(UINT nItem)
{
    CBCGPProp* pProp = m_pSel;
    switch (nItem) {
    case idMenuReset:
        if (pProp && pProp->IsModified()) {
            // The parent is told of the reset just as of a user edit.
            pProp->ResetOriginalValue();
            OnPropertyChanged(pProp);
        }
        break;
    case idMenuCopy:
        if (pProp && ::OpenClipboard(m_hWnd)) {
            CString strText = pProp->FormatProperty();
            ::EmptyClipboard();
            // The extra byte holds the terminating null, which is copied along with the text.
            HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, size_t(strText.GetLength()) + 1);
            if (hMem) {
                std::memcpy(::GlobalLock(hMem), strText.GetString(), size_t(strText.GetLength()) + 1);
                ::GlobalUnlock(hMem);
                // Once SetClipboardData succeeds, the clipboard owns the memory. On failure it is
                // still the grid's and is freed here.
                if (!::SetClipboardData(CF_TEXT, hMem))
                    ::GlobalFree(hMem);
            }
            ::CloseClipboard();
        }
        break;
    case idMenuPaste:
        if (pProp && ::OpenClipboard(m_hWnd)) {
            CString strText;
            if (HANDLE hData = ::GetClipboardData(CF_TEXT)) {
                if (LPCSTR psz = static_cast<LPCSTR>(::GlobalLock(hData))) {
                    strText = psz;
                    ::GlobalUnlock(hData);
                }
            }
            ::CloseClipboard();
            // When the clipboard holds no text, an empty string is offered. The beep signals that
            // the entry rejected the text.
            if (!pProp->SetValueFromText(strText))
                ::MessageBeep(MB_ICONWARNING);
        }
        break;
    case idMenuExpandAll:
    case idMenuCollapseAll:
        ExpandAll(nItem == idMenuExpandAll);
        break;
    case idMenuCommands:
        // Both toggles only change the flag and lay the areas out again. AdjustLayout then sizes
        // or drops the area.
        m_bCommandsShown = !m_bCommandsShown;
        AdjustLayout();
        break;
    case idMenuDescription:
        m_bDescriptionArea = !m_bDescriptionArea;
        AdjustLayout();
        break;
    default:
        break;
    }
}
