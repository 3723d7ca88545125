// CMainFrame's transport commands: play, pause and stop, the display modes, and navigation
// through the sequence.
#include "mainframe/MainFrame.h"

#include "mainframe/ImageSources.h"
#include "resource.h"

// --- Playback and display modes

void CMainFrame::OnPlay()
{
    if (IsPlayerWaiting())
        return;
    CWaitCursor wait;
    try {
        // The rate box is optional: with none on any toolbar, the player keeps its current
        // m_nFrameRate.
        if (CBCGPToolbarEditBoxButton* pBox = FindEditBox(ID_FRAME_RATE_EDIT)) {
            CString strRate;
            if (CWnd* pEdit = pBox->GetEditBox())
                pEdit->GetWindowText(strRate);
            int nRate = ParseLeadingInt(strRate);
            // The accepted range is 1 to 30. A value such as 0 or 31 logs the hint and returns
            // without starting, resuming or changing the rate.
            if (nRate < 1 || nRate > 30) {
                ShowMessage("请输入正确的帧率，应为1~30间的整数。", PLAYERMSG_LOG);
                return;
            }
            m_player.m_nFrameRate = unsigned(nRate);
        }
    } catch (CException* e) {
        // A failure while reading the rate is only logged; playback below still goes ahead with
        // the rate that was set before.
        char szMessage[200] = {};
        e->GetErrorMessage(szMessage, sizeof szMessage);
        e->Delete();
        CString strReport = CString("更新帧率失败:") + szMessage;
        ShowMessage(strReport, PLAYERMSG_LOG);
    } catch (...) {
        ShowMessage("更新帧率失败：未知异常", PLAYERMSG_LOG);
    }

    CString strError;
    // A paused player is resumed, not started again through Play.
    if (m_player.GetState() == PLAYSTATE_PAUSED) {
        if (!m_player.Resume(strError))
            ShowMessage(strError, PLAYERMSG_ERROR);
        return;
    }
    if (m_player.HasImages()) {
        CView* pView = GetActiveView();
        // Play receives the active view's window, or nullptr when there is no view.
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
    // A failed stop is reported and leaves the displayed frame alone; a successful stop returns
    // the display to the first frame.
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
    // Stop applies only to a player that is playing or paused.
    pCmdUI->Enable((nState == PLAYSTATE_PLAYING || nState == PLAYSTATE_PAUSED) && !IsPlayerWaiting());
}

void CMainFrame::SetDisplayMode(int nMode)
{
    if (IsPlayerWaiting())
        return;
    // The mode is stored first, then the view is repainted so it redraws in the new mode at once.
    m_player.m_nDisplayMode = nMode;
    RepaintView();
}

void CMainFrame::UpdateDisplayMode(CCmdUI* pCmdUI, int nMode)
{
    // Modes can be changed while stopped or paused. The button of the active mode is shown
    // checked, so the three buttons act as a radio group.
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
    // The offset is preset to 1, so a frame without an offset box steps by one frame.
    nOffset = 1;
    CBCGPToolbarEditBoxButton* pBox = FindEditBox(ID_OFFSET_EDIT);
    if (!pBox)
        return TRUE;
    CString strOffset;
    if (CWnd* pEdit = pBox->GetEditBox())
        pEdit->GetWindowText(strOffset);
    nOffset = ParseLeadingInt(strOffset);
    // When this returns FALSE, nOffset still holds the rejected value, such as 0 or 10001, so
    // callers must not use it.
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
    // An invalid offset, already reported by ReadOffset, cancels the step.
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
    // IsEmpty is tested before GetHead because MFC's CList::GetHead asserts on an empty list. The
    // button is disabled on the first frame, where there is nothing earlier to go to.
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !m_player.m_images.IsEmpty() &&
                   m_player.m_pCurrent.load() != m_player.m_images.GetHead() && !IsPlayerWaiting());
}

void CMainFrame::OnUpdateTowardsEnd(CCmdUI* pCmdUI)
{
    // This mirrors OnUpdateTowardsStart using the tail: the button is disabled on the last frame.
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !m_player.m_images.IsEmpty() &&
                   m_player.m_pCurrent.load() != m_player.m_images.GetTail() && !IsPlayerWaiting());
}
