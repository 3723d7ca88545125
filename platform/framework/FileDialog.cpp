/*
 * Implements the file dialog over the shell's IFileDialog, plus the folder browser and CFileFind.
 * DoModal takes the chosen paths either from the test seam or from the shell dialog, then
 * StoreResults packs them as ANSI text into m_ofn.lpstrFile, the zero-separated form that
 * GetStartPosition and GetNextPathName walk. The constructor turns the '|' filter into
 * m_filterBuffer, from which GetFilterSpecs builds wide name/pattern pairs. Both seams are
 * function-local statics shared by every dialog and swapped in and out. CFileFind reads one entry
 * ahead of the one it reports.
 */
#include "framework/FileDialog.h"
#include "framework/App.h"

#include <shobjidl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// One seam for the whole process, empty until SetChoiceSeam stores one.
CFileDialog::ChoiceSeam& Seam()
{
    static CFileDialog::ChoiceSeam seam;
    return seam;
}

std::wstring Wide(const CString& s)
{
    // The first call only measures the length, terminator included.
    int n = ::MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    // Holds at least one character so &w[0] stays valid when the measuring call fails and n is 0.
    std::wstring w(size_t(n > 0 ? n : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, s, -1, &w[0], n);
    // Cuts at the first zero, removing the terminator the conversion wrote.
    w.resize(wcslen(w.c_str()));
    return w;
}

// Minimal COM owner: the destructor releases it, and operator& hands the raw slot to
// out-parameters without releasing what it holds, so each one here is filled once.
template <class T>
class ComPtr
{
public:
    ~ComPtr()
    {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
    T* p = nullptr;
};

} // namespace

IMPLEMENT_DYNAMIC(CFileDialog, CCmdTarget)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_strFilter(lpszFilter),
      m_pParentWnd(pParentWnd),
      m_strDefExt(lpszDefExt),
      m_strFileName(lpszFileName)
{
    m_ofn.lStructSize = sizeof m_ofn;
    // OFN_EXPLORER and OFN_ENABLESIZING are always added to the caller's flags.
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.nFilterIndex = 1;
    // The platform's form: each '|' becomes a zero, and the whole ends with two.
    m_filterBuffer.assign(m_strFilter.GetString(), m_strFilter.GetString() + m_strFilter.GetLength() + 1);
    // Skips the trail byte of each double-byte character, since a trail byte can equal '|'.
    for (size_t i = 0; i < m_filterBuffer.size(); ++i) {
        if (m_filterBuffer[i] == '|')
            m_filterBuffer[i] = '\0';
        else if (::IsDBCSLeadByte(BYTE(m_filterBuffer[i])) && i + 1 < m_filterBuffer.size())
            ++i;
    }
    m_filterBuffer.push_back('\0');
    // An empty filter passes null, so no type list is offered.
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : m_filterBuffer.data();
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
}

CFileDialog::ChoiceSeam CFileDialog::SetChoiceSeam(ChoiceSeam seam)
{
    // The swap hands back the previous seam; passing an empty function brings back the real
    // dialog.
    std::swap(Seam(), seam);
    return seam;
}

std::vector<std::pair<std::wstring, std::wstring>> CFileDialog::GetFilterSpecs() const
{
    std::vector<std::pair<std::wstring, std::wstring>> specs;
    std::vector<CString> parts;
    const char* p = m_filterBuffer.data();
    // Splits the buffer at each zero and stops at the first empty string, which is the double-zero
    // end.
    while (p && *p) {
        parts.push_back(CString(p));
        p += std::strlen(p) + 1;
    }
    // Pairs consecutive strings as (name, pattern); an odd last string has no partner and is
    // dropped.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        specs.push_back({Wide(parts[i]), Wide(parts[i + 1])});
    return specs;
}

INT_PTR CFileDialog::DoModal()
{
    std::vector<std::wstring> chosen;
    // With a seam set, no COM object is created; the seam's list goes straight to StoreResults.
    if (Seam()) {
        chosen = Seam()(*this);
    } else {
        ComPtr<IFileDialog> dialog;
        // The open or save class and interface follow m_bOpenFileDialog. Creation fails when COM
        // is not initialised on this thread, and that case returns -1 rather than IDCANCEL.
        HRESULT hr = ::CoCreateInstance(m_bOpenFileDialog ? CLSID_FileOpenDialog : CLSID_FileSaveDialog, nullptr,
                                        CLSCTX_INPROC_SERVER, m_bOpenFileDialog ? IID_IFileOpenDialog
                                                                                : IID_IFileSaveDialog,
                                        reinterpret_cast<void**>(&dialog));
        if (FAILED(hr))
            return -1;
        // specs owns the wide strings that the COMDLG_FILTERSPEC entries point into, so it must
        // live until Show returns.
        auto specs = GetFilterSpecs();
        std::vector<COMDLG_FILTERSPEC> spec;
        for (auto& s : specs)
            spec.push_back({s.first.c_str(), s.second.c_str()});
        if (!spec.empty()) {
            dialog->SetFileTypes(UINT(spec.size()), spec.data());
            // The shell's type index is 1-based, so 0 is sent as 1.
            dialog->SetFileTypeIndex(m_ofn.nFilterIndex ? m_ofn.nFilterIndex : 1);
        }
        // Starts from the dialog's own options; only multiselect and file-must-exist are taken
        // from m_ofn.Flags.
        FILEOPENDIALOGOPTIONS options = 0;
        dialog->GetOptions(&options);
        // Makes every chosen item have a file-system path for SIGDN_FILESYSPATH.
        options |= FOS_FORCEFILESYSTEM;
        if (m_ofn.Flags & OFN_ALLOWMULTISELECT)
            options |= FOS_ALLOWMULTISELECT;
        if (m_ofn.Flags & OFN_FILEMUSTEXIST)
            options |= FOS_FILEMUSTEXIST;
        dialog->SetOptions(options);
        if (!m_strDefExt.IsEmpty())
            dialog->SetDefaultExtension(Wide(m_strDefExt).c_str());
        // Owner is the parent window, else the main window, else none.
        HWND hOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
        if (!hOwner && AfxGetMainWnd())
            hOwner = AfxGetMainWnd()->m_hWnd;
        // Show also fails when the user cancels, so every failure is reported as IDCANCEL.
        if (FAILED(dialog->Show(hOwner)))
            return IDCANCEL;
        if (m_bOpenFileDialog) {
            // Valid because IID_IFileOpenDialog was requested when m_bOpenFileDialog is set.
            IFileOpenDialog* open = static_cast<IFileOpenDialog*>(dialog.p);
            ComPtr<IShellItemArray> items;
            if (FAILED(open->GetResults(&items)))
                return IDCANCEL;
            DWORD count = 0;
            items->GetCount(&count);
            for (DWORD i = 0; i < count; ++i) {
                ComPtr<IShellItem> item;
                LPWSTR path = nullptr;
                // An item whose path cannot be read is skipped; if none remain, chosen is empty
                // and the result is IDCANCEL.
                if (SUCCEEDED(items->GetItemAt(i, &item)) &&
                    SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                    chosen.push_back(path);
                    ::CoTaskMemFree(path);
                }
            }
        } else {
            ComPtr<IShellItem> item;
            LPWSTR path = nullptr;
            if (SUCCEEDED(dialog->GetResult(&item)) && SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen.push_back(path);
                ::CoTaskMemFree(path);
            }
        }
    }
    // An empty list from the seam counts as a cancel.
    if (chosen.empty())
        return IDCANCEL;
    return StoreResults(chosen) ? IDOK : IDCANCEL;
}

// One path becomes "C:\d\a.txt\0\0". Several become the first path's directory, then each file's
// name after its own last backslash: "C:\d\0a.txt\0b.txt\0\0".
BOOL CFileDialog::StoreResults(const std::vector<std::wstring>& paths)
{
    // Names the code page cannot hold keep the platform's default character, so they fail
    // to open visibly instead of naming another file.
    std::vector<CString> ansi;
    for (const std::wstring& w : paths) {
        CString a;
        AfxWideToAnsi(w.c_str(), a);
        ansi.push_back(a);
    }
    std::string out;
    if (ansi.size() == 1) {
        out = ansi[0].Str();
        out.push_back('\0');
    } else {
        CString dir = ansi[0].Left(ansi[0].ReverseFind('\\'));
        out = dir.Str();
        out.push_back('\0');
        for (const CString& a : ansi) {
            out += a.Mid(a.ReverseFind('\\') + 1).Str();
            out.push_back('\0');
        }
    }
    out.push_back('\0');
    // The caller must point m_ofn.lpstrFile and nMaxFile at a buffer before DoModal, since the
    // constructor leaves them null and 0. nMaxFile counts every byte, both end zeros included.
    // When the text does not fit, the buffer is left untouched and DoModal returns IDCANCEL.
    if (!m_ofn.lpstrFile || out.size() > m_ofn.nMaxFile)
        return FALSE;
    std::memcpy(m_ofn.lpstrFile, out.data(), out.size());
    return TRUE;
}

POSITION CFileDialog::GetStartPosition() const
{
    // A POSITION here is a char pointer into lpstrFile, starting at the buffer itself; an empty
    // buffer gives null.
    return (m_ofn.lpstrFile && *m_ofn.lpstrFile) ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

// For "C:\d\0a\0b\0\0": with pos at base, p jumps to "a", the call returns "C:\d\a" and pos moves
// to "b"; the next call returns "C:\d\b" and pos becomes null.
CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* base = m_ofn.lpstrFile;
    const char* p = reinterpret_cast<const char*>(pos);
    const char* second = base + std::strlen(base) + 1;
    if (!*second) {
        // A single file: the buffer holds its full path.
        pos = nullptr;
        return CString(base);
    }
    if (p == base)
        p = second;
    CString path = CString(base) + "\\" + p;
    const char* next = p + std::strlen(p) + 1;
    pos = *next ? reinterpret_cast<POSITION>(const_cast<char*>(next)) : nullptr;
    return path;
}

CString CFileDialog::GetPathName() const
{
    POSITION pos = GetStartPosition();
    return pos ? GetNextPathName(pos) : CString();
}

namespace {
// Same process-wide static seam as the file dialog's.
AFX_BROWSEFOLDERSEAM& BrowseSeam()
{
    static AFX_BROWSEFOLDERSEAM seam;
    return seam;
}
} // namespace

AFX_BROWSEFOLDERSEAM AfxSetBrowseForFolderSeam(AFX_BROWSEFOLDERSEAM seam)
{
    std::swap(BrowseSeam(), seam);
    return seam;
}

LPITEMIDLIST AfxBrowseForFolder(LPBROWSEINFOA lpbi)
{
    // Without a seam the real shell browser runs. With one, lpbi is dereferenced and must not be
    // null.
    if (!BrowseSeam())
        return ::SHBrowseForFolderA(lpbi);
    std::wstring folder = BrowseSeam()(*lpbi);
    if (folder.empty())
        return nullptr;
    PIDLIST_ABSOLUTE pidl = nullptr;
    // The list comes from the shell allocator and is freed by the caller with CoTaskMemFree. A
    // cancel or an unparseable path gives null.
    if (FAILED(::SHParseDisplayName(folder.c_str(), nullptr, &pidl, 0, nullptr)))
        return nullptr;
    return pidl;
}

BOOL CFileFind::FindFile(LPCSTR pstrName)
{
    // Any earlier search is closed first, so one object can be reused for several searches.
    Close();
    // A null name searches "*.*" in the current directory.
    CString pattern = pstrName ? pstrName : "*.*";
    // FindFirstFile fills only the lookahead m_next, so FindNextFile must be called once before
    // the first entry can be read.
    m_hFind = ::FindFirstFileA(pattern, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    m_bHaveNext = true;
    // Root is the pattern up to its last separator of either kind: "C:\d\*.txt" gives "C:\d", and
    // "*.*" gives an empty root, so paths are bare names.
    int slash = std::max(pattern.ReverseFind('\\'), pattern.ReverseFind('/'));
    m_strRoot = slash >= 0 ? pattern.Left(slash) : CString();
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    // After the last entry, further calls return FALSE and leave m_found unchanged.
    if (m_hFind == INVALID_HANDLE_VALUE || !m_bHaveNext)
        return FALSE;
    // For entries a and b, the first call makes a current and returns TRUE; the second makes b
    // current and returns FALSE, yet b is still readable.
    m_found = m_next;
    m_bHaveNext = ::FindNextFileA(m_hFind, &m_next) != FALSE;
    return m_bHaveNext;
}

void CFileFind::Close()
{
    if (m_hFind != INVALID_HANDLE_VALUE)
        ::FindClose(m_hFind);
    // Resetting the handle makes a second Close, or the destructor after Close, do nothing.
    m_hFind = INVALID_HANDLE_VALUE;
    m_bHaveNext = false;
}

CString CFileFind::GetFilePath() const
{
    // Always joins with a backslash, even when the pattern used '/'.
    return m_strRoot.IsEmpty() ? GetFileName() : m_strRoot + "\\" + GetFileName();
}

BOOL CFileFind::IsDots() const
{
    return IsDirectory() && (std::strcmp(m_found.cFileName, ".") == 0 || std::strcmp(m_found.cFileName, "..") == 0);
}
