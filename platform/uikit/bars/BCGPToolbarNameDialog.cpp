/*
 * Asks for a toolbar name in a modal dialog built from an in-memory template, or lets a test seam
 * answer in its place when one is set. DoModal either calls the seam or builds the template and
 * runs it. In the dialog, OnInitDialog fills and selects the edit, OnNameChange keeps OK disabled
 * while the trimmed text is empty, and OnOK stores the trimmed name in m_strName. On both paths a
 * name that is blank after trimming never reaches m_strName.
 */
#include "uikit/bars/BCGPToolbarNameDialog.h"

#include "uikit/controls/BCGPDialogTemplate.h"

IMPLEMENT_DYNAMIC(CBCGPToolbarNameDialog, CDialog)

namespace {

const int kMaxNameLength = 128;

// A function-local static, so the seam exists on first use whatever the order of static
// initialisation; every dialog in the process shares it.
CBCGPToolbarNameDialog::NameSeam& Seam()
{
    static CBCGPToolbarNameDialog::NameSeam seam;
    return seam;
}

CString Trimmed(const CString& str)
{
    CString trimmed = str;
    trimmed.Trim();
    return trimmed;
}

} // namespace

BEGIN_MESSAGE_MAP(CBCGPToolbarNameDialog, CDialog)
    ON_EN_CHANGE(IDC_TOOLBAR_NAME, &CBCGPToolbarNameDialog::OnNameChange)
END_MESSAGE_MAP()

CBCGPToolbarNameDialog::CBCGPToolbarNameDialog(CWnd* pParentWnd, LPCSTR lpszCaption, LPCSTR lpszName)
    : m_strName(lpszName), m_strCaption(lpszCaption)
{
    m_pParentWnd = pParentWnd;
}

CBCGPToolbarNameDialog::NameSeam CBCGPToolbarNameDialog::SetNameSeam(NameSeam seam)
{
    // The old seam is moved out before the new one is stored, so the caller can put it back later;
    // an empty function brings back the real dialog.
    NameSeam previous = std::move(Seam());
    Seam() = std::move(seam);
    return previous;
}

INT_PTR CBCGPToolbarNameDialog::DoModal()
{
    // The seam works on a copy of the starting name, so a FALSE answer or a blank name returns
    // IDCANCEL and leaves m_strName as it was.
    if (Seam()) {
        CString strName = m_strName;
        if (!Seam()(strName))
            return IDCANCEL;
        strName = Trimmed(strName);
        if (strName.IsEmpty())
            return IDCANCEL;
        m_strName = strName;
        return IDOK;
    }
    CBCGPDialogTemplate dlg(m_strCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 62,
                            "MS Shell Dlg", 9);
    dlg.AddItem(0x0082, nullptr, "工具栏名称(&T):", 0xFFFF, SS_LEFT, 7, 7, 186, 9);
    dlg.AddItem(0x0081, nullptr, "", IDC_TOOLBAR_NAME, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 18, 186, 13);
    dlg.AddItem(0x0080, nullptr, "确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 40, 50, 14);
    dlg.AddItem(0x0080, nullptr, "取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143, 40, 50, 14);
    // With no parent window the box is owned by no window.
    HWND hParent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    m_bModal = true;
    // The object is passed as the init parameter of the indirect dialog call; the value returned
    // is the one handed to EndDialog.
    INT_PTR result = ::DialogBoxIndirectParamA(AfxGetInstanceHandle(), dlg.Get(), hParent, &AfxDlgProc,
                                               reinterpret_cast<LPARAM>(this));
    m_bModal = false;
    return result;
}

BOOL CBCGPToolbarNameDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND hEdit = ::GetDlgItem(m_hWnd, IDC_TOOLBAR_NAME);
    ::SendMessageA(hEdit, EM_LIMITTEXT, kMaxNameLength, 0);
    ::SetWindowTextA(hEdit, m_strName);
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    ::SetFocus(hEdit);
    // Called once by hand so that OK starts disabled when the starting name is blank.
    OnNameChange();
    return FALSE;  // the focus is set
}

void CBCGPToolbarNameDialog::OnNameChange()
{
    CString strText;
    if (CWnd* pEdit = GetDlgItem(IDC_TOOLBAR_NAME))
        pEdit->GetWindowText(strText);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !Trimmed(strText).IsEmpty());
}

void CBCGPToolbarNameDialog::OnOK()
{
    CString strText;
    if (CWnd* pEdit = GetDlgItem(IDC_TOOLBAR_NAME))
        pEdit->GetWindowText(strText);
    // Checked again here instead of relying on the disabled OK button; a blank name keeps the
    // dialog open.
    strText = Trimmed(strText);
    if (strText.IsEmpty())
        return;
    m_strName = strText;
    EndDialog(IDOK);
}
