// CBCGPFileProp: a grid entry holding a file path (chosen in the file dialog) or a folder
// path (chosen in the folder browser); the path can also be typed.
#pragma once

#include "uikit/propgrid/BCGPProp.h"

#include <commdlg.h>

#include <functional>

class CBCGPFileProp : public CBCGPProp
{
    DECLARE_DYNAMIC(CBCGPFileProp)

public:
    // A file: the dialog's kind (open or save), default extension, OFN_ flags and filter
    // ("description|pattern|" pairs).
    CBCGPFileProp(const CString& strName, BOOL bOpenFileDialog, const CString& strFileName,
                  LPCSTR lpszDefExt = nullptr, DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  LPCSTR lpszFilter = nullptr, LPCSTR lpszDescr = nullptr, DWORD_PTR dwData = 0);
    // A folder.
    CBCGPFileProp(const CString& strName, const CString& strFolderName, DWORD_PTR dwData = 0,
                  LPCSTR lpszDescr = nullptr);

    BOOL IsFolder() const { return m_bIsFolder; }
    BOOL IsOpenFileDialog() const { return m_bOpenFileDialog; }
    CString GetDefExt() const { return m_strDefExt; }
    CString GetFilter() const { return m_strFilter; }
    DWORD GetFileDialogFlags() const { return m_dwFileOpenFlags; }

    ButtonKind GetButtonKind() const override { return IsEnabled() ? BrowseButton : NoButton; }
    // Opens the file dialog or the folder browser.
    void OnClickButton(CPoint point) override;

    // Test seam: the choice made in place of the user in the folder browser: TRUE with the
    // chosen folder, FALSE for Cancel. The file dialog has its own seam. Returns the one set
    // before.
    typedef std::function<BOOL(LPCSTR lpszInitialFolder, CString& strFolder)> FolderDialogSeam;
    static FolderDialogSeam SetFolderDialogSeam(FolderDialogSeam seam);

protected:
    BOOL m_bIsFolder;
    BOOL m_bOpenFileDialog = TRUE;
    CString m_strDefExt;
    CString m_strFilter;
    DWORD m_dwFileOpenFlags = 0;
};
