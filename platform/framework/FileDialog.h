// CFileDialog (the newer, Vista-style open dialog) and CFileFind.
#pragma once

#include "framework/Dialog.h"
#include "framework/List.h"

#include <commdlg.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

class CFileDialog : public CCmdTarget
{
    DECLARE_DYNAMIC(CFileDialog)

public:
    CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    // IDOK when files were chosen; their names are then in m_ofn.lpstrFile (directory, then each
    // name, each ended by a zero, the list by a second zero; a single file as its full path).
    virtual INT_PTR DoModal();
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    CString GetPathName() const;

    // Test seam: the choice made in place of the user: the full paths chosen, or an empty list
    // for a cancel. Everything after the choice runs as with the real dialog. Returns the one
    // set before.
    typedef std::function<std::vector<std::wstring>(const CFileDialog&)> ChoiceSeam;
    static ChoiceSeam SetChoiceSeam(ChoiceSeam seam);

    OPENFILENAMEA m_ofn = {};
    BOOL m_bOpenFileDialog;
    CString m_strFilter;  // '|' separated pairs, as given
    // The filter pairs the dialog offers.
    std::vector<std::pair<std::wstring, std::wstring>> GetFilterSpecs() const;

protected:
    BOOL StoreResults(const std::vector<std::wstring>& paths);
    CWnd* m_pParentWnd;
    CString m_strDefExt;
    CString m_strFileName;
    std::vector<char> m_filterBuffer;  // the filter in the platform's zero-separated form
};

// The shell's folder browser, or the seam below.
LPITEMIDLIST AfxBrowseForFolder(LPBROWSEINFOA lpbi);
// Test seam: answers the folder browser in place of the user with the folder chosen (empty for
// a cancel); the item list is then made from that path. Returns the one set before.
typedef std::function<std::wstring(const BROWSEINFOA&)> AFX_BROWSEFOLDERSEAM;
AFX_BROWSEFOLDERSEAM AfxSetBrowseForFolderSeam(AFX_BROWSEFOLDERSEAM seam);

class CFileFind : public CObject
{
public:
    CFileFind() = default;
    ~CFileFind() override { Close(); }
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // Starts a search; FALSE when nothing matches or the search fails (GetLastError tells).
    BOOL FindFile(LPCSTR pstrName = nullptr);
    // Moves to the next entry; FALSE when the entry it moved to is the last one.
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const { return CString(m_found.cFileName); }
    CString GetFilePath() const;
    CString GetRoot() const { return m_strRoot; }
    BOOL IsDirectory() const { return (m_found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    BOOL IsDots() const;

protected:
    HANDLE m_hFind = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA m_next = {};
    WIN32_FIND_DATAA m_found = {};
    bool m_bHaveNext = false;
    CString m_strRoot;
};
