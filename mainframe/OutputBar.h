// COutputBar: the log pane. A docking pane holding a tab window with one tab, "输出",
// whose page is the editor control with the log; its caption carries a clear-log button.
#pragma once

#include "mainframe/OutputCaptionButton.h"
#include "uikit/UiKit.h"

class COutputBar : public CBCGPDockingControlBar
{
public:
    COutputBar();
    ~COutputBar() override;

    // Formats a message in the way of printf and appends it as one time-stamped line, while
    // the log is visible. UI thread only; never fails aloud.
    void AddLog(LPCSTR lpszFormat, ...);
    // The glyphs of the log pane's caption buttons.
    CBCGPToolBarImages* GetButtonImages() { return &m_imgButtons; }
    // Whether the pane's window carries the visible style.
    BOOL IsShown() const;

    CBCGPMiniFrameWnd* CreateFloatingFrame(CRect rectFloat) override;
    void OnCaptionButtonClick(UINT nHit) override;
    void AddCaptionButtons() override;

    // Test seam: where the log's time stamps take the local time from; nullptr returns to
    // the system's clock. Returns the one set before.
    typedef void(WINAPI* LOCALTIMEPROC)(LPSYSTEMTIME lpSystemTime);
    static LOCALTIMEPROC SetLocalTimeSeam(LOCALTIMEPROC pfn);

protected:
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

    CBCGPTabWnd m_wndTabs;
    CBCGPEditCtrl m_wndLogEdit;
    CBCGPToolBarImages m_imgButtons;
};
