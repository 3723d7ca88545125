/*
 * Hosts the log pane in a kit frame the way the main frame does. LogFrame's OnCreate builds the
 * pane with CreateLogPane and docks it. LogHost creates and shows that frame around a white
 * LogView, and leaves frame null when creation fails. The accessors reach the pane's tab window
 * and editor through the window tree. FixedClock replaces the pane's local-time seam with a fixed
 * time while it lives.
 */
#include "LogHost.h"

#include "mainframe/MainFrameWiring.h"

#include <commctrl.h>

namespace vela_test {

IMPLEMENT_DYNCREATE(LogView, CView)

void LogView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
}

BEGIN_MESSAGE_MAP(LogFrame, CBCGPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int LogFrame::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CBCGPFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateLogPane(this, m_wndOutput))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    // The auto-hide strips are enabled on every side, so the pane's pin can collapse it into a
    // tab.
    EnableAutoHideBars(CBRS_ALIGN_ANY, FALSE);
    DockControlBar(&m_wndOutput);
    return 0;
}

LogHost::LogHost(int width, int height)
{
    RECT rc = {0, 0, width, height};
    ::AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(LogView);
    frame = new LogFrame;
    if (!frame->Create(nullptr, "Log test", WS_OVERLAPPEDWINDOW,
                       CRect(CPoint(40, 40), CSize(rc.right - rc.left, rc.bottom - rc.top)), nullptr, nullptr, 0,
                       &context)) {
        frame = nullptr;  // deleted with its window
        return;
    }
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    PaintNow(frame->m_hWnd);
}

LogHost::~LogHost()
{
    if (frame && ::IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    PumpPending();
}

CBCGPTabWnd* LogHost::Tabs()
{
    // The tab window is the pane's child with control id 1; FromHandlePermanent yields null for a
    // handle with no permanent kit object, and DYNAMIC_DOWNCAST then yields null too.
    return DYNAMIC_DOWNCAST(CBCGPTabWnd, CWnd::FromHandlePermanent(::GetDlgItem(Output().m_hWnd, 1)));
}

CBCGPEditCtrl* LogHost::LogEdit()
{
    CBCGPTabWnd* pTabs = Tabs();
    return pTabs ? DYNAMIC_DOWNCAST(CBCGPEditCtrl, pTabs->GetTabWnd(0)) : nullptr;
}

std::string LogHost::LogText()
{
    CString s;
    LogEdit()->GetWindowText(s);
    return s.Str();
}

SYSTEMTIME FixedClock::s_time = {};

FixedClock::FixedClock(WORD wHour, WORD wMinute, WORD wSecond) : m_seam(&COutputBar::SetLocalTimeSeam, &FixedClock::Now)
{
    // The whole struct is zeroed first, so any field not set below is 0; only the hour, minute and
    // second come from the caller.
    s_time = {};
    s_time.wYear = 2024;
    s_time.wMonth = 5;
    s_time.wDay = 6;
    s_time.wHour = wHour;
    s_time.wMinute = wMinute;
    s_time.wSecond = wSecond;
    s_time.wMilliseconds = 987;
}

void WINAPI FixedClock::Now(LPSYSTEMTIME lpSystemTime)
{
    *lpSystemTime = s_time;
}

CBCGPCaptionButton* ButtonAt(CList<CBCGPCaptionButton*>& buttons, int nIndex)
{
    // FindIndex returns a null position for an index past the end, so an out-of-range index gives
    // nullptr.
    POSITION pos = buttons.FindIndex(nIndex);
    return pos ? buttons.GetAt(pos) : nullptr;
}

} // namespace vela_test
