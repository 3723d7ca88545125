#include "uikit/bars/BCGPToolbarCustomize.h"

#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/bars/BCGPMenuBar.h"
#include "uikit/bars/BCGPToolbarDragger.h"

#include <commctrl.h>

#include <string>

IMPLEMENT_DYNAMIC(CBCGPToolbarCustomize, CDialog)

CBCGPToolbarCustomize* CBCGPToolbarCustomize::s_pActive = nullptr;

namespace {

// A dialog template built in memory: DLGTEMPLATE, then one DLGITEMTEMPLATE per control.
class CDialogTemplate
{
public:
    CDialogTemplate(LPCSTR lpszCaption, DWORD dwStyle, short cx, short cy, LPCSTR lpszFont, WORD wPointSize)
    {
        AddDword(dwStyle | DS_SETFONT);
        AddDword(0);
        m_nCountAt = m_words.size();
        m_words.push_back(0);
        m_words.insert(m_words.end(), {0, 0, WORD(cx), WORD(cy)});
        m_words.push_back(0);  // no menu
        m_words.push_back(0);  // the dialog class
        AddString(lpszCaption);
        m_words.push_back(wPointSize);
        AddString(lpszFont);
    }

    // wClassAtom: 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box; or a class name.
    void AddItem(WORD wClassAtom, LPCSTR lpszClass, LPCSTR lpszText, WORD wID, DWORD dwStyle, short x, short y,
                 short cx, short cy)
    {
        if (m_words.size() % 2)
            m_words.push_back(0);
        AddDword(dwStyle | WS_CHILD | WS_VISIBLE);
        AddDword(0);
        m_words.insert(m_words.end(), {WORD(x), WORD(y), WORD(cx), WORD(cy), wID});
        if (wClassAtom) {
            m_words.push_back(0xFFFF);
            m_words.push_back(wClassAtom);
        } else {
            AddString(lpszClass);
        }
        AddString(lpszText);
        m_words.push_back(0);  // no creation data
        ++m_words[m_nCountAt];
    }

    LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(m_words.data()); }

private:
    void AddDword(DWORD dw)
    {
        m_words.push_back(LOWORD(dw));
        m_words.push_back(HIWORD(dw));
    }
    void AddString(LPCSTR psz)
    {
        int n = psz && *psz ? ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0) : 0;
        if (n > 0) {
            std::wstring wide(size_t(n), L'\0');
            ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &wide[0], n);
            m_words.insert(m_words.end(), wide.begin(), wide.end());
        } else {
            m_words.push_back(0);
        }
    }

    std::vector<WORD> m_words;
    size_t m_nCountAt = 0;
};

int SelectedRow(HWND hList)
{
    return int(::SendMessageA(hList, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

} // namespace

// The command list: a list box whose items can be dragged onto a toolbar.
class CBCGPCustomizeCommandList : public CWnd
{
public:
    explicit CBCGPCustomizeCommandList(CBCGPToolbarCustomize& dialog) : m_dialog(dialog) {}

protected:
    LRESULT OnLButtonDown(WPARAM, LPARAM lParam)
    {
        LRESULT lResult = Default();
        int iItem = int(SendMessage(LB_GETCURSEL));
        if (iItem < 0)
            return lResult;
        size_t iCommand = size_t(SendMessage(LB_GETITEMDATA, WPARAM(iItem)));
        if (iCommand >= m_dialog.m_commands.size())
            return lResult;
        CPoint pt(lParam);
        ClientToScreen(&pt);
        CBCGPToolbarDragger::Get().BeginCommand(m_hWnd, *m_dialog.m_commands[iCommand], pt);
        return lResult;
    }
    LRESULT OnMouseMove(WPARAM, LPARAM lParam)
    {
        if (!CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd))
            return Default();
        CPoint pt(lParam);
        ClientToScreen(&pt);
        CBCGPToolbarDragger::Get().Move(pt);
        return 0;
    }
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam)
    {
        if (CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd)) {
            CPoint pt(lParam);
            ClientToScreen(&pt);
            CBCGPToolbarDragger::Get().End(pt, (wParam & MK_CONTROL) != 0);
        }
        return Default();
    }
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

BEGIN_MESSAGE_MAP(CBCGPToolbarCustomize, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_RESET_TOOLBAR, &CBCGPToolbarCustomize::OnResetToolbar)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TOOLBARS_LIST, &CBCGPToolbarCustomize::OnToolbarItemChanged)
END_MESSAGE_MAP()

CBCGPToolbarCustomize::CBCGPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             CList<CRuntimeClass*, CRuntimeClass*>*)
    : m_pParentFrame(pWndParentFrame), m_uiFlags(uiFlags), m_bAutoSetFromMenus(bAutoSetFromMenus)
{
}

CBCGPToolbarCustomize::~CBCGPToolbarCustomize()
{
    if (s_pActive == this)
        s_pActive = nullptr;
}

BOOL CBCGPToolbarCustomize::Create()
{
    if (s_pActive && s_pActive->m_hWnd) {
        // One dialog at a time: the open one comes to the front.
        ::SetWindowPos(s_pActive->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetActiveWindow(s_pActive->m_hWnd);
        delete this;
        return FALSE;
    }
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_LISTVIEW_CLASSES;
    ::InitCommonControlsEx(&icc);

    CDialogTemplate dlg("自定义", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 260, 200,
                        "MS Shell Dlg", 9);
    dlg.AddItem(0x0082, nullptr, "工具栏(&B):", 0xFFFF, SS_LEFT, 7, 7, 120, 9);
    dlg.AddItem(0, WC_LISTVIEWA, "", IDC_TOOLBARS_LIST,
                WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 18,
                120, 128);
    dlg.AddItem(0x0080, nullptr, "重置(&R)", IDC_RESET_TOOLBAR, BS_PUSHBUTTON | WS_TABSTOP, 7, 150, 60, 14);
    dlg.AddItem(0x0082, nullptr, "命令(&C):", 0xFFFF, SS_LEFT, 134, 7, 119, 9);
    dlg.AddItem(0x0083, nullptr, "", IDC_COMMANDS_LIST,
                WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 134, 18, 119, 128);
    dlg.AddItem(0x0082, nullptr, "把命令拖到工具栏上可添加按钮，把按钮拖离工具栏可将其删除。", 0xFFFF, SS_LEFT, 7,
                170, 190, 22);
    dlg.AddItem(0x0080, nullptr, "关闭", IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP, 203, 178, 50, 14);

    s_pActive = this;
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), dlg.Get(),
                                             m_pParentFrame ? m_pParentFrame->m_hWnd : nullptr, &AfxDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    if (!hWnd || m_hWnd != hWnd) {
        if (hWnd)
            ::DestroyWindow(hWnd);
        if (s_pActive == this)
            s_pActive = nullptr;
        if (!m_hWnd)
            delete this;
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CBCGPToolbarCustomize::OnInitDialog()
{
    CDialog::OnInitDialog();
    CBCGPToolBar::SetCustomizeMode(TRUE);

    HWND hList = ::GetDlgItem(m_hWnd, IDC_TOOLBARS_LIST);
    ::SendMessageA(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                   LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CRect rect;
    ::GetClientRect(hList, &rect);
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    column.cx = rect.Width();
    ::SendMessageA(hList, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    FillToolbarList();

    m_pCommandList.reset(new CBCGPCustomizeCommandList(*this));
    m_pCommandList->SubclassDlgItem(IDC_COMMANDS_LIST, this);
    FillCommandList();
    return TRUE;
}

CBCGPToolBar* CBCGPToolbarCustomize::GetToolbarAt(int iRow) const
{
    if (iRow < 0 || iRow >= GetToolbarCount())
        return nullptr;
    return DYNAMIC_DOWNCAST(CBCGPToolBar, CWnd::FromHandlePermanent(m_toolbars[size_t(iRow)]));
}

void CBCGPToolbarCustomize::FillToolbarList()
{
    HWND hList = ::GetDlgItem(m_hWnd, IDC_TOOLBARS_LIST);
    m_bFilling = TRUE;
    ::SendMessageA(hList, LVM_DELETEALLITEMS, 0, 0);
    m_toolbars.clear();
    HWND hFrame = m_pParentFrame ? m_pParentFrame->m_hWnd : nullptr;
    for (POSITION pos = CBCGPToolBar::GetAllToolbars().GetHeadPosition(); pos;) {
        CBCGPToolBar* pToolBar = CBCGPToolBar::GetAllToolbars().GetNext(pos);
        // The frame's toolbars, those floating in frames of their own too.
        CWnd* pTarget = pToolBar->GetCommandTarget();
        if (pToolBar->IsKindOf(RUNTIME_CLASS(CBCGPMenuBar)) || (hFrame && (!pTarget || pTarget->m_hWnd != hFrame)))
            continue;
        CString strName;
        pToolBar->GetWindowText(strName);
        if (strName.IsEmpty())
            strName.Format("工具栏 %d", pToolBar->GetDlgCtrlID());
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = GetToolbarCount();
        item.pszText = const_cast<LPSTR>(strName.GetString());
        int iRow = int(::SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        m_toolbars.push_back(pToolBar->m_hWnd);
        LVITEMA state = {};
        state.stateMask = LVIS_STATEIMAGEMASK;
        state.state = INDEXTOSTATEIMAGEMASK(pToolBar->IsVisible() ? 2 : 1);
        ::SendMessageA(hList, LVM_SETITEMSTATE, WPARAM(iRow), reinterpret_cast<LPARAM>(&state));
    }
    if (GetToolbarCount() > 0) {
        LVITEMA select = {};
        select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        select.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(hList, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&select));
    }
    m_bFilling = FALSE;
}

void CBCGPToolbarCustomize::FillCommandList()
{
    HWND hList = ::GetDlgItem(m_hWnd, IDC_COMMANDS_LIST);
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    m_commands.clear();
    for (int iRow = 0; iRow < GetToolbarCount(); ++iRow) {
        CBCGPToolBar* pToolBar = GetToolbarAt(iRow);
        if (!pToolBar)
            continue;
        for (auto& pButton : pToolBar->GetOrigResetButtons()) {
            if (pButton->IsSeparator() || !pButton->m_nID || !pButton->IsCustomizableCommand())
                continue;
            bool bListed = false;
            for (auto& pCommand : m_commands)
                bListed = bListed || pCommand->m_nID == pButton->m_nID;
            if (bListed)
                continue;
            CString strName = CBCGPToolBar::GetCommandTooltip(pButton->m_nID);
            if (strName.IsEmpty())
                strName = pButton->m_strText;
            if (strName.IsEmpty())
                strName.Format("%u", pButton->m_nID);
            std::unique_ptr<CBCGPToolbarButton> pCommand(CBCGPToolbarButton::CreateCopy(*pButton));
            if (!pCommand)
                continue;
            int iItem = int(::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strName.GetString())));
            ::SendMessageA(hList, LB_SETITEMDATA, WPARAM(iItem), LPARAM(m_commands.size()));
            m_commands.push_back(std::move(pCommand));
        }
    }
}

void CBCGPToolbarCustomize::OnToolbarItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* pItem = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (m_bFilling || !(pItem->uChanged & LVIF_STATE) || !((pItem->uNewState ^ pItem->uOldState) & LVIS_STATEIMAGEMASK))
        return;
    CBCGPToolBar* pToolBar = GetToolbarAt(pItem->iItem);
    if (!pToolBar)
        return;
    const BOOL bShow = ((pItem->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2;
    if (!pToolBar->IsVisible() == !bShow)
        return;
    if (CBCGPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CBCGPFrameWnd, m_pParentFrame))
        pFrame->ShowControlBar(pToolBar, bShow, FALSE, FALSE);
    else
        pToolBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CBCGPToolbarCustomize::OnResetToolbar()
{
    if (CBCGPToolBar* pToolBar = GetToolbarAt(SelectedRow(::GetDlgItem(m_hWnd, IDC_TOOLBARS_LIST))))
        pToolBar->RestoreOriginalState();
}

BOOL CBCGPToolbarCustomize::PreTranslateMessage(MSG* pMsg)
{
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CBCGPToolbarCustomize::OnCancel()
{
    DestroyWindow();
}

void CBCGPToolbarCustomize::OnDestroy()
{
    CBCGPToolBar::SetCustomizeMode(FALSE);
    if (s_pActive == this)
        s_pActive = nullptr;
    Default();
}

void CBCGPToolbarCustomize::PostNcDestroy()
{
    delete this;
}
