/*
 * Frame window of the player. On creation it builds the menu bar, toolbars, status bar and docked
 * panes through the wiring helpers, and sets the frame-rate box to 1 to 30 starting at 15 and the
 * offset box to 1 to 10000 starting at 1. A toolbar reset or the customize dialog puts the label
 * and spin-box buttons in place of their placeholders. Each text the player posts is logged, shown
 * in a message box for warnings and errors, or used as the window and document title. A close is
 * posted again while the player waits, and destruction clears the images first.
 */
#include "mainframe/MainFrame.h"

#include "mainframe/MainFrameWiring.h"
#include "mainframe/MyToolbarLabel.h"
#include "resource.h"

#include <memory>

// Makes the class creatable at run time and lets DYNAMIC_DOWNCAST recognize it, as ShowMessage
// does with the main window.
IMPLEMENT_DYNCREATE(CMainFrame, CBCGPFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CBCGPFrameWnd)
    ON_WM_CREATE()
    ON_REGISTERED_MESSAGE(BCGM_RESETTOOLBAR, &CMainFrame::OnToolbarReset)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND(ID_VIEW_CUSTOMIZE, &CMainFrame::OnViewCustomize)
    ON_REGISTERED_MESSAGE(BCGM_RESETTOOLBAR, &CMainFrame::OnToolbarReset)
    ON_COMMAND(ID_FRAME_RATE_EDIT, &CMainFrame::OnFrameRateEdit)
    ON_UPDATE_COMMAND_UI(ID_FRAME_RATE_EDIT, &CMainFrame::OnUpdateEditBoxes)
    ON_COMMAND(ID_OFFSET_EDIT, &CMainFrame::OnOffsetEdit)
    ON_UPDATE_COMMAND_UI(ID_OFFSET_EDIT, &CMainFrame::OnUpdateEditBoxes)
    ON_MESSAGE(WM_PLAYER_MESSAGE, &CMainFrame::OnPlayerMessage)
    ON_WM_TIMER()
    ON_COMMAND(ID_LOAD_IMAGES, &CMainFrame::OnLoadImages)
    ON_UPDATE_COMMAND_UI(ID_LOAD_IMAGES, &CMainFrame::OnUpdateNotPlaying)
    ON_COMMAND(ID_CLEAR_IMAGES, &CMainFrame::OnClearImages)
    ON_UPDATE_COMMAND_UI(ID_CLEAR_IMAGES, &CMainFrame::OnUpdateClearImages)
    ON_COMMAND(ID_OPEN_FOLDER, &CMainFrame::OnOpenFolder)
    ON_UPDATE_COMMAND_UI(ID_OPEN_FOLDER, &CMainFrame::OnUpdateNotPlaying)
    ON_COMMAND(ID_PLAY, &CMainFrame::OnPlay)
    ON_UPDATE_COMMAND_UI(ID_PLAY, &CMainFrame::OnUpdatePlay)
    ON_COMMAND(ID_PAUSE, &CMainFrame::OnPause)
    ON_UPDATE_COMMAND_UI(ID_PAUSE, &CMainFrame::OnUpdatePause)
    ON_COMMAND(ID_STOP, &CMainFrame::OnStop)
    ON_UPDATE_COMMAND_UI(ID_STOP, &CMainFrame::OnUpdateStop)
    ON_COMMAND(ID_LAST_FRAME, &CMainFrame::OnLastFrame)
    ON_UPDATE_COMMAND_UI(ID_LAST_FRAME, &CMainFrame::OnUpdateTowardsEnd)
    ON_COMMAND(ID_STEP_FORWARD, &CMainFrame::OnStepForward)
    ON_UPDATE_COMMAND_UI(ID_STEP_FORWARD, &CMainFrame::OnUpdateTowardsEnd)
    ON_COMMAND(ID_STEP_BACKWARD, &CMainFrame::OnStepBackward)
    ON_UPDATE_COMMAND_UI(ID_STEP_BACKWARD, &CMainFrame::OnUpdateTowardsStart)
    ON_COMMAND(ID_FIRST_FRAME, &CMainFrame::OnFirstFrame)
    ON_UPDATE_COMMAND_UI(ID_FIRST_FRAME, &CMainFrame::OnUpdateTowardsStart)
    ON_UPDATE_COMMAND_UI(ID_FRAME_RATE_EDIT, &CMainFrame::OnUpdateNotPlaying)
    ON_COMMAND(ID_VIEW_ORIGINAL_SIZE, &CMainFrame::OnViewOriginalSize)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ORIGINAL_SIZE, &CMainFrame::OnUpdateViewOriginalSize)
    ON_COMMAND(ID_VIEW_FIT_WINDOW, &CMainFrame::OnViewFitWindow)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FIT_WINDOW, &CMainFrame::OnUpdateViewFitWindow)
    ON_COMMAND(ID_VIEW_FILL_WINDOW, &CMainFrame::OnViewFillWindow)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FILL_WINDOW, &CMainFrame::OnUpdateViewFillWindow)
    // Closing while the player waits is deferred until the wait is over.
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Turns the base's result into exactly TRUE or FALSE.
    return CBCGPFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext)
{
    return CFrameWnd::OnCreateClient(lpcs, pContext);
}

// --- Creation and layout

int CMainFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    // Returning -1 makes the window's creation fail; any bar or pane that cannot be created below
    // does the same.
    if (CBCGPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    if (!CreateMainFrameBars(this, m_wndMenuBar, m_wndToolBar, m_wndDisplayToolBar, m_wndStatusBar))
        return -1;

    // Magenta pixels are transparent; icon 0 goes to the setting bar and icon 1 to the output
    // pane, both as small icons.
    CBCGPToolBarImages imagesPanes;
    imagesPanes.SetImageSize(CSize(16, 16));
    imagesPanes.SetTransparentColor(RGB(255, 0, 255));
    imagesPanes.Load(IDB_PANE_ICONS);
    // This kit has no scale factor for the screen's resolution: 1.0.
    imagesPanes.SmoothResize(1.0);
    m_wndSettingBar.SetIcon(imagesPanes.ExtractIcon(0), FALSE);

    if (!CreateLogPane(this, m_wndOutput))
        return -1;
    m_wndOutput.SetIcon(imagesPanes.ExtractIcon(1), FALSE);

    // Docking is enabled on the panes and the frame before any bar is docked.
    m_wndSettingBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndPropBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHideBars(CBRS_ALIGN_ANY, FALSE);

    DockMainFrameBars(this, m_wndMenuBar, m_wndToolBar, m_wndDisplayToolBar);
    DockControlBar(&m_wndOutput);

    // Done after the toolbars exist, since FillSpinBox finds the buttons among the toolbars'
    // command buttons and does nothing when none is found.
    FillSpinBox(ID_FRAME_RATE_EDIT, 1, 30, 15, "15");
    FillSpinBox(ID_OFFSET_EDIT, 1, 10000, 1, "1");
    return 0;
}

void CMainFrame::FillSpinBox(UINT nCmd, int nMin, int nMax, int nPos, LPCSTR lpszText)
{
    // A button that is not a spin edit box, or has no edit window yet, leaves the box untouched.
    auto* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarSpinEditBoxButton, FindEditBox(nCmd));
    CWnd* pEdit = pBox ? pBox->GetEditBox() : nullptr;
    if (!pEdit)
        return;
    if (CWnd* pSpin = pBox->GetSpinControl()) {
        // UDM_SETRANGE32 takes the minimum in wParam and the maximum in lParam; the text is
        // written last, so the box shows the given text.
        pSpin->SendMessage(UDM_SETRANGE32, WPARAM(nMin), LPARAM(nMax));
        pSpin->SendMessage(UDM_SETPOS, 0, LPARAM(nPos));
    }
    pEdit->SetWindowText(lpszText);
}

void CMainFrame::OnDestroy()
{
    // The images are cleared while the frame still exists, before the base class destroys it.
    OnClearImages();
    CBCGPFrameWnd::OnDestroy();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CBCGPFrameWnd::OnSize(nType, cx, cy);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    CBCGPFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnClose()
{
    // Closing now would destroy the frame and the player under the waiting code: the wait
    // holds back a posted close and posts it again once it is over.
    if (IsPlayerWaiting()) {
        // Each posted close returns at once, so the close is retried as the message loop turns
        // until the wait is over.
        PostMessage(WM_CLOSE);
        return;
    }
    CBCGPFrameWnd::OnClose();
}

// --- Labels and spin boxes

void CMainFrame::ReplaceToolbarPlaceholders()
{
    // The ranges given here match the ones FillSpinBox sets on the created controls; 40 and 60 are
    // the boxes' widths.
    m_wndToolBar.ReplaceButton(ID_FRAME_RATE_LABEL, CMyToolbarLabel(ID_FRAME_RATE_LABEL, "帧率:"));

    CBCGPToolbarSpinEditBoxButton rate(ID_FRAME_RATE_EDIT, GetCmdMgr()->GetCmdImage(ID_FRAME_RATE_EDIT, FALSE),
                                       ES_AUTOHSCROLL, 40);
    rate.SetPrompt("输入帧率");
    rate.SetRange(1, 30);
    m_wndToolBar.ReplaceButton(ID_FRAME_RATE_EDIT, rate);

    CBCGPToolbarSpinEditBoxButton offset(ID_OFFSET_EDIT, GetCmdMgr()->GetCmdImage(ID_OFFSET_EDIT, FALSE),
                                         ES_AUTOHSCROLL, 60);
    offset.SetPrompt("偏移值");
    offset.SetRange(1, 10000);
    m_wndToolBar.ReplaceButton(ID_OFFSET_EDIT, offset);

    // The blank label gets no text.
    m_wndToolBar.ReplaceButton(ID_BLANK_LABEL, CMyToolbarLabel(ID_BLANK_LABEL, nullptr));
}

LRESULT CMainFrame::OnToolbarReset(WPARAM wParam, LPARAM)
{
    // Only the main toolbar gets its placeholders replaced; any other toolbar's reset is left as
    // it is.
    if (UINT(wParam) == IDR_MAINFRAME)
        ReplaceToolbarPlaceholders();
    return 0;
}

void CMainFrame::OnViewCustomize()
{
    // The placeholders are replaced before the modeless dialog opens, so customizing works on the
    // real buttons.
    CBCGPToolbarCustomize* pDlgCust = new CBCGPToolbarCustomize(this, TRUE, 15, nullptr);
    ReplaceToolbarPlaceholders();
    pDlgCust->Create();
}

void CMainFrame::OnUpdateEditBoxes(CCmdUI* pCmdUI)
{
    // The edit boxes can be used only when not playing, with images loaded and no wait in
    // progress.
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !m_player.m_images.IsEmpty() && !IsPlayerWaiting());
}

// Does nothing when the box issues its command; the box is enabled or disabled by
// OnUpdateEditBoxes.
void CMainFrame::OnFrameRateEdit()
{
}

void CMainFrame::OnOffsetEdit()
{
}

CBCGPToolbarEditBoxButton* CMainFrame::FindEditBox(UINT nCmd)
{
    CObList listButtons;
    // Collects the buttons bearing the command from all toolbars and returns the first that is an
    // edit box, or null when none is.
    if (CBCGPToolBar::GetCommandButtons(nCmd, listButtons) > 0) {
        for (POSITION pos = listButtons.GetHeadPosition(); pos;) {
            if (auto* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, listButtons.GetNext(pos)))
                return pBox;
        }
    }
    return nullptr;
}

// --- Reporting

int CMainFrame::ShowMessage(LPCSTR lpszText, int nKind)
{
    // Logs into the output bar of the application's main window when that is a CMainFrame,
    // otherwise into this frame's; a null text is logged as empty.
    CMainFrame* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    COutputBar* pOutput = (pMain ? pMain : this)->GetOutputBar();
    pOutput->AddLog("%s", lpszText ? lpszText : "");

    // Warnings and errors also open a message box with no owner window; plain log messages do not.
    if (nKind == PLAYERMSG_WARNING || nKind == PLAYERMSG_ERROR) {
        BCGP_MSGBOXPARAMS params;
        params.lpszText = lpszText;
        params.lpszCaption = nKind == PLAYERMSG_WARNING ? "警告" : "错误";
        params.dwStyle = nKind == PLAYERMSG_WARNING ? (MB_OK | MB_ICONEXCLAMATION) : (MB_OK | MB_ICONHAND);
        params.hInstance = ::GetModuleHandleA(nullptr);
        params.hwndOwner = nullptr;
        BCGPMessageBox(&params);
    }
    return 0;
}

LRESULT CMainFrame::OnPlayerMessage(WPARAM wParam, LPARAM lParam)
{
    // Only a text this player posted is used and freed; any other value is ignored.
    std::unique_ptr<char[]> text = m_player.TakeMessageText(lParam);
    // A value that does not come from this player gives no text, and the message is dropped.
    if (!text)
        return 0;
    switch (UINT(wParam)) {
    case PLAYERMSG_LOG:
    case PLAYERMSG_WARNING:
    case PLAYERMSG_ERROR:
        ShowMessage(text.get(), int(wParam));
        break;
    // A title goes to the frame's caption and to the active document, when there is one.
    case PLAYERMSG_TITLE:
        SetWindowText(text.get());
        if (CDocument* pDoc = GetActiveDocument())
            pDoc->SetTitle(text.get());
        break;
    default:
        break;
    }
    return 0;
}
