/*
 * Runs dialogs built from template resources and moves data between their controls and member
 * variables. DoModal and Create both pass the CDialog pointer as the creation parameter.
 * AfxDlgProc catches that pointer on WM_INITDIALOG, subclasses the new window onto the object and
 * calls OnInitDialog, after which messages reach the object's own handlers. OnInitDialog and OnOK
 * call UpdateData, which runs the overridable DoDataExchange with a CDataExchange whose flag picks
 * the direction; each DDX_ helper moves one control's value that way. EndDialog closes modal and
 * modeless dialogs differently, as chosen by m_bModal.
 */
#include "framework/Dialog.h"
#include "framework/App.h"

#include <cstdlib>
#include <new>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

INT_PTR CALLBACK AfxDlgProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam)
{
    // Messages other than WM_INITDIALOG get FALSE, which leaves them to the dialog manager's
    // default handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    // From here on every message reaches the object through AfxWndProc.
    CDialog* pDlg = reinterpret_cast<CDialog*>(lParam);
    // When there is no object to bind, returning TRUE still lets the dialog manager set the
    // default focus.
    if (!pDlg || !pDlg->SubclassWindow(hDlg))
        return TRUE;
    BOOL bFocus = TRUE;
    try {
        bFocus = pDlg->OnInitDialog();
    } catch (CException* e) {
        AfxReportHandlerException(e);
    } catch (const std::bad_alloc&) {
        AfxReportHandlerOutOfMemory();
    }
    // TRUE asks the system to focus the first control, and an override that sets focus itself
    // returns FALSE. If OnInitDialog throws, TRUE is kept.
    return bFocus;
}

INT_PTR CDialog::DoModal()
{
    // Without an explicit parent, the main window owns the dialog, so the dialog stays in front of
    // it and the main window is disabled while the dialog runs.
    HWND hParent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!hParent) {
        if (CWnd* pMain = AfxGetMainWnd())
            hParent = pMain->m_hWnd;
    }
    // Set around the modal loop so that EndDialog calls ::EndDialog instead of destroying the
    // window. DialogBoxParamA returns only when that loop ends.
    m_bModal = true;
    INT_PTR result = ::DialogBoxParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), hParent,
                                       &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    m_bModal = false;
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    HWND hWnd = ::CreateDialogParamA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIDTemplate),
                                     pParentWnd ? pParentWnd->m_hWnd : nullptr, &AfxDlgProc,
                                     reinterpret_cast<LPARAM>(this));
    // Success also requires m_hWnd to match, which holds only when AfxDlgProc subclassed the
    // window on WM_INITDIALOG.
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // UpdateData here returns TRUE after the exchange, so the dialog closes with IDOK once the
    // controls have been read back.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    if (m_bModal)
        ::EndDialog(m_hWnd, nResult);
    else
        DestroyWindow();
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog class's own procedure does the dialog manager's default work.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefDlgProcA(m_hWnd, message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // A nonzero high word is a control notification or an accelerator, not a click. Only code 0
    // sends the OK and Cancel IDs to their handlers.
    if (HIWORD(wParam) != 0)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Binds only while the object has no window, so repeated UpdateData calls leave an existing
    // binding alone.
    if (!rControl.m_hWnd)
        rControl.SubclassDlgItem(UINT(nIDC), pDX->m_pDlgWnd);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtrl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (pDX->m_bSaveAndValidate) {
        int n = ::GetWindowTextLengthA(hCtrl);
        // One extra character is reserved for the terminator. For "abc", n is 3, the buffer holds
        // 4, and GetWindowTextA returns 3, which is the length ReleaseBuffer keeps.
        LPSTR p = value.GetBufferSetLength(n + 1);
        value.ReleaseBuffer(::GetWindowTextA(hCtrl, p, n + 1));
    } else {
        ::SetWindowTextA(hCtrl, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    CString text;
    if (pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, nIDC, text);
        // Text that is not a number reads as 0 through atoi, and no range is checked.
        value = std::atoi(text);
    } else {
        text.Format("%d", value);
        DDX_Text(pDX, nIDC, text);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtrl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessageA(hCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(hCtrl, BM_SETCHECK, WPARAM(value), 0);
}
