// CBCGPPropList: entries, options, child windows, selection and editing; its layout is in
// BCGPPropListLayout.cpp, its painting in BCGPPropListPaint.cpp, its input (scrolling, focus,
// mouse, keyboard, context menu) in BCGPPropListInput.cpp.
//
// Index of this file:
// --- Entries
// --- Areas and options
// --- Child windows and fonts
// --- Selection, expansion and editing
// --- Commands and notifications from the children
// --- Window creation and size

#include "uikit/propgrid/BCGPPropList.h"

#include "uikit/propgrid/BCGPPropListInternal.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

// Registered message numbers are the same in every window that registers the same string, so the
// parent can compare against these. OnPropertyChanged sends BCGM_PROPERTY_CHANGED with the control
// ID in wParam and the changed entry in lParam.
UINT BCGM_PROPERTY_CHANGED = ::RegisterWindowMessageA("BCGM_PROPERTYCHANGED");
UINT BCGM_PROPERTY_COMMAND_CLICKED = ::RegisterWindowMessageA("BCGM_PROPERTY_COMMAND_CLICKED");
UINT BCGM_PROPERTY_MENU_ITEM_SELECTED = ::RegisterWindowMessageA("BCGM_PROPERTY_MENU_ITEM_SELECTED");
UINT BCGM_PROPERTY_GET_MENU_ITEM_STATE = ::RegisterWindowMessageA("BCGM_PROPERTY_GET_MENU_ITEM_STATE");

IMPLEMENT_DYNAMIC(CBCGPPropList, CBCGPWnd)

using namespace BCGPPropListInternal;

namespace {

// The grid's own toolbar images: "categorized" and "alphabetical", 16 by 16 each.
HIMAGELIST MakeToolImages()
{
    // The list has two 16 by 16 images, with the mask colour made transparent. Image 0 is
    // "categorized" and image 1 is "alphabetical", matching iBitmap 0 and 1 in CreateToolBar.
    // Returns nullptr when the list cannot be created.
    HIMAGELIST hList = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    if (!hList)
        return nullptr;
    const COLORREF clrMask = RGB(255, 0, 255);
    CDC dcScreen;
    // The screen DC is borrowed only to make a compatible memory DC and bitmap, and is released
    // straight after.
    dcScreen.Attach(::GetDC(nullptr));
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    // The bitmap is made compatible with the screen DC, not the memory DC, so it gets the screen's
    // colour format rather than the memory DC's monochrome default. It is 32 wide so it holds both
    // 16-pixel images side by side.
    bmp.CreateCompatibleBitmap(dcScreen, 32, 16);
    ::ReleaseDC(nullptr, dcScreen.Detach());
    {
        // Drawing is scoped in a block so the guard ends before the bitmap is handed to
        // ImageList_AddMasked.
        CSelectGuard guard(&dc, bmp);
        // Pixels left in the mask colour become transparent when the bitmap is added with that
        // mask.
        dc.FillSolidRect(0, 0, 32, 16, clrMask);
        const COLORREF clrDark = RGB(0x3C, 0x3C, 0x3C);
        const COLORREF clrLight = RGB(0x70, 0x70, 0x90);
        // Categorized: two headed groups of entries.
        for (int y : {1, 9}) {
            dc.FillSolidRect(1, y, 5, 5, clrDark);
            dc.FillSolidRect(2, y + 2, 3, 1, RGB(255, 255, 255));
            dc.FillSolidRect(7, y + 1, 8, 2, clrDark);
            dc.FillSolidRect(7, y + 5, 8, 1, clrLight);
        }
        // Alphabetical: "A" above "Z" and an arrow down.
        const int x = 16;
        // The image starts at x = 16. The "A" spans rows 0..7 with its bar on row 5, the "Z" spans
        // rows 9..15, and a light arrow runs down column 28 to a head at row 14.
        DrawLine(&dc, x + 1, 7, x + 4, 0, clrDark);
        DrawLine(&dc, x + 4, 0, x + 7, 7, clrDark);
        DrawLine(&dc, x + 2, 5, x + 7, 5, clrDark);
        DrawLine(&dc, x + 1, 9, x + 7, 9, clrDark);
        DrawLine(&dc, x + 7, 9, x + 1, 15, clrDark);
        DrawLine(&dc, x + 1, 15, x + 8, 15, clrDark);
        DrawLine(&dc, x + 12, 1, x + 12, 15, clrLight);
        DrawLine(&dc, x + 9, 11, x + 12, 14, clrLight);
        DrawLine(&dc, x + 15, 11, x + 12, 14, clrLight);
    }
    ::ImageList_AddMasked(hList, bmp, clrMask);
    return hList;
}

} // namespace

BEGIN_MESSAGE_MAP(CBCGPPropList, CBCGPWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_PRINTCLIENT, &CBCGPPropList::OnPrintClient)
    ON_MESSAGE(WM_SETFONT, &CBCGPPropList::OnSetFontMsg)
    ON_MESSAGE(WM_GETFONT, &CBCGPPropList::OnGetFontMsg)
    ON_MESSAGE(WM_LBUTTONDOWN, &CBCGPPropList::OnLButtonDown)
    ON_MESSAGE(WM_LBUTTONDBLCLK, &CBCGPPropList::OnLButtonDblClk)
    ON_MESSAGE(WM_LBUTTONUP, &CBCGPPropList::OnLButtonUp)
    ON_MESSAGE(WM_MOUSEMOVE, &CBCGPPropList::OnMouseMove)
    ON_MESSAGE(WM_MOUSEWHEEL, &CBCGPPropList::OnMouseWheel)
    ON_MESSAGE(WM_SETCURSOR, &CBCGPPropList::OnSetCursor)
    ON_MESSAGE(WM_KEYDOWN, &CBCGPPropList::OnKeyDown)
    ON_MESSAGE(WM_CHAR, &CBCGPPropList::OnChar)
    ON_MESSAGE(WM_GETDLGCODE, &CBCGPPropList::OnGetDlgCode)
    ON_MESSAGE(WM_CONTEXTMENU, &CBCGPPropList::OnContextMenu)
    ON_MESSAGE(WM_CANCELMODE, &CBCGPPropList::OnCancelMode)
    ON_MESSAGE(CBCGPPropList::WM_ENDEDIT_POSTED, &CBCGPPropList::OnEndEditPosted)
END_MESSAGE_MAP()

CBCGPPropList::CBCGPPropList() = default;

// The selected entry's editors are destroyed first, while the entry still exists. m_rows is
// cleared before m_lstProps because it holds plain pointers into the entries m_lstProps owns. The
// image lists belong to this object.
CBCGPPropList::~CBCGPPropList()
{
    // Entries go before the window objects their editors live in.
    if (m_pSel)
        m_pSel->OnEndEdit();
    m_pSel = nullptr;
    m_rows.clear();
    m_lstProps.clear();
    if (m_hToolImages)
        ::ImageList_Destroy(m_hToolImages);
    if (m_hToolHotImages)
        ::ImageList_Destroy(m_hToolHotImages);
}

// The common controls are registered here for the children and editors: toolbar, date picker,
// up-down spin, header and standard controls. CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive.
// WS_CLIPCHILDREN keeps the list's painting off its child windows.
BOOL CBCGPPropList::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                                ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::CreateEx(0, lpszClass, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

// --- Entries

int CBCGPPropList::AddProperty(CBCGPProp* pProp, BOOL bRedraw, BOOL bAdjustLayout)
{
    // Only a top-level entry that belongs to no list is taken. An entry that is already a
    // sub-entry or already in a list gets -1 and stays with the caller. On success the list owns
    // the entry and the return is its index.
    if (!pProp || pProp->m_pParent || pProp->m_pWndList)
        return -1;
    m_lstProps.emplace_back(pProp);
    // SetCurSel and EditItem later reject entries whose owner list is not this one.
    pProp->SetOwnerList(this);
    // Passing FALSE for both lets a caller add many entries and lay out once; nothing is done
    // before the window exists.
    if (m_hWnd && bAdjustLayout)
        AdjustLayout();
    if (m_hWnd && bRedraw)
        Invalidate(FALSE);
    return GetPropertyCount() - 1;
}

void CBCGPPropList::RemoveAll()
{
    // The layout runs again so the now empty list and its scroll bar are shown.
    ClearEntries();
    if (m_hWnd) {
        AdjustLayout();
        Invalidate(FALSE);
    }
}

void CBCGPPropList::ClearEntries()
{
    // Editing ends without taking the editor's text, because the entry that owns the editor is
    // about to be deleted. m_pSel and m_rows point into the entries and must be reset before
    // m_lstProps releases them.
    EndEditItem(FALSE);
    if (m_hWndPopup && ::IsWindow(m_hWndPopup))
        ::DestroyWindow(m_hWndPopup);
    m_hWndPopup = nullptr;
    m_pSel = nullptr;
    m_rows.clear();
    m_lstProps.clear();
    m_nVertScrollOffset = 0;
}

CBCGPProp* CBCGPPropList::GetProperty(int nIndex) const
{
    // An index outside 0..count-1 gives nullptr.
    return nIndex >= 0 && nIndex < GetPropertyCount() ? m_lstProps[size_t(nIndex)].get() : nullptr;
}

// --- Areas and options

void CBCGPPropList::SetCommands(const CStringList& lstCommands, int nCommandsRows)
{
    m_lstCommands.clear();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos;)
        m_lstCommands.push_back(lstCommands.GetNext(pos));
    // A row count of zero or less becomes 1.
    m_nCommandRows = nCommandsRows > 0 ? nCommandsRows : 1;
    AdjustLayout();
}

void CBCGPPropList::ClearCommands()
{
    m_lstCommands.clear();
    AdjustLayout();
}

CString CBCGPPropList::GetCommand(int nIndex) const
{
    // An index out of range gives an empty string.
    return nIndex >= 0 && nIndex < GetCommandCount() ? m_lstCommands[size_t(nIndex)] : CString();
}

void CBCGPPropList::SetCustomMenuItems(const CStringList& lstMenuItems)
{
    m_lstCustomMenuItems.clear();
    for (POSITION pos = lstMenuItems.GetHeadPosition(); pos;)
        m_lstCustomMenuItems.push_back(lstMenuItems.GetNext(pos));
}

CString CBCGPPropList::GetCustomMenuItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCustomMenuItemCount() ? m_lstCustomMenuItems[size_t(nIndex)] : CString();
}

// The toolbar is destroyed and built again even when it was enabled already, so new resource IDs
// take effect.
void CBCGPPropList::EnableToolBar(BOOL bEnable, UINT nToolbarResID, UINT nToolbarHotResID)
{
    m_bToolBar = bEnable;
    m_nToolbarResID = nToolbarResID;
    m_nToolbarHotResID = nToolbarHotResID;
    if (m_wndToolBar.GetSafeHwnd())
        m_wndToolBar.DestroyWindow();
    CreateChildren();
    AdjustLayout();
}

void CBCGPPropList::EnableSearchBox(BOOL bEnable, LPCSTR lpszPrompt)
{
    m_bSearchBox = bEnable;
    // A null or empty prompt falls back to "Search".
    m_strSearchPrompt = (lpszPrompt && *lpszPrompt) ? lpszPrompt : "Search";
    CreateChildren();
    if (m_wndSearch.GetSafeHwnd()) {
        // EM_SETCUEBANNER takes a wide string, so the ANSI prompt is converted here. Each ANSI
        // byte yields at most one UTF-16 unit, so length + 1 covers the terminator. Because -1 is
        // passed, n counts the terminator: for "Search" the buffer is 7, n is 7, and the string is
        // cut to 6. If the conversion fails (n = 0), the prompt is empty. wParam FALSE hides the
        // cue while the box has the focus.
        std::wstring prompt(size_t(m_strSearchPrompt.GetLength()) + 1, L'\0');
        int n = ::MultiByteToWideChar(CP_ACP, 0, m_strSearchPrompt, -1, &prompt[0], int(prompt.size()));
        prompt.resize(n > 0 ? size_t(n - 1) : 0);
        m_wndSearch.SendMessage(EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(prompt.c_str()));
    }
    AdjustLayout();
}

void CBCGPPropList::EnableHeaderCtrl(BOOL bEnable, LPCSTR lpszLeftColumn, LPCSTR lpszRightColumn)
{
    m_bHeaderCtrl = bEnable;
    m_strLeftColumn = lpszLeftColumn;
    m_strRightColumn = lpszRightColumn;
    // The header is built again so the new column titles apply.
    if (m_wndHeader.GetSafeHwnd())
        m_wndHeader.DestroyWindow();
    CreateChildren();
    AdjustLayout();
}

void CBCGPPropList::EnableDescriptionArea(BOOL bEnable)
{
    m_bDescriptionArea = bEnable;
    AdjustLayout();
}

void CBCGPPropList::SetVSDotNetLook(BOOL bSet)
{
    m_bVSDotNetLook = bSet;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CBCGPPropList::MarkModifiedProperties(BOOL bMark, BOOL bRedraw)
{
    m_bMarkModified = bMark;
    // RDW_UPDATENOW repaints at once rather than waiting for the next WM_PAINT.
    if (m_hWnd && bRedraw)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CBCGPPropList::EnableContextMenu(BOOL bEnable, UINT nMenuItemsMask)
{
    m_bContextMenu = bEnable;
    m_nMenuItemsMask = nMenuItemsMask;
}

void CBCGPPropList::SetAlphabeticMode(BOOL bSet)
{
    // Returning early keeps the scroll position when the mode does not change. A real change
    // reorders the rows, so the list scrolls back to the top.
    if (m_bAlphabeticMode == bSet)
        return;
    m_bAlphabeticMode = bSet;
    UpdateToolBarButtons();
    m_nVertScrollOffset = 0;
    AdjustLayout();
}

void CBCGPPropList::SetLeftColumnWidth(int cx)
{
    // The width is clamped to [2 rows, list width - 2 rows], but the lower bound never exceeds
    // half the list. For row height 20 and width 300: 500 becomes 260 and 10 becomes 40. For width
    // 60 the bounds cross (nMax 20, lower bound 30), the lower bound wins, and 50 becomes 30.
    int nMin = m_nRowHeight * 2;
    int nMax = m_rectList.Width() - m_nRowHeight * 2;
    cx = std::max(std::min(cx, nMax), std::min(nMin, m_rectList.Width() / 2));
    // The flag is set even when the width ends up unchanged.
    m_bLeftColumnSet = TRUE;
    if (cx == m_nLeftColumnWidth)
        return;
    // The open editor sits in the value column, so its text is taken before the column moves.
    EndEditItem(TRUE);
    // The width is stored before the header items are set. The HDM_SETITEMA below raises an
    // HDN_ITEMCHANGED that comes back through OnNotify, and that nested call then stops at the
    // equality check instead of looping.
    m_nLeftColumnWidth = cx;
    if (m_wndHeader.GetSafeHwnd()) {
        HDITEMA item = {};
        item.mask = HDI_WIDTH;
        item.cxy = cx;
        m_wndHeader.SendMessage(HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        // The value column takes the rest of the list width.
        item.cxy = m_rectList.Width() - cx;
        m_wndHeader.SendMessage(HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    }
    if (m_hWnd)
        InvalidateRect(m_rectList, FALSE);
}

// --- Child windows and fonts

void CBCGPPropList::CreateChildren()
{
    // Child windows need the list's window. OnCreate calls this again once the window exists.
    if (!m_hWnd)
        return;
    HFONT hFont = GetListFont();
    if (m_bToolBar && !m_wndToolBar.GetSafeHwnd())
        CreateToolBar();
    if (!m_bToolBar && m_wndToolBar.GetSafeHwnd())
        m_wndToolBar.DestroyWindow();

    if (m_bSearchBox && !m_wndSearch.GetSafeHwnd()) {
        // The search box is matched in OnCommand by its HWND, where EN_CHANGE drives the filter.
        if (m_wndSearch.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(),
                                 this, idSearch))
            m_wndSearch.SetFont(hFont, FALSE);
    }
    if (!m_bSearchBox && m_wndSearch.GetSafeHwnd())
        m_wndSearch.DestroyWindow();

    if (m_bHeaderCtrl && !m_wndHeader.GetSafeHwnd()) {
        // Both columns start 100 wide. SetLeftColumnWidth later sets their real widths.
        if (m_wndHeader.CreateEx(0, WC_HEADERA, "", WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(), this, idHeader)) {
            m_wndHeader.SetFont(hFont, FALSE);
            LPCSTR texts[2] = {m_strLeftColumn, m_strRightColumn};
            for (int i = 0; i < 2; ++i) {
                HDITEMA item = {};
                item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
                item.fmt = HDF_LEFT | HDF_STRING;
                item.pszText = const_cast<LPSTR>(texts[i]);
                item.cxy = 100;
                m_wndHeader.SendMessage(HDM_INSERTITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
            }
        }
    }
    if (!m_bHeaderCtrl && m_wndHeader.GetSafeHwnd())
        m_wndHeader.DestroyWindow();

    // The scroll bar is created without WS_VISIBLE.
    if (!m_wndScrollVert.GetSafeHwnd())
        m_wndScrollVert.CreateEx(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, CRect(), this, idScrollBar);
}

void CBCGPPropList::CreateToolBar()
{
    // CCS_NORESIZE and CCS_NOPARENTALIGN stop the toolbar from sizing and placing itself at the
    // parent's top, leaving its position to the list. If creation fails, the list has no toolbar.
    if (!m_wndToolBar.CreateEx(0, TOOLBARCLASSNAMEA, "",
                               WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                                   CCS_NORESIZE | CCS_NOPARENTALIGN,
                               CRect(), this, idToolBar))
        return;
    // TB_BUTTONSTRUCTSIZE must be sent before any buttons are added.
    m_wndToolBar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Image lists from an earlier toolbar are released before new ones are loaded.
    if (m_hToolImages)
        ::ImageList_Destroy(m_hToolImages);
    if (m_hToolHotImages)
        ::ImageList_Destroy(m_hToolHotImages);
    m_hToolImages = m_hToolHotImages = nullptr;
    HINSTANCE hInst = ::GetModuleHandleA(nullptr);
    // Resource bitmaps are cut into 16-pixel-wide images with magenta as the mask. Without a
    // resource, or when loading fails, the drawn images from MakeToolImages are used. A hot list
    // is set only when a resource provides one.
    if (m_nToolbarResID)
        m_hToolImages = ::ImageList_LoadImageA(hInst, MAKEINTRESOURCEA(m_nToolbarResID), 16, 0, RGB(255, 0, 255),
                                               IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (m_nToolbarHotResID)
        m_hToolHotImages = ::ImageList_LoadImageA(hInst, MAKEINTRESOURCEA(m_nToolbarHotResID), 16, 0,
                                                  RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (!m_hToolImages)
        m_hToolImages = MakeToolImages();
    m_wndToolBar.SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hToolImages));
    if (m_hToolHotImages)
        m_wndToolBar.SendMessage(TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hToolHotImages));
    TBBUTTON buttons[2] = {};
    buttons[0].iBitmap = 0;
    buttons[0].idCommand = idCategorized;
    buttons[1].iBitmap = 1;
    buttons[1].idCommand = idAlphabetical;
    for (TBBUTTON& b : buttons) {
        b.fsState = TBSTATE_ENABLED;
        // BTNS_CHECKGROUP makes the two buttons a pair in which checking one unchecks the other.
        // iString -1 means no text.
        b.fsStyle = BTNS_CHECKGROUP;
        b.iString = -1;
    }
    m_wndToolBar.SendMessage(TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
    UpdateToolBarButtons();
}

void CBCGPPropList::UpdateToolBarButtons()
{
    if (!m_wndToolBar.GetSafeHwnd())
        return;
    // The checked button follows m_bAlphabeticMode, so the toolbar stays right after
    // SetAlphabeticMode or a rebuild.
    m_wndToolBar.SendMessage(TB_CHECKBUTTON, idCategorized, MAKELPARAM(!m_bAlphabeticMode, 0));
    m_wndToolBar.SendMessage(TB_CHECKBUTTON, idAlphabetical, MAKELPARAM(m_bAlphabeticMode, 0));
}

HFONT CBCGPPropList::GetListFont() const
{
    // The list's own font is used if one was set, otherwise the visual manager's.
    return m_hFont ? m_hFont : CBCGPVisualManager::GetInstance()->GetFont();
}

void CBCGPPropList::CreateFonts()
{
    LOGFONTA lf = {};
    ::GetObjectA(GetListFont(), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    m_fontBold.DeleteObject();
    m_fontBold.CreateFontIndirect(&lf);
    ::GetObjectA(GetListFont(), sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    m_fontUnderline.DeleteObject();
    m_fontUnderline.CreateFontIndirect(&lf);

    CClientDC dc(this);
    CSelectGuard guard(&dc, m_fontBold);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    // Text and row height come from the bold font. Row height is text height + 5, at least 16:
    // tmHeight 13 gives 18 and tmHeight 8 gives 16.
    m_nTextHeight = int(tm.tmHeight);
    m_nRowHeight = std::max(int(tm.tmHeight) + 5, 16);
}

// --- Selection, expansion and editing

void CBCGPPropList::SetCurSel(CBCGPProp* pProp, BOOL bRedraw)
{
    // Selecting the current entry does nothing. Any other change first takes the open editor's
    // text and closes a popup. An entry that is not in this list clears the selection instead.
    if (pProp == m_pSel)
        return;
    EndEditItem(TRUE);
    if (m_hWndPopup && ::IsWindow(m_hWndPopup))
        ::DestroyWindow(m_hWndPopup);
    CBCGPProp* pOld = m_pSel;
    m_pSel = (pProp && pProp->m_pWndList == this) ? pProp : nullptr;
    if (!m_hWnd || !bRedraw)
        return;
    // Only rows that are on screen are repainted, plus the description area, which shows the
    // selected entry.
    if (pOld && !pOld->m_Rect.IsRectEmpty())
        InvalidateRect(pOld->m_Rect, FALSE);
    if (m_pSel && !m_pSel->m_Rect.IsRectEmpty())
        InvalidateRect(m_pSel->m_Rect, FALSE);
    InvalidateRect(m_rectDescr, FALSE);
}

void CBCGPPropList::EnsureVisible(CBCGPProp* pProp, BOOL bExpandParents)
{
    if (!pProp || !m_hWnd)
        return;
    // Collapsed ancestors are opened, with one layout pass only if any of them changed.
    if (bExpandParents) {
        BOOL bChanged = FALSE;
        for (CBCGPProp* p = pProp->m_pParent; p; p = p->m_pParent)
            if (!p->m_bExpanded) {
                p->m_bExpanded = TRUE;
                bChanged = TRUE;
            }
        if (bChanged)
            AdjustLayout();
    }
    // A row below 0 means the entry has no row, for example because the search filters it out, so
    // nothing is scrolled.
    if (pProp->m_nRow < 0)
        return;
    // nPage is the number of whole rows that fit, at least 1. For height 205 and row 20 it is 10.
    // Row 3 at offset 5 scrolls to 3. Row 17 at offset 5 (17 >= 15) scrolls to 8, which puts it on
    // the bottom row.
    int nPage = std::max(m_nRowHeight > 0 ? m_rectList.Height() / m_nRowHeight : 1, 1);
    if (pProp->m_nRow < m_nVertScrollOffset)
        SetScrollOffset(pProp->m_nRow);
    else if (pProp->m_nRow >= m_nVertScrollOffset + nPage)
        SetScrollOffset(pProp->m_nRow - nPage + 1);
}

void CBCGPPropList::ExpandAll(BOOL bExpand)
{
    // The tree is walked with an explicit stack, so nesting depth does not grow the call stack.
    // The flags are set directly so the layout runs only once at the end.
    std::vector<CBCGPProp*> pending;
    for (auto& p : m_lstProps)
        pending.push_back(p.get());
    while (!pending.empty()) {
        CBCGPProp* p = pending.back();
        pending.pop_back();
        // Leaves keep their flag; only entries with sub-entries change.
        if (!p->m_lstSubItems.empty())
            p->m_bExpanded = bExpand;
        for (auto& c : p->m_lstSubItems)
            pending.push_back(c.get());
    }
    AdjustLayout();
}

void CBCGPPropList::ToggleExpand(CBCGPProp* pProp)
{
    // Entries without sub-entries are ignored.
    if (pProp && !pProp->m_lstSubItems.empty())
        pProp->Expand(!pProp->IsExpanded());
}

void CBCGPPropList::SelectRow(int nRow)
{
    if (m_rows.empty())
        return;
    // The row is clamped: with 5 rows, -1 becomes 0 and 9 becomes 4.
    nRow = std::min(std::max(nRow, 0), int(m_rows.size()) - 1);
    SetCurSel(m_rows[size_t(nRow)]);
    EnsureVisible(m_pSel);
}

BOOL CBCGPPropList::EditItem(CBCGPProp* pProp, LPPOINT lptClick)
{
    if (!pProp || !m_hWnd || pProp->m_pWndList != this)
        return FALSE;
    // An entry that is already being edited keeps its editor and reports success.
    if (pProp->m_pWndInPlace)
        return TRUE;
    // The previous edit is committed before the selection moves. If SetCurSel does not select
    // pProp, editing fails.
    EndEditItem(TRUE);
    SetCurSel(pProp);
    if (m_pSel != pProp)
        return FALSE;
    EnsureVisible(pProp);
    // Scrolling must have given the row a rectangle on screen, and the entry must be enabled and
    // have a text editor.
    if (pProp->m_Rect.IsRectEmpty() || !pProp->IsEnabled() || !pProp->HasTextEditor())
        return FALSE;
    // A new session number invalidates any WM_ENDEDIT_POSTED still queued from an earlier edit.
    ++m_nEditSession;
    if (!pProp->OnEdit(lptClick))
        return FALSE;
    InvalidateRect(pProp->m_Rect, FALSE);
    return TRUE;
}

BOOL CBCGPPropList::EndEditItem(BOOL bUpdateData)
{
    CBCGPProp* pProp = m_pSel;
    // m_bEndingEdit stops a nested call, for example from focus messages raised while the editor
    // is being destroyed.
    if (!pProp || !pProp->m_pWndInPlace || m_bEndingEdit)
        return FALSE;
    ++m_nEditSession;
    HWND hEditor = pProp->m_pWndInPlace->GetSafeHwnd();
    // The focus is read before the editor goes away. The list takes the focus back only if the
    // editor held it, so focus the user moved elsewhere stays there.
    HWND hFocus = ::GetFocus();
    BOOL bHadFocus = hFocus && (hFocus == hEditor || ::IsChild(hEditor, hFocus));

    m_bEndingEdit = TRUE;
    m_pChangedWhileEnding = nullptr;
    // When bUpdateData is FALSE the editor's text is dropped and the result is TRUE. Otherwise the
    // result is whatever OnUpdateValue returns.
    BOOL bOK = bUpdateData ? pProp->OnUpdateValue() : TRUE;
    pProp->OnEndEdit();
    m_bEndingEdit = FALSE;

    if (bHadFocus && m_hWnd)
        SetFocus();
    if (m_hWnd && !pProp->m_Rect.IsRectEmpty())
        InvalidateRect(pProp->m_Rect, FALSE);
    // An entry recorded in m_pChangedWhileEnding is reported only here, after the editor is gone
    // and the flag is clear, so the parent's handler sees the list idle.
    if (CBCGPProp* pChanged = m_pChangedWhileEnding) {
        m_pChangedWhileEnding = nullptr;
        OnPropertyChanged(pChanged);
    }
    return bOK;
}

void CBCGPPropList::PostEndEdit()
{
    // The posted message carries the current session number. If editing ends or restarts before it
    // arrives, OnEndEditPosted drops it.
    if (m_hWnd)
        PostMessage(WM_ENDEDIT_POSTED, m_nEditSession, 0);
}

LRESULT CBCGPPropList::OnEndEditPosted(WPARAM wParam, LPARAM lParam)
{
    // Messages from a stale session are ignored, as are messages that arrive when no editor is
    // open.
    if (UINT(wParam) != m_nEditSession || !m_pSel || !m_pSel->m_pWndInPlace)
        return 0;
    // lParam 0 ends editing only when the focus has really left the editor. lParam 2 ends it
    // without taking the text. Any other value ends it and takes the text.
    if (lParam == 0) {
        // The focus moved inside the editor (a combo box's edit box, the spin control) or
        // into its drop-down part: editing goes on.
        HWND hEditor = m_pSel->m_pWndInPlace->GetSafeHwnd();
        HWND hFocus = ::GetFocus();
        if (hFocus && (hFocus == hEditor || ::IsChild(hEditor, hFocus) ||
                       (m_pSel->m_pWndSpin && hFocus == m_pSel->m_pWndSpin->GetSafeHwnd())))
            return 0;
        if (m_pSel->IsInPlaceDropped())
            return 0;
    }
    EndEditItem(lParam != 2);
    return 0;
}

void CBCGPPropList::OnPropertyChanged(CBCGPProp* pProp) const
{
    // SendMessage is synchronous, so the parent's handler has finished when this returns. There is
    // no report when the list has no parent.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent)
        ::SendMessageA(hParent, BCGM_PROPERTY_CHANGED, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(pProp));
}

void CBCGPPropList::OnFilterChanged()
{
    CString strText;
    m_wndSearch.GetWindowText(strText);
    // The text is trimmed, so adding or removing outer spaces leaves the filter as it was and does
    // not re-layout. A new filter scrolls back to the top.
    strText.Trim();
    if (strText == m_strFilter)
        return;
    m_strFilter = strText;
    m_nVertScrollOffset = 0;
    AdjustLayout();
}

// --- Commands and notifications from the children

BOOL CBCGPPropList::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Senders are told apart by the HWND in lParam: toolbar, search box, or the selected entry's
    // in-place editor.
    HWND hCtrl = reinterpret_cast<HWND>(lParam);
    UINT nID = LOWORD(wParam);
    UINT nCode = HIWORD(wParam);
    if (hCtrl && hCtrl == m_wndToolBar.GetSafeHwnd()) {
        if (nID == idCategorized || nID == idAlphabetical)
            SetAlphabeticMode(nID == idAlphabetical);
        // Every command from the toolbar is consumed, including IDs other than the two mode
        // buttons.
        return TRUE;
    }
    if (hCtrl && hCtrl == m_wndSearch.GetSafeHwnd()) {
        if (nCode == EN_CHANGE)
            OnFilterChanged();
        return TRUE;
    }
    if (hCtrl && m_pSel && m_pSel->m_pWndInPlace && hCtrl == m_pSel->m_pWndInPlace->GetSafeHwnd()) {
        m_pSel->OnEditorCommand(nCode);
        return TRUE;
    }
    return CBCGPWnd::OnCommand(wParam, lParam);
}

BOOL CBCGPPropList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR)
        return FALSE;
    // Dragging the header divider (track) and settled width changes on item 0 both feed
    // SetLeftColumnWidth, whose clamping then resets the header items.
    if (pNMHDR->hwndFrom && pNMHDR->hwndFrom == m_wndHeader.GetSafeHwnd()) {
        switch (pNMHDR->code) {
        case HDN_TRACKA:
        case HDN_TRACKW:
        case HDN_ITEMCHANGEDA:
        case HDN_ITEMCHANGEDW: {
            NMHEADERA* pHeader = reinterpret_cast<NMHEADERA*>(lParam);
            if (pHeader->iItem == 0 && pHeader->pitem && (pHeader->pitem->mask & HDI_WIDTH))
                SetLeftColumnWidth(pHeader->pitem->cxy);
            break;
        }
        default:
            break;
        }
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    // Toolbar tooltips are matched by button ID. The ANSI form gets a pointer to the literal text.
    // The wide form gets the text converted into its own szText buffer, cut to that buffer's size.
    if (pNMHDR->code == TTN_GETDISPINFOA || pNMHDR->code == TTN_GETDISPINFOW) {
        LPCSTR lpszTip = pNMHDR->idFrom == idCategorized    ? "Categorized"
                         : pNMHDR->idFrom == idAlphabetical ? "Alphabetical"
                                                            : nullptr;
        if (lpszTip) {
            if (pNMHDR->code == TTN_GETDISPINFOA) {
                reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = const_cast<LPSTR>(lpszTip);
            } else {
                NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                ::MultiByteToWideChar(CP_ACP, 0, lpszTip, -1, pInfo->szText, int(std::size(pInfo->szText)));
                pInfo->lpszText = pInfo->szText;
            }
            return TRUE;
        }
    }
    // Notifications from the in-place editor go to the selected entry and are always marked
    // handled.
    if (m_pSel && m_pSel->m_pWndInPlace && pNMHDR->hwndFrom == m_pSel->m_pWndInPlace->GetSafeHwnd()) {
        m_pSel->OnEditorNotify(pNMHDR);
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CBCGPWnd::OnNotify(wParam, lParam, pResult);
}

// --- Window creation and size

int CBCGPPropList::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CBCGPWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The fonts come first, because the row height and bold font they set are used by the layout.
    CreateFonts();
    CreateChildren();
    // The search box exists here only if it was enabled before the window was created.
    // EnableSearchBox is called again to send the cue banner, which needs the edit window.
    if (m_wndSearch.GetSafeHwnd())
        EnableSearchBox(TRUE, m_strSearchPrompt);
    AdjustLayout();
    return 0;
}

void CBCGPPropList::OnDestroy()
{
    // The grid's entries go with its window.
    ClearEntries();
    CBCGPWnd::OnDestroy();
}

void CBCGPPropList::OnSize(UINT, int, int)
{
    // Any resize, of any type, reruns the layout for the new client size.
    AdjustLayout();
}
