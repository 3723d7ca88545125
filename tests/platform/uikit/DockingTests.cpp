// Docking panes in a kit frame: layout on the four sides, floating frames, docking back,
// the caption's buttons and the sizing edge, driven through real windows and messages.
#include <gtest/gtest.h>

#include "KitHost.h"

#include <commctrl.h>

#include <string>

using namespace vela_test;

// Tests drive a docking pane hosted by a KitHost frame through real windows and messages. They
// check where it sits on each side, that it floats into a mini frame and docks back, that caption
// buttons, tooltips and the sizing edge respond to mouse messages, and which sides the frame
// accepts. Each test builds its own KitHost, asserts that its frame exists, then calls frame or
// pane methods or sends messages before reading rectangles in the frame's client coordinates
// through InClient. DockedSide runs once per kDockSides entry, each SideCase pairing a dock bar ID
// with the alignment it should produce. The docked pane is expected to be 150 pixels thick.
class DockedSide : public ::testing::TestWithParam<SideCase>
{
};

TEST_P(DockedSide, LaysThePaneOutOnThatSideAndTheViewInTheRest)
{
    const SideCase c = GetParam();
    KitHost host(800, 600);
    ASSERT_NE(host.frame, nullptr);
    host.frame->DockControlBar(&host.Pane(), c.nDockBarID);
    // Pending messages are processed here so the rectangles read below reflect the layout after
    // docking.
    PumpPending();

    CRect client = host.ClientRect();
    CRect pane = host.InClient(host.Pane().m_hWnd);
    CRect view = host.ViewRect();
    CRect expectedPane = client, expectedView = client;
    // Each side takes a 150-pixel band of the client rect for the pane and leaves the rest to the
    // view; with a client bottom of 560, a bottom pane spans 410 to 560 and the view ends at 410.
    // Top and left use 150 directly because the client rect starts at 0, and the default case
    // covers the right side.
    switch (c.dwAlignment) {
    case CBRS_ALIGN_TOP:
        expectedPane.bottom = expectedView.top = 150;
        break;
    case CBRS_ALIGN_BOTTOM:
        expectedPane.top = expectedView.bottom = client.bottom - 150;
        break;
    case CBRS_ALIGN_LEFT:
        expectedPane.right = expectedView.left = 150;
        break;
    default:
        expectedPane.left = expectedView.right = client.right - 150;
        break;
    }
    EXPECT_EQ(host.Pane().GetCurrentAlignment(), c.dwAlignment);
    EXPECT_EQ(pane, expectedPane);
    EXPECT_EQ(view, expectedView);
    EXPECT_TRUE(host.Pane().IsVisible());
}

// SideName turns each SideCase into the instance's test name.
INSTANTIATE_TEST_SUITE_P(Sides, DockedSide, ::testing::ValuesIn(kDockSides), SideName<::testing::TestParamInfo<SideCase>>);

TEST(DockingPane, DockedByItsBarStyleFollowsTheFrameWhenItIsResized)
{
    KitHost host(800, 600);
    ASSERT_NE(host.frame, nullptr);
    // With no explicit DockControlBar call, the host's pane starts docked at the bottom.
    EXPECT_EQ(host.Pane().GetCurrentAlignment(), DWORD(CBRS_ALIGN_BOTTOM));
    host.frame->SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    // Expected rectangles come from the client rect after the resize, so the check does not depend
    // on the frame's border sizes.
    CRect client = host.ClientRect();
    EXPECT_EQ(host.InClient(host.Pane().m_hWnd), CRect(0, client.bottom - 150, client.right, client.bottom));
    EXPECT_EQ(host.ViewRect(), CRect(0, 0, client.right, client.bottom - 150));
}

TEST(DockingPane, FloatsInAFrameMadeFromItsFloatingFrameClassAndDocksBack)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    // m_pMiniFrameRTC names the class used to build the floating frame, which the frame made below
    // must match.
    EXPECT_EQ(pane.m_pMiniFrameRTC, RUNTIME_CLASS(CBCGPMiniFrameWnd));

    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 300, 600, 500)));
    CBCGPMiniFrameWnd* pMiniFrame = pane.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pane.IsFloating());
    EXPECT_EQ(pMiniFrame->GetRuntimeClass(), RUNTIME_CLASS(CBCGPMiniFrameWnd));
    EXPECT_EQ(::GetParent(pane.m_hWnd), pMiniFrame->m_hWnd);
    // The mini frame is owned by the main frame, which is also what lets it be destroyed with the
    // frame in the last test.
    EXPECT_EQ(::GetWindow(pMiniFrame->m_hWnd, GW_OWNER), host.frame->m_hWnd);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    EXPECT_EQ(pMiniFrame->GetControlBar(), &pane);
    CString strCaption;
    pMiniFrame->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "面板");
    // The frame's close button, and the pane fills its client area without a caption.
    ASSERT_EQ(pMiniFrame->m_lstCaptionButtons.GetCount(), 1);
    EXPECT_EQ(pMiniFrame->m_lstCaptionButtons.GetHead()->GetHit(), UINT(HTCLOSE));
    CRect rectMiniClient, rectPane;
    pMiniFrame->GetClientRect(&rectMiniClient);
    pane.GetWindowRect(&rectPane);
    EXPECT_EQ(rectPane.Size(), rectMiniClient.Size());
    // While floating, the pane draws no caption of its own and fills the mini frame's client area.
    EXPECT_TRUE(pane.GetCaptionRect().IsRectEmpty());
    EXPECT_EQ(host.ViewRect(), host.ClientRect());

    // The handle is kept because docking destroys the mini frame, so its state can only be checked
    // through ::IsWindow, not through the old pointer.
    HWND hMiniFrame = pMiniFrame->m_hWnd;
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    EXPECT_FALSE(pane.IsFloating());
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    EXPECT_EQ(::GetParent(pane.m_hWnd), host.frame->m_hWnd);
    CRect client = host.ClientRect();
    // Docked on the left, the pane is a 150-pixel band along the full client height.
    EXPECT_EQ(host.InClient(pane.m_hWnd), CRect(0, 0, 150, client.bottom));
    EXPECT_FALSE(pane.GetCaptionRect().IsRectEmpty());
}

TEST(DockingPane, DraggedByItsCaptionTearsOffAndDocksWhereItIsDropped)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    CRect client = host.ClientRect();
    // The client rect is converted to screen coordinates because TearOff and DragTo take screen
    // points.
    host.frame->ClientToScreen(&client);

    CBCGPMiniFrameWnd* pMiniFrame = TearOff(pane, CPoint(client.left + 300, client.top + 200));
    ASSERT_NE(pMiniFrame, nullptr);
    // After tearing off, the mini frame is still in its drag, so the following DragTo calls
    // continue that drag.
    EXPECT_TRUE(pMiniFrame->IsDragging());
    EXPECT_EQ(host.ViewRect(), host.ClientRect());

    // Dropped in the middle, it stays floating where it was dropped.
    CPoint ptMiddle(client.left + 400, client.top + 300);
    DragTo(pMiniFrame, ptMiddle);
    ASSERT_TRUE(pane.IsFloating());
    CRect rectMini;
    pMiniFrame->GetWindowRect(&rectMini);
    EXPECT_TRUE(rectMini.PtInRect(ptMiddle));

    // Dropped at the right edge, it docks on the right.
    HWND hMiniFrame = pMiniFrame->m_hWnd;
    // A point 5 pixels inside the right edge lies in the right docking zone, so the drop docks the
    // pane there.
    DragTo(pMiniFrame, CPoint(client.right - 5, client.top + 300));
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    EXPECT_FALSE(pane.IsFloating());
    EXPECT_EQ(pane.GetCurrentAlignment(), DWORD(CBRS_ALIGN_RIGHT));
    // The client rect is read again because the earlier copy was converted to screen coordinates.
    CRect local = host.ClientRect();
    EXPECT_EQ(host.InClient(pane.m_hWnd), CRect(local.right - 150, 0, local.right, local.bottom));
}

TEST(DockingPane, ASmallMoveOfTheCaptionKeepsItDocked)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    CPoint pt = CaptionPoint(pane.m_hWnd, pane.GetCaptionRect());
    // A one-pixel move from the caption is expected not to tear the pane off, so TearOff returns
    // null.
    CBCGPMiniFrameWnd* pMiniFrame = TearOff(pane, CPoint(pt.x + 1, pt.y + 1));
    EXPECT_EQ(pMiniFrame, nullptr);
    // The button-up must end the gesture and release mouse capture, leaving the pane docked.
    pane.SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(pane.IsFloating());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST(DockingPane, DoubleClicksOnTheCaptionFloatItAndDockItBackOnItsSide)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    // Docking at the top first makes the later return distinguishable from the default bottom
    // side.
    host.frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_TOP);
    CPoint pt = CaptionPoint(pane.m_hWnd, pane.GetCaptionRect());
    pane.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    CBCGPMiniFrameWnd* pMiniFrame = pane.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    CRect rectFloat;
    // The floating rectangle is recorded to check that a second float reuses it.
    pMiniFrame->GetWindowRect(&rectFloat);

    HWND hMiniFrame = pMiniFrame->m_hWnd;
    // This double click goes to the mini frame's own caption, which docks the pane back on its
    // last side.
    pt = CaptionPoint(hMiniFrame, pMiniFrame->GetCaptionRect());
    pMiniFrame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    EXPECT_FALSE(pane.IsFloating());
    EXPECT_EQ(pane.GetCurrentAlignment(), DWORD(CBRS_ALIGN_TOP));
    EXPECT_EQ(host.InClient(pane.m_hWnd).top, 0);

    // Floating again returns it to where it floated last.
    pt = CaptionPoint(pane.m_hWnd, pane.GetCaptionRect());
    pane.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    ASSERT_NE(pane.GetParentMiniFrame(), nullptr);
    CRect rectAgain;
    pane.GetParentMiniFrame()->GetWindowRect(&rectAgain);
    EXPECT_EQ(rectAgain, rectFloat);
}

TEST(DockingPane, CloseButtonHidesThePaneAndTheViewTakesItsPlace)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    ASSERT_EQ(pane.m_arrButtons.GetCount(), 2);  // the close button and the pin
    CBCGPCaptionButton* pClose = pane.FindCaptionButton(HTCLOSE);
    ASSERT_NE(pClose, nullptr);
    // The caption is redrawn so its buttons are laid out before their positions are used for the
    // click.
    pane.RedrawCaption();
    ClickCaptionButton(&pane, pClose);
    EXPECT_FALSE(pane.IsVisible());
    EXPECT_EQ(host.ViewRect(), host.ClientRect());

    pane.ShowControlBar(TRUE);
    EXPECT_TRUE(pane.IsVisible());
    // Showing the pane again gives it back its 150-pixel band at the bottom of the view.
    EXPECT_EQ(host.ViewRect().bottom, host.ClientRect().bottom - 150);
}

TEST(DockingPane, ReleasingTheMouseOffTheButtonDoesNotClickIt)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    CBCGPCaptionButton* pClose = pane.FindCaptionButton(HTCLOSE);
    pane.RedrawCaption();
    CPoint pt = ButtonCentre(pane.m_hWnd, pClose);
    pane.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(pClose->m_bPushed);
    // The release point is 200 pixels left of the button in screen coordinates, converted to
    // client coordinates as WM_LBUTTONUP expects; the WORD casts keep negative values within their
    // half of the LPARAM.
    CPoint away(pt.x - 200, pt.y);
    pane.ScreenToClient(&away);
    pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(away.x), WORD(away.y)));
    // The button's pushed state is cleared without a click, so the pane stays visible.
    EXPECT_FALSE(pClose->m_bPushed);
    EXPECT_TRUE(pane.IsVisible());
}

TEST(DockingPane, CloseButtonOfTheFloatingFrameHidesPaneAndFrame)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 300, 600, 500)));
    CBCGPMiniFrameWnd* pMiniFrame = pane.GetParentMiniFrame();
    // The floating frame's caption buttons are arranged first so the close button has a position
    // to click.
    pMiniFrame->ArrangeCaptionButtons();
    ClickCaptionButton(pMiniFrame, pMiniFrame->FindCaptionButton(HTCLOSE));
    EXPECT_FALSE(pane.IsVisible());
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    pane.ShowControlBar(TRUE);
    EXPECT_TRUE(pane.IsVisible());
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
}

TEST(DockingPane, CaptionButtonsCarryTheKitsTooltipAndShowItUnderTheMouse)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    HWND hTip = pane.GetCaptionToolTip();
    ASSERT_NE(hTip, nullptr);
    // Tool 1 on the pane's caption tooltip carries the kit's text for the close button.
    EXPECT_EQ(ToolText(hTip, pane.m_hWnd, 1), "关闭");

    pane.RedrawCaption();
    CPoint pt = ButtonCentre(pane.m_hWnd, pane.FindCaptionButton(HTCLOSE));
    // The hit test confirms the computed centre really lands on the close button before the
    // mouse-move is sent.
    EXPECT_EQ(pane.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), LRESULT(HTCLOSE));
    pane.SendMessage(WM_NCMOUSEMOVE, HTCLOSE, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(pane.FindCaptionButton(HTCLOSE)->m_bFocused);
    EXPECT_TRUE(::IsWindowVisible(hTip));
    // Leaving the non-client area must clear the button's hover state and hide the tooltip.
    pane.SendMessage(WM_NCMOUSELEAVE);
    EXPECT_FALSE(pane.FindCaptionButton(HTCLOSE)->m_bFocused);
    EXPECT_FALSE(::IsWindowVisible(hTip));
}

TEST(DockingPane, DraggingTheSizingEdgeResizesTheDockedPane)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    CRect rectSlider = pane.GetSliderRect();
    ASSERT_FALSE(rectSlider.IsRectEmpty());
    CRect rectWindow;
    pane.GetWindowRect(&rectWindow);
    // The slider rect is offset from the window's top-left corner, so this point is 100 pixels
    // into the window, vertically centred on the sizing edge.
    CPoint pt(rectWindow.left + 100, rectWindow.top + rectSlider.CenterPoint().y);
    // The pane is docked at the bottom, so its sizing edge is its top and hits as HTTOP.
    EXPECT_EQ(pane.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), LRESULT(HTTOP));
    pane.SendMessage(WM_NCLBUTTONDOWN, HTTOP, MAKELPARAM(pt.x, pt.y));
    CPoint ptTo(pt.x, pt.y - 50);
    pane.ScreenToClient(&ptTo);
    pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(ptTo.x), WORD(ptTo.y)));
    pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(WORD(ptTo.x), WORD(ptTo.y)));
    // Dragging the top edge 50 pixels up grows the docked height from 150 to 200, and the view
    // shrinks by the same amount.
    EXPECT_EQ(pane.GetDockedSize(TRUE), 200);
    EXPECT_EQ(host.InClient(pane.m_hWnd).Height(), 200);
    EXPECT_EQ(host.ViewRect().bottom, host.ClientRect().bottom - 200);
}

TEST(DockingPane, TakesDockingSidesAndAnIconBeforeItHasAWindow)
{
    // No window is created here, so these settings are only stored on the object.
    CBCGPDockingControlBar pane;
    pane.EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_EQ(pane.GetEnabledAlignment(), DWORD(CBRS_ALIGN_ANY));
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    // SetIcon returns the icon it replaced, which is null for a fresh pane.
    EXPECT_EQ(pane.SetIcon(hIcon, FALSE), nullptr);
    EXPECT_EQ(pane.GetIcon(FALSE), hIcon);
    EXPECT_FALSE(pane.IsVisible());
}

TEST(DockingPane, AFrameAllowsDockingOnlyWhereBothAllowIt)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    CRect client = host.ClientRect();
    host.frame->ClientToScreen(&client);
    CPoint nearLeft(client.left + 5, client.top + 200);
    CPoint middle = client.CenterPoint();
    // A point 5 pixels inside the left edge gives left docking, while the client centre gives no
    // side at all.
    EXPECT_EQ(host.frame->GetDockAlignmentAt(nearLeft, &pane), DWORD(CBRS_ALIGN_LEFT));
    EXPECT_EQ(host.frame->GetDockAlignmentAt(middle, &pane), 0u);
    // Once the pane allows only the bottom, the frame refuses the left side even near its edge,
    // yet the frame's own auto-hide sides stay unchanged.
    pane.EnableDocking(CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(host.frame->GetDockAlignmentAt(nearLeft, &pane), 0u);
    EXPECT_EQ(host.frame->GetAutoHideAlignment(), DWORD(CBRS_ALIGN_ANY));
}

TEST(DockingPane, ItsWindowGoesWithTheFrameWhileItFloats)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 300, 600, 500)));
    HWND hMiniFrame = pane.GetParentMiniFrame()->m_hWnd;
    HWND hPane = pane.m_hWnd;
    host.frame->DestroyWindow();
    // The pointer is cleared so the host no longer refers to the destroyed frame.
    host.frame = nullptr;
    // Destroying the frame takes the owned mini frame and the pane inside it along with it.
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    EXPECT_FALSE(::IsWindow(hPane));
}
