// The log pane: time-stamped lines, where they go, when they are dropped, the clear-log
// button on the docked pane and on its floating frame, the pane's parts, and the pane
// collapsed into its tab and slid out of it.
#include <gtest/gtest.h>

#include "LogHost.h"

#include <commctrl.h>

#include <string>

using namespace vela_test;

namespace {

// Every line logged under FixedClock(9, 5, 7) starts with this stamp, trailing space included.
const char kStamp[] = "09:05:07 ";

std::string Line(const std::string& message)
{
    // Line("x") is "09:05:07 x\r\n", exactly the text one AddLog call adds.
    return kStamp + message + "\r\n";
}

} // namespace

struct StampCase
{
    WORD wHour, wMinute, wSecond;
    const char* stamp;
};

class LogLine : public ::testing::TestWithParam<StampCase>
{
};

TEST_P(LogLine, BeginsWithTheLocalTimeAndEndsWithOneLineBreak)
{
    const StampCase c = GetParam();
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    // The clock is fixed after the host exists, so only lines added from here on carry the chosen
    // time.
    FixedClock clock(c.wHour, c.wMinute, c.wSecond);
    host.Output().AddLog("%s", "播放完毕！");
    // Each field is zero-padded to two digits, and one space separates the stamp from the message.
    EXPECT_EQ(host.LogText(), std::string(c.stamp) + " 播放完毕！\r\n");
}

// The cases cover midnight, the last second of a day, and single-digit minutes and seconds that
// need padding.
INSTANTIATE_TEST_SUITE_P(Times, LogLine,
                         ::testing::Values(StampCase{9, 5, 7, "09:05:07"}, StampCase{0, 0, 0, "00:00:00"},
                                           StampCase{23, 59, 59, "23:59:59"}, StampCase{12, 30, 9, "12:30:09"}));

TEST(LogPane, FormatsItsArgumentsAndInsertsATextArgumentVerbatim)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    // The text goes in as a "%s" argument, so its percent signs and backslashes must come out
    // unchanged rather than being formatted again.
    host.Output().AddLog("%s", "C:\\图片\\100%d%%\\");
    host.Output().AddLog("已成功加载 %u 张图像.", 12u);
    EXPECT_EQ(host.LogText(), Line("C:\\图片\\100%d%%\\") + Line("已成功加载 12 张图像."));
}

TEST(LogPane, AppendsAtTheEndWhateverIsSelectedOrWhereTheCaretIs)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    COutputBar& output = host.Output();
    output.AddLog("%s", "first");
    output.AddLog("%s", "second");
    const std::string before = host.LogText();

    // Selecting characters 2 to 12, then placing the caret at 4, checks that a new line neither
    // replaces the selection nor lands at the caret.
    host.LogEdit()->SendMessage(EM_SETSEL, 2, 12);
    output.AddLog("%s", "third");
    host.LogEdit()->SendMessage(EM_SETSEL, 4, 4);
    output.AddLog("%s", "fourth");
    EXPECT_EQ(host.LogText(), before + Line("third") + Line("fourth"));
    int nStart = -1, nEnd = -1;
    // After appending, the selection must end at the end of the text.
    host.LogEdit()->GetSel(nStart, nEnd);
    EXPECT_EQ(nEnd, host.LogEdit()->GetWindowTextLength());
}

TEST(LogPane, AnEmbeddedLineFeedGivesASecondLineWithoutATimeStamp)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    // The message's bare \n becomes \r\n in the editor, and no stamp is added before the second
    // line.
    host.Output().AddLog("%s", "加载图片失败:\n80004005 - 调用失败。");
    EXPECT_EQ(host.LogText(), "09:05:07 加载图片失败:\r\n80004005 - 调用失败。\r\n");
    CBCGPEditCtrl* pEdit = host.LogEdit();
    // Three lines: the two message lines plus the empty line after the final line break.
    EXPECT_EQ(pEdit->GetLineCount(), 3);
    EXPECT_STREQ(pEdit->GetLine(0), "09:05:07 加载图片失败:");
    EXPECT_STREQ(pEdit->GetLine(1), "80004005 - 调用失败。");
}

TEST(LogPane, LinesReportedWhileThePaneIsClosedLeaveNoTrace)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    COutputBar& output = host.Output();
    output.AddLog("%s", "before");
    // Lays out the caption buttons so the close button has a rectangle to click.
    output.RedrawCaption();
    ClickCaptionButton(&output, output.FindCaptionButton(HTCLOSE));
    ASSERT_FALSE(output.IsShown());
    output.AddLog("%s", "while closed");
    // Once shown again, the pane resumes logging, but the line sent while it was closed must be
    // absent.
    output.ShowControlBar(TRUE);
    ASSERT_TRUE(output.IsShown());
    output.AddLog("%s", "after");
    EXPECT_EQ(host.LogText(), Line("before") + Line("after"));
}

TEST(LogPane, LinesReportedWhileItsFloatingFrameIsHiddenLeaveNoTrace)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    COutputBar& output = host.Output();
    ASSERT_TRUE(output.FloatControlBar(CRect(300, 300, 700, 500)));
    output.AddLog("%s", "floating");
    CBCGPMiniFrameWnd* pMiniFrame = output.GetParentMiniFrame();
    // Only the floating frame is hidden; the pane keeps its own visible style, yet the line added
    // meanwhile must still be dropped.
    pMiniFrame->ShowWindow(SW_HIDE);
    EXPECT_TRUE(output.IsShown());  // the pane keeps its visible style
    output.AddLog("%s", "while hidden");
    pMiniFrame->ShowWindow(SW_SHOWNOACTIVATE);
    output.AddLog("%s", "shown");
    EXPECT_EQ(host.LogText(), Line("floating") + Line("shown"));
}

TEST(LogPane, KeepsAddingLinesWhileTheMainWindowIsMinimised)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    host.frame->ShowWindow(SW_MINIMIZE);
    // Pumping lets the minimise take effect before IsIconic is checked.
    PumpPending();
    ASSERT_TRUE(host.frame->IsIconic());
    EXPECT_TRUE(host.Output().IsShown());
    host.Output().AddLog("%s", "minimised");
    EXPECT_EQ(host.LogText(), Line("minimised"));
    host.frame->ShowWindow(SW_RESTORE);
}

TEST(LogPane, GrowsPastTheEditControlsDefaultLimit)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    // Each line is 9 stamp characters, 990 'x' and \r\n, 1001 in all; 32 of them make 32032
    // characters, above the 30000 the test requires.
    const std::string message(990, 'x');
    for (int i = 0; i < 32; ++i)
        host.Output().AddLog("%s", message.c_str());
    int nLength = host.LogEdit()->GetWindowTextLength();
    EXPECT_EQ(nLength, 32 * int(Line(message).size()));
    EXPECT_GT(nLength, 30000);
    host.Output().AddLog("%s", "one more");
    // Past that size, a further line still lands whole.
    EXPECT_EQ(host.LogEdit()->GetWindowTextLength(), nLength + int(Line("one more").size()));
}

struct CutCase
{
    const char* name;
    std::string message;
    std::string logged;
};

class LongMessage : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(LongMessage, IsCutToItsBufferWithoutSplittingACharacter)
{
    const CutCase& c = GetParam();
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    host.Output().AddLog("%s", c.message.c_str());
    EXPECT_EQ(host.LogText(), Line(c.logged));
}

// The cases pin the message buffer at 1023 bytes. 1023 'a' fit, and 1030 are cut to 1023. After
// 1022 'a', a two-byte character would need bytes 1023 and 1024, so it is dropped whole. After
// 1021 'a', the first two-byte character ends exactly at 1023 and the second is dropped.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LongMessage,
    ::testing::Values(CutCase{"Fits", std::string(1023, 'a'), std::string(1023, 'a')},
                      CutCase{"SingleByteCut", std::string(1030, 'a'), std::string(1023, 'a')},
                      CutCase{"DoubleByteWouldSplit", std::string(1022, 'a') + "中文", std::string(1022, 'a')},
                      CutCase{"DoubleByteFits", std::string(1021, 'a') + "中文", std::string(1021, 'a') + "中"}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(LogPane, IsATabWindowWithTheOutputTabHoldingTheEditorControl)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    COutputBar& output = host.Output();
    EXPECT_EQ(output.GetDlgCtrlID(), ID_VIEW_OUTPUT);
    CString strCaption;
    output.GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "输出");
    EXPECT_TRUE(output.HasGripper());
    EXPECT_EQ(output.GetControlBarStyle(), 0x0Fu);
    EXPECT_EQ(output.GetCurrentAlignment(), DWORD(CBRS_ALIGN_BOTTOM));
    CRect client, view;
    host.frame->GetClientRect(&client);
    ::GetWindowRect(::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST), &view);
    host.frame->ScreenToClient(&view);
    // Docked, the pane leaves the view ending 150 pixels above the bottom of the frame's client
    // area.
    EXPECT_EQ(view.bottom, client.bottom - 150);

    CBCGPTabWnd* pTabs = host.Tabs();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(pTabs->GetTabsNum(), 1);
    CString strLabel;
    pTabs->GetTabLabel(0, strLabel);
    EXPECT_STREQ(strLabel, "输出");
    EXPECT_TRUE(pTabs->IsTabDetachable(0));
    EXPECT_EQ(pTabs->GetLocation(), CBCGPTabWnd::LOCATION_BOTTOM);
    CBCGPEditCtrl* pEdit = host.LogEdit();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetDlgCtrlID(), 0);
    EXPECT_TRUE(pEdit->IsWindowVisible());

    // The tab window covers the pane's client area, also after a new size.
    host.frame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectTabs, rectPaneClient;
    pTabs->GetWindowRect(&rectTabs);
    output.ScreenToClient(&rectTabs);
    output.GetClientRect(&rectPaneClient);
    // Equal rectangles in the pane's client coordinates show the tab window still fills the pane
    // after the frame is resized.
    EXPECT_EQ(rectTabs, rectPaneClient);
    // The pane's button image list holds three 11x11 images, and the clear-log button uses index
    // 2.
    EXPECT_EQ(output.GetButtonImages()->GetCount(), 3);
    EXPECT_EQ(output.GetButtonImages()->GetImageSize(), CSize(11, 11));
}

TEST(ClearLogButton, FollowsTheKitsButtonsOnTheDockedPaneAndEmptiesTheLog)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    COutputBar& output = host.Output();
    // The kit's close button at the right end and its pin to the left, then the program's.
    ASSERT_EQ(output.m_arrButtons.GetCount(), 3);
    EXPECT_EQ(ButtonAt(output.m_arrButtons, 0)->GetHit(), UINT(HTCLOSE));
    EXPECT_EQ(ButtonAt(output.m_arrButtons, 1)->GetHit(), UINT(HTMAXBUTTON));
    auto* pClear = dynamic_cast<COutputCaptionButton*>(ButtonAt(output.m_arrButtons, 2));
    ASSERT_NE(pClear, nullptr);
    EXPECT_EQ(pClear->GetHit(), UINT(HT_CLEAR_LOG));
    EXPECT_EQ(pClear->m_pImages, output.GetButtonImages());
    EXPECT_EQ(pClear->GetImageId(TRUE, FALSE), 2);
    // Tooltip tool ids follow the button order from 1, so 2 and 3 are the pin's and the clear-log
    // button's tools.
    EXPECT_EQ(ToolText(output.GetCaptionToolTip(), output.m_hWnd, 2), "自动隐藏");
    EXPECT_EQ(ToolText(output.GetCaptionToolTip(), output.m_hWnd, 3), "清空日志");
    output.RedrawCaption();
    const CRect rectPin = output.FindCaptionButton(HTMAXBUTTON)->GetRect();
    // After layout, the clear-log button lies wholly left of the pin, and the pin wholly left of
    // the close button.
    EXPECT_LT(pClear->GetRect().right, rectPin.left);
    EXPECT_LT(rectPin.right, output.FindCaptionButton(HTCLOSE)->GetRect().left);

    output.AddLog("%s", "one");
    output.AddLog("%s", "two");
    output.RedrawCaption();
    // Hovering must show the caption tooltip; the click then empties the log, and later lines
    // start a fresh log.
    HoverCaptionButton(&output, pClear);
    EXPECT_TRUE(::IsWindowVisible(output.GetCaptionToolTip()));
    ClickCaptionButton(&output, pClear);
    EXPECT_EQ(host.LogText(), "");
    output.AddLog("%s", "afresh");
    EXPECT_EQ(host.LogText(), Line("afresh"));
}

TEST(ClearLogButton, LeadsTheFloatingFramesButtonsAndEmptiesTheLogThere)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    COutputBar& output = host.Output();
    output.AddLog("%s", "docked");
    CRect client;
    host.frame->GetClientRect(&client);
    host.frame->ClientToScreen(&client);

    // The drop point lies 300 by 200 pixels inside the frame's client area.
    CBCGPMiniFrameWnd* pMiniFrame = TearOffAndDrop(output, CPoint(client.left + 300, client.top + 200));
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(output.IsFloating());
    // The pane names COutputMiniFrameWnd as its floating-frame class, and the frame actually
    // created is of that class.
    EXPECT_EQ(output.m_pMiniFrameRTC, RUNTIME_CLASS(COutputMiniFrameWnd));
    EXPECT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(COutputMiniFrameWnd)));
    EXPECT_STREQ(pMiniFrame->GetRuntimeClass()->m_lpszClassName, "COutputMiniFrameWnd");
    EXPECT_EQ(pMiniFrame->GetControlBar(), &output);

    // The floating frame has two buttons, clear-log first and close second, and no pin.
    ASSERT_EQ(pMiniFrame->m_lstCaptionButtons.GetCount(), 2);
    auto* pClear = dynamic_cast<COutputCaptionButton*>(ButtonAt(pMiniFrame->m_lstCaptionButtons, 0));
    ASSERT_NE(pClear, nullptr);
    EXPECT_EQ(pClear->GetHit(), UINT(HT_CLEAR_LOG));
    EXPECT_EQ(pClear->m_pImages, output.GetButtonImages());
    EXPECT_EQ(ButtonAt(pMiniFrame->m_lstCaptionButtons, 1)->GetHit(), UINT(HTCLOSE));
    EXPECT_EQ(ToolText(pMiniFrame->GetCaptionToolTip(), pMiniFrame->m_hWnd, 1), "清空日志");
    EXPECT_EQ(ToolText(pMiniFrame->GetCaptionToolTip(), pMiniFrame->m_hWnd, 2), "关闭");

    output.AddLog("%s", "floating");
    EXPECT_EQ(host.LogText(), Line("docked") + Line("floating"));
    // Arranging gives the buttons rectangles before the hover and the click use their centres.
    pMiniFrame->ArrangeCaptionButtons();
    HoverCaptionButton(pMiniFrame, pClear);
    EXPECT_TRUE(::IsWindowVisible(pMiniFrame->GetCaptionToolTip()));
    ClickCaptionButton(pMiniFrame, pClear);
    EXPECT_EQ(host.LogText(), "");
    // Clearing leaves the floating pane visible.
    EXPECT_TRUE(output.IsVisible());
    output.AddLog("%s", "afresh");
    EXPECT_EQ(host.LogText(), Line("afresh"));

    // A double click on the floating caption docks it back at the bottom.
    HWND hMiniFrame = pMiniFrame->m_hWnd;
    CPoint pt = CaptionPoint(hMiniFrame, pMiniFrame->GetCaptionRect());
    // The lParam carries screen coordinates, as a non-client message expects.
    pMiniFrame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    // Docking back destroys the floating frame's window, so only its saved handle is checked.
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    EXPECT_FALSE(output.IsFloating());
    EXPECT_EQ(output.GetCurrentAlignment(), DWORD(CBRS_ALIGN_BOTTOM));
    // Docked again, the pane has its three caption buttons back.
    ASSERT_EQ(output.m_arrButtons.GetCount(), 3);
    output.AddLog("%s", "docked again");
    EXPECT_EQ(host.LogText(), Line("afresh") + Line("docked again"));
}

// --- Auto-hidden

TEST(LogPane, ThePinCollapsesItIntoAnOutputTabWithItsIconAtTheBottom)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    COutputBar& output = host.Output();
    HICON hIcon = ::LoadIcon(nullptr, IDI_INFORMATION);
    // The icon set on the pane must become the icon of its tab on the strip.
    output.SetIcon(hIcon, FALSE);
    CRect client;
    host.frame->GetClientRect(&client);
    ClickPin(output);
    ASSERT_TRUE(output.IsAutoHideMode());
    EXPECT_FALSE(output.IsShown());
    CBCGPAutoHideBar* pStrip = host.frame->GetAutoHideBar(CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pStrip, nullptr);
    EXPECT_TRUE(pStrip->IsWindowVisible());
    EXPECT_FALSE(pStrip->GetTabRect(&output).IsRectEmpty());
    EXPECT_STREQ(CBCGPAutoHideBar::GetTabLabel(&output), "输出");
    EXPECT_EQ(CBCGPAutoHideBar::GetTabIcon(&output), hIcon);
    CRect strip, view;
    pStrip->GetWindowRect(&strip);
    host.frame->ScreenToClient(&strip);
    ::GetWindowRect(::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST), &view);
    host.frame->ScreenToClient(&view);
    // Collapsed, the strip sits at the frame's client bottom, and the view now reaches down to the
    // strip.
    EXPECT_EQ(strip.bottom, client.bottom);
    EXPECT_EQ(view.bottom, strip.top);

    // Slid out, the clear-log button still works; the pin docks it back.
    HoverTab(output);
    // Hovering slides the pane out; its caption keeps all three buttons, so the clear-log button
    // at index 2 still works.
    ASSERT_TRUE(output.IsSlidOut());
    ASSERT_EQ(output.m_arrButtons.GetCount(), 3);
    output.AddLog("%s", "slid out");
    output.RedrawCaption();
    ClickCaptionButton(&output, ButtonAt(output.m_arrButtons, 2));
    EXPECT_EQ(host.LogText(), "");
    ClickPin(output);
    EXPECT_FALSE(output.IsAutoHideMode());
    EXPECT_TRUE(output.IsShown());
    ::GetWindowRect(::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST), &view);
    host.frame->ScreenToClient(&view);
    // Pinned again, the pane takes back its 150-pixel docked band.
    EXPECT_EQ(view.bottom, client.bottom - 150);
}

TEST(LogPane, DropsLinesWhileCollapsedAndAddsThemWhileSlidOut)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    FixedClock clock(9, 5, 7);
    COutputBar& output = host.Output();
    output.AddLog("%s", "docked");
    ClickPin(output);
    // Lines sent while the pane is collapsed, or after it slides back in, must be dropped;
    // LeaveTabs followed by a tick slides it back in.
    output.AddLog("%s", "collapsed");
    HoverTab(output);
    ASSERT_TRUE(output.IsSlidOut());
    output.AddLog("%s", "slid out");
    LeaveTabs(output);
    AutoHideTick(output);
    ASSERT_FALSE(output.IsSlidOut());
    output.AddLog("%s", "slid back");
    HoverTab(output);
    // Hovering slides the pane out again so the pin can be clicked on its caption.
    ClickPin(output);
    ASSERT_FALSE(output.IsAutoHideMode());
    output.AddLog("%s", "docked again");
    EXPECT_EQ(host.LogText(), Line("docked") + Line("slid out") + Line("docked again"));
}

TEST(LogPane, TheFocusInTheLogKeepsTheSlidOutPaneOut)
{
    LogHost host;
    ASSERT_NE(host.frame, nullptr);
    COutputBar& output = host.Output();
    ClickPin(output);
    HoverTab(output);
    // FocusWindow must activate the frame first, so an activation failure stops the test here.
    ASSERT_TRUE(FocusWindow(host.LogEdit()->m_hWnd));
    LeaveTabs(output);
    AutoHideTick(output);
    // With the focus inside the log, the tick leaves the pane out even though the mouse has left
    // the strip.
    EXPECT_TRUE(output.IsSlidOut());
    ASSERT_TRUE(FocusWindow(::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST)));
    // After the focus moves to the view, the next tick slides the pane back in.
    AutoHideTick(output);
    EXPECT_FALSE(output.IsSlidOut());
}

TEST(ClearLogButton, DrawsTheWasteBinCentredOverTheKitsFace)
{
    CBCGPToolBarImages images;
    images.SetImageSize(CSize(11, 11), FALSE);
    ASSERT_TRUE(images.Load(IDB_LOG_BUTTONS));
    COutputCaptionButton button(HT_CLEAR_LOG, &images);
    // A 17x17 button with an 11x11 glyph leaves (17 - 11) / 2 = 3 pixels on each side, which puts
    // the glyph at (3, 3).
    button.SetRect(CRect(0, 0, 17, 17));

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 17;
    // A negative height makes the DIB top-down, so row 0 is the top row.
    bmi.bmiHeader.biHeight = -17;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = dc.SelectObject(hbm);
    // A pure blue background, so any pixel the button paints shows up as a change.
    const COLORREF kBack = RGB(0, 0, 255);
    dc.FillSolidRect(0, 0, 17, 17, kBack);
    button.DrawButton(&dc, FALSE, TRUE, FALSE, FALSE);
    // The glyph's top-left corner lands at (3, 3); its lid row is opaque, its corner not.
    EXPECT_NE(dc.GetPixel(3 + 5, 3 + 1), kBack);
    EXPECT_EQ(dc.GetPixel(3, 3), kBack);
    // Pixels outside the glyph keep the background when the button is drawn with these arguments.
    EXPECT_EQ(dc.GetPixel(1, 1), kBack);
    EXPECT_EQ(dc.GetPixel(15, 15), kBack);
    // The previous bitmap is selected back before the DIB is deleted, because GDI does not delete
    // a bitmap while it is selected into a DC.
    dc.SelectObject(hOld);
    ::DeleteObject(hbm);
}

TEST(OutputMiniFrame, IsASerialisableRunTimeClassMadeDynamically)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(COutputMiniFrameWnd);
    EXPECT_STREQ(pClass->m_lpszClassName, "COutputMiniFrameWnd");
    EXPECT_EQ(pClass->m_wSchema, 1u);
    // The class must also be found by its name.
    EXPECT_EQ(CRuntimeClass::FromName("COutputMiniFrameWnd"), pClass);
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CBCGPMiniFrameWnd)));
    // CreateObject succeeds only for a class made dynamically creatable; the object is deleted at
    // the end.
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(pClass));
    delete pObject;
}
