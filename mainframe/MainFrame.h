// The main window: bars, the log pane, the auxiliary panes and the player, and every command
// of the player.
#pragma once

#include "mainframe/OutputBar.h"
#include "panes/BCGPPropBar.h"
#include "panes/SettingDlgBar.h"
#include "panes/WorkSpaceBar.h"
#include "playback/PlayHelper.h"
#include "uikit/UiKit.h"

class CMainFrame : public CBCGPFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext) override;

    // The one reporting routine: a log line, and a box for warnings and errors. The text is
    // never used as a format.
    int ShowMessage(LPCSTR lpszText, int nKind);
    COutputBar* GetOutputBar() { return &m_wndOutput; }

    CBCGPStatusBar m_wndStatusBar;
    CBCGPMenuBar m_wndMenuBar;
    CBCGPToolBar m_wndToolBar;
    CBCGPToolBar m_wndToolBar2;
    CBCGPToolBar m_wndDisplayToolBar;
    CWorkSpaceBar m_wndWorkSpace;
    COutputBar m_wndOutput;
    CBCGPPropBar m_wndPropBar;
    CSettingDlgBar m_wndSettingBar;
    CBCGPSplitterWnd m_wndSplitter;
    CPlayHelper m_player;

protected:
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnViewCustomize();
    void OnFrameRateEdit();
    void OnUpdateEditBoxes(CCmdUI* pCmdUI);
    void OnOffsetEdit();
    LRESULT OnPlayerMessage(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLoadImages();
    void OnUpdateNotPlaying(CCmdUI* pCmdUI);
    void OnClearImages();
    void OnUpdateClearImages(CCmdUI* pCmdUI);
    void OnOpenFolder();
    void OnPlay();
    void OnUpdatePlay(CCmdUI* pCmdUI);
    void OnPause();
    void OnUpdatePause(CCmdUI* pCmdUI);
    void OnStop();
    void OnUpdateStop(CCmdUI* pCmdUI);
    void OnLastFrame();
    void OnUpdateTowardsEnd(CCmdUI* pCmdUI);
    void OnStepForward();
    void OnStepBackward();
    void OnUpdateTowardsStart(CCmdUI* pCmdUI);
    void OnFirstFrame();
    void OnViewOriginalSize();
    void OnUpdateViewOriginalSize(CCmdUI* pCmdUI);
    void OnViewFitWindow();
    void OnUpdateViewFitWindow(CCmdUI* pCmdUI);
    void OnViewFillWindow();
    void OnUpdateViewFillWindow(CCmdUI* pCmdUI);
    void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    // Puts the two labels and the two empty spin boxes in place of their placeholders.
    void ReplaceToolbarPlaceholders();
    // The first edit box of a command over all toolbars that have a window, or nullptr.
    static CBCGPToolbarEditBoxButton* FindEditBox(UINT nCmd);
    // Appends a sorted batch, reports it and shows the first frame of a sequence that was empty.
    // Range, position and text of the first spin box of a command, when it has its edit control.
    void FillSpinBox(UINT nCmd, int nMin, int nMax, int nPos, LPCSTR lpszText);
    void SetDisplayMode(int nMode);
    void UpdateDisplayMode(CCmdUI* pCmdUI, int nMode);
    // The offset of the first offset box (1 without one); FALSE, after reporting, when out of range.
    BOOL ReadOffset(int& nOffset);
    void AppendBatch(CList<ImageItem*, ImageItem* const&>& batch, BOOL bWasEmpty);
    void RepaintView();
    // A command that reaches the frame while the player waits and dispatches is refused;
    // closing the window then waits until the wait is over.
    bool IsPlayerWaiting() const { return m_player.IsWaiting() != FALSE; }
};
