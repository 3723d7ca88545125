// A kit frame holding the log pane as the main frame creates and docks it, shown on the
// screen, with a fixed clock for the log's time stamps and mouse helpers for captions.
#pragma once

#include "harness/ScopedSeam.h"
#include "mainframe/OutputBar.h"
#include "mainframe/OutputMiniFrameWnd.h"
#include "resource.h"
#include "harness/Mouse.h"
#include "harness/Pump.h"

#include <string>

namespace vela_test {

class LogView : public CView
{
    DECLARE_DYNCREATE(LogView)

public:
    void OnDraw(CDC* pDC) override;
};

class LogFrame : public CBCGPFrameWnd
{
public:
    COutputBar m_wndOutput;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    DECLARE_MESSAGE_MAP()
};

class LogHost
{
public:
    explicit LogHost(int width = 800, int height = 600);
    ~LogHost();
    LogHost(const LogHost&) = delete;
    LogHost& operator=(const LogHost&) = delete;

    COutputBar& Output() { return frame->m_wndOutput; }
    // The pane's tab window and editor control, found through the window tree.
    CBCGPTabWnd* Tabs();
    CBCGPEditCtrl* LogEdit();
    std::string LogText();

    LogFrame* frame = nullptr;
};

// Makes the log's clock show a fixed local time while it lives.
class FixedClock
{
public:
    FixedClock(WORD wHour, WORD wMinute, WORD wSecond);

private:
    static void WINAPI Now(LPSYSTEMTIME lpSystemTime);
    static SYSTEMTIME s_time;
    ScopedSeam<COutputBar::LOCALTIMEPROC> m_seam;
};

// The caption button at position nIndex of a list.
CBCGPCaptionButton* ButtonAt(CList<CBCGPCaptionButton*>& buttons, int nIndex);

} // namespace vela_test
