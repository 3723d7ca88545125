// Toolbars moved by their grippers in a frame with the program's bars: rows on the four
// sides and the bar that gives way in a row too short, floating frames, the drag's outline
// and Esc, double clicks, re-flowing floating bars, the boxes' texts, programmatic docking
// and floating, the panes inside the rows, the main frame kept active by clicks on floating
// toolbars, and a toolbar deleted while it floats.
#include <gtest/gtest.h>

#include "BarsHost.h"
#include "uikit/frame/BarDragTracker.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace vela_test;

namespace {

CRect InClient(BarsHost& host, HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    host.frame->ScreenToClient(&rect);
    return rect;
}

CRect OnScreen(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

std::string Text(HWND hWnd)
{
    char text[256] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// The bar's place, or a place with no side when it is in no row.
CBCGPBarPlace PlaceOf(BarsHost& host, CBCGPBaseControlBar& bar)
{
    CBCGPBarPlace place;
    if (!host.frame->GetControlBarPlace(&bar, place))
        place = CBCGPBarPlace();
    return place;
}

CEdit* RateEdit(BarsHost& host)
{
    CBCGPToolBar& main = host.Main();
    auto* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, main.GetButton(main.CommandToIndex(ID_FRAME_RATE_EDIT)));
    return pBox ? pBox->GetEditBox() : nullptr;
}

} // namespace

// --- Rows and sides

TEST(DockingBars, TheProgramsBarsStartEachInARowOfItsOwnAtTheTop)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 3);
    int nRow = 0;
    for (CBCGPToolBar* pBar : {static_cast<CBCGPToolBar*>(&host.Menu()), &host.Main(), &host.Display()}) {
        CBCGPBarPlace place = PlaceOf(host, *pBar);
        EXPECT_EQ(place.dwSide, DWORD(CBRS_ALIGN_TOP));
        EXPECT_EQ(place.nRow, nRow++);
        EXPECT_EQ(place.nOffset, 0);
        EXPECT_EQ(InClient(host, pBar->m_hWnd).left, 0);
    }
    // The status bar sits in no row, outermost at the bottom.
    CBCGPBarPlace place;
    EXPECT_FALSE(host.frame->GetControlBarPlace(&host.Status(), place));
    EXPECT_EQ(InClient(host, host.Status().m_hWnd).bottom, ClientOnScreen(host).Height());
}

struct DragCase
{
    const char* name;
    bool bMenuBar;  // the menu bar instead of the display-mode toolbar
    // Where the mouse lets go, from the frame's client area and the bars (on the screen).
    std::function<CPoint(BarsHost&)> drop;
    DWORD dwSide;  // 0: floating
    int nRow;
    int nTopRows;  // rows at the top afterwards
};

class DraggedByItsGripper : public ::testing::TestWithParam<DragCase>
{
};

TEST_P(DraggedByItsGripper, LandsOnTheSideAndRowWhereItIsDropped)
{
    const DragCase c = GetParam();
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& bar = c.bMenuBar ? static_cast<CBCGPToolBar&>(host.Menu()) : host.Display();
    CPoint ptDrop = c.drop(host);
    DragGripperTo(bar, ptDrop);

    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), c.nTopRows);
    const CRect client = ClientOnScreen(host);
    const CRect rectBar = OnScreen(bar.m_hWnd);
    if (!c.dwSide) {
        ASSERT_TRUE(bar.IsFloating());
        CBCGPMiniFrameWnd* pMiniFrame = bar.GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, nullptr);
        EXPECT_EQ(::GetParent(bar.m_hWnd), pMiniFrame->m_hWnd);
        EXPECT_EQ(::GetWindow(pMiniFrame->m_hWnd, GW_OWNER), host.frame->m_hWnd);
        EXPECT_TRUE(pMiniFrame->IsWindowVisible());
        EXPECT_TRUE(bar.GetBarStyle() & CBRS_FLOATING);
        EXPECT_EQ(bar.GetCurrentAlignment(), 0u);
        EXPECT_TRUE(OnScreen(pMiniFrame->m_hWnd).PtInRect(ptDrop));
        EXPECT_EQ(PlaceOf(host, bar).dwSide, 0u);
        // A floating menu bar has no close button: nothing would bring it back.
        EXPECT_EQ(pMiniFrame->FindCaptionButton(HTCLOSE) != nullptr, !c.bMenuBar);
        pMiniFrame->SendMessage(WM_CLOSE);
        EXPECT_EQ(bar.IsVisible() != FALSE, c.bMenuBar);
        return;
    }
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(::GetParent(bar.m_hWnd), host.frame->m_hWnd);
    EXPECT_EQ(bar.GetCurrentAlignment(), c.dwSide);
    EXPECT_FALSE(bar.GetBarStyle() & CBRS_FLOATING);
    CBCGPBarPlace place = PlaceOf(host, bar);
    EXPECT_EQ(place.dwSide, c.dwSide);
    EXPECT_EQ(place.nRow, c.nRow);
    switch (c.dwSide) {
    case CBRS_ALIGN_LEFT:
        EXPECT_EQ(rectBar.left, client.left);
        break;
    case CBRS_ALIGN_RIGHT:
        EXPECT_EQ(rectBar.right, client.right);
        break;
    case CBRS_ALIGN_BOTTOM:
        // Inside the status bar, which stays outermost.
        EXPECT_EQ(rectBar.bottom, OnScreen(host.Status().m_hWnd).top);
        break;
    default:
        break;
    }
    if (c.dwSide & CBRS_ORIENT_VERT) {
        // Upright: one column of buttons.
        EXPECT_GT(rectBar.Height(), rectBar.Width());
        EXPECT_GE(rectBar.bottom, ptDrop.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DraggedByItsGripper,
    ::testing::Values(
        DragCase{"IntoTheMainToolbarsRow", false,
                 [](BarsHost& host) {
                     CRect r = OnScreen(host.Main().m_hWnd);
                     return CPoint(r.right + 40, r.CenterPoint().y);
                 },
                 CBRS_ALIGN_TOP, 1, 2},
        DragCase{"IntoANewRowAboveTheMainToolbar", false,
                 [](BarsHost& host) {
                     CRect r = OnScreen(host.Main().m_hWnd);
                     return CPoint(r.left + 100, r.top + 1);
                 },
                 CBRS_ALIGN_TOP, 1, 3},
        DragCase{"OntoTheLeftSide", false,
                 [](BarsHost& host) {
                     CRect r = ClientOnScreen(host);
                     return CPoint(r.left + 5, r.CenterPoint().y);
                 },
                 CBRS_ALIGN_LEFT, 0, 2},
        DragCase{"OntoTheRightSide", false,
                 [](BarsHost& host) {
                     CRect r = ClientOnScreen(host);
                     return CPoint(r.right - 5, r.CenterPoint().y);
                 },
                 CBRS_ALIGN_RIGHT, 0, 2},
        DragCase{"OntoTheBottom", false,
                 [](BarsHost& host) {
                     CRect r = ClientOnScreen(host);
                     return CPoint(r.CenterPoint().x, r.bottom - 30);
                 },
                 CBRS_ALIGN_BOTTOM, 0, 2},
        DragCase{"IntoTheView", false, [](BarsHost& host) { return ClientOnScreen(host).CenterPoint(); }, 0, 0, 2},
        DragCase{"TheMenuBarOntoTheLeftSide", true,
                 [](BarsHost& host) {
                     CRect r = ClientOnScreen(host);
                     return CPoint(r.left + 5, r.CenterPoint().y);
                 },
                 CBRS_ALIGN_LEFT, 0, 2},
        DragCase{"TheMenuBarIntoTheView", true, [](BarsHost& host) { return ClientOnScreen(host).CenterPoint(); },
                 0, 0, 2}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(DockingBars, MovesAlongItsRowByAsMuchAsTheMouse)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    CPoint pt = GripperCentre(display);
    DragGripperTo(display, CPoint(pt.x + 200, pt.y + 2));
    CBCGPBarPlace place = PlaceOf(host, display);
    EXPECT_EQ(place.dwSide, DWORD(CBRS_ALIGN_TOP));
    EXPECT_EQ(place.nRow, 2);
    EXPECT_EQ(place.nOffset, 200);
    EXPECT_EQ(InClient(host, display.m_hWnd).left, 200);
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 3);
}

TEST(DockingBars, TwoBarsShareARowAndTheGapClosesWhenOneLeaves)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CBCGPToolBar& display = host.Display();
    CRect rectMain = OnScreen(main.m_hWnd);
    DragGripperTo(display, CPoint(rectMain.right + 40, rectMain.CenterPoint().y));
    ASSERT_EQ(PlaceOf(host, display).nRow, 1);
    // Side by side, left to right, the display-mode toolbar after the main one.
    CRect rectDisplay = InClient(host, display.m_hWnd);
    EXPECT_GE(rectDisplay.left, InClient(host, main.m_hWnd).right);
    EXPECT_EQ(rectDisplay.top, InClient(host, main.m_hWnd).top);
    const int nLeftBefore = rectDisplay.left;

    // The main toolbar leaves for the left side: the display-mode toolbar closes its gap.
    CRect client = ClientOnScreen(host);
    DragGripperTo(main, CPoint(client.left + 5, client.CenterPoint().y));
    EXPECT_EQ(PlaceOf(host, main).dwSide, DWORD(CBRS_ALIGN_LEFT));
    EXPECT_EQ(PlaceOf(host, display).nRow, 1);
    EXPECT_EQ(InClient(host, display.m_hWnd).left, nLeftBefore - rectMain.Width());
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 2);

    // Alone in the row, it leaves too: the empty row goes, and the view takes its room.
    DragGripperTo(display, CPoint(client.right - 5, client.CenterPoint().y));
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 1);
    EXPECT_EQ(InClient(host, ::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST)).top,
              InClient(host, host.Menu().m_hWnd).bottom);
}

TEST(DockingBars, ASideThatTheBarOrTheFrameDoesNotAllowLeavesItFloating)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    CRect client = ClientOnScreen(host);
    display.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DragGripperTo(display, CPoint(client.left + 5, client.CenterPoint().y));
    EXPECT_TRUE(display.IsFloating());

    host.frame->EnableDocking(CBRS_ALIGN_TOP);
    DragCaptionTo(display.GetParentMiniFrame(), CPoint(client.CenterPoint().x, client.bottom - 30));
    EXPECT_TRUE(display.IsFloating());
    // The top, which both allow, takes it.
    CRect rectMenu = OnScreen(host.Menu().m_hWnd);
    DragCaptionTo(display.GetParentMiniFrame(), CPoint(rectMenu.right - 100, rectMenu.CenterPoint().y));
    EXPECT_FALSE(display.IsFloating());
    EXPECT_EQ(PlaceOf(host, display).dwSide, DWORD(CBRS_ALIGN_TOP));
    EXPECT_EQ(PlaceOf(host, display).nRow, 0);
}

TEST(DockingBars, ARowThatDoesNotFitShortensItsLastBar)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CBCGPToolBar& display = host.Display();
    CRect rectMain = OnScreen(main.m_hWnd);
    const int nDisplayWidth = OnScreen(display.m_hWnd).Width();
    DragGripperTo(display, CPoint(rectMain.right + 40, rectMain.CenterPoint().y));
    // Narrower than both together: the main toolbar keeps its length, the last bar is cut.
    CRect rectFrame = OnScreen(host.frame->m_hWnd);
    const int nClientExtra = rectFrame.Width() - ClientOnScreen(host).Width();
    const int nClient = rectMain.Width() + nDisplayWidth / 2;
    host.frame->SetWindowPos(nullptr, 0, 0, nClient + nClientExtra, rectFrame.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    CRect rectDisplay = InClient(host, display.m_hWnd);
    EXPECT_EQ(InClient(host, main.m_hWnd).Width(), rectMain.Width());
    EXPECT_EQ(rectDisplay.right, nClient);
    EXPECT_LT(rectDisplay.Width(), nDisplayWidth);
    // Wide again, it has its whole length back where it was.
    host.frame->SetWindowPos(nullptr, 0, 0, rectFrame.Width(), rectFrame.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    EXPECT_EQ(InClient(host, display.m_hWnd).Width(), nDisplayWidth);
}

TEST(DockingBars, AToolbarWithACustomiseButtonGivesWayBeforeTheMenuBar)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CBCGPMenuBar& menu = host.Menu();
    main.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "自定义...");
    const int nMainLength = main.CalcFixedLayout(FALSE, TRUE).cx;
    const int nMenuLength = menu.CalcFixedLayout(FALSE, TRUE).cx;
    host.SizeClient(560, 500);
    ASSERT_LT(560, nMainLength + nMenuLength);
    // The main toolbar at the start of the menu bar's row.
    CBCGPBarPlace place;
    place.dwSide = CBRS_ALIGN_TOP;
    place.nRow = 0;
    place.bNewRow = FALSE;
    place.nOffset = 0;
    ASSERT_TRUE(host.frame->PlaceControlBar(&main, place));
    ASSERT_EQ(PlaceOf(host, menu).nRow, 0);
    ASSERT_EQ(PlaceOf(host, main).nRow, 0);
    PumpPending();

    auto overflowed = [](CBCGPToolBar& bar) {
        int n = 0;
        for (int i = 0; i < bar.GetCount(); ++i)
            n += bar.GetButton(i)->IsOverflowed() ? 1 : 0;
        return n;
    };
    // The toolbar, whose customise button offers what it leaves out, is shortened.
    EXPECT_EQ(overflowed(menu), 0);
    EXPECT_EQ(InClient(host, menu.m_hWnd).Width(), nMenuLength);
    EXPECT_EQ(InClient(host, menu.m_hWnd).right, 560);
    EXPECT_EQ(InClient(host, main.m_hWnd).Width(), 560 - nMenuLength);
    EXPECT_GT(overflowed(main), 0);

    // Only when the toolbar cannot give any more does the menu bar give way.
    host.SizeClient(nMenuLength, 500);
    PumpPending();
    const CRect rectMain = InClient(host, main.m_hWnd);
    EXPECT_EQ(rectMain.Width(), rectMain.Height());
    EXPECT_EQ(InClient(host, menu.m_hWnd).right, nMenuLength);
    EXPECT_GT(overflowed(menu), 0);
}

// --- The drag

TEST(DockingBars, TheOutlineShowsWhereTheBarWillLand)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    CBarDragTracker& tracker = CBarDragTracker::Get();
    CRect client = ClientOnScreen(host);
    CPoint ptStart = GripperCentre(display);

    // Before the mouse has moved far enough nothing shows.
    PressGripper(display, {CPoint(ptStart.x + 1, ptStart.y)});
    EXPECT_EQ(::GetCapture(), display.m_hWnd);
    EXPECT_EQ(tracker.GetOutline(), nullptr);

    CPoint ptLeft(client.left + 5, client.CenterPoint().y);
    MoveHeldMouse(CPoint(ptStart.x + 40, ptStart.y + 40));
    MoveHeldMouse(ptLeft);
    HWND hOutline = tracker.GetOutline();
    ASSERT_NE(hOutline, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hOutline));
    EXPECT_TRUE(tracker.IsTargetDocked());
    CRect rectShown = OnScreen(hOutline);
    EXPECT_EQ(rectShown, tracker.GetTargetRect());
    EXPECT_EQ(rectShown.left, client.left);
    // The bar has not moved yet.
    EXPECT_EQ(InClient(host, display.m_hWnd).left, 0);

    // In the view the outline is the floating frame's.
    CPoint ptView = client.CenterPoint();
    MoveHeldMouse(ptView);
    EXPECT_FALSE(tracker.IsTargetDocked());
    CRect rectFloat = OnScreen(tracker.GetOutline());
    EXPECT_TRUE(rectFloat.PtInRect(ptView));
    ReleaseHeldMouse(ptView);
    EXPECT_FALSE(::IsWindow(hOutline));
    EXPECT_EQ(tracker.GetOutline(), nullptr);
    ASSERT_TRUE(display.IsFloating());
    EXPECT_EQ(OnScreen(display.GetParentMiniFrame()->m_hWnd), rectFloat);

    // Docked on the left, the bar takes the outline's rectangle.
    CBCGPMiniFrameWnd* pMiniFrame = display.GetParentMiniFrame();
    CPoint ptCaption = CaptionPoint(pMiniFrame->m_hWnd, pMiniFrame->GetCaptionRect());
    pMiniFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(ptCaption));
    EXPECT_EQ(::GetCapture(), pMiniFrame->m_hWnd);
    MoveHeldMouse(CPoint(ptCaption.x + 40, ptCaption.y + 40));
    MoveHeldMouse(ptLeft);
    ASSERT_TRUE(tracker.IsTargetDocked());
    CRect rectDocked = tracker.GetTargetRect();
    ReleaseHeldMouse(ptLeft);
    EXPECT_EQ(OnScreen(display.m_hWnd), rectDocked);
}

TEST(DockingBars, EscOrALostMouseCancelsTheDrag)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    CRect client = ClientOnScreen(host);
    const CRect rectBefore = InClient(host, display.m_hWnd);
    CPoint ptStart = GripperCentre(display);

    PressGripper(display, {CPoint(ptStart.x + 40, ptStart.y + 40), client.CenterPoint()});
    ASSERT_NE(CBarDragTracker::Get().GetOutline(), nullptr);
    display.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(CBarDragTracker::Get().GetOutline(), nullptr);
    display.SendMessage(WM_LBUTTONUP, 0, ClientParam(display.m_hWnd, client.CenterPoint()));
    EXPECT_FALSE(display.IsFloating());
    EXPECT_EQ(InClient(host, display.m_hWnd), rectBefore);

    // Another window taking the mouse ends the drag the same way.
    PressGripper(display, {CPoint(ptStart.x + 40, ptStart.y + 40), client.CenterPoint()});
    ::SetCapture(host.frame->m_hWnd);
    ::ReleaseCapture();
    EXPECT_EQ(CBarDragTracker::Get().GetOutline(), nullptr);
    display.SendMessage(WM_LBUTTONUP, 0, ClientParam(display.m_hWnd, client.CenterPoint()));
    EXPECT_EQ(InClient(host, display.m_hWnd), rectBefore);

    // A floating frame's drag too.
    ASSERT_TRUE(display.FloatControlBar(CRect(CPoint(client.left + 300, client.top + 200), CSize(2000, 10))));
    CBCGPMiniFrameWnd* pMiniFrame = display.GetParentMiniFrame();
    const CRect rectFrame = OnScreen(pMiniFrame->m_hWnd);
    CPoint ptCaption = CaptionPoint(pMiniFrame->m_hWnd, pMiniFrame->GetCaptionRect());
    pMiniFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(ptCaption));
    MoveHeldMouse(CPoint(client.left + 5, client.CenterPoint().y));
    pMiniFrame->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(display.IsFloating());
    EXPECT_EQ(OnScreen(pMiniFrame->m_hWnd), rectFrame);
}

// --- Floating

TEST(DockingBars, AFloatingToolbarShowsItsTitleAndItsCloseButtonHidesIt)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    DragGripperTo(main, ClientOnScreen(host).CenterPoint());
    CBCGPMiniFrameWnd* pMiniFrame = main.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_EQ(Text(pMiniFrame->m_hWnd), "标准");
    // The toolbar fills the client area of a frame that fits its buttons in one row.
    CRect rectClient;
    pMiniFrame->GetClientRect(&rectClient);
    EXPECT_EQ(OnScreen(main.m_hWnd).Size(), rectClient.Size());
    EXPECT_EQ(rectClient.Size(), main.CalcWrappedSize(32767));
    EXPECT_TRUE(main.GetGripperRect().IsRectEmpty());

    ASSERT_EQ(pMiniFrame->m_lstCaptionButtons.GetCount(), 1);
    CBCGPCaptionButton* pClose = pMiniFrame->FindCaptionButton(HTCLOSE);
    ASSERT_NE(pClose, nullptr);
    pMiniFrame->ArrangeCaptionButtons();
    ClickCaptionButton(pMiniFrame, pClose);
    EXPECT_FALSE(main.IsVisible());
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    EXPECT_TRUE(main.IsFloating());

    host.frame->ShowControlBar(&main, TRUE, FALSE, FALSE);
    EXPECT_TRUE(main.IsVisible());
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
}

TEST(DockingBars, DoubleClicksFloatABarAndDockItBackWhereItWas)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CBCGPToolBar& display = host.Display();
    // The display-mode toolbar beside the main one, 60 pixels after it.
    CRect rectMain = OnScreen(main.m_hWnd);
    DragGripperTo(display, CPoint(rectMain.right + 60 + GripperCentre(display).x - OnScreen(display.m_hWnd).left,
                                  rectMain.CenterPoint().y));
    const CBCGPBarPlace docked = PlaceOf(host, display);
    ASSERT_EQ(docked.nRow, 1);
    const CRect rectDocked = OnScreen(display.m_hWnd);

    // Floats just below where it was.
    DoubleClickGripper(display);
    ASSERT_TRUE(display.IsFloating());
    CRect rectFloat = OnScreen(display.GetParentMiniFrame()->m_hWnd);
    EXPECT_LT(std::abs(rectFloat.left - rectDocked.left), 50);
    EXPECT_GT(rectFloat.top, rectDocked.top);
    EXPECT_LT(rectFloat.top - rectDocked.bottom, 50);

    // Moved, then docked back: same side, row and place in the row.
    CRect client = ClientOnScreen(host);
    DragCaptionTo(display.GetParentMiniFrame(), CPoint(client.left + 400, client.top + 300));
    ASSERT_TRUE(display.IsFloating());
    rectFloat = OnScreen(display.GetParentMiniFrame()->m_hWnd);
    HWND hMiniFrame = display.GetParentMiniFrame()->m_hWnd;
    DoubleClickCaption(display.GetParentMiniFrame());
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    EXPECT_FALSE(display.IsFloating());
    CBCGPBarPlace place = PlaceOf(host, display);
    EXPECT_EQ(place.dwSide, docked.dwSide);
    EXPECT_EQ(place.nRow, docked.nRow);
    EXPECT_EQ(place.nOffset, docked.nOffset);
    EXPECT_EQ(OnScreen(display.m_hWnd), rectDocked);

    // Floating again: where it floated last.
    DoubleClickGripper(display);
    ASSERT_TRUE(display.IsFloating());
    EXPECT_EQ(OnScreen(display.GetParentMiniFrame()->m_hWnd), rectFloat);

    // A bar alone in its row gets a row of its own back.
    DoubleClickGripper(main);
    ASSERT_TRUE(main.IsFloating());
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 1);
    DoubleClickCaption(main.GetParentMiniFrame());
    EXPECT_EQ(PlaceOf(host, main).nRow, 1);
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 2);
}

TEST(DockingBars, SizingAFloatingToolbarReflowsItsButtons)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CRect client = ClientOnScreen(host);
    // Given more room than one row needs, the frame takes the size of one row.
    ASSERT_TRUE(main.FloatControlBar(CRect(CPoint(client.left + 100, client.top + 150), CSize(2000, 10))));
    CBCGPMiniFrameWnd* pMiniFrame = main.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    const CSize sizeOneRow = main.CalcWrappedSize(32767);
    const CSize sizeNonClient = CBCGPMiniFrameWnd::GetNonClientSize();
    CRect rect = OnScreen(pMiniFrame->m_hWnd);
    EXPECT_EQ(rect.Size(), CSize(sizeOneRow.cx + sizeNonClient.cx, sizeOneRow.cy + sizeNonClient.cy));

    auto dragEdge = [&](UINT nHit, CPoint ptFrom, CPoint ptTo) {
        ASSERT_EQ(pMiniFrame->SendMessage(WM_NCHITTEST, 0, ScreenParam(ptFrom)), LRESULT(nHit));
        pMiniFrame->SendMessage(WM_NCLBUTTONDOWN, nHit, ScreenParam(ptFrom));
        MoveHeldMouse(ptTo);
        ReleaseHeldMouse(ptTo);
    };
    auto clientSize = [&] {
        CRect r;
        pMiniFrame->GetClientRect(&r);
        return r.Size();
    };

    // The right border to half the width: the buttons wrap, and the frame takes their size.
    const int cxHalf = rect.Width() / 2;
    CPoint ptRight(rect.right - 1, rect.CenterPoint().y);
    dragEdge(HTRIGHT, ptRight, CPoint(ptRight.x - (rect.Width() - cxHalf), ptRight.y));
    CSize sizeHalf = clientSize();
    EXPECT_EQ(sizeHalf, main.CalcWrappedSize(cxHalf - sizeNonClient.cx));
    EXPECT_LE(sizeHalf.cx, cxHalf - sizeNonClient.cx);
    EXPECT_GT(sizeHalf.cy, sizeOneRow.cy);
    EXPECT_EQ(OnScreen(main.m_hWnd).Size(), sizeHalf);
    EXPECT_EQ(OnScreen(pMiniFrame->m_hWnd).left, rect.left);

    // The bottom border down: more rows, narrower, down to the frame's least width (which
    // the buttons' rows may not fill).
    rect = OnScreen(pMiniFrame->m_hWnd);
    CPoint ptBottom(rect.CenterPoint().x, rect.bottom - 1);
    dragEdge(HTBOTTOM, ptBottom, CPoint(ptBottom.x, ptBottom.y + 3 * sizeOneRow.cy));
    CSize sizeTall = clientSize();
    EXPECT_GT(sizeTall.cy, sizeHalf.cy);
    EXPECT_LT(sizeTall.cx, sizeHalf.cx);
    const CSize sizeRows = main.CalcWrappedSize(sizeTall.cx);
    EXPECT_EQ(sizeTall.cy, sizeRows.cy);
    EXPECT_EQ(sizeTall.cx, std::max(int(sizeRows.cx), CBCGPMiniFrameWnd::GetMinClientWidth()));

    // And back up to one row.
    rect = OnScreen(pMiniFrame->m_hWnd);
    ptBottom = CPoint(rect.CenterPoint().x, rect.bottom - 1);
    dragEdge(HTBOTTOM, ptBottom, CPoint(ptBottom.x, rect.top));
    EXPECT_EQ(clientSize(), sizeOneRow);
}

TEST(DockingBars, TheBoxesKeepTheirTextsWhereverTheToolbarGoes)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CEdit* pEdit = RateEdit(host);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText("25");
    CRect client = ClientOnScreen(host);

    DragGripperTo(main, client.CenterPoint());
    ASSERT_TRUE(main.IsFloating());
    ASSERT_EQ(RateEdit(host), pEdit);
    EXPECT_EQ(Text(pEdit->m_hWnd), "25");
    EXPECT_EQ(::GetParent(pEdit->m_hWnd), main.m_hWnd);
    // Enter in the box still reaches the frame.
    host.frame->m_commands.clear();
    pEdit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(host.frame->m_commands, std::vector<UINT>{ID_FRAME_RATE_EDIT});

    DragCaptionTo(main.GetParentMiniFrame(), CPoint(client.left + 5, client.CenterPoint().y));
    ASSERT_EQ(main.GetCurrentAlignment(), DWORD(CBRS_ALIGN_LEFT));
    EXPECT_EQ(Text(RateEdit(host)->m_hWnd), "25");

    CRect rectMenu = OnScreen(host.Menu().m_hWnd);
    DragGripperTo(main, CPoint(rectMenu.CenterPoint().x, rectMenu.bottom + 3));
    ASSERT_EQ(main.GetCurrentAlignment(), DWORD(CBRS_ALIGN_TOP));
    EXPECT_EQ(Text(RateEdit(host)->m_hWnd), "25");
    EXPECT_EQ(CBCGPToolbarEditBoxButton::GetByCmd(ID_FRAME_RATE_EDIT)->GetContents(), CString("25"));
}

TEST(DockingBars, TheFrameUpdatesTheButtonsOfFloatingToolbars)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    ASSERT_TRUE(main.FloatControlBar(CRect(CPoint(300, 300), CSize(10, 10))));
    const int iPlay = main.CommandToIndex(ID_PLAY);
    host.frame->m_bPlayEnabled = FALSE;
    host.frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(main.GetButtonStyle(iPlay) & TBBS_DISABLED);
    host.frame->m_bPlayEnabled = TRUE;
    host.frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(main.GetButtonStyle(iPlay) & TBBS_DISABLED);
}

// --- Docking and floating from code

TEST(DockingBars, DockingWithARectangleTakesTheRowUnderItsCorner)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CBCGPToolBar& display = host.Display();
    // Right next to the main toolbar: the same row, after it.
    CRect rect = OnScreen(main.m_hWnd);
    rect.OffsetRect(1, 0);
    host.frame->DockControlBar(&display, AFX_IDW_DOCKBAR_TOP, &rect);
    EXPECT_EQ(PlaceOf(host, display).nRow, 1);
    EXPECT_EQ(InClient(host, display.m_hWnd).left, InClient(host, main.m_hWnd).right);
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 2);

    // Below every row: a new row after them, at the rectangle's place along it.
    CRect client = ClientOnScreen(host);
    CRect below(CPoint(client.left + 120, client.top + 300), CSize(50, 20));
    host.frame->DockControlBar(&display, AFX_IDW_DOCKBAR_TOP, &below);
    EXPECT_EQ(PlaceOf(host, display).nRow, 2);
    EXPECT_EQ(PlaceOf(host, display).nOffset, 120);

    // A floating bar docks from code as well, and any bar floats through its base class.
    CBCGPBaseControlBar* pBar = &display;
    ASSERT_TRUE(pBar->FloatControlBar(CRect(CPoint(client.left + 200, client.top + 200), CSize(10, 10))));
    ASSERT_TRUE(display.IsFloating());
    CRect left(CPoint(client.left, client.top + 100), CSize(20, 50));
    host.frame->DockControlBar(&display, AFX_IDW_DOCKBAR_LEFT, &left);
    EXPECT_FALSE(display.IsFloating());
    EXPECT_EQ(PlaceOf(host, display).dwSide, DWORD(CBRS_ALIGN_LEFT));
    EXPECT_EQ(OnScreen(display.m_hWnd).top, client.top + 100);
}

TEST(DockingBars, PanesAreLaidOutInsideTheRowsOfToolbars)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar pane;
    ASSERT_TRUE(pane.Create("输出", host.frame, CRect(0, 0, 150, 150), TRUE, ID_VIEW_OUTPUT,
                            WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    host.frame->DockControlBar(&pane);
    CRect client = ClientOnScreen(host);
    DragGripperTo(host.Display(), CPoint(client.left + 5, client.CenterPoint().y));
    CRect rectBar = InClient(host, host.Display().m_hWnd);
    CRect rectPane = InClient(host, pane.m_hWnd);
    EXPECT_EQ(rectBar.left, 0);
    EXPECT_EQ(rectPane.left, rectBar.right);
    EXPECT_EQ(rectPane.Width(), 150);
    EXPECT_EQ(InClient(host, ::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST)).left, rectPane.right);
    pane.DestroyWindow();
}

// --- Floating frames and the main frame

TEST(DockingBars, AClickOnAFloatingToolbarLeavesTheMenusToTheKeyboard)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    DragGripperTo(main, ClientOnScreen(host).CenterPoint());
    CBCGPMiniFrameWnd* pMiniFrame = main.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    // A click on a button or the caption does not take the activation from the main frame,
    // as with a docked toolbar; one in a box does, for its edit control wants the focus.
    const LPARAM lClick = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    const WPARAM wTop = reinterpret_cast<WPARAM>(pMiniFrame->m_hWnd);
    EXPECT_EQ(main.SendMessage(WM_MOUSEACTIVATE, wTop, lClick), LRESULT(MA_NOACTIVATE));
    EXPECT_EQ(pMiniFrame->SendMessage(WM_MOUSEACTIVATE, wTop, MAKELPARAM(HTCAPTION, WM_NCLBUTTONDOWN)),
              LRESULT(MA_NOACTIVATE));
    ASSERT_NE(RateEdit(host), nullptr);
    EXPECT_EQ(RateEdit(host)->SendMessage(WM_MOUSEACTIVATE, wTop, lClick), LRESULT(MA_ACTIVATE));

    // Active all the same (its box had the focus), Alt alone still opens the menu bar.
    CBCGPMenuBar& menu = host.Menu();
    ASSERT_TRUE(FocusWindow(pMiniFrame->m_hWnd));
    ::PostMessageA(pMiniFrame->m_hWnd, WM_SYSKEYDOWN, VK_MENU, LPARAM(1) | (LPARAM(1) << 29));
    ::PostMessageA(pMiniFrame->m_hWnd, WM_SYSKEYUP, VK_MENU, LPARAM(1) | (LPARAM(3) << 30));
    EXPECT_TRUE(PumpUntil([&] { return bool(menu.IsKeyboardMode()); }, 5000));
    if (menu.IsKeyboardMode())
        menu.SendMessage(WM_KEYDOWN, VK_ESCAPE);
}

TEST(DockingBars, AToolbarDeletedWhileItFloatsTakesItsFloatingFrameWithIt)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar* pBar = new CBCGPToolBar;
    ASSERT_TRUE(pBar->CreateEx(host.frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                               CRect(1, 1, 1, 1), 4000));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_DISPLAY_MODE_TOOLBAR));
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    host.frame->DockControlBar(pBar);
    ASSERT_TRUE(pBar->FloatControlBar(CRect(CPoint(300, 300), CSize(2000, 10))));
    CBCGPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    const HWND hMiniFrame = pMiniFrame->m_hWnd;
    // Held by its caption when it goes.
    const CPoint ptCaption = CaptionPoint(hMiniFrame, pMiniFrame->GetCaptionRect());
    ::SendMessageA(hMiniFrame, WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(ptCaption));
    ASSERT_TRUE(CBarDragTracker::Get().IsActiveFor(hMiniFrame));

    delete pBar;
    EXPECT_FALSE(CBarDragTracker::Get().IsActiveFor(hMiniFrame));
    CBarDragTracker::Get().Cancel();
    ::SendMessageA(hMiniFrame, WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 60));
    ::SendMessageA(hMiniFrame, WM_CLOSE, 0, 0);
    PumpPending();
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    EXPECT_EQ(host.frame->GetControlBar(4000), nullptr);
}
