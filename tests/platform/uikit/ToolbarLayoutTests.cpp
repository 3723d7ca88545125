// The toolbar's layout in its three orientations: buttons left out at the end of a row or a
// column too short for them and offered by the customise button's menu, labels and boxes that
// have no place on an upright bar, buttons wrapped into rows on a floating bar; and the status
// bar's size grip.
//
// Index of this file:
// --- Helpers
// --- A row shorter than its buttons
// --- The customise button's menu
// --- Upright bars
// --- Docked sizes
// --- Wrapped rows
// --- The size grip
#include <gtest/gtest.h>

#include "BarsHost.h"
#include "harness/ScopedSeam.h"
#include "resource.h"

#include <windowsx.h>

#include <string>
#include <vector>

using namespace vela_test;

namespace {

// --- Helpers

// The client width at which bar's buttons before iFirstOut fit and button iFirstOut does not,
// from the bar as it is laid out now (every button in place): what lies right of the buttons'
// room (the customise button and the borders) keeps its width.
int WidthLeavingOut(CBCGPToolBar& bar, int iFirstOut)
{
    CRect rectClient, rectButton;
    bar.GetClientRect(&rectClient);
    bar.GetItemRect(iFirstOut, &rectButton);
    return rectButton.left + (rectClient.right - bar.GetCustomizeButtonRect().left) + 2;
}

// The same along a column.
int HeightLeavingOut(CBCGPToolBar& bar, int iFirstOut)
{
    CRect rectClient, rectButton;
    bar.GetClientRect(&rectClient);
    bar.GetItemRect(iFirstOut, &rectButton);
    return rectButton.top + (rectClient.bottom - bar.GetCustomizeButtonRect().top) + 2;
}

// The edit control of a command's box as the frame's commands find it: the first box of the
// command over all toolbars.
HWND FrameReadsBox(UINT nID)
{
    CObList list;
    CBCGPToolBar::GetCommandButtons(nID, list);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        if (auto* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, list.GetNext(pos)))
            return pBox->GetEditBox() ? pBox->GetEditBox()->m_hWnd : nullptr;
    }
    return nullptr;
}

bool Contains(const CRect& outer, const CRect& inner)
{
    CRect both;
    both.IntersectRect(outer, inner);
    return both == inner;
}

struct MenuEntry
{
    UINT nID = 0;
    std::string strText;
    bool bSeparator = false;
    bool bGrayed = false;
    bool bChecked = false;
    HBITMAP hbmpItem = nullptr;
    ULONG_PTR nData = 0;
};

std::vector<MenuEntry> ReadMenu(HMENU hMenu)
{
    std::vector<MenuEntry> entries;
    for (int i = 0, n = ::GetMenuItemCount(hMenu); i < n; ++i) {
        char text[256] = "";
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_BITMAP | MIIM_DATA;
        mii.dwTypeData = text;
        mii.cch = sizeof text;
        ::GetMenuItemInfoA(hMenu, UINT(i), TRUE, &mii);
        MenuEntry entry;
        entry.nID = mii.wID;
        entry.strText = text;
        entry.bSeparator = (mii.fType & MFT_SEPARATOR) != 0;
        entry.bGrayed = (mii.fState & MFS_GRAYED) != 0;
        entry.bChecked = (mii.fState & MFS_CHECKED) != 0;
        entry.hbmpItem = mii.hbmpItem;
        entry.nData = mii.dwItemData;
        entries.push_back(entry);
    }
    return entries;
}

// Opens a toolbar's customise menu by a click on its button; the seam records the menu as
// built and answers with nChoice.
class CustomizeMenu
{
public:
    explicit CustomizeMenu(CBCGPToolBar& bar)
        : m_bar(bar), m_seam(&CBCGPToolBar::SetCustomizeMenuSeam, CBCGPToolBar::CustomizeMenuSeam([this](HMENU hMenu) {
                                 entries = ReadMenu(hMenu);
                                 return m_nChoice;
                             }))
    {
    }

    void Open(UINT nChoice = 0)
    {
        m_nChoice = nChoice;
        entries.clear();
        m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(m_bar.GetCustomizeButtonRect()));
        m_bar.SendMessage(WM_LBUTTONUP, 0, ClientPoint(m_bar.GetCustomizeButtonRect()));
        PumpPending();
    }

    std::vector<MenuEntry> entries;

private:
    CBCGPToolBar& m_bar;
    UINT m_nChoice = 0;
    ScopedSeam<CBCGPToolBar::CustomizeMenuSeam> m_seam;
};

// A bitmap selected into a memory context, filled with one colour.
class Canvas
{
public:
    Canvas(CSize size, COLORREF clr) : m_size(size)
    {
        HDC hScreen = ::GetDC(nullptr);
        m_hDC = ::CreateCompatibleDC(hScreen);
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
        ::ReleaseDC(nullptr, hScreen);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        CRect rect(CPoint(0, 0), size);
        HBRUSH hBrush = ::CreateSolidBrush(clr);
        ::FillRect(m_hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
    }
    ~Canvas()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_hDC; }
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < m_size.cy; ++y) {
            for (int x = 0; x < m_size.cx; ++x)
                pixels.push_back(::GetPixel(m_hDC, x, y));
        }
        return pixels;
    }

private:
    CSize m_size;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

std::vector<CRect> ButtonRects(CBCGPToolBar& bar)
{
    std::vector<CRect> rects;
    for (int i = 0; i < bar.GetCount(); ++i) {
        CRect rect;
        bar.GetItemRect(i, &rect);
        rects.push_back(rect);
    }
    return rects;
}

} // namespace

// --- A row shorter than its buttons

TEST(ToolbarOverflow, ButtonsPastTheFrameEdgeAreLeftOutFromTheEndAndComeBackWhenItWidens)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    main.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "自定义...");
    CRect rectWide;
    host.frame->GetClientRect(&rectWide);
    const std::vector<CRect> rectsWide = ButtonRects(main);
    for (int i = 0; i < main.GetCount(); ++i)
        EXPECT_FALSE(main.GetButton(i)->IsOverflowed()) << i;
    // A value typed into the offset box before the frame narrows.
    HWND hOffset = Box(main, ID_OFFSET_EDIT)->GetHwnd();
    ::SetWindowTextA(hOffset, "25");

    const int iOffset = main.CommandToIndex(ID_OFFSET_EDIT);
    host.SizeClient(WidthLeavingOut(main, iOffset), rectWide.Height());

    // The toolbar ends at the frame's edge, its customise button inside it and uncovered.
    CRect rectFrame, rectBar, rectClient;
    host.frame->GetClientRect(&rectFrame);
    main.GetWindowRect(&rectBar);
    host.frame->ScreenToClient(&rectBar);
    EXPECT_EQ(rectBar.right, rectFrame.right);
    main.GetClientRect(&rectClient);
    const CRect rectChevron = main.GetCustomizeButtonRect();
    ASSERT_FALSE(rectChevron.IsRectEmpty());
    EXPECT_TRUE(Contains(rectClient, rectChevron));
    CPoint ptChevron = rectChevron.CenterPoint();
    main.ClientToScreen(&ptChevron);
    EXPECT_EQ(::WindowFromPoint(ptChevron), main.m_hWnd);
    EXPECT_EQ(main.HitTest(rectChevron.CenterPoint()), -1);

    // The offset box and everything after it are left out; the rest keeps its place.
    for (int i = 0; i < main.GetCount(); ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        main.GetItemRect(i, &rect);
        EXPECT_EQ(main.GetButton(i)->IsOverflowed(), i >= iOffset);
        if (i >= iOffset) {
            EXPECT_TRUE(rect.IsRectEmpty());
        } else {
            EXPECT_EQ(rect, rectsWide[size_t(i)]);
            EXPECT_LE(rect.right, rectChevron.left);
        }
    }
    // The box left out hides its controls and keeps its value, which the frame still reads.
    CBCGPToolbarSpinEditBoxButton* pOffset = Box(main, ID_OFFSET_EDIT);
    EXPECT_FALSE(::IsWindowVisible(hOffset));
    EXPECT_FALSE(::IsWindowVisible(pOffset->GetSpinControl()->m_hWnd));
    EXPECT_EQ(FrameReadsBox(ID_OFFSET_EDIT), hOffset);
    EXPECT_EQ(WindowText(FrameReadsBox(ID_OFFSET_EDIT)), "25");
    EXPECT_TRUE(::IsWindowVisible(Box(main, ID_FRAME_RATE_EDIT)->GetHwnd()));

    host.SizeClient(rectWide.Width(), rectWide.Height());
    EXPECT_EQ(ButtonRects(main), rectsWide);
    for (int i = 0; i < main.GetCount(); ++i)
        EXPECT_FALSE(main.GetButton(i)->IsOverflowed()) << i;
    EXPECT_TRUE(::IsWindowVisible(hOffset));
    EXPECT_TRUE(::IsWindowVisible(pOffset->GetSpinControl()->m_hWnd));
    EXPECT_EQ(WindowText(hOffset), "25");
}

// --- The customise button's menu

TEST(ToolbarOverflow, CustomizeMenuOffersTheLeftOutCommandsAsTheFrameUpdatesThemAndRunsTheChoice)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    main.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "自定义...");
    CRect rectFrame;
    host.frame->GetClientRect(&rectFrame);
    host.SizeClient(WidthLeavingOut(main, main.CommandToIndex(ID_PLAY)), rectFrame.Height());
    host.frame->m_bPlayEnabled = FALSE;

    CustomizeMenu menu(main);
    menu.Open();
    // The offset box, the separator and the blank label give no entry; the about command has
    // no handler in this frame.
    struct Expected
    {
        UINT nID;
        bool bGrayed;
    } const expected[] = {{ID_PLAY, true},          {ID_PAUSE, false},       {ID_STOP, false},
                          {ID_FIRST_FRAME, false},   {ID_STEP_BACKWARD, false}, {ID_STEP_FORWARD, false},
                          {ID_LAST_FRAME, false},    {ID_APP_ABOUT, true}};
    const size_t nCommands = sizeof expected / sizeof expected[0];
    ASSERT_EQ(menu.entries.size(), nCommands + 2);
    for (size_t i = 0; i < nCommands; ++i) {
        SCOPED_TRACE(i);
        const MenuEntry& entry = menu.entries[i];
        EXPECT_EQ(entry.nID, expected[i].nID);
        EXPECT_FALSE(entry.bSeparator);
        EXPECT_EQ(entry.bGrayed, expected[i].bGrayed);
        EXPECT_EQ(entry.strText, std::string(CBCGPToolBar::GetCommandTooltip(expected[i].nID)));
        EXPECT_FALSE(entry.strText.empty());
        // The button's own image, drawn by the bar.
        EXPECT_EQ(entry.hbmpItem, HBMMENU_CALLBACK);
        EXPECT_EQ(int(entry.nData), main.GetButton(main.CommandToIndex(expected[i].nID))->GetImage());
    }
    EXPECT_TRUE(menu.entries[nCommands].bSeparator);
    EXPECT_EQ(menu.entries[nCommands + 1].nID, UINT(ID_VIEW_CUSTOMIZE));
    EXPECT_EQ(menu.entries[nCommands + 1].strText, "自定义...");
    EXPECT_FALSE(menu.entries[nCommands + 1].bGrayed);

    // Chosen, a command reaches the frame as a click on its button would send it; a disabled
    // one runs nothing.
    menu.Open(ID_STOP);
    EXPECT_EQ(host.frame->m_commands, std::vector<UINT>{ID_STOP});
    menu.Open(ID_PLAY);
    EXPECT_EQ(host.frame->m_commands, std::vector<UINT>{ID_STOP});
    host.frame->m_bPlayEnabled = TRUE;
    menu.Open(ID_PLAY);
    ASSERT_FALSE(menu.entries.empty());
    EXPECT_FALSE(menu.entries[0].bGrayed);
    EXPECT_EQ(host.frame->m_commands, (std::vector<UINT>{ID_STOP, ID_PLAY}));
}

TEST(ToolbarOverflow, CustomizeMenuImagesAreTheButtonImagesFadedWhenDisabled)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    const int iImage = main.GetButton(main.CommandToIndex(ID_STOP))->GetImage();
    const CSize sizeImage = CBCGPToolBar::GetImages()->GetImageSize();

    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_MENU;
    measure.itemID = ID_STOP;
    measure.itemData = ULONG_PTR(iImage);
    EXPECT_TRUE(main.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
    EXPECT_EQ(CSize(int(measure.itemWidth), int(measure.itemHeight)), sizeImage);

    for (bool bDisabled : {false, true}) {
        SCOPED_TRACE(bDisabled);
        const COLORREF clrBack = RGB(40, 90, 160);
        Canvas drawn(sizeImage, clrBack), expected(sizeImage, clrBack);
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_MENU;
        draw.itemID = ID_STOP;
        draw.itemState = bDisabled ? ODS_GRAYED | ODS_DISABLED : 0;
        draw.hDC = drawn.Dc();
        draw.rcItem = CRect(CPoint(0, 0), sizeImage);
        draw.itemData = ULONG_PTR(iImage);
        EXPECT_TRUE(main.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)));
        CDC dc;
        dc.Attach(expected.Dc());
        CBCGPToolBar::GetImages()->Draw(&dc, 0, 0, iImage, bDisabled ? 90 : 255);
        dc.Detach();
        EXPECT_EQ(drawn.Pixels(), expected.Pixels());
        EXPECT_NE(drawn.Pixels(), std::vector<COLORREF>(size_t(sizeImage.cx * sizeImage.cy), clrBack));
    }
}

// --- Upright bars

TEST(ToolbarOverflow, UprightBarLeavesOutItsLastButtonsAndOffersThemWithTheirChecks)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    display.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "自定义...");
    host.frame->DockControlBar(&display, AFX_IDW_DOCKBAR_LEFT);
    // The left side runs from the rows at the top down to the status bar.
    CRect rectFrame, rectBar, rectStatus;
    host.frame->GetClientRect(&rectFrame);
    display.GetWindowRect(&rectBar);
    host.frame->ScreenToClient(&rectBar);
    host.Status().GetWindowRect(&rectStatus);
    host.frame->ScreenToClient(&rectStatus);
    const int cyOthers = rectBar.top + rectFrame.bottom - rectStatus.top;
    host.SizeClient(rectFrame.Width(), cyOthers + HeightLeavingOut(display, 1));

    display.GetClientRect(&rectBar);
    const CRect rectChevron = display.GetCustomizeButtonRect();
    CRect rectFirst;
    display.GetItemRect(0, &rectFirst);
    EXPECT_TRUE(Contains(rectBar, rectChevron));
    EXPECT_GE(rectChevron.top, rectFirst.bottom);
    EXPECT_FALSE(display.GetButton(0)->IsOverflowed());
    EXPECT_TRUE(display.GetButton(1)->IsOverflowed());
    EXPECT_TRUE(display.GetButton(2)->IsOverflowed());

    host.frame->m_nDisplayMode = 2;
    CustomizeMenu menu(display);
    menu.Open();
    ASSERT_EQ(menu.entries.size(), size_t(4));
    EXPECT_EQ(menu.entries[0].nID, UINT(ID_VIEW_FIT_WINDOW));
    EXPECT_FALSE(menu.entries[0].bChecked);
    EXPECT_EQ(menu.entries[1].nID, UINT(ID_VIEW_FILL_WINDOW));
    EXPECT_TRUE(menu.entries[1].bChecked);
    EXPECT_TRUE(menu.entries[2].bSeparator);
    EXPECT_EQ(menu.entries[3].nID, UINT(ID_VIEW_CUSTOMIZE));
}

TEST(ToolbarLayout, UprightBarHasNoPlaceForLabelsAndBoxesAndGivesThemBackInARow)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    ::SetWindowTextA(Box(main, ID_FRAME_RATE_EDIT)->GetHwnd(), "25");
    auto isTextOrBox = [&](int i) {
        UINT nID = main.GetItemID(i);
        return nID == ID_FRAME_RATE_LABEL || nID == ID_FRAME_RATE_EDIT || nID == ID_OFFSET_EDIT ||
               nID == ID_BLANK_LABEL;
    };

    host.frame->DockControlBar(&main, AFX_IDW_DOCKBAR_LEFT);
    CRect rectBar;
    main.GetWindowRect(&rectBar);
    EXPECT_EQ(rectBar.Width(), main.CalcFixedLayout(FALSE, FALSE).cx);
    const CRect rectGripper = main.GetGripperRect();
    EXPECT_GT(rectGripper.Width(), rectGripper.Height());
    int nNextTop = rectGripper.bottom;
    int nWidth = -1;
    for (int i = 0; i < main.GetCount(); ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        main.GetItemRect(i, &rect);
        EXPECT_FALSE(main.GetButton(i)->IsOverflowed());
        if (isTextOrBox(i)) {
            EXPECT_TRUE(rect.IsRectEmpty());
            continue;
        }
        // Stacked, one width for all.
        ASSERT_FALSE(rect.IsRectEmpty());
        EXPECT_GE(rect.top, nNextTop);
        EXPECT_LE(rect.top, nNextTop + 1);
        nNextTop = rect.bottom;
        if (nWidth >= 0) {
            EXPECT_EQ(rect.Width(), nWidth);
        }
        nWidth = rect.Width();
    }
    for (UINT nID : {UINT(ID_FRAME_RATE_EDIT), UINT(ID_OFFSET_EDIT)}) {
        CBCGPToolbarSpinEditBoxButton* pBox = Box(main, nID);
        EXPECT_FALSE(::IsWindowVisible(pBox->GetHwnd())) << nID;
        EXPECT_FALSE(::IsWindowVisible(pBox->GetSpinControl()->m_hWnd)) << nID;
    }
    EXPECT_EQ(WindowText(FrameReadsBox(ID_FRAME_RATE_EDIT)), "25");
    EXPECT_EQ(WindowText(FrameReadsBox(ID_OFFSET_EDIT)), "1");

    host.frame->DockControlBar(&main, AFX_IDW_DOCKBAR_TOP);
    int nNextLeft = main.GetGripperRect().right;
    for (int i = 0; i < main.GetCount(); ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        main.GetItemRect(i, &rect);
        ASSERT_FALSE(rect.IsRectEmpty());
        EXPECT_GE(rect.left, nNextLeft);
        nNextLeft = rect.right;
    }
    for (UINT nID : {UINT(ID_FRAME_RATE_EDIT), UINT(ID_OFFSET_EDIT)}) {
        CBCGPToolbarSpinEditBoxButton* pBox = Box(main, nID);
        EXPECT_TRUE(::IsWindowVisible(pBox->GetHwnd())) << nID;
        EXPECT_TRUE(::IsWindowVisible(pBox->GetSpinControl()->m_hWnd)) << nID;
    }
    EXPECT_EQ(WindowText(Box(main, ID_FRAME_RATE_EDIT)->GetHwnd()), "25");
    EXPECT_EQ(WindowText(Box(main, ID_OFFSET_EDIT)->GetHwnd()), "1");
}

TEST(ToolbarLayout, UprightMenuBarStacksItsItems)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPMenuBar& menu = host.Menu();
    host.frame->DockControlBar(&menu, AFX_IDW_DOCKBAR_LEFT);
    CRect rectBar;
    menu.GetWindowRect(&rectBar);
    EXPECT_EQ(rectBar.Width(), menu.CalcFixedLayout(FALSE, FALSE).cx);
    ASSERT_EQ(menu.GetCount(), 4);
    CRect rectPrev;
    for (int i = 0; i < menu.GetCount(); ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        menu.GetItemRect(i, &rect);
        ASSERT_FALSE(rect.IsRectEmpty());
        if (i > 0) {
            EXPECT_EQ(rect.top, rectPrev.bottom);
            EXPECT_EQ(rect.left, rectPrev.left);
        }
        EXPECT_EQ(menu.HitTest(rect.CenterPoint()), i);
        rectPrev = rect;
    }
    // Under keyboard control the items follow each other downwards.
    menu.EnterKeyboardMode(0);
    menu.SendMessage(WM_KEYDOWN, VK_DOWN);
    menu.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(menu.GetHighlightedButton(), 2);
    menu.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(menu.GetHighlightedButton(), 1);
    menu.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(menu.IsKeyboardMode());
}

// --- Docked sizes

struct FixedCase
{
    const char* name;
    bool bMain;      // the main toolbar, or the display-mode toolbar
    bool bUpright;
};

class DockedSize : public ::testing::TestWithParam<FixedCase>
{
};

TEST_P(DockedSize, IsExactlyWhatTheButtonsGripperAndCustomizeButtonNeed)
{
    const FixedCase& c = GetParam();
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& bar = c.bMain ? host.Main() : host.Display();
    bar.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "自定义...");
    host.frame->DockControlBar(&bar, c.bUpright ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP);
    const CSize size = bar.CalcFixedLayout(FALSE, !c.bUpright);
    const int nLength = c.bUpright ? size.cy : size.cx;
    auto layOut = [&](int n) {
        bar.SetWindowPos(nullptr, 0, 0, c.bUpright ? size.cx : n, c.bUpright ? n : size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // At that length nothing is left out; one pixel shorter, the last button shown is.
    layOut(nLength);
    int iLastShown = -1;
    for (int i = 0; i < bar.GetCount(); ++i) {
        CRect rect;
        bar.GetItemRect(i, &rect);
        EXPECT_FALSE(bar.GetButton(i)->IsOverflowed()) << i;
        if (!rect.IsRectEmpty())
            iLastShown = i;
    }
    ASSERT_GE(iLastShown, 0);
    layOut(nLength - 1);
    EXPECT_TRUE(bar.GetButton(iLastShown)->IsOverflowed());
    EXPECT_FALSE(bar.GetButton(0)->IsOverflowed());
}

INSTANTIATE_TEST_SUITE_P(Bars, DockedSize,
                         ::testing::Values(FixedCase{"MainRow", true, false}, FixedCase{"MainColumn", true, true},
                                           FixedCase{"DisplayRow", false, false},
                                           FixedCase{"DisplayColumn", false, true}),
                         [](const ::testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

// --- Wrapped rows

// A floating bar of four buttons with a separator in the middle: B B | B B.
class FloatingBar
{
public:
    explicit FloatingBar(CWnd* pFrame)
    {
        // No side: the frame leaves it alone, as a floating frame's bar.
        m_bar.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_FLOATING | CBRS_GRIPPER, CRect(1, 1, 1, 1),
                       4321);
        for (UINT nID : {UINT(ID_PLAY), UINT(ID_PAUSE), 0u, UINT(ID_STOP), UINT(ID_FIRST_FRAME)}) {
            if (nID)
                m_bar.InsertButton(CBCGPToolbarButton(nID, CMD_MGR.GetCmdImage(nID)));
            else
                m_bar.InsertSeparator();
        }
    }
    CBCGPToolBar& Bar() { return m_bar; }

private:
    CBCGPToolBar m_bar;
};

struct WrapCase
{
    const char* name;
    int cxButtons;  // the widest row the bar may take, in buttons and separators
    int nSeparators;
    int cxRowButtons;  // the widest row it takes
    int nRowSeparators;
    int nRows;
};

class WrappedSize : public ::testing::TestWithParam<WrapCase>
{
};

TEST_P(WrappedSize, RowsHoldWhatFitsAndAtLeastOneButton)
{
    const WrapCase& c = GetParam();
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    FloatingBar floating(host.frame);
    CBCGPToolBar& bar = floating.Bar();
    ASSERT_EQ(bar.GetCount(), 5);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const CSize sizeButton = CBCGPToolBar::GetButtonSize();
    const int cxSeparator = bar.GetButton(2)->CalcButtonSize(&dc, sizeButton, TRUE).cx;
    // The client area of the bar around its buttons: the borders (1 each) and a pixel each side.
    const int nFrame = 4;

    const int cxMax = nFrame + c.cxButtons * sizeButton.cx + c.nSeparators * cxSeparator;
    const CSize size = bar.CalcWrappedSize(cxMax);
    EXPECT_EQ(size.cx, nFrame + c.cxRowButtons * sizeButton.cx + c.nRowSeparators * cxSeparator);
    EXPECT_EQ(size.cy, nFrame + c.nRows * sizeButton.cy);

    // Laid out in that size, the bar shows every button in the same rows, with no gripper.
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(bar.GetGripperRect().IsRectEmpty());
    EXPECT_TRUE(bar.GetCustomizeButtonRect().IsRectEmpty());
    CRect rectClient;
    bar.GetClientRect(&rectClient);
    std::vector<int> tops;
    for (int i = 0; i < bar.GetCount(); ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        bar.GetItemRect(i, &rect);
        EXPECT_FALSE(bar.GetButton(i)->IsOverflowed());
        if (bar.GetButton(i)->IsSeparator())
            continue;
        EXPECT_TRUE(Contains(rectClient, rect));
        if (tops.empty() || tops.back() != rect.top)
            tops.push_back(rect.top);
    }
    EXPECT_EQ(int(tops.size()), c.nRows);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, WrappedSize,
    ::testing::Values(WrapCase{"OneRow", 4, 1, 4, 1, 1}, WrapCase{"ThreeButtonsAndTheSeparator", 3, 1, 3, 1, 2},
                      // The separator ends the first row and is not shown.
                      WrapCase{"TwoButtonsAndTheSeparator", 2, 1, 2, 0, 2}, WrapCase{"TwoButtons", 2, 0, 2, 0, 2},
                      WrapCase{"TwoAndAHalfButtons", 2, 2, 2, 0, 2}, WrapCase{"OneButton", 1, 0, 1, 0, 4},
                      // Narrower than a button: still one on each row.
                      WrapCase{"LessThanAButton", 0, 1, 1, 0, 4}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(ToolbarLayout, ButtonDroppedOnAWrappedRowLandsBeforeTheButtonUnderIt)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    FloatingBar floating(host.frame);
    CBCGPToolBar& bar = floating.Bar();
    // Two buttons to a row: the separator ends the first row unseen.
    const CSize size = bar.CalcWrappedSize(4 + 2 * CBCGPToolBar::GetButtonSize().cx);
    bar.SetWindowPos(nullptr, 100, 200, size.cx, size.cy, SWP_NOACTIVATE);  // on top of the view
    CRect rectPlay, rectStop;
    bar.GetItemRect(0, &rectPlay);
    bar.GetItemRect(bar.CommandToIndex(ID_STOP), &rectStop);
    ASSERT_GT(rectStop.top, rectPlay.top);
    CPoint ptDrop(rectStop.left + 2, rectStop.CenterPoint().y);
    CPoint ptScreen = ptDrop;
    bar.ClientToScreen(&ptScreen);
    ASSERT_EQ(::WindowFromPoint(ptScreen), bar.m_hWnd);

    SetKeyDown(VK_MENU, true);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rectPlay));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
    SetKeyDown(VK_MENU, false);
    const UINT expected[] = {ID_PAUSE, 0, ID_PLAY, ID_STOP, ID_FIRST_FRAME};
    ASSERT_EQ(bar.GetCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.GetItemID(i), expected[i]) << i;
}

// --- The size grip

TEST(StatusBarGrip, SizesTheFrameOnlyAtItsCornerAndNotWhenMaximised)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPStatusBar& status = host.Status();
    auto hitAt = [&](CPoint ptClient) {
        status.ClientToScreen(&ptClient);
        return status.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptClient.x, ptClient.y));
    };
    CRect rectGrip = status.GetSizeGripRect();
    ASSERT_FALSE(rectGrip.IsRectEmpty());
    CRect rectFrame;
    host.frame->GetClientRect(&rectFrame);
    host.frame->ClientToScreen(&rectFrame);
    CRect rectGripScreen = rectGrip;
    status.ClientToScreen(&rectGripScreen);
    EXPECT_EQ(rectGripScreen.BottomRight(), rectFrame.BottomRight());
    EXPECT_EQ(hitAt(rectGrip.CenterPoint()), LRESULT(HTBOTTOMRIGHT));
    EXPECT_EQ(hitAt(CPoint(rectGrip.left - 20, rectGrip.CenterPoint().y)), LRESULT(HTCLIENT));

    // Away from the frame's corner the bar has no grip.
    CRect rectBar;
    status.GetWindowRect(&rectBar);
    host.frame->ScreenToClient(&rectBar);
    status.SetWindowPos(nullptr, 0, 0, rectBar.Width() - 30, rectBar.Height(),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(status.GetSizeGripRect().IsRectEmpty());
    host.frame->RecalcLayout();
    EXPECT_FALSE(status.GetSizeGripRect().IsRectEmpty());

    host.frame->ShowWindow(SW_MAXIMIZE);
    PumpPending();
    ASSERT_TRUE(host.frame->IsZoomed());
    EXPECT_TRUE(status.GetSizeGripRect().IsRectEmpty());
    EXPECT_EQ(hitAt(CPoint(rectGrip.right - 4, rectGrip.CenterPoint().y)), LRESULT(HTCLIENT));
    host.frame->ShowWindow(SW_RESTORE);
    PumpPending();
    EXPECT_EQ(status.GetSizeGripRect(), rectGrip);
}

namespace {

// Where the mouse moves during the system's sizing loop: the loop reads the point of each
// mouse message it takes, which a message filter sets here.
CPoint g_ptSizingMouse;
// The code the sizing loop passes to message filters (MSGF_SIZE; not in the SDK's headers).
const int kMsgfSize = 4;

LRESULT CALLBACK SizingFilter(int nCode, WPARAM wParam, LPARAM lParam)
{
    MSG* pMsg = reinterpret_cast<MSG*>(lParam);
    if (nCode == kMsgfSize && pMsg->message == WM_MOUSEMOVE)
        pMsg->pt = g_ptSizingMouse;
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

} // namespace

TEST(StatusBarGrip, DragOnItSizesTheFrameFromItsBottomRightCorner)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPStatusBar& status = host.Status();
    CRect rectBefore;
    host.frame->GetWindowRect(&rectBefore);
    CPoint ptGrip = status.GetSizeGripRect().CenterPoint();
    status.ClientToScreen(&ptGrip);

    // The loop starts from the position of the message being handled; the button goes down on
    // the grip, moves by (40, 30) and comes up.
    const DWORD dwPos = ::GetMessagePos();
    g_ptSizingMouse = CPoint(GET_X_LPARAM(dwPos) + 40, GET_Y_LPARAM(dwPos) + 30);
    HHOOK hHook = ::SetWindowsHookExA(WH_MSGFILTER, &SizingFilter, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    ::PostMessageA(status.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
    ::PostMessageA(status.m_hWnd, WM_LBUTTONUP, 0, 0);
    const LRESULT nHit = status.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptGrip.x, ptGrip.y));
    status.SendMessage(WM_NCLBUTTONDOWN, WPARAM(nHit), MAKELPARAM(ptGrip.x, ptGrip.y));
    ::UnhookWindowsHookEx(hHook);
    PumpPending();

    CRect rectAfter;
    host.frame->GetWindowRect(&rectAfter);
    EXPECT_EQ(rectAfter.TopLeft(), rectBefore.TopLeft());
    EXPECT_EQ(rectAfter.Width(), rectBefore.Width() + 40);
    EXPECT_EQ(rectAfter.Height(), rectBefore.Height() + 30);
    // The bars follow: the grip is at the new corner.
    CRect rectFrame, rectGrip = status.GetSizeGripRect();
    host.frame->GetClientRect(&rectFrame);
    host.frame->ClientToScreen(&rectFrame);
    status.ClientToScreen(&rectGrip);
    EXPECT_EQ(rectGrip.BottomRight(), rectFrame.BottomRight());
}
