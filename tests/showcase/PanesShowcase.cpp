// Each pane docked in a kit frame for a screenshot. VELA_SHOWCASE_MS sets how long each frame
// stays up.
#include <gtest/gtest.h>

#include "panes/BCGPPropBar.h"
#include "panes/PaneHost.h"
#include "panes/SettingDlgBar.h"
#include "panes/WorkSpaceBar.h"
#include "harness/Fixtures.h"
#include "harness/ScopedSeam.h"

#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/controls/BCGPTreeCtrl.h"

#include "resource.h"

#include <cstdlib>

using namespace vela_test;

namespace {

// Fills the client area white, so only the docked pane stands out against the frame's view.
class ShowcaseView : public CView
{
    DECLARE_DYNCREATE(ShowcaseView)

public:
    void OnDraw(CDC* pDC) override
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    }
};

IMPLEMENT_DYNCREATE(ShowcaseView, CView)

enum class Which { Settings, PropBar, Tree };

// Reaches the tree of the tree pane, to open its root for the picture.
class ShowcaseTreePane : public CWorkSpaceBar
{
public:
    // Gives the test a reference to the pane's tree control, so Show can expand its root.
    CBCGPTreeCtrl& Tree() { return m_wndTree; }
};

// Creates and docks only the pane chosen by m_which; the other two pane members are never created
// as windows.
class ShowcaseFrame : public CBCGPFrameWnd
{
public:
    explicit ShowcaseFrame(Which which) : m_which(which) {}

    CSettingDlgBar m_wndSettings;
    CBCGPPropBar m_wndPropBar;
    ShowcaseTreePane m_wndTree;

protected:
    // Docking is enabled on the frame before any pane is docked. A failed pane creation returns
    // -1, which makes the frame's Create fail and stops Show at its assert.
    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (CBCGPFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_LEFT;
        CBCGPDockingControlBar* pPane = nullptr;
        switch (m_which) {
        case Which::Settings:
            // The settings pane is built from the IDD_SETTINGS dialog template, while the other
            // two get a rect. The ids 1001 to 1003 keep the three panes apart.
            if (!m_wndSettings.Create("设置", this, TRUE, IDD_SETTINGS, dwStyle, 1001))
                return -1;
            pPane = &m_wndSettings;
            break;
        case Which::PropBar:
            if (!m_wndPropBar.Create("属性", this, CRect(0, 0, 340, 300), TRUE, 1002, dwStyle))
                return -1;
            pPane = &m_wndPropBar;
            break;
        case Which::Tree:
            if (!m_wndTree.Create("工作区", this, CRect(0, 0, 240, 300), TRUE, 1003, dwStyle))
                return -1;
            pPane = &m_wndTree;
            break;
        }
        // Docks to the left dock bar, the same side as CBRS_LEFT in the create style.
        pPane->EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(pPane, AFX_IDW_DOCKBAR_LEFT);
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    // Set in the constructor and read in OnCreate, so it is fixed before Create is called.
    Which m_which;
};

BEGIN_MESSAGE_MAP(ShowcaseFrame, CBCGPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

void Show(Which which, int cx, int cy)
{
    // The context makes the frame create a ShowcaseView as its client view.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(ShowcaseView);
    auto* pFrame = new ShowcaseFrame(which);
    // The frame sits at (20, 20) with size cx by cy; for example, Settings gives a rect from (20,
    // 20) to (740, 740).
    ASSERT_TRUE(pFrame->Create(nullptr, "OrvanVela图像播放器", WS_OVERLAPPEDWINDOW, CRect(20, 20, 20 + cx, 20 + cy),
                               nullptr, nullptr, 0, &context));
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->UpdateWindow();
    // The root is expanded only after the frame and its pane are shown, so the picture shows the
    // tree's first level.
    if (which == Which::Tree) {
        CBCGPTreeCtrl& tree = pFrame->m_wndTree.Tree();
        tree.Expand(tree.GetRootItem(), TVE_EXPAND);
    }
    const char* pszMs = std::getenv("VELA_SHOWCASE_MS");
    PumpFor(DWORD(pszMs ? std::atoi(pszMs) : 3000));
    pFrame->DestroyWindow();
}

} // namespace

TEST(PanesShowcase, Settings)
{
    // The settings file and the seam live until the end of the test, so they cover the whole of
    // Show.
    TempFolder folder("vela-showcase");
    const std::string path = folder.File("settings.ini");
    ASSERT_TRUE(WriteBytes(path, "[Record]\r\nRecMode=1\r\nOutDir=D:\\录像\\今天\r\nResizeFlag=1\r\n"));
    ScopedSeam ini(&CSettingDlgBar::SetIniPathOverride, CString(path.c_str()));
    Show(Which::Settings, 720, 720);
}

TEST(PanesShowcase, PropBar)
{
    Show(Which::PropBar, 760, 720);
}

TEST(PanesShowcase, Tree)
{
    Show(Which::Tree, 640, 420);
}
