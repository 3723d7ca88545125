// CWinApp: the application object, its message loop and idle processing.
#pragma once

#include "framework/Wnd.h"

#include <vector>

class CDocTemplate;
class CDocument;

// What the command line asks the application to do.
class CCommandLineInfo : public CObject
{
public:
    enum ShellCommand
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };
    // One argument: bFlag when it began with '-' or '/' (given without it).
    virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
};

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: dispatches messages, and while none are waiting calls OnIdle with a
    // growing count until it returns FALSE. Returns the exit code of WM_QUIT.
    virtual int Run();
    // Count 0 updates the main window's user-interface items; later counts free temporary
    // objects. Returns TRUE while more idle time is wanted.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Retrieves and dispatches one message; FALSE on WM_QUIT.
    BOOL PumpMessage();

    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // --- Documents
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front(); }
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    // Closes the main window, which ends the message loop through the window's own close path.
    void OnAppExit();

    // --- Registry profile: HKEY_CURRENT_USER\Software\<key>\<profile>\<section>
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCSTR lpszSection);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Reads the recent-file list of nMaxMRU entries ("Recent File List": "File1", ...); it is
    // written back at exit (ExitInstance).
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Puts a file first in the recent-file list by its full path, dropping an entry that names
    // the same file in other case and the oldest beyond the list's size. An opened document
    // comes here through CDocument::SetPathName.
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }
    void SetAppName(LPCSTR lpszAppName);

    // --- Shell
    void EnableShellOpen() { m_bShellOpen = TRUE; }
    // Registers every template's document type for the current user.
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    // Removes what RegisterShellFileTypes wrote.
    void UnregisterShellFileTypes();
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // FALSE when start-up is to end here: the command could not be carried out, or it was one
    // that ends the process once done (register, unregister, print). m_nExitCode then says
    // which: 0 when the command was carried out.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCSTR m_pszAppName = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    MSG m_msgCur = {};
    int m_nExitCode = 0;
    // Set by ProcessShellCommand when start-up ends because a command that ends the process
    // was carried out: the process then exits with m_nExitCode, not with a failed start's code.
    BOOL m_bShellCommandDone = FALSE;

protected:
    void SaveStdProfileSettings();

    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;
    std::vector<CDocTemplate*> m_templates;
    std::vector<CString> m_recentFiles;
    UINT m_nMaxMRU = 0;
    BOOL m_bShellOpen = FALSE;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// Runs the application object: InitInstance, Run, ExitInstance. The process exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// Shows a message box owned by the main window, with the application's name as caption.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);
// Test seam: answers message boxes instead of a modal window; nullptr shows them again.
// Returns the one set before.
typedef int (*AFX_MESSAGEBOXPROC)(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
AFX_MESSAGEBOXPROC AfxSetMessageBoxProc(AFX_MESSAGEBOXPROC pfn);
int AfxShowMessageBox(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
BOOL AfxOleInit();
void AfxEnableControlContainer();
// The full path of a file name, a relative one taken from the current folder; the name as it
// is when it cannot be resolved.
CString AfxGetFullPath(LPCSTR lpszFileName);
// Converts UTF-16 to the ANSI code page; FALSE when a character has no exact equivalent.
BOOL AfxWideToAnsi(LPCWSTR pszWide, CString& strAnsi);

// Sent to a window and its descendants at idle time so that bars update their items.
#define WM_IDLEUPDATECMDUI 0x0363

// Commands the class library answers.
#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_FILE_PRINT_DIRECT
#define ID_FILE_PRINT_DIRECT 0xE108
#endif
