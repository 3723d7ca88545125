/*
 * Holds a path string in the base value and lets the user choose it with the common file dialog
 * (open or save) or, for a folder entry, the shell folder browser. OnClickButton first ends any
 * in-place edit and starts the chooser from the current text. It commits the chosen path only when
 * the user confirms. A process-wide std::function seam can replace the folder browser:
 * SetFolderDialogSeam installs one and hands back the one it replaces, and an empty seam brings
 * back the real browser.
 */
#include "uikit/propgrid/BCGPFileProp.h"

#include "uikit/propgrid/BCGPPropList.h"

#include <shlobj.h>

#include <vector>
#include <utility>

IMPLEMENT_DYNAMIC(CBCGPFileProp, CBCGPProp)

namespace {

// A function-local static, created on first use and shared by every folder entry.
CBCGPFileProp::FolderDialogSeam& Seam()
{
    static CBCGPFileProp::FolderDialogSeam seam;
    return seam;
}

int CALLBACK BrowseCallback(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    // When the browser opens, this selects the folder passed through bi.lParam. A null initial
    // folder leaves the default selection.
    if (uMsg == BFFM_INITIALIZED && lpData)
        ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, lpData);
    return 0;
}

BOOL BrowseForFolder(HWND hWndOwner, LPCSTR lpszInitial, CString& strFolder)
{
    // A seam that is set takes the place of the browser, and the owner window is then not used.
    if (Seam())
        return Seam()(lpszInitial, strFolder);
    char szDisplay[MAX_PATH] = {};
    BROWSEINFOA bi = {};
    bi.hwndOwner = hWndOwner;
    bi.pszDisplayName = szDisplay;
    // Only file-system folders can be chosen.
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = &BrowseCallback;
    bi.lParam = reinterpret_cast<LPARAM>(lpszInitial);
    PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderA(&bi);
    if (!pidl)
        return FALSE;
    char szPath[MAX_PATH] = {};
    // Turns the chosen item into a path; this fails for items that have no file-system path. The
    // item list is freed in either case, and strFolder is left unchanged on failure.
    BOOL bOK = ::SHGetPathFromIDListA(pidl, szPath);
    ::CoTaskMemFree(pidl);
    if (bOK)
        strFolder = szPath;
    return bOK;
}

} // namespace

CBCGPFileProp::CBCGPFileProp(const CString& strName, BOOL bOpenFileDialog, const CString& strFileName,
                             LPCSTR lpszDefExt, DWORD dwFlags, LPCSTR lpszFilter, LPCSTR lpszDescr, DWORD_PTR dwData)
    : CBCGPProp(strName, _variant_t(static_cast<LPCSTR>(strFileName)), lpszDescr, dwData),
      m_bIsFolder(FALSE),
      m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt),
      m_strFilter(lpszFilter),
      m_dwFileOpenFlags(dwFlags)
{
}

CBCGPFileProp::CBCGPFileProp(const CString& strName, const CString& strFolderName, DWORD_PTR dwData,
                             LPCSTR lpszDescr)
    : CBCGPProp(strName, _variant_t(static_cast<LPCSTR>(strFolderName)), lpszDescr, dwData), m_bIsFolder(TRUE)
{
}

void CBCGPFileProp::OnClickButton(CPoint)
{
    CBCGPPropList* pList = GetPropList();
    if (!IsEnabled())
        return;
    // Any in-place edit in the list is ended before the dialog opens, so FormatProperty below
    // reads the value as it stands after that.
    if (pList)
        pList->EndEditItem(TRUE);
    CString strCurrent = FormatProperty();
    CString strChosen;
    if (m_bIsFolder) {
        if (!BrowseForFolder(pList ? pList->GetSafeHwnd() : nullptr, strCurrent, strChosen))
            return;
    } else {
        // Empty strings are passed as null, so the dialog gets no default extension or filter.
        LPCSTR lpszDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strDefExt);
        LPCSTR lpszFilter = m_strFilter.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strFilter);
        CFileDialog dlg(m_bOpenFileDialog, lpszDefExt, strCurrent, m_dwFileOpenFlags, lpszFilter, pList);
        // The dialog gets a buffer of 4 * MAX_PATH characters that starts with the current path,
        // so it opens there and has room for a longer result. The buffer lives in this scope until
        // DoModal returns.
        std::vector<char> buffer(4 * MAX_PATH, '\0');
        AfxCopyTextBounded(buffer.data(), buffer.size(), strCurrent);
        dlg.m_ofn.lpstrFile = buffer.data();
        dlg.m_ofn.nMaxFile = DWORD(buffer.size());
        if (dlg.DoModal() != IDOK)
            return;
        strChosen = dlg.GetPathName();
    }
    // Choosing the same path again changes nothing, because CommitValue ignores equal values.
    CommitValue(_variant_t(static_cast<LPCSTR>(strChosen)));
}

CBCGPFileProp::FolderDialogSeam CBCGPFileProp::SetFolderDialogSeam(FolderDialogSeam seam)
{
    // The swap stores the new seam and leaves the old one in the parameter, which is then
    // returned.
    std::swap(Seam(), seam);
    return seam;
}
