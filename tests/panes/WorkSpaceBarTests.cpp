// The tree pane in a window of its own: the tree's items, its place inside the one-pixel
// frame, and the frame's colour read from the screen.
#include <gtest/gtest.h>

#include "panes/PaneHost.h"
#include "panes/WorkSpaceBar.h"

#include "uikit/theme/BCGPGlobalColors.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <string>

namespace {

using namespace vela_test;

// Id given to Create for the pane window.
const UINT kPaneId = 1003;

class TreePane : public CWorkSpaceBar
{
public:
    using CWorkSpaceBar::m_wndTree;

    BOOL CreateIn(PaneHost& host)
    {
        // Created visible and docked left at 200 by 300, which SetUp then changes.
        return Create("工作区", host.Parent(), CRect(0, 0, 200, 300), TRUE, kPaneId,
                      WS_CHILD | WS_VISIBLE | CBRS_LEFT);
    }
};

class WorkSpaceBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pane.CreateIn(m_host));
        // The 200 by 100 client area that the frame tests expect.
        SetClientSize(m_pane, 200, 100);
        Repaint();
    }

    void Repaint()
    {
        PumpPending();
        // Paints the pane and all its children now, so pixels read afterwards have been drawn.
        m_pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    CBCGPTreeCtrl& Tree() { return m_pane.m_wndTree; }

    PaneHost m_host;
    TreePane m_pane;
};

TEST_F(WorkSpaceBarTest, TreeHoldsRootWithTwoItemsNothingExpandedOrSelected)
{
    ASSERT_NE(nullptr, Tree().GetSafeHwnd());
    // The tree was created with id 1.
    EXPECT_EQ(1, Tree().GetDlgCtrlID());
    EXPECT_TRUE(Tree().m_bVisualManagerStyle);
    const DWORD dwStyle = DWORD(Tree().GetStyle());
    const DWORD dwExpected = WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS;
    // The mask checks that lines, root lines and buttons are on and that show-selection, label
    // editing and checkboxes are off; other style bits are ignored.
    EXPECT_EQ(dwExpected, dwStyle & (dwExpected | TVS_SHOWSELALWAYS | TVS_EDITLABELS | TVS_CHECKBOXES));

    // One root and its two children.
    EXPECT_EQ(3u, Tree().GetCount());
    HTREEITEM hRoot = Tree().GetRootItem();
    ASSERT_NE(nullptr, hRoot);
    EXPECT_STREQ("Root 1", Tree().GetItemText(hRoot));
    EXPECT_EQ(nullptr, Tree().GetNextSiblingItem(hRoot));
    HTREEITEM hFirst = Tree().GetChildItem(hRoot);
    ASSERT_NE(nullptr, hFirst);
    EXPECT_STREQ("Item 1", Tree().GetItemText(hFirst));
    HTREEITEM hSecond = Tree().GetNextSiblingItem(hFirst);
    ASSERT_NE(nullptr, hSecond);
    EXPECT_STREQ("Item 2", Tree().GetItemText(hSecond));
    EXPECT_EQ(nullptr, Tree().GetNextSiblingItem(hSecond));

    EXPECT_EQ(nullptr, Tree().GetSelectedItem());
    for (HTREEITEM h : {hRoot, hFirst, hSecond}) {
        EXPECT_EQ(0u, Tree().GetItemState(h, TVIS_EXPANDED | TVIS_SELECTED)) << Tree().GetItemText(h).GetString();
        int nImage = -1, nSelected = -1;
        EXPECT_TRUE(Tree().GetItemImage(h, nImage, nSelected));
        EXPECT_EQ(0, nImage);
        EXPECT_EQ(0, nSelected);
        EXPECT_EQ(0u, Tree().GetItemData(h));
    }
    // Only "Root 1" is shown, with an expand button.
    EXPECT_EQ(hRoot, Tree().GetFirstVisibleItem());
    EXPECT_EQ(nullptr, Tree().GetNextVisibleItem(hRoot));
    CRect rectItem;
    // The root is collapsed, so its children have no item rectangle.
    EXPECT_FALSE(Tree().GetItemRect(hFirst, &rectItem, FALSE));
    UINT nFlags = 0;
    CRect rectRoot;
    ASSERT_TRUE(Tree().GetItemRect(hRoot, &rectRoot, TRUE));
    // Ten pixels left of the root's text rectangle, at its vertical centre, the hit test lands on
    // the expand button.
    EXPECT_EQ(hRoot, Tree().HitTest(CPoint(rectRoot.left - 10, rectRoot.CenterPoint().y), &nFlags));
    EXPECT_TRUE(nFlags & TVHT_ONITEMBUTTON) << nFlags;
}

// Whether the pixels on the outline of a rectangle (in the pane's client coordinates) are all clr.
void ExpectOutline(HWND hWnd, const CRect& rect, COLORREF clr)
{
    // Samples every 7th pixel; for a width of 200 the top edge is read at 0, 7, ... 196, so the
    // far corner is read separately.
    for (int x = rect.left; x < rect.right; x += 7) {
        EXPECT_EQ(clr, ClientPixel(hWnd, x, rect.top)) << x << "," << rect.top;
        EXPECT_EQ(clr, ClientPixel(hWnd, x, rect.bottom - 1)) << x << "," << rect.bottom - 1;
    }
    for (int y = rect.top; y < rect.bottom; y += 7) {
        EXPECT_EQ(clr, ClientPixel(hWnd, rect.left, y)) << rect.left << "," << y;
        EXPECT_EQ(clr, ClientPixel(hWnd, rect.right - 1, y)) << rect.right - 1 << "," << y;
    }
    EXPECT_EQ(clr, ClientPixel(hWnd, rect.right - 1, rect.bottom - 1));
}

TEST_F(WorkSpaceBarTest, TreeSitsInsideAOnePixelFrameInTheBarShadowColour)
{
    EXPECT_EQ(CSize(200, 100), ClientSize(m_pane.m_hWnd));
    // The tree fills the pane less one pixel on each side.
    EXPECT_EQ(CRect(1, 1, 199, 99), RectInParent(Tree()));
    const COLORREF clrShadow = BCGPGetBarShadowColor();
    ExpectOutline(m_pane.m_hWnd, CRect(0, 0, 200, 100), clrShadow);

    SetClientSize(m_pane, 150, 260);
    Repaint();
    // After the resize the tree still sits one pixel inside the new 150 by 260 client area.
    EXPECT_EQ(CRect(1, 1, 149, 259), RectInParent(Tree()));
    ExpectOutline(m_pane.m_hWnd, CRect(0, 0, 150, 260), clrShadow);
}

TEST_F(WorkSpaceBarTest, FrameFollowsTheTreesRealRectangle)
{
    // Tree at (20, 10), 100 by 50, covering 20..120 by 10..60, so the frame sits one pixel outside
    // it, at 19..121 by 9..61.
    Tree().SetWindowPos(nullptr, 20, 10, 100, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    Repaint();
    const COLORREF clrShadow = BCGPGetBarShadowColor();
    ExpectOutline(m_pane.m_hWnd, CRect(19, 9, 121, 61), clrShadow);
    // The pane's own outermost pixels now show its background.
    EXPECT_NE(clrShadow, ClientPixel(m_pane.m_hWnd, 0, 0));
    EXPECT_NE(clrShadow, ClientPixel(m_pane.m_hWnd, 199, 99));
}

TEST_F(WorkSpaceBarTest, FrameTakesTheColourOfTheActiveTheme)
{
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    // The palette is saved so the usual colours can be put back for later tests.
    const CBCGPVisualManager::Palette saved = pManager->GetPalette();
    CBCGPVisualManager::Palette palette = saved;
    palette.clrBarShadow = RGB(200, 30, 60);
    pManager->SetPalette(palette);
    Repaint();
    ExpectOutline(m_pane.m_hWnd, CRect(0, 0, 200, 100), RGB(200, 30, 60));
    pManager->SetPalette(saved);
    Repaint();
    ExpectOutline(m_pane.m_hWnd, CRect(0, 0, 200, 100), saved.clrBarShadow);
}

TEST_F(WorkSpaceBarTest, MessagesWithoutTheTreeWindowAreHarmless)
{
    // The pane lives on without its tree, and size and paint messages must still be handled.
    Tree().DestroyWindow();
    ASSERT_EQ(nullptr, Tree().GetSafeHwnd());
    SetClientSize(m_pane, 120, 80);
    Repaint();
    // Painting validated the pane without drawing a frame.
    EXPECT_FALSE(::GetUpdateRect(m_pane.m_hWnd, nullptr, FALSE));
    EXPECT_NE(BCGPGetBarShadowColor(), ClientPixel(m_pane.m_hWnd, 0, 0));
}

TEST(WorkSpaceBarLife, ConstructedAndDestroyedWithoutAWindow)
{
    TreePane pane;
    EXPECT_EQ(nullptr, pane.m_hWnd);
    EXPECT_EQ(nullptr, pane.m_wndTree.GetSafeHwnd());
    // The visual-manager style is only set once the tree window is created.
    EXPECT_FALSE(pane.m_wndTree.m_bVisualManagerStyle);
}

TEST(WorkSpaceBarLife, DestroyedWithItsWindowOrAfterIt)
{
    PaneHost host;
    HWND hTree = nullptr;
    {
        TreePane pane;
        ASSERT_TRUE(pane.CreateIn(host));
        hTree = pane.m_wndTree.m_hWnd;
        ASSERT_TRUE(::IsWindow(hTree));
    }
    EXPECT_FALSE(::IsWindow(hTree));

    TreePane pane;
    ASSERT_TRUE(pane.CreateIn(host));
    hTree = pane.m_wndTree.m_hWnd;
    // DestroyWindow takes the tree with the pane and leaves no handle in the member.
    EXPECT_TRUE(pane.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hTree));
    EXPECT_EQ(nullptr, pane.m_wndTree.GetSafeHwnd());
}

} // namespace
