#include "framework/App.h"

namespace {
CWinApp* g_pApp = nullptr;
} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCSTR lpszAppName) : m_strAppName(lpszAppName)
{
    g_pApp = this;
    m_pszAppName = lpszAppName ? m_strAppName.GetString() : nullptr;
    m_hInstance = ::GetModuleHandleA(nullptr);
}

CWinApp::~CWinApp()
{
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
    return ::GetModuleHandleA(nullptr);
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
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
    if (::GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0) {
        m_nExitCode = int(m_msgCur.wParam);
        return FALSE;
    }
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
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
    LONG lIdleCount = 0;
    bool bIdle = true;
    MSG msg;
    for (;;) {
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = false;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            // Idle processing starts again after input, not after paints and timers.
            UINT m = m_msgCur.message;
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
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    int nResult;
    if (!pApp->InitInstance()) {
        // A start that failed ends with an error code.
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
            pApp->m_pMainWnd->DestroyWindow();
        pApp->ExitInstance();
        nResult = pApp->m_nExitCode ? pApp->m_nExitCode : 1;
    } else {
        nResult = pApp->Run();
    }
    return nResult;
}
