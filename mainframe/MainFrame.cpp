#include "mainframe/MainFrame.h"

#include "app/VelaPlayerView.h"
#include "mainframe/ImageSources.h"
#include "mainframe/MainFrameWiring.h"
#include "mainframe/MyToolbarLabel.h"
#include "resource.h"

#include <comdef.h>
#include <shlobj.h>

#include <memory>
#include <vector>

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

namespace {

// Frees the items of a batch that never reached the player.
class BatchGuard
{
public:
    explicit BatchGuard(CList<ImageItem*, ImageItem* const&>& batch) : m_batch(batch) {}
    ~BatchGuard() { DeleteBatch(m_batch); }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    CList<ImageItem*, ImageItem* const&>& m_batch;
};

} // namespace

// The folder browser starts at the folder given as the callback's data.
int CALLBACK BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED)
        ::SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, lpData);
    return 0;
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CBCGPFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext)
{
    return CFrameWnd::OnCreateClient(lpcs, pContext);
}

// --- Creation and layout

int CMainFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CBCGPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    if (!CreateMainFrameBars(this, m_wndMenuBar, m_wndToolBar, m_wndDisplayToolBar, m_wndStatusBar))
        return -1;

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

    m_wndSettingBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndPropBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHideBars(CBRS_ALIGN_ANY, FALSE);

    DockMainFrameBars(this, m_wndMenuBar, m_wndToolBar, m_wndDisplayToolBar);
    DockControlBar(&m_wndOutput);

    FillSpinBox(ID_FRAME_RATE_EDIT, 1, 30, 15, "15");
    FillSpinBox(ID_OFFSET_EDIT, 1, 10000, 1, "1");
    return 0;
}

void CMainFrame::FillSpinBox(UINT nCmd, int nMin, int nMax, int nPos, LPCSTR lpszText)
{
    auto* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarSpinEditBoxButton, FindEditBox(nCmd));
    CWnd* pEdit = pBox ? pBox->GetEditBox() : nullptr;
    if (!pEdit)
        return;
    if (CWnd* pSpin = pBox->GetSpinControl()) {
        pSpin->SendMessage(UDM_SETRANGE32, WPARAM(nMin), LPARAM(nMax));
        pSpin->SendMessage(UDM_SETPOS, 0, LPARAM(nPos));
    }
    pEdit->SetWindowText(lpszText);
}

void CMainFrame::OnDestroy()
{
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
        PostMessage(WM_CLOSE);
        return;
    }
    CBCGPFrameWnd::OnClose();
}

// --- Labels and spin boxes

void CMainFrame::ReplaceToolbarPlaceholders()
{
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

    m_wndToolBar.ReplaceButton(ID_BLANK_LABEL, CMyToolbarLabel(ID_BLANK_LABEL, nullptr));
}

LRESULT CMainFrame::OnToolbarReset(WPARAM wParam, LPARAM)
{
    if (UINT(wParam) == IDR_MAINFRAME)
        ReplaceToolbarPlaceholders();
    return 0;
}

void CMainFrame::OnViewCustomize()
{
    CBCGPToolbarCustomize* pDlgCust = new CBCGPToolbarCustomize(this, TRUE, 15, nullptr);
    ReplaceToolbarPlaceholders();
    pDlgCust->Create();
}

void CMainFrame::OnUpdateEditBoxes(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !m_player.m_images.IsEmpty() && !IsPlayerWaiting());
}

void CMainFrame::OnFrameRateEdit()
{
}

void CMainFrame::OnOffsetEdit()
{
}

CBCGPToolbarEditBoxButton* CMainFrame::FindEditBox(UINT nCmd)
{
    CObList listButtons;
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
    CMainFrame* pMain = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    COutputBar* pOutput = (pMain ? pMain : this)->GetOutputBar();
    pOutput->AddLog("%s", lpszText ? lpszText : "");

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
    if (!text)
        return 0;
    switch (UINT(wParam)) {
    case PLAYERMSG_LOG:
    case PLAYERMSG_WARNING:
    case PLAYERMSG_ERROR:
        ShowMessage(text.get(), int(wParam));
        break;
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

// --- Loading and clearing

void CMainFrame::AppendBatch(CList<ImageItem*, ImageItem* const&>& batch, BOOL bWasEmpty)
{
    SortBatch(batch);
    UINT nCount = UINT(batch.GetCount());
    m_player.AppendImages(batch);

    CString strMessage;
    strMessage.Format("已成功加载 %u 张图像.", nCount);
    ShowMessage(strMessage, PLAYERMSG_LOG);

    m_player.m_nTotalFrames = m_player.m_images.GetCount();
    m_player.m_hNotifyWnd = m_hWnd;
    CView* pView = GetActiveView();
    m_player.m_hVideoWnd = pView ? pView->m_hWnd : nullptr;

    CString strError;
    m_player.PrepareImages(strError);
    if (bWasEmpty && m_player.HasImages())
        m_player.ShowFirst(strError);
}

void CMainFrame::OnLoadImages()
{
    if (IsPlayerWaiting())
        return;
    CString strFilter;
    ATL::CSimpleArray<GUID> aguidFileTypes;
    HRESULT hr = ATL::CImage::GetImporterFilterString(strFilter, aguidFileTypes, "所有图片文件", 0, '|');
    if (FAILED(hr)) {
        CString strError;
        strError.Format("获取图片格式列表失败:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
        ShowMessage(strError, PLAYERMSG_ERROR);
        return;
    }

    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter,
                    nullptr, 0, TRUE);
    dlg.m_ofn.nFilterIndex = 1;
    const DWORD kNameBufferSize = 260000000;
    std::unique_ptr<char[]> names(new char[kNameBufferSize]());
    dlg.m_ofn.lpstrFile = names.get();
    dlg.m_ofn.nMaxFile = kNameBufferSize;
    if (dlg.DoModal() != IDOK)
        return;

    CWaitCursor wait;
    BOOL bWasEmpty = m_player.m_images.IsEmpty();
    CList<ImageItem*, ImageItem* const&> batch;
    BatchGuard guard(batch);
    for (POSITION pos = dlg.GetStartPosition(); pos;) {
        ImageItem* pItem = new ImageItem;
        batch.AddTail(pItem);
        pItem->m_strPath = dlg.GetNextPathName(pos);
    }
    names.reset();
    AppendBatch(batch, bWasEmpty);
}

void CMainFrame::OnOpenFolder()
{
    if (IsPlayerWaiting())
        return;
    char szDisplayName[MAX_PATH] = {};
    char szTitle[MAX_PATH] = "选择文件夹";
    char szPath[MAX_PATH] = {};
    char szInitial[MAX_PATH] = {};

    BROWSEINFOA bi = {};
    bi.hwndOwner = m_hWnd;
    bi.pidlRoot = nullptr;
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = szTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;
    bi.lpfn = &BrowseCallbackProc;
    bi.lParam = reinterpret_cast<LPARAM>(szInitial);

    IMalloc* pMalloc = nullptr;
    if (FAILED(::SHGetMalloc(&pMalloc)) || !pMalloc)
        return;
    BOOL bChosen = FALSE;
    if (LPITEMIDLIST pidl = AfxBrowseForFolder(&bi)) {
        bChosen = ::SHGetPathFromIDListA(pidl, szPath);
        pMalloc->Free(pidl);
    }
    pMalloc->Release();
    if (!bChosen || !szPath[0])
        return;

    CWaitCursor wait;
    BOOL bWasEmpty = m_player.m_images.IsEmpty();
    CList<ImageItem*, ImageItem* const&> batch;
    BatchGuard guard(batch);
    CString strError;
    if (!CollectFolderJpegs(szPath, batch, strError)) {
        ShowMessage(strError, PLAYERMSG_ERROR);
        return;
    }
    AppendBatch(batch, bWasEmpty);
}

void CMainFrame::OnClearImages()
{
    if (IsPlayerWaiting())
        return;
    CWaitCursor wait;
    CString strError;
    m_player.Stop(strError);
    if (!m_player.HasImages())
        return;
    m_player.ClearImages(strError);
    ShowMessage("清除图像成功！", PLAYERMSG_LOG);
    if (CDocument* pDoc = GetActiveDocument())
        pDoc->SetTitle("空文件");
    RepaintView();
}

void CMainFrame::OnUpdateNotPlaying(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !IsPlayerWaiting());
}

void CMainFrame::OnUpdateClearImages(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_player.HasImages() && !IsPlayerWaiting());
}

void CMainFrame::RepaintView()
{
    if (CView* pView = GetActiveView())
        pView->Invalidate(TRUE);
}

// --- Playback and display modes

void CMainFrame::OnPlay()
{
    if (IsPlayerWaiting())
        return;
    CWaitCursor wait;
    try {
        if (CBCGPToolbarEditBoxButton* pBox = FindEditBox(ID_FRAME_RATE_EDIT)) {
            CString strRate;
            if (CWnd* pEdit = pBox->GetEditBox())
                pEdit->GetWindowText(strRate);
            int nRate = ParseLeadingInt(strRate);
            if (nRate < 1 || nRate > 30) {
                ShowMessage("请输入正确的帧率，应为1~30间的整数。", PLAYERMSG_LOG);
                return;
            }
            m_player.m_nFrameRate = unsigned(nRate);
        }
    } catch (CException* e) {
        char szMessage[200] = {};
        e->GetErrorMessage(szMessage, sizeof szMessage);
        e->Delete();
        CString strReport = CString("更新帧率失败:") + szMessage;
        ShowMessage(strReport, PLAYERMSG_LOG);
    } catch (...) {
        ShowMessage("更新帧率失败：未知异常", PLAYERMSG_LOG);
    }

    CString strError;
    if (m_player.GetState() == PLAYSTATE_PAUSED) {
        if (!m_player.Resume(strError))
            ShowMessage(strError, PLAYERMSG_ERROR);
        return;
    }
    if (m_player.HasImages()) {
        CView* pView = GetActiveView();
        if (m_player.Play(pView ? pView->m_hWnd : nullptr, strError))
            ShowMessage("开始播放图像...", PLAYERMSG_LOG);
        else
            ShowMessage(strError, PLAYERMSG_ERROR);
        return;
    }
    ShowMessage("请首先加载图像！", PLAYERMSG_WARNING);
}

void CMainFrame::OnUpdatePlay(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && m_player.HasImages() && !IsPlayerWaiting());
}

void CMainFrame::OnPause()
{
    if (IsPlayerWaiting())
        return;
    CString strError;
    if (m_player.Pause(strError))
        ShowMessage("暂停播放图像！", PLAYERMSG_LOG);
    else
        ShowMessage(strError, PLAYERMSG_ERROR);
}

void CMainFrame::OnUpdatePause(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_player.GetState() == PLAYSTATE_PLAYING && !IsPlayerWaiting());
}

void CMainFrame::OnStop()
{
    if (IsPlayerWaiting())
        return;
    CWaitCursor wait;
    CString strError;
    if (!m_player.Stop(strError)) {
        ShowMessage(strError, PLAYERMSG_ERROR);
        return;
    }
    ShowMessage("停止播放图像！", PLAYERMSG_LOG);
    if (m_player.HasImages())
        m_player.ShowFirst(strError);
}

void CMainFrame::OnUpdateStop(CCmdUI* pCmdUI)
{
    int nState = m_player.GetState();
    pCmdUI->Enable((nState == PLAYSTATE_PLAYING || nState == PLAYSTATE_PAUSED) && !IsPlayerWaiting());
}

void CMainFrame::SetDisplayMode(int nMode)
{
    if (IsPlayerWaiting())
        return;
    m_player.m_nDisplayMode = nMode;
    RepaintView();
}

void CMainFrame::UpdateDisplayMode(CCmdUI* pCmdUI, int nMode)
{
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !IsPlayerWaiting());
    pCmdUI->SetCheck(m_player.m_nDisplayMode == nMode);
}

void CMainFrame::OnViewOriginalSize()
{
    SetDisplayMode(DISPLAYMODE_ORIGINAL_SIZE);
}

void CMainFrame::OnUpdateViewOriginalSize(CCmdUI* pCmdUI)
{
    UpdateDisplayMode(pCmdUI, DISPLAYMODE_ORIGINAL_SIZE);
}

void CMainFrame::OnViewFitWindow()
{
    SetDisplayMode(DISPLAYMODE_FIT_WINDOW);
}

void CMainFrame::OnUpdateViewFitWindow(CCmdUI* pCmdUI)
{
    UpdateDisplayMode(pCmdUI, DISPLAYMODE_FIT_WINDOW);
}

void CMainFrame::OnViewFillWindow()
{
    SetDisplayMode(DISPLAYMODE_FILL_WINDOW);
}

void CMainFrame::OnUpdateViewFillWindow(CCmdUI* pCmdUI)
{
    UpdateDisplayMode(pCmdUI, DISPLAYMODE_FILL_WINDOW);
}

// --- Navigation

void CMainFrame::OnFirstFrame()
{
    if (IsPlayerWaiting() || !m_player.HasImages())
        return;
    CString strError;
    m_player.ShowFirst(strError);
}

void CMainFrame::OnLastFrame()
{
    if (IsPlayerWaiting() || !m_player.HasImages())
        return;
    CString strError;
    m_player.ShowLast(strError);
}

BOOL CMainFrame::ReadOffset(int& nOffset)
{
    nOffset = 1;
    CBCGPToolbarEditBoxButton* pBox = FindEditBox(ID_OFFSET_EDIT);
    if (!pBox)
        return TRUE;
    CString strOffset;
    if (CWnd* pEdit = pBox->GetEditBox())
        pEdit->GetWindowText(strOffset);
    nOffset = ParseLeadingInt(strOffset);
    if (nOffset < 1 || nOffset > 10000) {
        ShowMessage("请输入正确的偏移值，应为1~10000间的整数。", PLAYERMSG_LOG);
        return FALSE;
    }
    return TRUE;
}

void CMainFrame::OnStepForward()
{
    if (IsPlayerWaiting())
        return;
    CWaitCursor wait;
    int nOffset;
    if (!ReadOffset(nOffset))
        return;
    CString strError;
    m_player.StepForward(nOffset, strError);
}

void CMainFrame::OnStepBackward()
{
    if (IsPlayerWaiting())
        return;
    CWaitCursor wait;
    int nOffset;
    if (!ReadOffset(nOffset))
        return;
    CString strError;
    m_player.StepBackward(nOffset, strError);
}

void CMainFrame::OnUpdateTowardsStart(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !m_player.m_images.IsEmpty() &&
                   m_player.m_pCurrent.load() != m_player.m_images.GetHead() && !IsPlayerWaiting());
}

void CMainFrame::OnUpdateTowardsEnd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !m_player.m_images.IsEmpty() &&
                   m_player.m_pCurrent.load() != m_player.m_images.GetTail() && !IsPlayerWaiting());
}
