// Auto-hide panes in a kit frame: the pin on the docked caption, the strips of tabs on the
// four sides, sliding out over the view on hover or on a click and back once the mouse has
// gone, the mouse and the focus keeping a pane out, docking back, closing and showing a
// collapsed pane; driven through real windows and messages.
#include <gtest/gtest.h>

#include "KitHost.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace vela_test;

namespace {

// Pure red, so the printed tab can be searched pixel by pixel for exactly this icon and nothing
// else.
const COLORREF kIconColour = RGB(255, 0, 0);

// The thickness of each auto-hide strip, as the visual manager reports it; the tests expect the
// strips, and the cuts in the view, to be exactly this wide.
int StripSize()
{
    return CBCGPVisualManager::GetInstance()->GetAutoHideBarSize();
}

// True for top and bottom, because CBRS_ORIENT_HORZ is made of the two horizontal align flags;
// false for left and right.
BOOL IsHorz(DWORD dwSide)
{
    return (dwSide & CBRS_ORIENT_HORZ) != 0;
}

// rect less a band of n along side dwSide, and that band.
CRect Inside(CRect rect, DWORD dwSide, int n)
{
    // Any side other than top, bottom or left counts as right. For example, with a client of
    // 0,0,800,600, the bottom side and n = 24, the result is 0,0,800,576.
    switch (dwSide) {
    case CBRS_ALIGN_TOP:
        rect.top += n;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.bottom -= n;
        break;
    case CBRS_ALIGN_LEFT:
        rect.left += n;
        break;
    default:
        rect.right -= n;
        break;
    }
    return rect;
}

CRect Band(CRect rect, DWORD dwSide, int n)
{
    // This is the complement of Inside with the same fall-through to right. With the same example
    // (0,0,800,600, bottom, n = 24) the band is 0,576,800,600, so Band plus Inside cover the whole
    // rectangle.
    switch (dwSide) {
    case CBRS_ALIGN_TOP:
        rect.bottom = rect.top + n;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top = rect.bottom - n;
        break;
    case CBRS_ALIGN_LEFT:
        rect.right = rect.left + n;
        break;
    default:
        rect.left = rect.right - n;
        break;
    }
    return rect;
}

// A 16 x 16 icon of one colour.
class SolidIcon
{
public:
    // Fills a screen-compatible 16 x 16 bitmap with the colour through a memory DC. The bitmap is
    // selected out again before CreateIconIndirect takes it. CreateIconIndirect makes its own
    // copies, so both bitmaps are deleted right after.
    explicit SolidIcon(COLORREF clr)
    {
        HDC hScreen = ::GetDC(nullptr);
        HBITMAP hColour = ::CreateCompatibleBitmap(hScreen, 16, 16);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hColour);
        RECT rect = {0, 0, 16, 16};
        HBRUSH hBrush = ::CreateSolidBrush(clr);
        ::FillRect(hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::ReleaseDC(nullptr, hScreen);
        // The AND mask has 16 rows of 2 bytes, one bit per pixel; rows are already word-aligned.
        // Zero bits let the colour bitmap show at every pixel.
        std::vector<BYTE> maskBits(16 * 2, 0);  // all opaque
        HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, maskBits.data());
        // TRUE marks an icon, so the hotspot fields are ignored; the mask comes first, then the
        // colour bitmap.
        ICONINFO ii = {TRUE, 0, 0, hMask, hColour};
        m_hIcon = ::CreateIconIndirect(&ii);
        ::DeleteObject(hMask);
        ::DeleteObject(hColour);
    }
    ~SolidIcon() { ::DestroyIcon(m_hIcon); }
    SolidIcon(const SolidIcon&) = delete;
    SolidIcon& operator=(const SolidIcon&) = delete;
    // The implicit conversion lets the same object be passed to SetIcon and compared with
    // GetTabIcon.
    operator HICON() const { return m_hIcon; }

private:
    HICON m_hIcon = nullptr;
};

// What a window draws for WM_PRINTCLIENT, in a bitmap of its client size.
class Printed
{
public:
    // Builds a 32-bit DIB section of the client size and selects it into a memory DC before
    // sending WM_PRINTCLIENT with PRF_CLIENT only. The window's drawing therefore lands in the
    // bitmap, where GetPixel can read it back in client coordinates.
    explicit Printed(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetClientRect(&rect);
        m_size = rect.Size();
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = m_size.cx;
        // A negative height makes the DIB top-down, so row y of the bitmap is client row y.
        bmi.bmiHeader.biHeight = -m_size.cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hOld = ::SelectObject(m_hDC, m_hbm);
        pWnd->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_hDC), PRF_CLIENT);
    }
    // The old bitmap goes back into the DC first, because a bitmap still selected into a DC cannot
    // be deleted.
    ~Printed()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
        ::DeleteObject(m_hbm);
    }
    Printed(const Printed&) = delete;
    Printed& operator=(const Printed&) = delete;

    // Pixels in rect of colour clr; dark ones (as the default look's text).
    int Count(const CRect& rect, COLORREF clr) const
    {
        return CountIf(rect, [clr](COLORREF c) { return c == clr; });
    }
    int CountDark(const CRect& rect) const
    {
        // Dark means each channel is below 100.
        return CountIf(rect, [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; });
    }

private:
    template <class Pred>
    int CountIf(const CRect& rect, Pred pred) const
    {
        int n = 0;
        // Points outside the bitmap read as CLR_INVALID. That value is neither the icon colour nor
        // dark, so such points are never counted.
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (pred(::GetPixel(m_hDC, x, y)))
                    ++n;
            }
        }
        return n;
    }

    CSize m_size;
    HBITMAP m_hbm = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// Whether hUpper lies above hLower among their siblings.
bool IsAbove(HWND hUpper, HWND hLower)
{
    // GW_HWNDNEXT walks down the z-order from hUpper, so meeting hLower means hUpper is drawn
    // above it. A window in another sibling list, or hUpper itself, gives false.
    for (HWND h = ::GetWindow(hUpper, GW_HWNDNEXT); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == hLower)
            return true;
    }
    return false;
}

HWND ViewOf(KitHost& host)
{
    // The frame's view is its child with the AFX_IDW_PANE_FIRST control ID.
    return ::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST);
}

} // namespace

// --- The pin

TEST(AutoHidePin, SitsLeftOfTheCloseButtonWhileTheFrameKeepsAutoHideBarsOnThePanesSide)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    // Exactly two caption buttons: close at the head and the pin at the tail, which hit-tests as
    // HTMAXBUTTON.
    ASSERT_EQ(pane.m_arrButtons.GetCount(), 2);
    EXPECT_EQ(pane.m_arrButtons.GetHead()->GetHit(), UINT(HTCLOSE));
    EXPECT_EQ(pane.m_arrButtons.GetTail()->GetHit(), UINT(HTMAXBUTTON));
    EXPECT_EQ(ToolText(pane.GetCaptionToolTip(), pane.m_hWnd, 2), "自动隐藏");

    // The caption is redrawn before each reading, so the button rectangles and hidden flags read
    // afterwards match the pane's current state.
    pane.RedrawCaption();
    CBCGPCaptionButton* pPin = pane.FindCaptionButton(HTMAXBUTTON);
    CBCGPCaptionButton* pClose = pane.FindCaptionButton(HTCLOSE);
    EXPECT_TRUE(pane.CanAutoHide());
    EXPECT_FALSE(pPin->m_bHidden);
    EXPECT_LT(pPin->GetRect().right, pClose->GetRect().left);
    EXPECT_EQ(pPin->GetRect().top, pClose->GetRect().top);
    EXPECT_EQ(pPin->GetImageId(TRUE, FALSE), BCGP_GLYPH_PIN);
    CPoint pt = ButtonCentre(pane.m_hWnd, pPin);
    // At the pin's centre the pane reports HTMAXBUTTON. Once the pin is hidden, the same point
    // reports plain caption (HTCAPTION).
    EXPECT_EQ(pane.SendMessage(WM_NCHITTEST, 0, ScreenParam(pt)), LRESULT(HTMAXBUTTON));
    HoverCaptionButton(&pane, pPin);
    EXPECT_TRUE(::IsWindowVisible(pane.GetCaptionToolTip()));
    // Ends the hover, so the pin is no longer hot for the steps that follow.
    pane.SendMessage(WM_NCMOUSELEAVE);

    // No auto-hide bar on the pane's side: no pin; docked on a side with one, it is back.
    host.frame->EnableAutoHideBars(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    pane.RedrawCaption();
    // The pane's default side is neither left nor right, so it has no strip. It cannot collapse,
    // and SetAutoHideMode refuses.
    EXPECT_FALSE(pane.CanAutoHide());
    EXPECT_TRUE(pPin->m_bHidden);
    EXPECT_EQ(pane.SendMessage(WM_NCHITTEST, 0, ScreenParam(pt)), LRESULT(HTCAPTION));
    EXPECT_FALSE(pane.SetAutoHideMode(TRUE));
    // On the left, which has a strip, the pin shows again.
    host.frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_LEFT);
    pane.RedrawCaption();
    EXPECT_FALSE(pPin->m_bHidden);

    // A floating pane cannot collapse; its frame keeps only its close button.
    ASSERT_TRUE(pane.FloatControlBar(CRect(300, 300, 600, 500)));
    EXPECT_FALSE(pane.CanAutoHide());
    EXPECT_EQ(pane.GetParentMiniFrame()->m_lstCaptionButtons.GetCount(), 1);
}

TEST(AutoHidePin, IsMissingOnAPaneWithoutTheAutoHideAbility)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar other;
    // The styles give float, resize and close but no auto-hide, so only the close button is made.
    ASSERT_TRUE(other.Create("其他", host.frame, CRect(0, 0, 120, 120), TRUE, 101, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                             CBRS_BCGP_REGULAR_TABS, CBRS_BCGP_FLOAT | CBRS_BCGP_RESIZE | CBRS_BCGP_CLOSE));
    host.frame->DockControlBar(&other);
    EXPECT_EQ(other.m_arrButtons.GetCount(), 1);
    EXPECT_EQ(other.FindCaptionButton(HTMAXBUTTON), nullptr);
    EXPECT_FALSE(other.CanAutoHide());
    EXPECT_FALSE(other.SetAutoHideMode(TRUE));
    // The pane lives on the stack, so its window is destroyed while the frame still exists.
    other.DestroyWindow();
}

// --- Collapsing, sliding out and back, docking back, on each side

class AutoHideSide : public ::testing::TestWithParam<SideCase>
{
};

TEST_P(AutoHideSide, ThePinCollapsesThePaneIntoATabWithItsIconAndCaptionAndTheViewTakesItsSpace)
{
    // One run per entry of kDockSides; each case pairs a dock-bar ID with the alignment the pane
    // should then report.
    const SideCase c = GetParam();
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    SolidIcon icon(kIconColour);
    pane.SetIcon(icon, FALSE);
    host.frame->DockControlBar(&pane, c.nDockBarID);

    ClickPin(pane);
    EXPECT_TRUE(pane.IsAutoHideMode());
    EXPECT_FALSE(pane.IsSlidOut());
    EXPECT_FALSE(::IsWindowVisible(pane.m_hWnd));
    // The window is hidden, but the pane still counts as shown because its tab is on the strip.
    EXPECT_TRUE(pane.IsVisible());  // as a tab
    EXPECT_EQ(pane.GetCurrentAlignment(), c.dwAlignment);

    CBCGPAutoHideBar* pStrip = host.frame->GetAutoHideBar(c.dwAlignment);
    ASSERT_NE(pStrip, nullptr);
    EXPECT_TRUE(pStrip->IsWindowVisible());
    const CRect client = host.ClientRect();
    // For a bottom strip 24 wide in an 800 x 600 client, the strip is 0,576,800,600 and the view
    // 0,0,800,576.
    EXPECT_EQ(host.InClient(pStrip->m_hWnd), Band(client, c.dwAlignment, StripSize()));
    // The view gets the pane's space back, less the strip's.
    EXPECT_EQ(host.ViewRect(), Inside(client, c.dwAlignment, StripSize()));

    CRect rectTab = pStrip->GetTabRect(&pane);
    ASSERT_FALSE(rectTab.IsRectEmpty());
    // Tabs lie along their strip: wider than tall on top and bottom, taller than wide on the
    // sides.
    if (IsHorz(c.dwAlignment))
        EXPECT_GT(rectTab.Width(), rectTab.Height());
    else
        EXPECT_GT(rectTab.Height(), rectTab.Width());  // upright
    EXPECT_STREQ(CBCGPAutoHideBar::GetTabLabel(&pane), "面板");
    EXPECT_EQ(CBCGPAutoHideBar::GetTabIcon(&pane), HICON(icon));
    EXPECT_EQ(pStrip->TabFromPoint(rectTab.CenterPoint()), &pane);

    // The tab shows the whole icon and a label in the tab text's colour.
    Printed printed(pStrip);
    // Exactly 256 red pixels in the tab, and the same count over the whole strip: the icon is
    // drawn once, whole, and only inside its tab.
    EXPECT_EQ(printed.Count(rectTab, kIconColour), 16 * 16);
    // More than ten dark pixels show that a label was drawn in the tab.
    EXPECT_GT(printed.CountDark(rectTab), 10);
    CRect rectClient;
    pStrip->GetClientRect(&rectClient);
    EXPECT_EQ(printed.Count(rectClient, kIconColour), 16 * 16);
}

TEST_P(AutoHideSide, TheMouseOverTheTabSlidesThePaneOutOverTheViewAndLeavingSlidesItBack)
{
    const SideCase c = GetParam();
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    host.frame->DockControlBar(&pane, c.nDockBarID);
    ClickPin(pane);
    const CRect view = host.ViewRect();

    HoverTab(pane);
    EXPECT_TRUE(pane.IsSlidOut());
    EXPECT_TRUE(::IsWindowVisible(pane.m_hWnd));
    EXPECT_EQ(host.frame->GetSlidOutPane(), &pane);
    // The view keeps the size it had with the pane collapsed, because the slid-out pane covers it
    // rather than pushing it aside.
    EXPECT_EQ(host.ViewRect(), view);  // over the view, not beside it
    // The slid-out pane takes a band 150 deep on its side of the view.
    EXPECT_EQ(host.InClient(pane.m_hWnd), Band(view, c.dwAlignment, 150));
    // The pane sits above the view in the z-order, and the view clips its siblings, so painting
    // the view does not draw over the pane.
    EXPECT_TRUE(IsAbove(pane.m_hWnd, ViewOf(host)));
    EXPECT_TRUE(::GetWindowLongA(ViewOf(host), GWL_STYLE) & WS_CLIPSIBLINGS);
    // Its caption carries the pin, lying.
    pane.RedrawCaption();
    CBCGPCaptionButton* pPin = pane.FindCaptionButton(HTMAXBUTTON);
    EXPECT_FALSE(pPin->m_bHidden);
    // While the pane is in auto-hide mode, its pin shows the unpinned glyph.
    EXPECT_EQ(pPin->GetImageId(TRUE, FALSE), BCGP_GLYPH_PIN_UNPINNED);

    // Still over the tab at the check: it stays.
    AutoHideTick(pane);
    EXPECT_TRUE(pane.IsSlidOut());
    LeaveTabs(pane);
    EXPECT_TRUE(pane.IsSlidOut());  // until the check
    AutoHideTick(pane);
    EXPECT_FALSE(pane.IsSlidOut());
    EXPECT_FALSE(::IsWindowVisible(pane.m_hWnd));
    EXPECT_TRUE(pane.IsAutoHideMode());
    EXPECT_EQ(host.ViewRect(), view);
}

TEST_P(AutoHideSide, ThePinOfTheSlidOutPaneDocksItBackWhereItWasWithItsSize)
{
    const SideCase c = GetParam();
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    host.frame->DockControlBar(&pane, c.nDockBarID);
    // Sets 180 across the side's axis: height on top and bottom, width on left and right.
    pane.SetDockedSize(IsHorz(c.dwAlignment), 180);
    host.frame->RecalcLayout();
    const CRect docked = host.InClient(pane.m_hWnd);
    const CRect view = host.ViewRect();

    ClickPin(pane);
    HoverTab(pane);
    const CRect area = Inside(host.ClientRect(), c.dwAlignment, StripSize());
    // Slid out, the pane keeps its docked 180 rather than the default depth, measured from the
    // inner edge of the strip.
    EXPECT_EQ(host.InClient(pane.m_hWnd), Band(area, c.dwAlignment, 180));
    ClickPin(pane);
    EXPECT_FALSE(pane.IsAutoHideMode());
    EXPECT_FALSE(pane.IsSlidOut());
    EXPECT_TRUE(::IsWindowVisible(pane.m_hWnd));
    EXPECT_EQ(pane.GetCurrentAlignment(), c.dwAlignment);
    // Docking back restores the exact docked rectangle and the view it had before collapsing.
    EXPECT_EQ(host.InClient(pane.m_hWnd), docked);
    EXPECT_EQ(host.ViewRect(), view);
    EXPECT_FALSE(host.frame->GetAutoHideBar(c.dwAlignment)->IsWindowVisible());
    pane.RedrawCaption();
    EXPECT_EQ(pane.FindCaptionButton(HTMAXBUTTON)->GetImageId(TRUE, FALSE), BCGP_GLYPH_PIN);
}

INSTANTIATE_TEST_SUITE_P(Sides, AutoHideSide, ::testing::ValuesIn(kDockSides),
                         SideName<::testing::TestParamInfo<SideCase>>);

TEST(AutoHidePane, ItsSizingEdgeResizesItWhileItIsOutAndItDocksBackWithThatSize)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    ClickPin(pane);
    HoverTab(pane);
    const CRect view = host.ViewRect();
    CRect rectSlider = pane.GetSliderRect();
    ASSERT_FALSE(rectSlider.IsRectEmpty());
    CRect rectWindow;
    pane.GetWindowRect(&rectWindow);
    // A point 100 in from the window's left, at the slider's middle row, hit-tests as the top
    // sizing edge: the default pane sits at the bottom, so its slider faces up.
    CPoint pt(rectWindow.left + 100, rectWindow.top + rectSlider.CenterPoint().y);
    EXPECT_EQ(pane.SendMessage(WM_NCHITTEST, 0, ScreenParam(pt)), LRESULT(HTTOP));
    // The mouse leaves the tab for the edge and takes hold of it.
    LeaveTabs(pane);
    pane.SendMessage(WM_NCLBUTTONDOWN, HTTOP, ScreenParam(pt));
    CPoint ptTo(pt.x, pt.y - 50);
    pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ClientParam(pane.m_hWnd, ptTo));
    AutoHideTick(pane);  // nothing slides while the edge is held
    EXPECT_TRUE(pane.IsSlidOut());
    pane.SendMessage(WM_LBUTTONUP, 0, ClientParam(pane.m_hWnd, ptTo));
    // The 150 the pane had slid out, plus the 50 the edge moved up, gives 200.
    EXPECT_EQ(host.InClient(pane.m_hWnd).Height(), 200);
    EXPECT_EQ(host.ViewRect(), view);
    // Let go over the pane, which keeps it out.
    AutoHideTick(pane);
    EXPECT_TRUE(pane.IsSlidOut());

    ClickPin(pane);
    // The docked pane keeps the 200 from the drag, so the view ends 200 above the client bottom.
    EXPECT_EQ(host.ViewRect().bottom, host.ClientRect().bottom - 200);
}

// --- What keeps a slid-out pane out

TEST(AutoHidePane, TheMouseOverThePaneOrItsChildrenKeepsItOut)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    // A static child 100 x 40 in the pane's top-left corner.
    HWND hChild = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 40, pane.m_hWnd, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hChild, nullptr);
    ClickPin(pane);
    HoverTab(pane);
    ASSERT_TRUE(pane.IsSlidOut());

    // From the tab onto the caption: leaving the tab does not slide it back.
    CPoint ptCaption = CaptionPoint(pane.m_hWnd, pane.GetCaptionRect());
    pane.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, ScreenParam(ptCaption));
    LeaveTabs(pane);
    AutoHideTick(pane);
    EXPECT_TRUE(pane.IsSlidOut());

    // Into the client area; the caption's leave arrives late and says nothing.
    pane.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 10));
    pane.SendMessage(WM_NCMOUSELEAVE);
    AutoHideTick(pane);
    EXPECT_TRUE(pane.IsSlidOut());

    // Onto a child: the message loop offers the child's mouse messages to the pane first.
    CWinApp app;
    MSG msg = {hChild, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {0, 0}};
    app.PreTranslateMessage(&msg);
    // The pane's own leave comes as the mouse enters the child. The child's move, counted first,
    // keeps the pane out.
    pane.SendMessage(WM_MOUSELEAVE);
    AutoHideTick(pane);
    EXPECT_TRUE(pane.IsSlidOut());

    // Off the child, out of the pane.
    msg = {hChild, WM_MOUSELEAVE, 0, 0, 0, {0, 0}};
    app.PreTranslateMessage(&msg);
    AutoHideTick(pane);
    EXPECT_FALSE(pane.IsSlidOut());
}

TEST(AutoHidePane, TheFocusInsideKeepsItOutUntilItGoesElsewhere)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, pane.m_hWnd, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hEdit, nullptr);
    ClickPin(pane);
    HoverTab(pane);
    ASSERT_TRUE(FocusWindow(hEdit));

    LeaveTabs(pane);
    AutoHideTick(pane);
    EXPECT_TRUE(pane.IsSlidOut());
    // A second check with the focus still in the edit box shows that the focus holds the pane at
    // every check, not just once.
    AutoHideTick(pane);
    EXPECT_TRUE(pane.IsSlidOut());

    // Once the focus is in the view, nothing holds the pane, and the next check hides it.
    ASSERT_TRUE(FocusWindow(ViewOf(host)));
    AutoHideTick(pane);
    EXPECT_FALSE(pane.IsSlidOut());
    EXPECT_FALSE(::IsWindowVisible(pane.m_hWnd));
}

TEST(AutoHidePane, AFrameThatAsksForClicksSlidesItOutOnAClickOnly)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    host.frame->EnableAutoHideBars(CBRS_ALIGN_ANY, TRUE);
    EXPECT_TRUE(host.frame->IsAutoHideActivatedOnClick());
    ClickPin(pane);
    HoverTab(pane);
    EXPECT_FALSE(pane.IsSlidOut());
    ClickTab(pane);
    EXPECT_TRUE(pane.IsSlidOut());
    LeaveTabs(pane);
    AutoHideTick(pane);
    EXPECT_FALSE(pane.IsSlidOut());
}

TEST(AutoHidePane, TabsOfTwoPanesOnOneSideSlideOutOneAtATime)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& first = host.Pane();
    CBCGPDockingControlBar second;
    ASSERT_TRUE(second.Create("第二", host.frame, CRect(0, 0, 120, 120), TRUE, 101,
                              WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CBRS_BCGP_REGULAR_TABS,
                              CBCGPDockingControlBar::dwDefaultBCGDockingBarStyle));
    second.EnableDocking(CBRS_ALIGN_ANY);
    host.frame->DockControlBar(&second);
    ClickPin(first);
    ClickPin(second);
    CBCGPAutoHideBar* pStrip = host.frame->GetAutoHideBar(CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pStrip, nullptr);
    CRect rectFirst = pStrip->GetTabRect(&first), rectSecond = pStrip->GetTabRect(&second);
    // Tabs line up in the order the panes collapsed.
    EXPECT_LT(rectFirst.right, rectSecond.left);  // in the order they collapsed
    // Two tabs share one strip, so the view loses only one strip's width.
    EXPECT_EQ(host.ViewRect(), Inside(host.ClientRect(), CBRS_ALIGN_BOTTOM, StripSize()));

    HoverTab(first);
    EXPECT_TRUE(first.IsSlidOut());
    // Only one pane is slid out at a time: hovering the second tab hides the first pane's window.
    HoverTab(second);
    EXPECT_TRUE(second.IsSlidOut());
    EXPECT_FALSE(first.IsSlidOut());
    EXPECT_FALSE(::IsWindowVisible(first.m_hWnd));
    // The slid-out second pane has the 120 height it was created with.
    EXPECT_EQ(host.InClient(second.m_hWnd).Height(), 120);

    // Each goes back to its own place among the docked panes.
    ClickPin(second);
    // The first pane must be slid out for its pin to be clicked; that click docks it back.
    HoverTab(first);
    ClickPin(first);
    // The first pane ends on the client's bottom edge, with the second directly on top of it.
    EXPECT_EQ(host.InClient(first.m_hWnd).bottom, host.ClientRect().bottom);
    EXPECT_EQ(host.InClient(second.m_hWnd).bottom, host.InClient(first.m_hWnd).top);
    second.DestroyWindow();
}

// --- Closing and showing a collapsed pane

TEST(AutoHidePane, ClosingItTakesItsTabAwayAndShowingItBringsTheTabBack)
{
    KitHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.Pane();
    ClickPin(pane);
    // The frame still finds the collapsed pane by its ID.
    EXPECT_EQ(host.frame->GetControlBar(100), &pane);
    HoverTab(pane);
    pane.RedrawCaption();
    // Closing the slid-out pane removes its tab. With no tab left, the bottom strip hides and the
    // view gets the whole client.
    ClickCaptionButton(&pane, pane.FindCaptionButton(HTCLOSE));
    EXPECT_FALSE(pane.IsVisible());
    EXPECT_FALSE(pane.IsSlidOut());
    EXPECT_FALSE(::IsWindowVisible(pane.m_hWnd));
    // Auto-hide mode outlives closing, so showing the pane again brings back its tab, not a docked
    // window.
    EXPECT_TRUE(pane.IsAutoHideMode());
    EXPECT_FALSE(host.frame->GetAutoHideBar(CBRS_ALIGN_BOTTOM)->IsWindowVisible());
    EXPECT_EQ(host.ViewRect(), host.ClientRect());

    host.frame->ShowControlBar(&pane, TRUE, FALSE, TRUE);
    EXPECT_TRUE(pane.IsVisible());
    EXPECT_TRUE(pane.IsAutoHideMode());
    EXPECT_FALSE(::IsWindowVisible(pane.m_hWnd));
    EXPECT_TRUE(host.frame->GetAutoHideBar(CBRS_ALIGN_BOTTOM)->IsWindowVisible());
    EXPECT_EQ(host.ViewRect(), Inside(host.ClientRect(), CBRS_ALIGN_BOTTOM, StripSize()));

    // Docked somewhere else, it leaves its tab.
    host.frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(pane.IsAutoHideMode());
    EXPECT_TRUE(::IsWindowVisible(pane.m_hWnd));
    EXPECT_EQ(host.InClient(pane.m_hWnd).top, 0);
    EXPECT_EQ(host.ViewRect().bottom, host.ClientRect().bottom);
}
