// The kit's tree control over the platform's tree view, and the kit's bar-shadow colour.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "harness/Pump.h"
#include "uikit/theme/BCGPGlobalColors.h"
#include "uikit/controls/BCGPTreeCtrl.h"
#include "uikit/theme/BCGPVisualManager.h"
#include "uikit/theme/BCGPVisualManagerVS2012.h"

#include <string>
#include <vector>


namespace {

// Fixture for the tree tests: a visible top-level host holding a kit tree control with one root
// and two children, painted once before each test body runs.
class TreeCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Passing COLOR_BTNFACE + 1 as the brush follows the Win32 rule that a system colour index
        // used as a class brush must be offset by one.
        LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ASSERT_TRUE(m_host.CreateEx(0, lpszClass, "Tree host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 300, 300,
                                    nullptr, nullptr));
        // The style flag is set before Create; the colour test expects the control's background,
        // text and line colours to come from the visual manager's palette.
        m_tree.m_bVisualManagerStyle = TRUE;
        // The zero rectangle is replaced by the SetWindowPos below; control ID 1 is what the first
        // test reads back with GetDlgCtrlID.
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS,
                                  CRect(0, 0, 0, 0), &m_host, 1));
        // The tree pane's items: text only, each inserted last.
        TVINSERTSTRUCTA tvis = {};
        // Only the text is set, so image indexes, item data and state keep their defaults; the
        // first test expects each of them to be 0.
        tvis.item.mask = TVIF_TEXT;
        tvis.hParent = TVI_ROOT;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.pszText = const_cast<LPSTR>("Root 1");
        m_hRoot = m_tree.InsertItem(&tvis);
        // The same structure is reused for both children with only the parent and text changed,
        // and TVI_LAST keeps them in the order "Item 1", "Item 2".
        tvis.hParent = m_hRoot;
        tvis.item.pszText = const_cast<LPSTR>("Item 1");
        m_tree.InsertItem(&tvis);
        tvis.item.pszText = const_cast<LPSTR>("Item 2");
        m_tree.InsertItem(&tvis);
        m_tree.SetWindowPos(nullptr, 1, 1, 198, 98, SWP_NOZORDER | SWP_NOACTIVATE);
        vela_test::PaintNow(m_host.GetSafeHwnd());
    }

    // The tree is destroyed first, and only if it was created, because an ASSERT in SetUp can stop
    // before Create; the host goes last.
    void TearDown() override
    {
        if (m_tree.GetSafeHwnd())
            m_tree.DestroyWindow();
        m_host.DestroyWindow();
    }

    CWnd m_host;
    CBCGPTreeCtrl m_tree;
    HTREEITEM m_hRoot = nullptr;
};

} // namespace

TEST_F(TreeCtrlTest, HoldsOneRootWithTwoChildrenNothingExpandedOrSelected)
{
    ASSERT_NE(nullptr, m_hRoot);
    EXPECT_EQ(3u, m_tree.GetCount());
    EXPECT_EQ(m_hRoot, m_tree.GetRootItem());
    EXPECT_EQ("Root 1", std::string(m_tree.GetItemText(m_hRoot)));
    EXPECT_EQ(nullptr, m_tree.GetNextSiblingItem(m_hRoot));
    EXPECT_TRUE(m_tree.ItemHasChildren(m_hRoot));

    std::vector<std::string> children;
    // Walks the first child and its next siblings, checking that each one is a leaf whose parent
    // is the root.
    for (HTREEITEM h = m_tree.GetChildItem(m_hRoot); h; h = m_tree.GetNextSiblingItem(h)) {
        children.push_back(std::string(m_tree.GetItemText(h)));
        EXPECT_EQ(m_hRoot, m_tree.GetParentItem(h));
        EXPECT_EQ(nullptr, m_tree.GetChildItem(h));
    }
    EXPECT_EQ((std::vector<std::string>{"Item 1", "Item 2"}), children);

    // Checks the root and its first child. With only TVIF_TEXT inserted, the image, selected image
    // and data are 0 and neither item is expanded or selected.
    for (HTREEITEM h : {m_hRoot, m_tree.GetChildItem(m_hRoot)}) {
        int nImage = -1;
        int nSelected = -1;
        ASSERT_TRUE(m_tree.GetItemImage(h, nImage, nSelected));
        EXPECT_EQ(0, nImage);
        EXPECT_EQ(0, nSelected);
        EXPECT_EQ(0u, m_tree.GetItemData(h));
        EXPECT_EQ(0u, m_tree.GetItemState(h, TVIS_EXPANDED | TVIS_SELECTED));
    }
    EXPECT_EQ(nullptr, m_tree.GetSelectedItem());
    // Only the root is shown until it is expanded.
    EXPECT_EQ(m_hRoot, m_tree.GetFirstVisibleItem());
    EXPECT_EQ(nullptr, m_tree.GetNextVisibleItem(m_hRoot));
    // The style is masked to the three tree bits, so other window styles on the control do not
    // affect the comparison.
    EXPECT_EQ(DWORD(TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS),
              m_tree.GetStyle() & (TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS));
    EXPECT_EQ(1, m_tree.GetDlgCtrlID());
}

TEST_F(TreeCtrlTest, ExpandingTheRootShowsItsChildrenInOrder)
{
    // The expand button, clicked as a user would.
    RECT rect = {};
    // TRUE asks for the text rectangle only, so rect.left is where the label starts; the point 8
    // pixels to its left, at mid-height, is where the hit test below must find the button.
    ASSERT_TRUE(m_tree.GetItemRect(m_hRoot, &rect, TRUE));
    CPoint ptButton(rect.left - 8, (rect.top + rect.bottom) / 2);
    UINT nFlags = 0;
    // The hit test confirms the point lies on the root's button before clicking, so a failed
    // expand cannot come from a missed click.
    EXPECT_EQ(m_hRoot, m_tree.HitTest(ptButton, &nFlags));
    EXPECT_TRUE(nFlags & TVHT_ONITEMBUTTON);
    ::SendMessageA(m_tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptButton.x, ptButton.y));
    ::SendMessageA(m_tree, WM_LBUTTONUP, 0, MAKELPARAM(ptButton.x, ptButton.y));
    // Pumps messages until the root's expanded bit is set; the result is checked so that a timeout
    // fails the test.
    EXPECT_TRUE(vela_test::PumpUntil([&] { return (m_tree.GetItemState(m_hRoot, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }));
    HTREEITEM hFirst = m_tree.GetNextVisibleItem(m_hRoot);
    ASSERT_NE(nullptr, hFirst);
    EXPECT_EQ("Item 1", std::string(m_tree.GetItemText(hFirst)));
    HTREEITEM hSecond = m_tree.GetNextVisibleItem(hFirst);
    ASSERT_NE(nullptr, hSecond);
    EXPECT_EQ("Item 2", std::string(m_tree.GetItemText(hSecond)));
}

TEST_F(TreeCtrlTest, ColoursFollowTheActiveVisualTheme)
{
    // Under the default manager the bar-shadow colour is the system button-shadow colour.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), BCGPGetBarShadowColor());
    const CBCGPVisualManager::Palette& palette = CBCGPVisualManager::GetInstance()->GetPalette();
    EXPECT_EQ(palette.clrEditBack, COLORREF(m_tree.SendMessage(TVM_GETBKCOLOR)));
    EXPECT_EQ(palette.clrEditText, COLORREF(m_tree.SendMessage(TVM_GETTEXTCOLOR)));
    EXPECT_EQ(BCGPGetBarShadowColor(), COLORREF(m_tree.SendMessage(TVM_GETLINECOLOR)));

    // The VS2012 style is static state shared with other suites, so it is saved here and put back
    // at the end.
    CBCGPVisualManagerVS2012::Style oldStyle = CBCGPVisualManagerVS2012::GetStyle();
    CBCGPVisualManagerVS2012::SetStyle(CBCGPVisualManagerVS2012::VS2012_Dark);
    // The dark style is set first and the manager class made default afterwards; the checks below
    // expect the dark palette.
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManagerVS2012));
    const CBCGPVisualManager::Palette& dark = CBCGPVisualManager::GetInstance()->GetPalette();
    EXPECT_EQ(dark.clrBarShadow, BCGPGetBarShadowColor());
    // Lets any pending paint run before the colours are queried.
    m_tree.UpdateWindow();
    EXPECT_EQ(dark.clrEditBack, COLORREF(m_tree.SendMessage(TVM_GETBKCOLOR)));
    EXPECT_EQ(dark.clrBarShadow, COLORREF(m_tree.SendMessage(TVM_GETLINECOLOR)));

    // Undoes the switch in reverse order; the last check confirms the bar shadow follows the
    // system colour again.
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
    CBCGPVisualManagerVS2012::SetStyle(oldStyle);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), BCGPGetBarShadowColor());
}
