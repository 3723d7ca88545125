/*
 * Runs the real application inside the test process. StartApp calls InitInstance once on an
 * emptied registry and first routes the kit's message boxes to RecordBox, so a box is stored in
 * Boxes() instead of waiting for the user. The other helpers work on the live main frame: commands
 * go in as WM_COMMAND, update state is read through a test CCmdUI, and the log pane's edit control
 * is reached through the output bar's tab window. ResetPlayer returns player, toolbar boxes, log
 * and boxes to a known state between tests. A global gtest environment closes the frame and clears
 * the registry after the last test.
 */
#include "AppHost.h"
#include "ChildApp.h"

#include "resource.h"

#include <gtest/gtest.h>

namespace vela_test {

const char kVelaProfileKey[] = "Software\\OrvanTech\\Vela";

void ClearVelaRegistry()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kVelaProfileKey);
}

namespace {

// A missing text or caption is stored as an empty string. Returning IDOK makes the caller go on as
// if OK had been pressed, and logAtShow captures the log as it was when the box would have opened.
int RecordBox(const BCGP_MSGBOXPARAMS* pParams)
{
    Boxes().push_back({pParams->lpszText ? pParams->lpszText : "", pParams->lpszCaption ? pParams->lpszCaption : "",
                       UINT(pParams->dwStyle), LogText()});
    return IDOK;
}

CBCGPEditCtrl* LogEdit()
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return nullptr;
    // The log edit is tab 0 of the tab window with control id 1 inside the output bar.
    // FromHandlePermanent gives null for a window with no permanent class-library object, and the
    // whole lookup then yields nullptr.
    auto* pTabs = DYNAMIC_DOWNCAST(CBCGPTabWnd,
                                   CWnd::FromHandlePermanent(::GetDlgItem(pFrame->GetOutputBar()->m_hWnd, 1)));
    return pTabs ? DYNAMIC_DOWNCAST(CBCGPEditCtrl, pTabs->GetTabWnd(0)) : nullptr;
}

} // namespace

std::vector<RecordedBox>& Boxes()
{
    static std::vector<RecordedBox> boxes;
    return boxes;
}


CMainFrame* StartApp()
{
    static bool started = false;
    if (!started) {
        // The flag is set before InitInstance, so a failed start is not tried again. Later calls
        // return Frame(), which stays null in that case.
        started = true;
        ClearVelaRegistry();
        BCGPSetMessageBoxProc(&RecordBox);
        CWinApp* pApp = AfxGetApp();
        pApp->m_nCmdShow = SW_SHOWNORMAL;
        if (!pApp->InitInstance())
            return nullptr;
        PumpPending();
        IdleUpdate();
    }
    return Frame();
}

CMainFrame* Frame()
{
    return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
}

void IdleUpdate()
{
    PumpPending();
    CWinApp* pApp = AfxGetApp();
    // The class library's part of the idle pass, without the program's 20 ms sleep.
    pApp->CWinApp::OnIdle(0);
    PumpPending();
}

void SendCommand(UINT nID)
{
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

bool IsEnabled(UINT nID, int* pCheck)
{
    CTestCmdUI state;
    state.m_nID = nID;
    // Passing TRUE disables a command that has no update handler, as a menu does.
    state.DoUpdate(Frame(), TRUE);
    if (pCheck)
        *pCheck = state.m_nCheck;
    return state.m_bEnabled != FALSE;
}

std::string LogText()
{
    CBCGPEditCtrl* pEdit = LogEdit();
    if (!pEdit)
        return std::string();
    CString text;
    pEdit->GetWindowText(text);
    return text.Str();
}

std::vector<std::string> LogLines()
{
    return SplitLogLines(LogText());
}

void ClearLog()
{
    if (CBCGPEditCtrl* pEdit = LogEdit())
        pEdit->SetWindowText("");
}

void SetBoxText(UINT nCmd, const char* text)
{
    CObList buttons;
    CBCGPToolBar::GetCommandButtons(nCmd, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;) {
        if (auto* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, buttons.GetNext(pos))) {
            if (pBox->GetEditBox())
                pBox->GetEditBox()->SetWindowText(text);
        }
    }
}

std::string BoxText(UINT nCmd)
{
    CObList buttons;
    CBCGPToolBar::GetCommandButtons(nCmd, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;) {
        if (auto* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, buttons.GetNext(pos))) {
            CString text;
            if (pBox->GetEditBox())
                pBox->GetEditBox()->GetWindowText(text);
            return text.Str();
        }
    }
    return "<none>";
}

void ResetPlayer(const char* rate, const char* offset)
{
    CMainFrame* pFrame = Frame();
    CString strError;
    // Stop runs before ClearImages, and each error text lands in strError and is ignored. Boxes()
    // is emptied last, so boxes raised during the reset are dropped too.
    pFrame->m_player.Stop(strError);
    pFrame->m_player.ClearImages(strError);
    pFrame->m_player.m_nDisplayMode = DISPLAYMODE_ORIGINAL_SIZE;
    if (CDocument* pDoc = pFrame->GetActiveDocument())
        pDoc->SetTitle("空文件");
    PumpPending();
    SetBoxText(ID_FRAME_RATE_EDIT, rate);
    SetBoxText(ID_OFFSET_EDIT, offset);
    ClearLog();
    Boxes().clear();
}

} // namespace vela_test

namespace {

// Closes the main window at the end, as the user would, so that it saves its state and
// stops the player before the process ends.
class CloseAppAtEnd : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (CMainFrame* pFrame = vela_test::Frame()) {
            // WM_CLOSE lets the frame save its state and stop the player. ExitInstance is then
            // called directly, and the registry is cleared so that no saved state outlives the
            // run.
            pFrame->SendMessage(WM_CLOSE);
            vela_test::PumpPending();
        }
        AfxGetApp()->ExitInstance();
        vela_test::ClearVelaRegistry();
    }
};

// gtest takes ownership of the environment. Registering it during static initialisation puts it in
// place before the tests run.
const ::testing::Environment* const g_closeAppAtEnd = ::testing::AddGlobalTestEnvironment(new CloseAppAtEnd);

} // namespace
