// The kit's tab window, editor control, image strips and visual managers.
#include <gtest/gtest.h>

#include "KitHost.h"
#include "resource.h"

#include <string>

using namespace vela_test;

namespace {

// A top-level parent for controls under test.
class Parent
{
public:
    // Creates a visible popup at (60,60), 400 by 300, with the default window class;
    // WS_CLIPCHILDREN keeps its own painting off the child controls. Each test builds one so its
    // control has a real parent window.
    Parent()
    {
        wnd.CreateEx(0, AfxDefaultWndClass(), "Parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 60, 60, 400, 300,
                     nullptr, nullptr);
    }
    // Destroys the window when the test ends, so no test leaves windows behind for the next.
    ~Parent() { wnd.DestroyWindow(); }
    CWnd wnd;
};

// A 32-bit memory bitmap filled with one colour, to draw into and read back.
class Canvas
{
public:
    // Builds a 32-bit DIB section, selects it into a memory DC and fills it with clr, so pixels
    // drawn by a control can be read back through Pixel.
    Canvas(int cx, int cy, COLORREF clr)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the DIB top-down, so row y of the bitmap is row y of the DC.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        dc.CreateCompatibleDC(nullptr);
        // Keeps the DC's original bitmap so the destructor can select it back before deleting
        // m_hbm, since a bitmap still selected into a DC must not be deleted.
        m_hOld = dc.SelectObject(m_hbm);
        dc.FillSolidRect(0, 0, cx, cy, clr);
    }
    ~Canvas()
    {
        dc.SelectObject(m_hOld);
        ::DeleteObject(m_hbm);
    }
    COLORREF Pixel(int x, int y) const { return dc.GetPixel(x, y); }
    CDC dc;

private:
    HBITMAP m_hbm;
    HGDIOBJ m_hOld;
};

// Returns the text as a std::string so EXPECT_EQ compares contents rather than pointers.
std::string Text(const CWnd& wnd)
{
    CString s;
    wnd.GetWindowText(s);
    return s.Str();
}

} // namespace

// Builds a flat tab window holding two edit pages, the first added as detachable and active, the
// second not detachable and not active.
TEST(TabWnd, ShowsTheActivePageBesideTheTabStripAtTheBottom)
{
    Parent parent;
    CBCGPTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CBCGPTabWnd::STYLE_FLAT, CRect(0, 0, 300, 200), &parent.wnd, 1));
    CBCGPEditCtrl first, second;
    ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE, CRect(), &tabs, 0));
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, CRect(), &tabs, 2));
    tabs.AddTab(&first, "输出", UINT(-1), TRUE);
    tabs.AddTab(&second, "第二", UINT(-1), FALSE);
    EXPECT_EQ(tabs.GetTabsNum(), 2);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    CString strLabel;
    ASSERT_TRUE(tabs.GetTabLabel(0, strLabel));
    EXPECT_STREQ(strLabel, "输出");
    EXPECT_TRUE(tabs.IsTabDetachable(0));
    EXPECT_FALSE(tabs.IsTabDetachable(1));

    // The page rectangle starts at the top of the client area and ends above 200, and the second
    // tab lies at or below the page's bottom, so the strip sits under the pages.
    CRect page = tabs.GetPageRect();
    CRect rectFirst;
    first.GetWindowRect(&rectFirst);
    tabs.ScreenToClient(&rectFirst);
    EXPECT_EQ(rectFirst, page);
    EXPECT_EQ(page.top, 0);
    EXPECT_LT(page.bottom, 200);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());
    CRect tab = tabs.GetTabRect(1);
    EXPECT_GE(tab.top, page.bottom);

    // A click on the second tab shows its page.
    CPoint pt = tab.CenterPoint();
    // The button-down message goes straight to the tab window with the tab's centre in client
    // coordinates, so no real mouse input is needed.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_FALSE(first.IsWindowVisible());
    EXPECT_TRUE(second.IsWindowVisible());

    // A new size keeps the page filling the area above the strip.
    tabs.SetWindowPos(nullptr, 0, 0, 250, 120, SWP_NOMOVE | SWP_NOZORDER);
    CRect rectSecond;
    second.GetWindowRect(&rectSecond);
    tabs.ScreenToClient(&rectSecond);
    EXPECT_EQ(rectSecond, tabs.GetPageRect());
    // The page's right edge equals the new width of 250, so it still spans the whole width after
    // the resize.
    EXPECT_EQ(rectSecond.right, 250);
}

TEST(EditCtrl, IsReadOnlyMultiLineAndWithoutTheSystemLengthLimit)
{
    Parent parent;
    CBCGPEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent.wnd, 0));
    LONG_PTR style = edit.GetStyle();
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    // The standard default limit of an edit control is 30000 characters; a larger value shows the
    // limit has been raised.
    EXPECT_GT(edit.SendMessage(EM_GETLIMITTEXT), 30000);

    // Each line is 799 'x' plus a line feed that is stored as CR LF, so it adds 801 characters; 40
    // lines give 32040, past the old 30000 limit.
    std::string line(799, 'x');
    line += '\n';
    for (int i = 0; i < 40; ++i) {
        // Selecting from the current length to -1 leaves an empty selection at the end, so each
        // ReplaceSel appends.
        edit.SetSel(edit.GetWindowTextLength(), -1);
        edit.ReplaceSel(line.c_str());
    }
    EXPECT_EQ(edit.GetWindowTextLength(), 40 * 801);
}

TEST(EditCtrl, StoresLineFeedsAsCarriageReturnLineFeed)
{
    Parent parent;
    CBCGPEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent.wnd, 0));
    // Mixes bare line feeds with an existing CR LF; the existing pair must not gain a second CR.
    edit.ReplaceSel("一\n二\r\n三\n");
    EXPECT_EQ(Text(edit), "一\r\n二\r\n三\r\n");
    // Three line breaks give four lines, the last empty after the final break.
    EXPECT_EQ(edit.GetLineCount(), 4);
    EXPECT_STREQ(edit.GetLine(1), "二");
}

TEST(EditCtrl, SelectingToTheEndPutsTheCaretThere)
{
    Parent parent;
    CBCGPEditCtrl edit;
    // A height of 60 shows only a few of the 50 lines, so reaching the end needs scrolling.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 60), &parent.wnd, 0));
    CString strLines;
    for (int i = 0; i < 50; ++i)
        strLines += "line\n";
    edit.ReplaceSel(strLines);
    edit.SetSel(0, 0);
    EXPECT_EQ(edit.SendMessage(EM_GETFIRSTVISIBLELINE), 0);
    int n = edit.GetWindowTextLength();
    edit.SetSel(n, -1);
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, n);
    EXPECT_EQ(nEnd, n);
    // A first visible line past 40 shows that moving the caret to the end scrolled it into view.
    EXPECT_GT(edit.SendMessage(EM_GETFIRSTVISIBLELINE), 40);
}

TEST(ToolBarImages, LoadsAPngStripWithItsAlphaAndDrawsItBlended)
{
    CBCGPToolBarImages images;
    // The cell size is set before Load, so the loaded strip is divided into 11-by-11 images; three
    // are expected.
    images.SetImageSize(CSize(11, 11), FALSE);
    ASSERT_TRUE(images.Load(IDB_LOG_BUTTONS));
    EXPECT_EQ(images.GetImageSize(), CSize(11, 11));
    EXPECT_EQ(images.GetCount(), 3);

    Canvas canvas(20, 20, RGB(0, 0, 255));
    // Draws image 0 with its top-left at (4,4) on a blue canvas; transparent pixels and pixels
    // outside the image stay blue.
    ASSERT_TRUE(images.Draw(&canvas.dc, 4, 4, 0));
    // The bin's lid is opaque; the corner beside its handle is transparent.
    EXPECT_NE(canvas.Pixel(4 + 5, 4 + 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(4 + 0, 4 + 0), RGB(0, 0, 255));
    // (2,2) lies outside the image, which covers 4 to 14 on each axis.
    EXPECT_EQ(canvas.Pixel(2, 2), RGB(0, 0, 255));
    // Index 3 is past the last of the three images, so Draw fails.
    EXPECT_FALSE(images.Draw(&canvas.dc, 0, 0, 3));
}

TEST(ToolBarImages, MakesTheTransparentColourOfABitmapSeeThrough)
{
    CBCGPToolBarImages images;
    images.SetImageSize(CSize(16, 16), FALSE);
    images.SetTransparentColor(RGB(255, 0, 255));
    ASSERT_TRUE(images.Load(IDB_PANE_ICONS));
    ASSERT_GE(images.GetCount(), 3);

    // Every magenta pixel of the bitmap shows the background after drawing.
    HBITMAP hbm = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_PANE_ICONS));
    ASSERT_NE(hbm, nullptr);
    CDC source;
    source.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = source.SelectObject(hbm);
    Canvas canvas(16, 16, RGB(0, 128, 0));
    ASSERT_TRUE(images.Draw(&canvas.dc, 0, 0, 1));
    int nMagenta = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Image 1 starts 16 pixels into the strip, so the source x is offset by 16.
            COLORREF src = source.GetPixel(16 + x, y);
            if (src == RGB(255, 0, 255)) {
                ++nMagenta;
                EXPECT_EQ(canvas.Pixel(x, y), RGB(0, 128, 0));
            } else {
                EXPECT_EQ(canvas.Pixel(x, y), src);
            }
        }
    }
    source.SelectObject(hOld);
    ::DeleteObject(hbm);
    // Without any magenta pixel the loop would only have checked opaque copying.
    EXPECT_GT(nMagenta, 0);
}

TEST(ToolBarImages, ResizesSmoothlyAndGivesIcons)
{
    CBCGPToolBarImages images;
    images.SetImageSize(CSize(11, 11), FALSE);
    ASSERT_TRUE(images.Load(IDB_LOG_BUTTONS));
    // A factor of 1.0 succeeds and leaves the size unchanged.
    EXPECT_TRUE(images.SmoothResize(1.0));
    EXPECT_EQ(images.GetImageSize(), CSize(11, 11));
    // Doubling turns 11-by-11 cells into 22-by-22 and keeps the count at three.
    ASSERT_TRUE(images.SmoothResize(2.0));
    EXPECT_EQ(images.GetImageSize(), CSize(22, 22));
    EXPECT_EQ(images.GetCount(), 3);
    Canvas canvas(30, 30, RGB(0, 0, 255));
    ASSERT_TRUE(images.Draw(&canvas.dc, 0, 0, 0));
    EXPECT_NE(canvas.Pixel(10, 3), RGB(0, 0, 255));
    // (25,25) is beyond the 22-pixel image drawn at the origin.
    EXPECT_EQ(canvas.Pixel(25, 25), RGB(0, 0, 255));

    HICON hIcon = images.ExtractIcon(2);
    ASSERT_NE(hIcon, nullptr);
    ICONINFO ii = {};
    // GetIconInfo creates copies of the colour and mask bitmaps, which the caller deletes along
    // with the icon.
    ASSERT_TRUE(::GetIconInfo(hIcon, &ii));
    BITMAP bm = {};
    ::GetObjectA(ii.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 22);
    ::DeleteObject(ii.hbmColor);
    ::DeleteObject(ii.hbmMask);
    ::DestroyIcon(hIcon);
    // Index 3 is out of range and gives a null icon.
    EXPECT_EQ(images.ExtractIcon(3), nullptr);
}

TEST(VisualManager, DefaultsToTheSystemColoursAndSwitchesThemes)
{
    // With the base class as default, GetInstance returns a manager whose colours come from the
    // system colours.
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
    CBCGPVisualManager* pDefault = CBCGPVisualManager::GetInstance();
    LOGBRUSH lb = {};
    ::GetObjectA(pDefault->GetFrameBackgroundBrush(), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(pDefault->GetBarShadowColor(), ::GetSysColor(COLOR_BTNSHADOW));

    // The dark style is chosen before the manager becomes current; its frame background is checked
    // right after.
    CBCGPVisualManagerVS2012::SetStyle(CBCGPVisualManagerVS2012::VS2012_Dark);
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManagerVS2012));
    CBCGPVisualManager* pDark = CBCGPVisualManager::GetInstance();
    EXPECT_TRUE(pDark->IsKindOf(RUNTIME_CLASS(CBCGPVisualManagerVS2012)));
    ::GetObjectA(pDark->GetFrameBackgroundBrush(), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(0x2D, 0x2D, 0x30));

    // A style chosen while the manager is current applies at once.
    CBCGPVisualManagerVS2012::SetStyle(CBCGPVisualManagerVS2012::VS2012_Light);
    EXPECT_EQ(CBCGPVisualManager::GetInstance()->GetPalette().clrFace, RGB(0xEF, 0xEF, 0xF2));

    // The default manager is global, so it is set back to the base class to keep later tests on
    // system colours.
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
    EXPECT_FALSE(CBCGPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CBCGPVisualManagerVS2012)));
}

TEST(VisualManager, PaintsAFloatingFrameCaptionInTheThemesColours)
{
    CBCGPVisualManagerVS2012::SetStyle(CBCGPVisualManagerVS2012::VS2012_Dark);
    // The theme is global and is set before KitHost builds the frame, so the mini frame is painted
    // with it.
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManagerVS2012));
    {
        // The inner scope destroys the host before the default manager is reset.
        KitHost host;
        ASSERT_NE(host.frame, nullptr);
        ASSERT_TRUE(host.Pane().FloatControlBar(CRect(500, 300, 800, 500)));
        CBCGPMiniFrameWnd* pMiniFrame = host.Pane().GetParentMiniFrame();
        // The caption is redrawn and painted at once, so the pixel read afterwards reflects the
        // current theme.
        pMiniFrame->RedrawCaption();
        PaintNow(pMiniFrame->m_hWnd);
        CRect rectCaption = pMiniFrame->GetCaptionRect();
        HDC hDC = ::GetWindowDC(pMiniFrame->m_hWnd);
        // Samples two pixels inside the caption's top-left corner, away from its edge, and
        // releases the DC before checking.
        COLORREF clr = ::GetPixel(hDC, rectCaption.left + 2, rectCaption.top + 2);
        ::ReleaseDC(pMiniFrame->m_hWnd, hDC);
        EXPECT_EQ(clr, RGB(0x2D, 0x2D, 0x30));
    }
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
}

// The creation styles of the frame's bars are constants: checked when this file compiles.
static_assert((WS_CHILD | WS_VISIBLE | CBRS_BOTTOM) == 0x50008200, "pane");
// A change to any of these flag values stops the build here instead of changing how bars are
// created at run time.
static_assert((WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE) == 0x50402808, "menu bar");
static_assert((WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ==
                  0x50402834,
              "toolbar");
static_assert(CBRS_LEFT == 0x1400, "left");
static_assert(CBRS_RIGHT == 0x4100, "right");
static_assert(CBRS_ALIGN_ANY == 0xF000, "any side");
static_assert((CBRS_BCGP_FLOAT | CBRS_BCGP_AUTOHIDE | CBRS_BCGP_RESIZE | CBRS_BCGP_CLOSE) == 0x0F, "pane abilities");
