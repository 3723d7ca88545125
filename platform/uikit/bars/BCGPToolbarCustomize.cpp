// Index of this file:
// --- The command list window
// --- The dialog
// --- The toolbars section
// --- The commands section
// --- Closing
#include "uikit/bars/BCGPToolbarCustomize.h"

#include "uikit/controls/BCGPDialogTemplate.h"
#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"
#include "uikit/bars/BCGPMenuBar.h"
#include "uikit/core/BCGPPopupMenu.h"
#include "uikit/bars/BCGPStatusBar.h"
#include "uikit/bars/BCGPToolbarDragger.h"
#include "uikit/bars/BCGPToolbarNameDialog.h"
#include "uikit/bars/BCGPUserToolBar.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CBCGPToolbarCustomize, CDialog)

CBCGPToolbarCustomize* CBCGPToolbarCustomize::s_pActive = nullptr;

namespace {

// Name of the category that CollectCommands appends last. It holds every collected command, sorted
// by name.
const char kAllCommands[] = "所有命令";

// Searches from the start (-1) for the first selected row. It returns -1 when no row is selected,
// and GetToolbarAt turns that into nullptr.
int SelectedRow(HWND hList)
{
    return int(::SendMessageA(hList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

// The buffer gets one extra character for the terminating null that LB_GETTEXT writes. A zero
// length or LB_ERR yields an empty string.
CString ListBoxText(HWND hList, int iItem)
{
    int n = int(::SendMessageA(hList, LB_GETTEXTLEN, WPARAM(iItem), 0));
    if (n <= 0)
        return CString();
    CString text;
    LPSTR p = text.GetBufferSetLength(n + 1);
    n = int(::SendMessageA(hList, LB_GETTEXT, WPARAM(iItem), reinterpret_cast<LPARAM>(p)));
    // LB_GETTEXT returns LB_ERR, which is negative, when it fails, so the length given to
    // ReleaseBuffer is clamped to 0.
    text.ReleaseBuffer(n > 0 ? n : 0);
    return text;
}

// Compares case-insensitively in the user's locale. Equal names are not "less", so the stable_sort
// in CollectCommands keeps them in the order they were collected.
bool LessByName(const CString& a, const CString& b)
{
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_LESS_THAN;
}

} // namespace

// --- The command list window

// The command list: a list box whose items can be dragged onto a toolbar.
class CBCGPCustomizeCommandList : public CWnd
{
public:
    // The dialog owns this window object through m_pCommandList, so the reference lives as long as
    // the object does.
    explicit CBCGPCustomizeCommandList(CBCGPToolbarCustomize& dialog) : m_dialog(dialog) {}

protected:
    // Default runs first so that the list box selects the item under the cursor. The drag then
    // starts from that selected command's button, in screen coordinates. An item without a button
    // starts nothing.
    LRESULT OnLButtonDown(WPARAM, LPARAM lParam)
    {
        LRESULT lResult = Default();
        // LB_GETCURSEL gives -1 with no selection, and GetListedCommand answers that with nullptr.
        const CBCGPToolbarButton* pButton = m_dialog.GetListedCommand(int(SendMessage(LB_GETCURSEL)));
        if (!pButton)
            return lResult;
        CPoint pt(lParam);
        ClientToScreen(&pt);
        CBCGPToolbarDragger::Get().BeginCommand(m_hWnd, *pButton, pt);
        return lResult;
    }
    // While this list's drag is active, each move goes to the dragger and the list box does not
    // get the message.
    LRESULT OnMouseMove(WPARAM, LPARAM lParam)
    {
        if (!CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd))
            return Default();
        CPoint pt(lParam);
        ClientToScreen(&pt);
        CBCGPToolbarDragger::Get().Move(pt);
        return 0;
    }
    // (wParam & MK_CONTROL) tells End whether Ctrl was held when the button came up. Default still
    // runs, so the list box finishes its own click handling.
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam)
    {
        if (CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd)) {
            CPoint pt(lParam);
            ClientToScreen(&pt);
            CBCGPToolbarDragger::Get().End(pt, (wParam & MK_CONTROL) != 0);
        }
        return Default();
    }
    // lParam is the window that takes the capture. If any other window takes it during this list's
    // drag, the drag is cancelled.
    LRESULT OnCaptureChanged(WPARAM, LPARAM lParam)
    {
        if (reinterpret_cast<HWND>(lParam) != m_hWnd && CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd))
            CBCGPToolbarDragger::Get().Cancel();
        return Default();
    }

    DECLARE_MESSAGE_MAP()

private:
    CBCGPToolbarCustomize& m_dialog;
};

BEGIN_MESSAGE_MAP(CBCGPCustomizeCommandList, CWnd)
    ON_MESSAGE(WM_LBUTTONDOWN, &CBCGPCustomizeCommandList::OnLButtonDown)
    ON_MESSAGE(WM_MOUSEMOVE, &CBCGPCustomizeCommandList::OnMouseMove)
    ON_MESSAGE(WM_LBUTTONUP, &CBCGPCustomizeCommandList::OnLButtonUp)
    ON_MESSAGE(WM_CAPTURECHANGED, &CBCGPCustomizeCommandList::OnCaptureChanged)
END_MESSAGE_MAP()

// --- The dialog

BEGIN_MESSAGE_MAP(CBCGPToolbarCustomize, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_NEW_TOOLBAR, &CBCGPToolbarCustomize::OnNewToolbar)
    ON_BN_CLICKED(IDC_RENAME_TOOLBAR, &CBCGPToolbarCustomize::OnRenameToolbar)
    ON_BN_CLICKED(IDC_DELETE_TOOLBAR, &CBCGPToolbarCustomize::OnDeleteToolbar)
    ON_BN_CLICKED(IDC_RESET_TOOLBAR, &CBCGPToolbarCustomize::OnResetToolbar)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TOOLBARS_LIST, &CBCGPToolbarCustomize::OnToolbarItemChanged)
    ON_CONTROL(LBN_SELCHANGE, IDC_CATEGORIES_LIST, &CBCGPToolbarCustomize::OnCategoryChanged)
    ON_MESSAGE(WM_DRAWITEM, &CBCGPToolbarCustomize::OnDrawItem)
    ON_REGISTERED_MESSAGE(BCGM_CONTROLBARSHOWN, &CBCGPToolbarCustomize::OnControlBarShown)
END_MESSAGE_MAP()

CBCGPToolbarCustomize::CBCGPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             CList<CRuntimeClass*, CRuntimeClass*>*)
    : m_pParentFrame(pWndParentFrame), m_uiFlags(uiFlags), m_bAutoSetFromMenus(bAutoSetFromMenus)
{
}

// Clearing the static pointer keeps Create from treating a deleted dialog as the open one.
CBCGPToolbarCustomize::~CBCGPToolbarCustomize()
{
    if (s_pActive == this)
        s_pActive = nullptr;
}

// The object must be allocated on the heap. It deletes itself when another dialog is already open,
// or when creation fails with no window attached. After success, PostNcDestroy deletes it. Callers
// must not use the pointer after FALSE.
BOOL CBCGPToolbarCustomize::Create()
{
    // Checking m_hWnd as well means a pointer whose window is gone does not count as an open
    // dialog.
    if (s_pActive && s_pActive->m_hWnd) {
        // One dialog at a time: the open one comes to the front.
        ::SetWindowPos(s_pActive->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetActiveWindow(s_pActive->m_hWnd);
        delete this;
        return FALSE;
    }
    // The template contains a WC_LISTVIEWA control, so the list view class is registered before
    // the dialog is created from it.
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_LISTVIEW_CLASSES;
    ::InitCommonControlsEx(&icc);

    // Two sections side by side: the toolbars, and the commands.
    CBCGPDialogTemplate dlg("自定义", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 440, 198,
                            "MS Shell Dlg", 9);
    // Coordinates are dialog units in a 440 by 198 dialog. The toolbars group spans x 7 to 201 and
    // the commands group spans 208 to 433, with the hint and the Close button below both.
    dlg.AddItem(0x0080, nullptr, "工具栏", IDC_TOOLBARS_GROUP, BS_GROUPBOX, 7, 5, 194, 168);
    dlg.AddItem(0, WC_LISTVIEWA, "", IDC_TOOLBARS_LIST,
                WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 14, 19,
                114, 147);
    dlg.AddItem(0x0080, nullptr, "新建(&N)...", IDC_NEW_TOOLBAR, BS_PUSHBUTTON | WS_TABSTOP, 134, 19, 60, 14);
    dlg.AddItem(0x0080, nullptr, "重命名(&E)...", IDC_RENAME_TOOLBAR, BS_PUSHBUTTON | WS_TABSTOP, 134, 37, 60, 14);
    dlg.AddItem(0x0080, nullptr, "删除(&D)", IDC_DELETE_TOOLBAR, BS_PUSHBUTTON | WS_TABSTOP, 134, 55, 60, 14);
    dlg.AddItem(0x0080, nullptr, "重置(&R)", IDC_RESET_TOOLBAR, BS_PUSHBUTTON | WS_TABSTOP, 134, 73, 60, 14);

    dlg.AddItem(0x0080, nullptr, "命令", IDC_COMMANDS_GROUP, BS_GROUPBOX, 208, 5, 225, 168);
    dlg.AddItem(0x0082, nullptr, "类别(&G):", 0xFFFF, SS_LEFT, 215, 19, 80, 9);
    dlg.AddItem(0x0083, nullptr, "", IDC_CATEGORIES_LIST,
                WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 215, 30, 80, 136);
    dlg.AddItem(0x0082, nullptr, "命令(&M):", 0xFFFF, SS_LEFT, 301, 19, 125, 9);
    // The parent draws the items (OnDrawItem), but the list still stores their strings, which
    // ListBoxText reads back. The row height is set by LB_SETITEMHEIGHT in OnInitDialog.
    dlg.AddItem(0x0083, nullptr, "", IDC_COMMANDS_LIST,
                WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                    LBS_HASSTRINGS,
                301, 30, 125, 136);

    dlg.AddItem(0x0082, nullptr,
                "把命令拖到工具栏上可添加按钮，把按钮拖离工具栏可将其删除；在按钮上单击右键可改变它的样式。", 0xFFFF,
                SS_LEFT, 7, 178, 370, 18);
    // IDCANCEL sends both Close and Esc to OnCancel, which destroys this modeless window.
    dlg.AddItem(0x0080, nullptr, "关闭", IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP, 383, 178, 50, 14);

    // The pointer is set before the window exists, so the failure path below must reset it.
    s_pActive = this;
    // Success requires the returned window to be the one attached to this object (m_hWnd).
    // Otherwise the window is destroyed.
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), dlg.Get(),
                                             m_pParentFrame ? m_pParentFrame->m_hWnd : nullptr, &AfxDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    if (!hWnd || m_hWnd != hWnd) {
        if (hWnd)
            ::DestroyWindow(hWnd);
        if (s_pActive == this)
            s_pActive = nullptr;
        // The object deletes itself here only when no window was attached. With m_hWnd set, it is
        // not deleted at this point.
        if (!m_hWnd)
            delete this;
        return FALSE;
    }
    // The template style lacks WS_VISIBLE, so the dialog is shown explicitly.
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CBCGPToolbarCustomize::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Customize mode for the toolbars stays on until OnDestroy turns it off.
    CBCGPToolBar::SetCustomizeMode(TRUE);

    HWND hList = ::GetDlgItem(m_hWnd, IDC_TOOLBARS_LIST);
    ::SendMessageA(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                   LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // A report view with no header still needs a column to show its text. The column is given the
    // full client width.
    CRect rect;
    ::GetClientRect(hList, &rect);
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    column.cx = rect.Width();
    ::SendMessageA(hList, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    // The toolbar list must be filled before CollectCommands, because CommandEntry and
    // CollectCommands reach the toolbars only through m_toolbars.
    FillToolbarList();

    // Rows as high as a button image, or the text when that is higher.
    HWND hCommands = ::GetDlgItem(m_hWnd, IDC_COMMANDS_LIST);
    // cyText stays 0 if no DC is available, and then the image alone sets the row height.
    int cyText = 0;
    if (HDC hDC = ::GetDC(hCommands)) {
        // The list's own font is selected, because the DC from GetDC carries a default font.
        HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageA(hCommands, WM_GETFONT, 0, 0)));
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(hDC, &tm);
        cyText = tm.tmHeight;
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(hCommands, hDC);
    }
    // For example, 16-pixel images and 13-pixel text give max(16 + 6, 13 + 4) = 22 pixels per row.
    const int cyItem = std::max(int(CBCGPToolBar::GetImages()->GetImageSize().cy) + 6, cyText + 4);
    ::SendMessageA(hCommands, LB_SETITEMHEIGHT, 0, cyItem);
    // After subclassing, the list box's mouse messages reach CBCGPCustomizeCommandList, which
    // starts drags.
    m_pCommandList.reset(new CBCGPCustomizeCommandList(*this));
    m_pCommandList->SubclassDlgItem(IDC_COMMANDS_LIST, this);
    // Categories must exist before FillCategoryList copies them into the list box.
    CollectCommands();
    FillCategoryList();
    return TRUE;
}

// --- The toolbars section

CBCGPToolBar* CBCGPToolbarCustomize::GetToolbarAt(int iRow) const
{
    // m_toolbars keeps window handles. FromHandlePermanent yields nullptr for a toolbar window
    // that has no permanent object any more, so callers must handle a null result.
    if (iRow < 0 || iRow >= GetToolbarCount())
        return nullptr;
    return DYNAMIC_DOWNCAST(CBCGPToolBar, CWnd::FromHandlePermanent(m_toolbars[size_t(iRow)]));
}

CBCGPToolBar* CBCGPToolbarCustomize::GetSelectedToolbar() const
{
    return GetToolbarAt(SelectedRow(::GetDlgItem(m_hWnd, IDC_TOOLBARS_LIST)));
}

CBCGPUserToolBar* CBCGPToolbarCustomize::GetSelectedUserToolbar() const
{
    return DYNAMIC_DOWNCAST(CBCGPUserToolBar, GetSelectedToolbar());
}

// Rebuilds the rows and m_toolbars in step, so a row index is also an index into m_toolbars.
// m_bFilling makes OnToolbarItemChanged ignore the notifications raised by inserting, checking and
// selecting.
void CBCGPToolbarCustomize::FillToolbarList()
{
    HWND hList = ::GetDlgItem(m_hWnd, IDC_TOOLBARS_LIST);
    m_bFilling = TRUE;
    ::SendMessageA(hList, LVM_DELETEALLITEMS, 0, 0);
    m_toolbars.clear();
    HWND hFrame = m_pParentFrame ? m_pParentFrame->m_hWnd : nullptr;
    for (POSITION pos = CBCGPToolBar::GetAllToolbars().GetHeadPosition(); pos;) {
        // Menu bars are never listed. Without a parent frame, every other toolbar is listed.
        CBCGPToolBar* pToolBar = CBCGPToolBar::GetAllToolbars().GetNext(pos);
        // The frame's toolbars, those floating in frames of their own too.
        if (pToolBar->IsKindOf(RUNTIME_CLASS(CBCGPMenuBar)) || (hFrame && !pToolBar->BelongsTo(m_pParentFrame)))
            continue;
        CString strName;
        pToolBar->GetWindowText(strName);
        // An unnamed toolbar is shown under a name built from its control ID.
        if (strName.IsEmpty())
            strName.Format("工具栏 %d", pToolBar->GetDlgCtrlID());
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = GetToolbarCount();
        item.pszText = const_cast<LPSTR>(strName.GetString());
        // The returned index, not the requested one, is the row whose check box is set.
        int iRow = int(::SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        m_toolbars.push_back(pToolBar->m_hWnd);
        // This call must come after push_back, because UpdateToolbarCheck finds the toolbar
        // through GetToolbarAt.
        UpdateToolbarCheck(iRow);
    }
    // The first row is selected while m_bFilling is still set, so the notification is ignored.
    // UpdateToolbarButtons is therefore called explicitly afterwards.
    if (GetToolbarCount() > 0) {
        LVITEMA select = {};
        select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        select.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(hList, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&select));
    }
    m_bFilling = FALSE;
    UpdateToolbarButtons();
}

void CBCGPToolbarCustomize::UpdateToolbarCheck(int iRow)
{
    CBCGPToolBar* pToolBar = GetToolbarAt(iRow);
    if (!pToolBar)
        return;
    // Only the check box follows the toolbar here: it shows or hides nothing.
    const BOOL bFilling = m_bFilling;
    m_bFilling = TRUE;
    LVITEMA state = {};
    state.stateMask = LVIS_STATEIMAGEMASK;
    // In a check-box list view, state image 2 is checked and 1 is unchecked.
    state.state = INDEXTOSTATEIMAGEMASK(pToolBar->IsVisible() ? 2 : 1);
    ::SendMessageA(::GetDlgItem(m_hWnd, IDC_TOOLBARS_LIST), LVM_SETITEMSTATE, WPARAM(iRow),
                   reinterpret_cast<LPARAM>(&state));
    // The previous value is restored rather than set to FALSE, so a call made from FillToolbarList
    // leaves the guard on.
    m_bFilling = bFilling;
}

// wParam is the toolbar's window handle. Toolbars without a row are ignored.
LRESULT CBCGPToolbarCustomize::OnControlBarShown(WPARAM wParam, LPARAM)
{
    // Shown or hidden outside the dialog: a floating frame's close button, the menu's list.
    const auto it = std::find(m_toolbars.begin(), m_toolbars.end(), reinterpret_cast<HWND>(wParam));
    if (it != m_toolbars.end())
        UpdateToolbarCheck(int(it - m_toolbars.begin()));
    return 0;
}

// When pToolBar has no row, the selection stays as it was. The buttons are still updated, which
// also covers a selection that did not change and so raised no notification.
void CBCGPToolbarCustomize::SelectToolbar(const CBCGPToolBar* pToolBar)
{
    HWND hList = ::GetDlgItem(m_hWnd, IDC_TOOLBARS_LIST);
    for (int iRow = 0; iRow < GetToolbarCount(); ++iRow) {
        if (GetToolbarAt(iRow) != pToolBar)
            continue;
        LVITEMA select = {};
        select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        select.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(hList, LVM_SETITEMSTATE, WPARAM(iRow), reinterpret_cast<LPARAM>(&select));
        ::SendMessageA(hList, LVM_ENSUREVISIBLE, WPARAM(iRow), FALSE);
        break;
    }
    UpdateToolbarButtons();
}

// Rename and delete are for the user's toolbars, reset for the program's own.
void CBCGPToolbarCustomize::UpdateToolbarButtons()
{
    // "New" depends only on a user-toolbar ID range being configured (a nonzero first ID), not on
    // the selection. Reset needs a selected program toolbar.
    CBCGPToolBar* pToolBar = GetSelectedToolbar();
    const BOOL bUser = pToolBar && pToolBar->IsKindOf(RUNTIME_CLASS(CBCGPUserToolBar));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_NEW_TOOLBAR), CBCGPUserToolBar::GetFirstID() != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RENAME_TOOLBAR), bUser);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DELETE_TOOLBAR), bUser);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RESET_TOOLBAR), pToolBar && !bUser);
}

void CBCGPToolbarCustomize::OnToolbarItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* pItem = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // Only state changes made by the user count. Changes made while filling or updating check
    // boxes are ignored.
    if (m_bFilling || !(pItem->uChanged & LVIF_STATE))
        return;
    const UINT nChanged = pItem->uNewState ^ pItem->uOldState;
    if (nChanged & LVIS_SELECTED)
        UpdateToolbarButtons();
    if (!(nChanged & LVIS_STATEIMAGEMASK))
        return;
    CBCGPToolBar* pToolBar = GetToolbarAt(pItem->iItem);
    if (!pToolBar)
        return;
    // The state image index sits in bits 12 to 15. For example, uNewState 0x2000 shifts to 2,
    // which means checked, so the toolbar is shown.
    const BOOL bShow = ((pItem->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
    // Both sides are negated so that any nonzero IsVisible compares equal to TRUE. Nothing happens
    // when the toolbar is already in the wanted state.
    if (!pToolBar->IsVisible() == !bShow)
        return;
    // A CBCGPFrameWnd shows the bar through ShowControlBar. Any other frame falls back to
    // ShowWindow without activating the toolbar.
    if (CBCGPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CBCGPFrameWnd, m_pParentFrame))
        pFrame->ShowControlBar(pToolBar, bShow, FALSE, FALSE);
    else
        pToolBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// "自定义 1", "自定义 2", ...: the first that no toolbar of the frame is named.
CString CBCGPToolbarCustomize::NewToolbarName() const
{
    // Ends once a number is free. For example, with toolbars titled "自定义 1" and "自定义 3", number 1
    // is taken and "自定义 2" is returned. Titles compare exactly, and only the frame's toolbars
    // count.
    for (int n = 1;; ++n) {
        CString strName;
        strName.Format("自定义 %d", n);
        bool bTaken = false;
        for (POSITION pos = CBCGPToolBar::GetAllToolbars().GetHeadPosition(); pos && !bTaken;) {
            CBCGPToolBar* pToolBar = CBCGPToolBar::GetAllToolbars().GetNext(pos);
            CString strTitle;
            if (pToolBar->BelongsTo(m_pParentFrame)) {
                pToolBar->GetWindowText(strTitle);
                bTaken = strTitle == strName;
            }
        }
        if (!bTaken)
            return strName;
    }
}

// Beside the dialog: right of it, or left of it where the screen ends.
CRect CBCGPToolbarCustomize::FloatRectFor(CBCGPToolBar* pToolBar) const
{
    CRect rectDialog;
    GetWindowRect(&rectDialog);
    // The horizontal layout's size is used, widened to at least the mini frame's minimum client
    // width plus its non-client width.
    CSize size = pToolBar->CalcFixedLayout(FALSE, TRUE);
    size.cx = std::max(int(size.cx), CBCGPMiniFrameWnd::GetMinClientWidth() + int(CBCGPMiniFrameWnd::GetNonClientSize().cx));
    CRect rect(CPoint(rectDialog.right + 8, rectDialog.top), size);
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    // For example, with the dialog spanning x 300 to 700, a width of 200 and a work-area right
    // edge of 800, the rectangle at 708 to 908 overflows. It is moved to 92 to 292, which ends 8
    // pixels left of the dialog. The vertical position is never adjusted.
    if (::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi) &&
        rect.right > mi.rcWork.right)
        rect.OffsetRect(rectDialog.left - 8 - size.cx - rect.left, 0);
    return rect;
}

void CBCGPToolbarCustomize::OnNewToolbar()
{
    // New toolbars need a parent frame and a configured ID range.
    if (!m_pParentFrame || !CBCGPUserToolBar::GetFirstID())
        return;
    const UINT nID = CBCGPUserToolBar::GetFreeID(m_pParentFrame);
    if (!nID) {
        CString strText;
        // The count is the size of the inclusive ID range. For example, first 100 and last 109
        // give 10.
        strText.Format("最多只能创建 %u 个自定义工具栏。",
                       CBCGPUserToolBar::GetLastID() - CBCGPUserToolBar::GetFirstID() + 1);
        CWinApp* pApp = AfxGetApp();
        AfxShowMessageBox(m_hWnd, strText, pApp ? pApp->m_pszAppName : nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CBCGPToolbarNameDialog dlg(this, "新建工具栏", NewToolbarName());
    if (dlg.DoModal() != IDOK)
        return;
    // Nothing changes when creation fails. Otherwise the toolbar floats beside the dialog, and the
    // list is rebuilt so that it gets a row before it is selected.
    CBCGPUserToolBar* pToolBar = CBCGPUserToolBar::CreateUserToolBar(m_pParentFrame, nID, dlg.m_strName);
    if (!pToolBar)
        return;
    pToolBar->FloatControlBar(FloatRectFor(pToolBar));
    FillToolbarList();
    SelectToolbar(pToolBar);
}

void CBCGPToolbarCustomize::OnRenameToolbar()
{
    CBCGPUserToolBar* pToolBar = GetSelectedUserToolbar();
    if (!pToolBar)
        return;
    CString strName;
    pToolBar->GetWindowText(strName);
    CBCGPToolbarNameDialog dlg(this, "重命名工具栏", strName);
    // The toolbar's window is checked again after the modal name dialog, before its text is set.
    if (dlg.DoModal() != IDOK || !::IsWindow(pToolBar->m_hWnd))
        return;
    pToolBar->SetWindowText(dlg.m_strName);
    // The row shows the toolbar's name, so the list is rebuilt and the renamed toolbar is selected
    // again.
    FillToolbarList();
    SelectToolbar(pToolBar);
}

void CBCGPToolbarCustomize::OnDeleteToolbar()
{
    if (CBCGPUserToolBar* pToolBar = GetSelectedUserToolbar()) {
        pToolBar->DeleteUserToolBar();
        // After deletion the list is rebuilt, and the selection returns to the first row.
        FillToolbarList();
    }
}

void CBCGPToolbarCustomize::OnResetToolbar()
{
    CBCGPToolBar* pToolBar = GetSelectedToolbar();
    // Reset applies only to program toolbars, never to user toolbars.
    if (pToolBar && !pToolBar->IsKindOf(RUNTIME_CLASS(CBCGPUserToolBar)))
        pToolBar->RestoreOriginalState();
}

// --- The commands section

CString CBCGPToolbarCustomize::StripMenuText(LPCSTR lpszText)
{
    // None of the characters looked for here can be the second byte of a double-byte
    // character, so the text can be walked byte by byte.
    std::string text = lpszText ? lpszText : "";
    // Example: "新建(&N)...\tCtrl+N" loses the shortcut, then "(&N)", then the dots, and leaves
    // "新建".
    size_t nTab = text.find('\t');
    if (nTab != std::string::npos)
        text.erase(nTab);
    // After an erase, the search restarts at the same position, so adjacent "(&X)" groups are all
    // removed. When a "(&" has no ")" three bytes on, the search skips past it.
    for (size_t at = text.find("(&"); at != std::string::npos; at = text.find("(&", at)) {
        if (at + 3 < text.size() && text[at + 3] == ')')
            text.erase(at, 4);
        else
            at += 2;
    }
    // A loop, so "......" is removed as well.
    while (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0)
        text.erase(text.size() - 3);
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone '&', including a trailing one, is dropped, and "&&" becomes one '&'. For example,
        // "Save && E&xit" becomes "Save & Exit".
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    CString result(plain);
    result.Trim();
    return result;
}

// Each ID is examined once, and the result is cached even when it is -1 (rejected). The first
// caller's name wins, so a menu name given earlier outlives the empty name that the toolbar pass
// supplies later.
int CBCGPToolbarCustomize::CommandEntry(UINT nID, const CString& strName)
{
    auto found = m_commandIndex.find(nID);
    if (found != m_commandIndex.end())
        return found->second;
    int iEntry = -1;
    // The button the program's toolbars were filled with stands for the command: a box
    // is dragged as a box, and what takes no part in customisation is not offered.
    const CBCGPToolbarButton* pPrototype = nullptr;
    // The first listed toolbar whose original buttons hold the ID supplies the prototype.
    for (int iRow = 0; iRow < GetToolbarCount() && !pPrototype; ++iRow) {
        if (CBCGPToolBar* pToolBar = GetToolbarAt(iRow)) {
            for (auto& pButton : pToolBar->GetOrigResetButtons()) {
                if (!pButton->IsSeparator() && pButton->m_nID == nID) {
                    pPrototype = pButton.get();
                    break;
                }
            }
        }
    }
    // A command with no toolbar button is offered as a plain button. A prototype that takes no
    // part in customisation gets -1.
    if (!pPrototype || pPrototype->IsCustomizableCommand()) {
        const CString strTooltip = CBCGPToolBar::GetCommandTooltip(nID);
        std::unique_ptr<CBCGPToolbarButton> pButton;
        if (pPrototype) {
            // CreateCopy returns nullptr when the class cannot create objects. Then no entry is
            // made and -1 is cached.
            pButton.reset(CBCGPToolbarButton::CreateCopy(*pPrototype));
        } else {
            pButton.reset(new CBCGPToolbarButton(nID, -1));
            pButton->SetDefaultLook(strTooltip.IsEmpty() ? strName : strTooltip);
        }
        if (pButton) {
            Command command;
            // The name comes from the first non-empty of: the given name, the tooltip, the button
            // text, and finally the ID in decimal, for example "32771".
            command.strName = !strName.IsEmpty() ? strName : !strTooltip.IsEmpty() ? strTooltip : pButton->m_strText;
            if (command.strName.IsEmpty())
                command.strName.Format("%u", nID);
            command.pButton = std::move(pButton);
            iEntry = int(m_commands.size());
            m_commands.push_back(std::move(command));
        }
    }
    m_commandIndex[nID] = iEntry;
    return iEntry;
}

// A popup of the menu bar is a category, and so is each popup inside it; what lies deeper
// belongs to the category above.
void CBCGPToolbarCustomize::AddMenuCategory(CBCGPMenuBar* pMenuBar, HMENU hMenu, const CString& strName,
                                            int nLevel)
{
    // The toolbars-list popup becomes no category and contributes no commands.
    if (pMenuBar->IsToolbarsListMenu(hMenu))
        return;
    size_t iCategory = m_categories.size();
    m_categories.push_back(Category{strName, {}});
    AddMenuItems(pMenuBar, hMenu, iCategory, nLevel, CString());
}

// Items of a popup deeper down are named after it too ("Office 2007 Blue Style").
void CBCGPToolbarCustomize::AddMenuItems(CBCGPMenuBar* pMenuBar, HMENU hMenu, size_t iCategory, int nLevel,
                                         const CString& strPrefix)
{
    // Popups at levels 0 and 1 open categories. Deeper popups are folded into the current category
    // with a name prefix. For example, "Blue Style" under a level-2 popup "Office 2007" is listed
    // as "Office 2007 Blue Style".
    for (int i = 0, n = ::GetMenuItemCount(hMenu); i < n; ++i) {
        CBCGPMenuItemInfo item;
        if (!BCGPGetMenuItem(hMenu, i, item))
            continue;
        CString strName = StripMenuText(item.strText);
        if (item.hSubMenu) {
            if (nLevel < 2)
                AddMenuCategory(pMenuBar, item.hSubMenu, strName, nLevel + 1);
            else if (!pMenuBar->IsToolbarsListMenu(item.hSubMenu))
                AddMenuItems(pMenuBar, item.hSubMenu, iCategory, nLevel, strPrefix + strName + " ");
            continue;
        }
        // Separators (ID 0), items without text and the view-toolbars entry are skipped.
        if (!item.nID || strName.IsEmpty() || item.nID == CBCGPMenuBar::GetViewToolbarsMenuEntryID())
            continue;
        strName = strPrefix + strName;
        int iEntry = CommandEntry(item.nID, strName);
        std::vector<size_t>& commands = m_categories[iCategory].commands;
        // A command appears at most once in a category, but it may appear in several categories.
        if (iEntry >= 0 && std::find(commands.begin(), commands.end(), size_t(iEntry)) == commands.end())
            commands.push_back(size_t(iEntry));
    }
}

void CBCGPToolbarCustomize::CollectCommands()
{
    // All three containers are cleared together, because the category entries and m_commandIndex
    // hold indices into m_commands.
    m_commands.clear();
    m_commandIndex.clear();
    m_categories.clear();
    CBCGPMenuBar* pMenuBar = nullptr;
    // Only the first menu bar of the frame that has a menu is used.
    for (POSITION pos = CBCGPToolBar::GetAllToolbars().GetHeadPosition(); pos && !pMenuBar;) {
        CBCGPMenuBar* pBar = DYNAMIC_DOWNCAST(CBCGPMenuBar, CBCGPToolBar::GetAllToolbars().GetNext(pos));
        if (pBar && pBar->GetHMenu() && pBar->BelongsTo(m_pParentFrame))
            pMenuBar = pBar;
    }
    if (pMenuBar)
        AddMenuItems(pMenuBar, pMenuBar->GetHMenu(), 0, 0, CString());
    // The toolbars' commands that no menu holds are listed with all the others only.
    for (int iRow = 0; iRow < GetToolbarCount(); ++iRow) {
        if (CBCGPToolBar* pToolBar = GetToolbarAt(iRow)) {
            for (auto& pButton : pToolBar->GetOrigResetButtons()) {
                if (!pButton->IsSeparator() && pButton->m_nID)
                    CommandEntry(pButton->m_nID, CString());
            }
        }
    }
    // Popups whose items were all skipped or rejected leave empty categories, which are removed
    // here before FillCategoryList stores indices.
    m_categories.erase(std::remove_if(m_categories.begin(), m_categories.end(),
                                      [](const Category& c) { return c.commands.empty(); }),
                       m_categories.end());
    Category all{kAllCommands, {}};
    for (size_t i = 0; i < m_commands.size(); ++i)
        all.commands.push_back(i);
    // Ties keep their collection order, because the sort is stable.
    std::stable_sort(all.commands.begin(), all.commands.end(),
                     [this](size_t a, size_t b) { return LessByName(m_commands[a].strName, m_commands[b].strName); });
    m_categories.push_back(std::move(all));
}

void CBCGPToolbarCustomize::FillCategoryList()
{
    HWND hList = ::GetDlgItem(m_hWnd, IDC_CATEGORIES_LIST);
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    // The item data holds the index into m_categories, and FillCommandList reads it back.
    for (size_t i = 0; i < m_categories.size(); ++i) {
        int iItem = int(::SendMessageA(hList, LB_ADDSTRING, 0,
                                       reinterpret_cast<LPARAM>(m_categories[i].strName.GetString())));
        ::SendMessageA(hList, LB_SETITEMDATA, WPARAM(iItem), LPARAM(i));
    }
    ::SendMessageA(hList, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the command list is filled directly.
    FillCommandList();
}

void CBCGPToolbarCustomize::OnCategoryChanged()
{
    FillCommandList();
}

void CBCGPToolbarCustomize::FillCommandList()
{
    HWND hCategories = ::GetDlgItem(m_hWnd, IDC_CATEGORIES_LIST);
    HWND hList = ::GetDlgItem(m_hWnd, IDC_COMMANDS_LIST);
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    int iCategoryItem = int(::SendMessageA(hCategories, LB_GETCURSEL, 0, 0));
    // With no category selected, the command list stays empty.
    if (iCategoryItem < 0)
        return;
    size_t iCategory = size_t(::SendMessageA(hCategories, LB_GETITEMDATA, WPARAM(iCategoryItem), 0));
    if (iCategory >= m_categories.size())
        return;
    // The item data is the index into m_commands, which GetListedCommand reads.
    for (size_t iCommand : m_categories[iCategory].commands) {
        int iItem = int(::SendMessageA(hList, LB_ADDSTRING, 0,
                                       reinterpret_cast<LPARAM>(m_commands[iCommand].strName.GetString())));
        ::SendMessageA(hList, LB_SETITEMDATA, WPARAM(iItem), LPARAM(iCommand));
    }
}

const CBCGPToolbarButton* CBCGPToolbarCustomize::GetListedCommand(int iItem) const
{
    // The returned button is owned by m_commands and stays valid while m_commands is unchanged.
    if (!m_hWnd || iItem < 0)
        return nullptr;
    HWND hList = ::GetDlgItem(m_hWnd, IDC_COMMANDS_LIST);
    LRESULT lData = ::SendMessageA(hList, LB_GETITEMDATA, WPARAM(iItem), 0);
    // LB_GETITEMDATA returns LB_ERR for an index outside the list.
    if (lData == LB_ERR || size_t(lData) >= m_commands.size())
        return nullptr;
    return m_commands[size_t(lData)].pButton.get();
}

// A command is drawn with its image, where it has one, before its name.
LRESULT CBCGPToolbarCustomize::OnDrawItem(WPARAM, LPARAM lParam)
{
    const DRAWITEMSTRUCT* pItem = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // WM_DRAWITEM from any other control goes to default processing.
    if (!pItem || pItem->CtlID != IDC_COMMANDS_LIST)
        return Default();
    // An itemID of -1 comes with an empty list, and nothing is drawn for it.
    if (pItem->itemID == UINT(-1))
        return TRUE;
    CDC dc;
    dc.Attach(pItem->hDC);
    const BOOL bSelected = (pItem->itemState & ODS_SELECTED) != 0;
    CRect rect = pItem->rcItem;
    dc.FillSolidRect(rect, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CBCGPToolBarImageSet* pImages = CBCGPToolBar::GetImages();
    const CSize sizeImage = pImages->GetImageSize();
    const CBCGPToolbarButton* pButton = GetListedCommand(int(pItem->itemID));
    if (pButton && pButton->GetImage() >= 0)
        pImages->Draw(&dc, rect.left + 3, rect.top + (rect.Height() - sizeImage.cy) / 2, pButton->GetImage());
    CRect rectText = rect;
    // The text always starts after an image-wide gap, so names line up whether or not the command
    // has an image. With 16-pixel images it starts at left + 25.
    rectText.left += sizeImage.cx + 9;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CString strText = ListBoxText(pItem->hwndItem, int(pItem->itemID));
    // DT_NOPREFIX draws '&' literally, because names have already been stripped by StripMenuText.
    dc.DrawText(strText, -1, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (pItem->itemState & ODS_FOCUS)
        ::DrawFocusRect(pItem->hDC, &pItem->rcItem);
    // Detach keeps the CDC destructor from releasing a DC that belongs to the list box.
    dc.Detach();
    return TRUE;
}

// --- Closing

BOOL CBCGPToolbarCustomize::PreTranslateMessage(MSG* pMsg)
{
    // A modeless dialog needs IsDialogMessage for Tab, Enter, Esc and mnemonics. It returns TRUE
    // when it handled the message.
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CBCGPToolbarCustomize::OnCancel()
{
    // The dialog is modeless, so closing destroys the window, and PostNcDestroy then frees the
    // object.
    DestroyWindow();
}

void CBCGPToolbarCustomize::OnDestroy()
{
    // Turning customize mode off here pairs with OnInitDialog. Clearing s_pActive lets Create open
    // a new dialog.
    CBCGPToolBar::SetCustomizeMode(FALSE);
    if (s_pActive == this)
        s_pActive = nullptr;
    // What the status bar showed while buttons were being customised is over.
    if (m_pParentFrame && m_pParentFrame->m_hWnd)
        m_pParentFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // Default finishes WM_DESTROY for the window.
    Default();
}

void CBCGPToolbarCustomize::PostNcDestroy()
{
    // This is the last step of the window's life. No member may be touched after it.
    delete this;
}
