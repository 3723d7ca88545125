// Index of this file:
// --- The application object and its message loop
// --- Message boxes, the command line, documents and commands
// --- Profile (registry)
// --- Shell registration and start-up commands

#include "framework/App.h"
#include "framework/Doc.h"
#include "framework/Frame.h"
#include "framework/ScopedRegKey.h"

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>

#include <commdlg.h>

#include <cstdio>
#include <cstring>

namespace {
// The one application object. It is set by the CWinApp constructor, so a second one replaces the
// first, and it is cleared by the destructor only while it still points to that object.
CWinApp* g_pApp = nullptr;
} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

// --- The application object and its message loop

CWinApp::CWinApp(LPCSTR lpszAppName) : m_strAppName(lpszAppName)
{
    g_pApp = this;
    // The pointer refers into m_strAppName, so it stays valid as long as the object does. A null
    // name leaves it null, and AfxWinMain later fills it from the title string.
    m_pszAppName = lpszAppName ? m_strAppName.GetString() : nullptr;
    m_hInstance = ::GetModuleHandleA(nullptr);
}

CWinApp::~CWinApp()
{
    // The application owns every template passed to AddDocTemplate and deletes them all here.
    for (CDocTemplate* pTemplate : m_templates)
        delete pTemplate;
    if (g_pApp == this)
        g_pApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    // Reads the executable's handle directly rather than m_hInstance, so it answers even when
    // there is no application object.
    return ::GetModuleHandleA(nullptr);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // AfxWinMain calls this after a failed start too, so the recent-file list is saved on every
    // exit path that has a registry key.
    SaveStdProfileSettings();
    return m_nExitCode;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // Offer the message to the window it is for and to each parent, up to the main window.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (m_pMainWnd && hWnd == m_pMainWnd->m_hWnd)
            return FALSE;
    }
    return FALSE;
}

BOOL CWinApp::PumpMessage()
{
    // GetMessageA returns 0 for WM_QUIT and -1 on error, and both end the loop. For WM_QUIT, its
    // wParam becomes the exit code.
    if (::GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0) {
        m_nExitCode = int(m_msgCur.wParam);
        return FALSE;
    }
    // A message that PreTranslateMessage takes is neither translated nor dispatched.
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Count 0 is the first idle pass after input. It updates the command UI of the main window and
    // of every child with a permanent CWnd, then returns TRUE to ask for another pass. Count 1 and
    // above frees the temporary CWnd wrappers and returns FALSE, which ends idle work until new
    // input arrives.
    if (lCount <= 0) {
        if (m_pMainWnd && m_pMainWnd->m_hWnd && ::IsWindowVisible(m_pMainWnd->m_hWnd)) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            // Bars and panes update their items from their own handlers.
            ::EnumChildWindows(
                m_pMainWnd->m_hWnd,
                [](HWND hWnd, LPARAM) -> BOOL {
                    if (CWnd::FromHandlePermanent(hWnd))
                        ::SendMessageA(hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
                    return TRUE;
                },
                0);
        }
        return TRUE;
    }
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinApp::Run()
{
    // After OnIdle returns FALSE, bIdle stays false until a message that counts as input arrives.
    LONG lIdleCount = 0;
    bool bIdle = true;
    MSG msg;
    for (;;) {
        // PM_NOREMOVE only peeks at the queue. The message itself is taken by GetMessageA in
        // PumpMessage.
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = false;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Idle processing starts again after input, not after paints and timers.
            UINT m = m_msgCur.message;
            // A stream of WM_MOUSEMOVE messages therefore does not restart the idle updates.
            if (m != WM_PAINT && m != WM_TIMER && m != 0x0118 /* WM_SYSTIMER */ && m != WM_MOUSEMOVE &&
                m != WM_NCMOUSEMOVE) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    // The global application object must already be constructed when this runs; without one the
    // program returns -1.
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    if (!pApp->m_pszAppName) {
        // Until the program names itself, the application is called by its title string.
        CString title;
        title.LoadString(0xE000);
        pApp->SetAppName(title.IsEmpty() ? "Application" : title.GetString());
    }
    int nResult;
    if (!pApp->InitInstance()) {
        // A start that failed ends with an error code.
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
            pApp->m_pMainWnd->DestroyWindow();
        pApp->ExitInstance();
        // After a shell command such as /p or /Register, the exit code it set stands, even 0.
        // Otherwise a failed start never returns 0.
        if (pApp->m_bShellCommandDone)
            nResult = pApp->m_nExitCode;
        else
            nResult = pApp->m_nExitCode ? pApp->m_nExitCode : 1;
    } else {
        nResult = pApp->Run();
    }
    return nResult;
}

// --- Message boxes, the command line, documents and commands


BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {

AFX_MESSAGEBOXPROC g_pfnMessageBox = nullptr;

// Creates the key under HKEY_CURRENT_USER if it is missing and writes its default value. The size
// counts the terminating NUL.
bool SetKeyDefault(LPCSTR lpszKey, LPCSTR lpszValue)
{
    CScopedRegKey key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, lpszKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            DWORD(std::strlen(lpszValue) + 1)) == ERROR_SUCCESS;
}

// The buffer doubles until GetModuleFileNameW returns fewer characters than it holds, which means
// the path fitted.
CString ModulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    CString ansi;
    AfxWideToAnsi(path.c_str(), ansi);
    return ansi;
}

} // namespace

CString AfxGetFullPath(LPCSTR lpszFileName)
{
    // The first call, made with no buffer, returns the size needed including the NUL. If either
    // call fails, or the second needs more room than the first reported, the name comes back
    // unchanged.
    DWORD n = ::GetFullPathNameA(lpszFileName, 0, nullptr, nullptr);
    if (n == 0)
        return CString(lpszFileName);
    CString path;
    LPSTR p = path.GetBufferSetLength(int(n));
    DWORD got = ::GetFullPathNameA(lpszFileName, n, p, nullptr);
    if (got == 0 || got >= n) {
        path.ReleaseBuffer(0);
        return CString(lpszFileName);
    }
    path.ReleaseBuffer(int(got));
    return path;
}

BOOL AfxWideToAnsi(LPCWSTR pszWide, CString& strAnsi)
{
    BOOL bUsedDefault = FALSE;
    // The first call measures. Because the length is -1 the count includes the terminator, so
    // L"ab" gives n 3 and the result keeps 2 characters. With WC_NO_BEST_FIT_CHARS, any character
    // that has no exact ANSI form sets bUsedDefault, and the function returns FALSE although the
    // converted string is still stored.
    int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, pszWide, -1, nullptr, 0, nullptr, &bUsedDefault);
    if (n <= 0) {
        strAnsi.Empty();
        return FALSE;
    }
    LPSTR p = strAnsi.GetBufferSetLength(n);
    bUsedDefault = FALSE;
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, pszWide, -1, p, n, nullptr, &bUsedDefault);
    strAnsi.ReleaseBuffer(n - 1);
    return !bUsedDefault;
}

AFX_MESSAGEBOXPROC AfxSetMessageBoxProc(AFX_MESSAGEBOXPROC pfn)
{
    // Returns the previous hook so a caller can restore it. Passing null sends every later box to
    // MessageBoxA again.
    AFX_MESSAGEBOXPROC old = g_pfnMessageBox;
    g_pfnMessageBox = pfn;
    return old;
}

int AfxShowMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    if (g_pfnMessageBox)
        return g_pfnMessageBox(hOwner, lpszText, lpszCaption, nType);
    return ::MessageBoxA(hOwner, lpszText, lpszCaption, nType);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT)
{
    CWinApp* pApp = AfxGetApp();
    HWND hOwner = nullptr;
    if (CWnd* pMain = AfxGetMainWnd())
        hOwner = pMain->m_hWnd;
    // The owner is the main window when there is one, and the caption is the application name.
    return AfxShowMessageBox(hOwner, lpszText, pApp ? pApp->m_pszAppName : nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp ? nIDHelp : nIDPrompt);
}

BOOL AfxOleInit()
{
    HRESULT hr = ::OleInitialize(nullptr);
    return SUCCEEDED(hr);
}

void AfxEnableControlContainer()
{
}

// Flags are matched without regard to case and set only their own field, and unknown flags are
// ignored. The first plain parameter becomes the file name and turns FileNew into FileOpen. After
// /pt, the next plain parameter becomes the printer name, and any further ones are ignored.
// Example: "/pt doc.txt Printer1" gives FilePrintTo, the file doc.txt and the printer Printer1.
void CCommandLineInfo::ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL)
{
    if (bFlag) {
        if (::lstrcmpiA(pszParam, "pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (::lstrcmpiA(pszParam, "p") == 0)
            m_nShellCommand = FilePrint;
        else if (::lstrcmpiA(pszParam, "dde") == 0)
            m_nShellCommand = FileDDE;
        else if (::lstrcmpiA(pszParam, "Register") == 0 || ::lstrcmpiA(pszParam, "Regserver") == 0)
            m_nShellCommand = AppRegister;
        else if (::lstrcmpiA(pszParam, "Unregister") == 0 || ::lstrcmpiA(pszParam, "Unregserver") == 0)
            m_nShellCommand = AppUnregister;
        else if (::lstrcmpiA(pszParam, "Embedding") == 0)
            m_bRunEmbedded = TRUE;
        else if (::lstrcmpiA(pszParam, "Automation") == 0)
            m_bRunAutomated = TRUE;
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    }
}

void CWinApp::SetAppName(LPCSTR lpszAppName)
{
    m_strAppName = lpszAppName;
    // The pointer is taken again because the assignment above may have moved the string's storage.
    m_pszAppName = m_strAppName.GetString();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The application takes ownership and deletes the template in its destructor.
    m_templates.push_back(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName)
{
    CDocTemplate* pTemplate = GetDocTemplate();
    // Only the template returned by GetDocTemplate is used.
    return pTemplate ? pTemplate->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* pTemplate = GetDocTemplate())
        pTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CDocTemplate* pTemplate = GetDocTemplate();
    CString filterName, ext;
    if (pTemplate) {
        pTemplate->GetDocString(filterName, CDocTemplate::filterName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
    }
    CString filter;
    // The filter is a series of pairs separated by NULs and ended by a second NUL. Example: the
    // name "Text" with the extension ".txt" gives Text, NUL, *.txt, NUL, followed by the all-files
    // pair.
    if (!filterName.IsEmpty())
        filter = filterName + '\0' + "*" + ext + '\0';
    filter += CString("所有文件 (*.*)") + '\0' + "*.*" + '\0' + '\0';
    char path[MAX_PATH * 4] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ofn.lpstrFilter = filter.GetString();
    ofn.lpstrFile = path;
    // nMaxFile counts characters, and because the buffer is char, sizeof gives 1040.
    ofn.nMaxFile = sizeof path;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (::GetOpenFileNameA(&ofn))
        OpenDocumentFile(path);
}

void CWinApp::OnAppExit()
{
    // Posted, not sent: the command's own handlers finish before the window goes.
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->PostMessage(WM_CLOSE);
}

void CWinApp::OnFilePrintSetup()
{
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    pd.Flags = PD_PRINTSETUP;
    if (::PrintDlgA(&pd)) {
        if (pd.hDevMode)
            ::GlobalFree(pd.hDevMode);
        if (pd.hDevNames)
            ::GlobalFree(pd.hDevNames);
    }
}

// --- Profile (registry)

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    // The profile name is copied here, so a SetAppName call made later does not change the
    // registry path.
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey.GetString();
    // The profile is named after the application as it is called now.
    m_strProfileName = m_pszAppName ? m_pszAppName : "";
    m_pszProfileName = m_strProfileName.GetString();
}

HKEY CWinApp::GetAppRegistryKey()
{
    // Without both names there is no key. The key is created if it is missing, and the caller
    // closes it; every caller in this file wraps it in CScopedRegKey.
    if (!m_pszRegistryKey || !m_pszProfileName)
        return nullptr;
    CString path;
    path.Format("Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName);
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

HKEY CWinApp::GetSectionKey(LPCSTR lpszSection)
{
    // The application key is closed on return. The section key is opened below it and created if
    // it is missing.
    CScopedRegKey app(GetAppRegistryKey());
    if (!app)
        return nullptr;
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(app, lpszSection, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    CScopedRegKey key(GetSectionKey(lpszSection));
    DWORD value = 0, type = 0, size = sizeof value;
    if (!key || ::RegQueryValueExA(key, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                    ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return UINT(nDefault);
    return value;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    CScopedRegKey key(GetSectionKey(lpszSection));
    DWORD type = 0, size = 0;
    if (!key || ::RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return CString(lpszDefault);
    CString value;
    // size counts bytes, including a stored NUL if there is one, and the extra byte leaves room to
    // terminate a value stored without it. For "abc" stored with its NUL, size is 4, p[4] is set
    // as well, and ReleaseBuffer finds the length 3.
    LPSTR p = value.GetBufferSetLength(int(size) + 1);
    if (::RegQueryValueExA(key, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(p), &size) != ERROR_SUCCESS)
        return CString(lpszDefault);
    p[size] = '\0';
    value.ReleaseBuffer();
    return value;
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    CScopedRegKey key(GetSectionKey(lpszSection));
    DWORD type = 0, size = 0;
    if (!key || ::RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return FALSE;
    // An empty value still gets one byte, so *ppData is never null on success. The caller owns the
    // array and must free it with delete[].
    std::unique_ptr<BYTE[]> data(new BYTE[size ? size : 1]);
    if (::RegQueryValueExA(key, lpszEntry, nullptr, &type, data.get(), &size) != ERROR_SUCCESS)
        return FALSE;
    *ppData = data.release();
    *pBytes = size;
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    CScopedRegKey key(GetSectionKey(lpszSection));
    DWORD value = DWORD(nValue);
    return key && ::RegSetValueExA(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                   sizeof value) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    CScopedRegKey key(GetSectionKey(lpszSection));
    if (!key)
        return FALSE;
    // A null value deletes the entry. SaveStdProfileSettings uses this to clear the slots past the
    // end of the list.
    if (!lpszValue)
        return ::RegDeleteValueA(key, lpszEntry) == ERROR_SUCCESS;
    return ::RegSetValueExA(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            DWORD(std::strlen(lpszValue) + 1)) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    CScopedRegKey key(GetSectionKey(lpszSection));
    return key && ::RegSetValueExA(key, lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxMRU = nMaxMRU;
    m_recentFiles.clear();
    // Reads File1 through FileN. Empty or missing entries are skipped, so gaps close up while the
    // order follows the numbers.
    for (UINT i = 1; i <= nMaxMRU; ++i) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "File%u", i);
        CString path = GetProfileString("Recent File List", entry);
        if (!path.IsEmpty())
            m_recentFiles.push_back(path);
    }
}

void CWinApp::SaveStdProfileSettings()
{
    if (!m_nMaxMRU || !m_pszRegistryKey)
        return;
    for (UINT i = 1; i <= m_nMaxMRU; ++i) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "File%u", i);
        // Slots past the list's length are deleted, so a list that shrank from 4 entries to 2
        // leaves no File3 or File4 behind.
        WriteProfileString("Recent File List", entry, i <= m_recentFiles.size() ? m_recentFiles[i - 1].GetString()
                                                                                 : nullptr);
    }
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName)
{
    if (!m_nMaxMRU || !lpszPathName || !*lpszPathName)
        return;
    // The path is made full first, so a relative name and an absolute name of the same file match.
    // A match that differs only in case is removed and the new path goes to the front, and the
    // list is then cut to m_nMaxMRU entries.
    CString path = AfxGetFullPath(lpszPathName);
    for (auto it = m_recentFiles.begin(); it != m_recentFiles.end(); ++it) {
        if (it->CompareNoCase(path) == 0) {
            m_recentFiles.erase(it);
            break;
        }
    }
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_nMaxMRU)
        m_recentFiles.resize(m_nMaxMRU);
}

// --- Shell registration and start-up commands

void CWinApp::RegisterShellFileTypes(BOOL bCompat)
{
    CString exe = ModulePath();
    for (CDocTemplate* pTemplate : m_templates) {
        CString typeId, typeName, ext;
        // Templates that have no file type ID are skipped.
        if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
            continue;
        pTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
        // Per user: no administrator rights are needed.
        CString base = "Software\\Classes\\" + typeId;
        SetKeyDefault(base, typeName.IsEmpty() ? typeId : typeName);
        // The icon is the executable's icon at index 1, and %1 receives the document's path from
        // the shell.
        SetKeyDefault(base + "\\DefaultIcon", "\"" + exe + "\",1");
        SetKeyDefault(base + "\\shell\\open\\command", "\"" + exe + "\" \"%1\"");
        if (bCompat) {
            SetKeyDefault(base + "\\shell\\print\\command", "\"" + exe + "\" /p \"%1\"");
            SetKeyDefault(base + "\\shell\\printto\\command", "\"" + exe + "\" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
        }
        // The extension key is written only for an extension that starts with a dot, and it points
        // to the type ID.
        if (!ext.IsEmpty() && ext[0] == '.')
            SetKeyDefault("Software\\Classes\\" + ext, typeId);
    }
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void CWinApp::UnregisterShellFileTypes()
{
    for (CDocTemplate* pTemplate : m_templates) {
        CString typeId, ext;
        if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
            continue;
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\" + typeId);
        if (!ext.IsEmpty() && ext[0] == '.') {
            // The extension's key goes only while it still names this type.
            CString strType;
            {
                CScopedRegKey key;
                char value[256] = {};
                // The array is zeroed and size leaves one byte free, so the text ends in NUL even
                // when the stored value has none.
                DWORD size = sizeof value - 1;
                if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes\\" + ext, 0, KEY_READ, &key) ==
                        ERROR_SUCCESS &&
                    ::RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
                        ERROR_SUCCESS)
                    strType = value;
            }
            if (strType == typeId)
                ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\" + ext);
        }
    }
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    int argc = 0;
    // The wide command line is split by the shell's rules and argv[0], the program, is skipped.
    // Only text longer than one character that starts with '-' or '/' is a flag, so a lone "-" is
    // a plain parameter.
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    for (int i = 1; argv && i < argc; ++i) {
        CString param;
        AfxWideToAnsi(argv[i], param);
        BOOL bFlag = param.GetLength() > 1 && (param[0] == '-' || param[0] == '/');
        // The third argument is TRUE only for the last parameter.
        rCmdInfo.ParseParam(bFlag ? param.Mid(1).GetString() : param.GetString(), bFlag, i == argc - 1);
    }
    if (argv)
        ::LocalFree(argv);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // Success means a main window exists after the new document has been opened.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr && m_pMainWnd != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // The document is opened without showing the window, printed without the print
        // dialog, and the process ends.
        if (rCmdInfo.m_strFileName.IsEmpty())
            return FALSE;
        m_nCmdShow = SW_HIDE;
        if (!OpenDocumentFile(rCmdInfo.m_strFileName) || !m_pMainWnd)
            return FALSE;
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pMainWnd);
        CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
        BOOL bPrinted = pView && pView->PrintDirect(rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo
                                                        ? rCmdInfo.m_strPrinterName.GetString()
                                                        : nullptr);
        // Returning FALSE with m_bShellCommandDone set makes AfxWinMain, when InitInstance passes
        // this result on, return m_nExitCode: 0 if the document was printed and 1 if not.
        m_bShellCommandDone = TRUE;
        m_nExitCode = bPrinted ? 0 : 1;
        return FALSE;
    }
    // The exit code is always 0, whatever the registry writes returned.
    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes(TRUE);
        m_bShellCommandDone = TRUE;
        m_nExitCode = 0;
        return FALSE;
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        m_bShellCommandDone = TRUE;
        m_nExitCode = 0;
        return FALSE;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
        // No document and no window: a DDE conversation would bring them, and this library
        // holds no DDE server.
        return TRUE;
    }
    // Any other command value fails the start.
    return FALSE;
}
