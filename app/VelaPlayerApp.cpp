/*
 * Sets up the application object. Its constructor registers every visual theme with the command
 * that selects it, picks the dark theme to start with and sets the toolbar options. InitInstance
 * then brings up common controls, OLE, the registry settings, the user tools and the
 * single-document template that ties the document, main frame and view together. After that it
 * processes the command line and shows the frame. While the message queue is empty, OnIdle paces
 * the loop, either through the active view or with a plain sleep.
 */
#include "app/VelaPlayerApp.h"

#include "app/AboutDlg.h"
#include "app/VelaPlayerDoc.h"
#include "app/VelaPlayerView.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameWiring.h"
#include "resource.h"

#include <commctrl.h>

#include <new>

BEGIN_MESSAGE_MAP(CVelaPlayerApp, CBCGPWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CVelaPlayerApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

namespace {

// Pairs a visual theme with the command ID that selects it.
struct ThemeCommand
{
    BCGP_VISUAL_THEME theme;
    UINT nCmdID;
};

// In the order they are registered.
const ThemeCommand kThemes[] = {
    {BCGP_VISUAL_THEME_OFFICE_2000, 32826},        {BCGP_VISUAL_THEME_OFFICE_XP, 32827},
    {BCGP_VISUAL_THEME_OFFICE_2003, 32828},        {BCGP_VISUAL_THEME_VS_2005, 32830},
    {BCGP_VISUAL_THEME_VS_2008, 32835},            {BCGP_VISUAL_THEME_VS_2010, 32836},
    {BCGP_VISUAL_THEME_VS_2012_LIGHT, 32841},      {BCGP_VISUAL_THEME_VS_2012_DARK, 32842},
    {BCGP_VISUAL_THEME_VS_2012_BLUE, 32843},       {BCGP_VISUAL_THEME_WINDOWS_NATIVE, 32829},
    {BCGP_VISUAL_THEME_OFFICE_2007_BLUE, 32831},   {BCGP_VISUAL_THEME_OFFICE_2007_BLACK, 32832},
    {BCGP_VISUAL_THEME_OFFICE_2007_SILVER, 32833}, {BCGP_VISUAL_THEME_OFFICE_2007_AQUA, 32834},
    {BCGP_VISUAL_THEME_OFFICE_2010_BLUE, 32837},   {BCGP_VISUAL_THEME_OFFICE_2010_BLACK, 32838},
    {BCGP_VISUAL_THEME_OFFICE_2010_SILVER, 32839}, {BCGP_VISUAL_THEME_WINDOWS_7, 32840},
    {BCGP_VISUAL_THEME_OFFICE_2013_WHITE, 32844},  {BCGP_VISUAL_THEME_OFFICE_2013_LIGHT_GRAY, 32845},
    {BCGP_VISUAL_THEME_OFFICE_2013_DARK_GRAY, 32846},
};

} // namespace

// The one application object. Because it is global, it is constructed before the framework calls
// InitInstance, so the themes are registered first.
CVelaPlayerApp theApp;

CVelaPlayerApp::CVelaPlayerApp()
{
    for (const ThemeCommand& t : kThemes)
        AddVisualTheme(t.theme, t.nCmdID);
    SetVisualTheme(BCGP_VISUAL_THEME_VS_2012_DARK);

    SetToolbarOptions(MainToolbarOptions());
}

CVelaPlayerApp::~CVelaPlayerApp() = default;

BOOL CVelaPlayerApp::InitInstance()
{
    // The structure is zeroed and given its size, which the call requires, before the control
    // classes are chosen.
    INITCOMMONCONTROLSEX icc = {};
    icc.dwSize = sizeof icc;
    icc.dwICC = 0xFF;
    ::InitCommonControlsEx(&icc);

    CBCGPWinApp::InitInstance();

    // If OLE does not start, the message is shown and FALSE is returned, which ends the program
    // before any window exists.
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK, UINT(-1));
        return FALSE;
    }
    AfxEnableControlContainer();

    SetRegistryKey("OrvanTech\\Vela");
    // Keeps a list of the four most recently used files, read from under the registry key just
    // set.
    LoadStdProfileSettings(4);
    SetRegistryBase("Settings");
    SetAppName("OrvanVela图像播放器 v1.3");

    EnableUserTools(ID_TOOLS_ENTRY, ID_USER_TOOL1, ID_USER_TOOL10, RUNTIME_CLASS(CBCGPUserTool), 0, 0);

    // With nothrow new, a failed allocation gives null, so the start ends with FALSE instead of an
    // exception.
    CSingleDocTemplate* pDocTemplate = new (std::nothrow) CSingleDocTemplate(
        IDR_MAINFRAME, RUNTIME_CLASS(CVelaPlayerDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVelaPlayerView));
    if (!pDocTemplate)
        return FALSE;
    // From here the application owns the template.
    AddDocTemplate(pDocTemplate);

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // For a plain start this creates the first document with its frame and view. A FALSE result
    // ends the start.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // A command line that asks for no window (/dde, awaiting a conversation this program
    // does not hold) ends the start here.
    if (!m_pMainWnd)
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

// Returning TRUE keeps the framework calling OnIdle while no message waits. Each call therefore
// sleeps about 20 ms, through the view or directly, so the loop does not spin. lCount is passed
// on, but the view ignores it.
BOOL CVelaPlayerApp::OnIdle(LONG lCount)
{
    CBCGPWinApp::OnIdle(lCount);
    CVelaPlayerView* pView = nullptr;
    // Null when there is no main window, when it is not a CMainFrame, or when the active view is
    // not the player view. In each of these cases the loop falls back to the plain sleep.
    if (CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, m_pMainWnd))
        pView = DYNAMIC_DOWNCAST(CVelaPlayerView, pFrame->GetActiveView());
    if (pView)
        pView->IdleWait(lCount);
    else
        ::Sleep(20);
    return TRUE;
}

int CVelaPlayerApp::ExitInstance()
{
    return CBCGPWinApp::ExitInstance();
}

void CVelaPlayerApp::BeforeLoadState()
{
    GetContextMenuManager()->AddMenu("My menu", IDR_CONTEXT_MENU);
}

void CVelaPlayerApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
