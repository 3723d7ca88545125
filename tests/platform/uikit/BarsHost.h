// A frame with the program's main frame's bars (its own bar set-up), shown on the screen, for
// the bar tests and the bars' showcase.
#pragma once

#include "KitHost.h"
#include "mainframe/MainFrameWiring.h"
#include "resource.h"
#include "uikit/core/BCGPCommandManager.h"
#include "uikit/bars/BCGPMenuBar.h"
#include "uikit/bars/BCGPStatusBar.h"
#include "uikit/bars/BCGPToolBar.h"
#include "uikit/bars/BCGPToolbarSpinEditBoxButton.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela_test {

// A text-only button, as the program's toolbar label.
class TestLabel : public CBCGPToolbarButton
{
    DECLARE_SERIAL(TestLabel)

public:
    explicit TestLabel(UINT uiID = 0, LPCSTR lpszText = nullptr)
    {
        if (lpszText)
            m_strText = lpszText;
        m_bText = TRUE;
        m_nID = uiID;
    }
    void DrawButton(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL bHorz, BOOL bCustomizeMode,
                    BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override
    {
        UINT nStyle = m_nStyle;
        m_nStyle &= ~UINT(TBBS_DISABLED);
        CBCGPToolbarButton::DrawButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                       bGrayDisabledButtons);
        m_nStyle = nStyle;
    }
    CSize CalcButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override
    {
        SetImage(-1);
        return CBCGPToolbarButton::CalcButtonSize(pDC, sizeDefault, bHorz);
    }
    BOOL IsCustomizableCommand() const override { return FALSE; }
};

// A frame with the program's main frame's bars.
class BarsFrame : public CBCGPFrameWnd
{
public:
    CBCGPStatusBar m_wndStatusBar;
    CBCGPMenuBar m_wndMenuBar;
    CBCGPToolBar m_wndToolBar;
    CBCGPToolBar m_wndDisplayToolBar;

    std::vector<UINT> m_resets;
    std::vector<UINT> m_commands;
    BOOL m_bPlayEnabled = TRUE;
    BOOL m_bBoxesEnabled = TRUE;
    int m_nDisplayMode = 0;

    void PlaceBoxes()
    {
        TestLabel label(ID_FRAME_RATE_LABEL, "帧率:");
        m_wndToolBar.ReplaceButton(ID_FRAME_RATE_LABEL, label);
        CBCGPToolbarSpinEditBoxButton rate(ID_FRAME_RATE_EDIT, CMD_MGR.GetCmdImage(ID_FRAME_RATE_EDIT, FALSE),
                                           ES_AUTOHSCROLL, 40);
        rate.SetPrompt("输入帧率");
        rate.SetRange(1, 30);
        m_wndToolBar.ReplaceButton(ID_FRAME_RATE_EDIT, rate);
        CBCGPToolbarSpinEditBoxButton offset(ID_OFFSET_EDIT, CMD_MGR.GetCmdImage(ID_OFFSET_EDIT, FALSE),
                                             ES_AUTOHSCROLL, 60);
        offset.SetPrompt("偏移值");
        offset.SetRange(1, 10000);
        m_wndToolBar.ReplaceButton(ID_OFFSET_EDIT, offset);
        TestLabel blank(ID_BLANK_LABEL, nullptr);
        m_wndToolBar.ReplaceButton(ID_BLANK_LABEL, blank);
    }

    static void FillBox(UINT nID, int nMin, int nMax, int nPos, LPCSTR lpszText)
    {
        CObList list;
        CBCGPToolBar::GetCommandButtons(nID, list);
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            CBCGPToolbarSpinEditBoxButton* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarSpinEditBoxButton, list.GetNext(pos));
            if (!pBox)
                continue;
            if (pBox->GetSpinControl() && pBox->GetEditBox()) {
                pBox->GetSpinControl()->SendMessage(UDM_SETRANGE32, nMin, nMax);
                pBox->GetSpinControl()->SendMessage(UDM_SETPOS, 0, nPos);
                pBox->GetEditBox()->SetWindowText(lpszText);
            }
            break;
        }
    }

protected:
    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (CBCGPFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // The program's own bar set-up.
        if (!CreateMainFrameBars(this, m_wndMenuBar, m_wndToolBar, m_wndDisplayToolBar, m_wndStatusBar))
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        DockMainFrameBars(this, m_wndMenuBar, m_wndToolBar, m_wndDisplayToolBar);
        FillBox(ID_FRAME_RATE_EDIT, 1, 30, 15, "15");
        FillBox(ID_OFFSET_EDIT, 1, 10000, 1, "1");
        return 0;
    }
    LRESULT OnToolbarReset(WPARAM wParam, LPARAM)
    {
        m_resets.push_back(UINT(wParam));
        if (wParam == IDR_MAINFRAME)
            PlaceBoxes();
        return 0;
    }
    void OnCommandRange(UINT nID) { m_commands.push_back(nID); }
    void OnUpdatePlay(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bPlayEnabled); }
    void OnUpdateBoxes(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bBoxesEnabled); }
    void OnUpdateDisplayMode(CCmdUI* pCmdUI)
    {
        pCmdUI->SetRadio(int(pCmdUI->m_nID - ID_VIEW_ORIGINAL_SIZE) == m_nDisplayMode);
    }

    DECLARE_MESSAGE_MAP()
};

// The frame on the screen; destroyed with its window. Made by LoadFrame (bLoadFrame), as
// the document template makes the program's, the application's workspace loads its state.
class BarsHost
{
public:
    // bLoad: made as the document template makes the program's frame (LoadFrame), so that the
    // application's workspace, when there is one, loads its state into it (and saves it on
    // Close).
    explicit BarsHost(bool bLoad = false)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(KitView);
        frame = new BarsFrame;
        const BOOL bMade = bLoad ? frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context)
                                 : frame->Create(nullptr, "Bars test", WS_OVERLAPPEDWINDOW, CRect(20, 20, 920, 620),
                                                 nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME), 0, &context);
        if (!bMade) {
            frame = nullptr;  // deleted with its window
            return;
        }
        if (bLoad)
            frame->SetWindowPos(nullptr, 20, 20, 900, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        frame->ShowWindow(SW_SHOW);
        PaintNow(frame->m_hWnd);
    }
    ~BarsHost()
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        PumpPending();
    }
    BarsHost(const BarsHost&) = delete;
    BarsHost& operator=(const BarsHost&) = delete;

    // Gives the frame a client area of cx by cy; the frame lays its bars out again.
    void SizeClient(int cx, int cy)
    {
        CRect rectWindow, rectClient;
        frame->GetWindowRect(&rectWindow);
        frame->GetClientRect(&rectClient);
        frame->SetWindowPos(nullptr, 0, 0, cx + rectWindow.Width() - rectClient.Width(),
                            cy + rectWindow.Height() - rectClient.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Asks the frame to close, as the user does (the workspace saves its state first).
    void Close()
    {
        frame->SendMessage(WM_CLOSE);
        frame = nullptr;
        PumpPending();
    }

    CBCGPToolBar& Main() { return frame->m_wndToolBar; }
    CBCGPToolBar& Display() { return frame->m_wndDisplayToolBar; }
    CBCGPMenuBar& Menu() { return frame->m_wndMenuBar; }
    CBCGPStatusBar& Status() { return frame->m_wndStatusBar; }

    // The idle-time update every bar gets from the application.
    void IdleUpdate()
    {
        for (CWnd* pBar : {static_cast<CWnd*>(&Main()), static_cast<CWnd*>(&Display()),
                           static_cast<CWnd*>(&Menu()), static_cast<CWnd*>(&Status())})
            pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    }

    BarsFrame* frame = nullptr;
};

// The centre of a rectangle as a mouse message's client point.
inline LPARAM ClientPoint(const CRect& rect)
{
    CPoint c = rect.CenterPoint();
    return MAKELPARAM(c.x, c.y);
}

// The frame's client area on the screen.
inline CRect ClientOnScreen(BarsHost& host)
{
    CRect rect;
    host.frame->GetClientRect(&rect);
    host.frame->ClientToScreen(&rect);
    return rect;
}

// The first spin box of a command on a toolbar, or null.
inline CBCGPToolbarSpinEditBoxButton* Box(CBCGPToolBar& toolBar, UINT nID)
{
    return DYNAMIC_DOWNCAST(CBCGPToolbarSpinEditBoxButton, toolBar.GetButton(toolBar.CommandToIndex(nID)));
}

// A left click in the middle of rect, in wnd's client coordinates.
inline void Click(CWnd& wnd, const CRect& rect)
{
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rect));
    wnd.SendMessage(WM_LBUTTONUP, 0, ClientPoint(rect));
}

// A key held down or let go, as the thread's keyboard state reports it.
inline void SetKeyDown(int vk, bool bDown)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[vk] = bDown ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

inline std::string WindowText(HWND hWnd)
{
    char text[256] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// Sets the menu entry that lists the toolbars for one test, also when it stops early.
struct ToolbarListEntry
{
    explicit ToolbarListEntry(UINT nID) { CBCGPMenuBar::SetViewToolbarsMenuEntryID(nID); }
    ~ToolbarListEntry() { CBCGPMenuBar::SetViewToolbarsMenuEntryID(0); }
    ToolbarListEntry(const ToolbarListEntry&) = delete;
    ToolbarListEntry& operator=(const ToolbarListEntry&) = delete;
};

// The kit's dragger drops on the window a user sees at the point (WindowFromPoint): a drag
// test first checks that the point, given in wnd's client coordinates, shows hExpected.
::testing::AssertionResult PointShows(CWnd& wnd, CPoint ptClient, HWND hExpected);

} // namespace vela_test
