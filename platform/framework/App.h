// CWinApp: the application object, its message loop and idle processing.
#pragma once

#include "framework/Wnd.h"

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

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCSTR m_pszAppName = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    MSG m_msgCur = {};
    int m_nExitCode = 0;

protected:
    CString m_strAppName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// Runs the application object: InitInstance, Run, ExitInstance. The process exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// Sent to a window and its descendants at idle time so that bars update their items.
#define WM_IDLEUPDATECMDUI 0x0363
