// The application and its main window: start-up, bars, themes, view, about box, saved state.
#include <gtest/gtest.h>

#include "AppHost.h"
#include "app/AboutDlg.h"
#include "app/VelaPlayerView.h"
#include "mainframe/MyToolbarLabel.h"
#include "resource.h"

#include <string>
#include <vector>

using namespace vela_test;

namespace {

// Every test shares the one main frame that StartApp creates for the process. A test that changes
// the player or opens windows must therefore leave things as it found them, which is why several
// end with ResetPlayer.
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, StartApp());
        ResetPlayer();
    }
};

// cls is the runtime class name, id 0 marks a separator, and a null text means the label is not
// compared.
struct ButtonRow
{
    const char* cls;
    UINT id;
    const char* text;
};

// The expected main-toolbar layout has 16 entries, checked in index order from the first button.
std::vector<ButtonRow> Expected()
{
    return {{"CBCGPToolbarButton", ID_LOAD_IMAGES, nullptr},
            {"CBCGPToolbarButton", ID_CLEAR_IMAGES, nullptr},
            {"CBCGPToolbarButton", 0, nullptr},
            {"CMyToolbarLabel", ID_FRAME_RATE_LABEL, "帧率:"},
            {"CBCGPToolbarSpinEditBoxButton", ID_FRAME_RATE_EDIT, nullptr},
            {"CBCGPToolbarButton", ID_PLAY, nullptr},
            {"CBCGPToolbarButton", ID_PAUSE, nullptr},
            {"CBCGPToolbarButton", ID_STOP, nullptr},
            {"CBCGPToolbarButton", ID_FIRST_FRAME, nullptr},
            {"CBCGPToolbarButton", ID_STEP_BACKWARD, nullptr},
            {"CBCGPToolbarSpinEditBoxButton", ID_OFFSET_EDIT, nullptr},
            {"CBCGPToolbarButton", ID_STEP_FORWARD, nullptr},
            {"CBCGPToolbarButton", ID_LAST_FRAME, nullptr},
            {"CBCGPToolbarButton", 0, nullptr},
            {"CBCGPToolbarButton", ID_APP_ABOUT, nullptr},
            {"CMyToolbarLabel", ID_BLANK_LABEL, ""}};
}

CBCGPToolbarSpinEditBoxButton* SpinBox(UINT nCmd)
{
    CObList buttons;
    CBCGPToolBar::GetCommandButtons(nCmd, buttons);
    // Only the list's head is looked at. The result is nullptr when no button carries the command,
    // or when the head is not a spin edit box.
    return buttons.IsEmpty() ? nullptr : DYNAMIC_DOWNCAST(CBCGPToolbarSpinEditBoxButton, buttons.GetHead());
}

} // namespace

TEST_F(MainWindow, FirstStartBuildsTheBarsInTheirOrder)
{
    CMainFrame* pFrame = Frame();
    CBCGPToolBar& bar = pFrame->m_wndToolBar;
    auto expected = Expected();
    // The toolbar may carry the kit's customisation entry after the program's buttons.
    ASSERT_GE(bar.GetCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        CBCGPToolbarButton* pButton = bar.GetButton(int(i));
        ASSERT_NE(nullptr, pButton);
        EXPECT_STREQ(expected[i].cls, pButton->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(expected[i].id, pButton->m_nID);
        if (expected[i].text) {
            EXPECT_STREQ(expected[i].text, pButton->m_strText);
        }
    }
    int lo = 0, hi = 0;
    ASSERT_NE(nullptr, SpinBox(ID_FRAME_RATE_EDIT));
    // UDM_GETRANGE32 writes the lower and upper limits into lo and hi.
    SpinBox(ID_FRAME_RATE_EDIT)->GetSpinControl()->SendMessage(UDM_GETRANGE32, WPARAM(&lo), LPARAM(&hi));
    EXPECT_EQ(1, lo);
    EXPECT_EQ(30, hi);
    SpinBox(ID_OFFSET_EDIT)->GetSpinControl()->SendMessage(UDM_GETRANGE32, WPARAM(&lo), LPARAM(&hi));
    EXPECT_EQ(1, lo);
    EXPECT_EQ(10000, hi);

    EXPECT_EQ(IDR_DISPLAY_MODE_TOOLBAR, UINT(pFrame->m_wndDisplayToolBar.GetDlgCtrlID()));
    EXPECT_GE(pFrame->m_wndDisplayToolBar.GetCount(), 3);
    CString title;
    pFrame->m_wndToolBar.GetWindowText(title);
    EXPECT_STREQ("标准", title);
    pFrame->m_wndDisplayToolBar.GetWindowText(title);
    EXPECT_STREQ("显示模式", title);

    // The registry was emptied before the start, so these are the first-start defaults.
    EXPECT_EQ(BCGP_VISUAL_THEME_VS_2012_DARK, theApp.GetVisualTheme());
    EXPECT_TRUE(pFrame->GetOutputBar()->IsShown());
    EXPECT_EQ(DWORD(CBRS_ALIGN_BOTTOM), pFrame->GetOutputBar()->GetCurrentAlignment());
    pFrame->GetWindowText(title);
    EXPECT_STREQ("空文件 - OrvanVela图像播放器 v1.0", title);
    // The auxiliary panes, the second toolbar and the splitter get no window.
    EXPECT_EQ(nullptr, pFrame->m_wndSettingBar.m_hWnd);
    EXPECT_EQ(nullptr, pFrame->m_wndPropBar.m_hWnd);
    EXPECT_EQ(nullptr, pFrame->m_wndWorkSpace.m_hWnd);
    EXPECT_EQ(nullptr, pFrame->m_wndToolBar2.m_hWnd);
    EXPECT_EQ(nullptr, pFrame->m_wndSplitter.m_hWnd);
}

TEST_F(MainWindow, TheStatusBarSaysReadyAgainWhenAMenuClosesWithoutAChoice)
{
    CMainFrame* pFrame = Frame();
    auto status = [&] { return std::string(pFrame->m_wndStatusBar.GetPaneText(0)); };
    // The popup's single item carries ID_VIEW_CUSTOMIZE, whose prompt the status pane shows while
    // the item is selected.
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenuA(hPopup, MF_STRING, ID_VIEW_CUSTOMIZE, "自定义...");
    // What a popup sends the window that tracks it: the menu bar, or a toolbar's drop-down.
    for (CWnd* pOwner : {static_cast<CWnd*>(&pFrame->m_wndMenuBar), static_cast<CWnd*>(&pFrame->m_wndToolBar),
                         static_cast<CWnd*>(&pFrame->m_wndDisplayToolBar)}) {
        for (bool bLoopEnd : {false, true}) {
            SCOPED_TRACE(std::string(pOwner->GetRuntimeClass()->m_lpszClassName) + (bLoopEnd ? " loop" : " select"));
            pOwner->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_VIEW_CUSTOMIZE, MF_STRING),
                                reinterpret_cast<LPARAM>(hPopup));
            EXPECT_EQ("定制工具栏及菜单.", status());
            if (bLoopEnd)
                pOwner->SendMessage(WM_EXITMENULOOP, TRUE, 0);
            else
                pOwner->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
            EXPECT_EQ("就绪", status());
        }
    }
    ::DestroyMenu(hPopup);
}

TEST_F(MainWindow, ThemeCommandsSwitchTheLookAtOnce)
{
    CMainFrame* pFrame = Frame();
    CRect rc;
    pFrame->m_wndStatusBar.GetClientRect(&rc);
    // The middle pixel of the status bar is sampled. rc is read once before the lambda, so the bar
    // must not change size during the test.
    auto pixel = [&] {
        HDC hdc = ::GetDC(pFrame->m_wndStatusBar.m_hWnd);
        COLORREF c = ::GetPixel(hdc, rc.right / 2, rc.bottom / 2);
        ::ReleaseDC(pFrame->m_wndStatusBar.m_hWnd, hdc);
        return c;
    };
    COLORREF dark = pixel();
    SendCommand(32837);  // Office 2010 (Blue)
    // PaintNow forces the repaint, so the pixel is read after the new look is drawn.
    PaintNow(pFrame->m_hWnd);
    EXPECT_EQ(BCGP_VISUAL_THEME_OFFICE_2010_BLUE, theApp.GetVisualTheme());
    int check = -1;
    EXPECT_TRUE(IsEnabled(32837, &check));
    EXPECT_EQ(1, check);
    IsEnabled(32842, &check);
    EXPECT_EQ(0, check);
    EXPECT_NE(dark, pixel());
    SendCommand(32842);
    PaintNow(pFrame->m_hWnd);
    EXPECT_EQ(BCGP_VISUAL_THEME_VS_2012_DARK, theApp.GetVisualTheme());
    EXPECT_EQ(dark, pixel());
}

TEST_F(MainWindow, TheResetMessagePlacesLabelsAndEmptyBoxesOnlyForTheMainToolbar)
{
    CMainFrame* pFrame = Frame();
    SetBoxText(ID_FRAME_RATE_EDIT, "22");
    pFrame->SendMessage(BCGM_RESETTOOLBAR, IDR_DISPLAY_MODE_TOOLBAR);
    EXPECT_EQ("22", BoxText(ID_FRAME_RATE_EDIT));
    pFrame->SendMessage(BCGM_RESETTOOLBAR, IDR_MAINFRAME);
    PumpPending();
    EXPECT_EQ("", BoxText(ID_FRAME_RATE_EDIT));
    EXPECT_EQ("", BoxText(ID_OFFSET_EDIT));
    int lo = 0, hi = 0;
    SpinBox(ID_FRAME_RATE_EDIT)->GetSpinControl()->SendMessage(UDM_GETRANGE32, WPARAM(&lo), LPARAM(&hi));
    EXPECT_EQ(30, hi);
    // Play right after it: the empty box is refused with the rate line.
    TempFolder folder;
    ASSERT_TRUE(WriteImage(folder.File("a.bmp"), ImageFormat::Bmp, 4, 4, 0xFF112233));
    CList<ImageItem*, ImageItem* const&> batch;
    ImageItem* pItem = new ImageItem;
    pItem->m_strPath = folder.File("a.bmp").c_str();
    batch.AddTail(pItem);
    pFrame->m_player.AppendImages(batch);
    SendCommand(ID_PLAY);
    auto lines = LogLines();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "请输入正确的帧率，应为1~30间的整数。"));
    ResetPlayer();
}

TEST_F(MainWindow, TheViewDrawsItsBorderAroundTheLogPane)
{
    CMainFrame* pFrame = Frame();
    CView* pView = pFrame->GetActiveView();
    ASSERT_NE(nullptr, pView);
    pView->RedrawWindow();
    PaintNow(pView->m_hWnd);
    CRect rc;
    pView->GetClientRect(&rc);
    auto at = [&](int x, int y) {
        HDC hdc = ::GetDC(pView->m_hWnd);
        COLORREF c = ::GetPixel(hdc, x, y);
        ::ReleaseDC(pView->m_hWnd, hdc);
        return c;
    };
    // The view draws its left, top and right edges in COLOR_3DDKSHADOW. The bottom edge is left
    // out while the log pane is docked below it.
    const COLORREF border = ::GetSysColor(COLOR_3DDKSHADOW);
    EXPECT_EQ(border, at(0, rc.Height() / 2));
    EXPECT_EQ(border, at(rc.Width() / 2, 0));
    EXPECT_EQ(border, at(rc.right - 1, rc.Height() / 2));
    // Log pane visible at the bottom: no bottom line.
    EXPECT_NE(border, at(rc.Width() / 2, rc.bottom - 1));

    pFrame->ShowControlBar(pFrame->GetOutputBar(), FALSE, FALSE, FALSE);
    PumpPending();
    pView->RedrawWindow();
    PaintNow(pView->m_hWnd);
    // Hiding the output bar enlarges the view, so the client rectangle is read again before the
    // bottom line is sampled. The bar is shown again afterwards for the tests that follow.
    pView->GetClientRect(&rc);
    EXPECT_EQ(border, at(rc.Width() / 2, rc.bottom - 1));
    pFrame->ShowControlBar(pFrame->GetOutputBar(), TRUE, FALSE, FALSE);
    PumpPending();
}

TEST_F(MainWindow, PrintClientLeavesTheGivenContextEmpty)
{
    CView* pView = Frame()->GetActiveView();
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, 20, 20);
    HGDIOBJ old = ::SelectObject(hMem, hBmp);
    RECT r = {0, 0, 20, 20};
    HBRUSH green = ::CreateSolidBrush(RGB(0, 200, 0));
    ::FillRect(hMem, &r, green);
    EXPECT_EQ(0, pView->SendMessage(WM_PRINTCLIENT, WPARAM(hMem), PRF_CLIENT));
    EXPECT_EQ(0, pView->SendMessage(WM_PRINTCLIENT, WPARAM(hMem), 0));
    // The bitmap is filled green first. Still finding green after both messages proves the view
    // drew nothing, with or without PRF_CLIENT.
    EXPECT_EQ(RGB(0, 200, 0), ::GetPixel(hMem, 10, 10));
    ::SelectObject(hMem, old);
    ::DeleteObject(green);
    ::DeleteObject(hBmp);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
}

namespace {

std::string g_aboutCaption;
// The timer callback looks for this thread's first visible window of the system dialog class
// "#32770". If none is open yet, the timer is kept and the search repeats after another 100 ms.
// Otherwise it records the caption and posts IDOK, which the dialog's modal loop handles.
void CALLBACK CloseAbout(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hDlg = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char cls[32] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            if (std::string(cls) == "#32770" && ::IsWindowVisible(hWnd)) {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&hDlg));
    if (!hDlg)
        return;
    ::KillTimer(nullptr, idEvent);
    char caption[64] = {};
    ::GetWindowTextA(hDlg, caption, sizeof caption);
    g_aboutCaption = caption;
    ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
}

} // namespace

TEST_F(MainWindow, TheAboutBoxOpensAndCloses)
{
    g_aboutCaption.clear();
    ::SetTimer(nullptr, 0, 100, &CloseAbout);
    // SendCommand blocks inside the dialog's modal loop, and that loop dispatches the timer that
    // closes it. The caption is therefore set by the time the check runs.
    SendCommand(ID_APP_ABOUT);
    EXPECT_EQ("关于...", g_aboutCaption);
}

TEST_F(MainWindow, CustomisingEmptiesTheBoxesAndASecondRequestReusesTheDialog)
{
    SetBoxText(ID_FRAME_RATE_EDIT, "12");
    SetBoxText(ID_OFFSET_EDIT, "5");
    SendCommand(ID_VIEW_CUSTOMIZE);
    PumpPending();
    EXPECT_EQ("", BoxText(ID_FRAME_RATE_EDIT));
    EXPECT_EQ("", BoxText(ID_OFFSET_EDIT));
    auto countDialogs = [] {
        int n = 0;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                // Sixteen characters is enough for "#32770" and its terminator, since
                // GetClassNameA cuts longer class names short.
                char cls[16] = {};
                ::GetClassNameA(hWnd, cls, sizeof cls);
                if (std::string(cls) == "#32770" && ::IsWindowVisible(hWnd))
                    ++*reinterpret_cast<int*>(lParam);
                return TRUE;
            },
            LPARAM(&n));
        return n;
    };
    EXPECT_EQ(1, countDialogs());
    SendCommand(ID_VIEW_CUSTOMIZE);
    PumpPending();
    // A second ID_VIEW_CUSTOMIZE while the dialog is open must not add a window, so the count
    // stays at one.
    EXPECT_EQ(1, countDialogs());
    // Close it as the user would; it deletes itself.
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM) -> BOOL {
            char cls[16] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            if (std::string(cls) == "#32770" && ::IsWindowVisible(hWnd))
                ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
            return TRUE;
        },
        0);
    // The dialog is destroyed through messages, so pumping goes on until no visible dialog is
    // left.
    PumpUntil([&] { return countDialogs() == 0; });
    EXPECT_EQ(0, countDialogs());
    ResetPlayer();
}
