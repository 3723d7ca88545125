// The kit's application and a frame with a toolbar and a docking pane as the workspace tests
// (and the themed showcase) make them: the program's theme table and toolbar options.
#pragma once

#include "KitHost.h"
#include "mainframe/MainFrameWiring.h"
#include "resource.h"
#include "uikit/controls/BCGPDialog.h"
#include "uikit/controls/BCGPURLLinkButton.h"
#include "uikit/theme/BCGPVisualManager2007.h"
#include "uikit/theme/BCGPVisualManager2010.h"
#include "uikit/theme/BCGPVisualManager2013.h"
#include "uikit/theme/BCGPVisualManagerVS2012.h"
#include "uikit/workspace/BCGPWinApp.h"
#include "uikit/workspace/BCGPWorkspace.h"

#include <functional>
#include <vector>

namespace vela_test {

// Under the registry root this test program owns.
const char kProfileKey[] = "Software\\VelaTests\\uikit\\Workspace";
const char kSettingsKey[] = "Software\\VelaTests\\uikit\\Workspace\\Settings";
const UINT kPaneId = 100;

// The program's theme table: theme number and command, in registration order.
struct ThemeRow
{
    int nTheme;
    UINT nCmd;
};
const ThemeRow kThemes[] = {
    {1, 32826},  {2, 32827},  {3, 32828},  {4, 32830},  {10, 32835}, {11, 32836}, {16, 32841},
    {17, 32842}, {18, 32843}, {0, 32829},  {5, 32831},  {6, 32832},  {7, 32833},  {8, 32834},
    {13, 32837}, {14, 32838}, {15, 32839}, {12, 32840}, {19, 32844}, {20, 32845}, {21, 32846},
};

// An application as the program builds it: all themes, theme 17, the toolbar options.
class TestApp : public CBCGPWinApp, public CBCGPWorkspace
{
public:
    explicit TestApp(size_t nThemes = sizeof kThemes / sizeof kThemes[0]) : CBCGPWinApp("Workspace")
    {
        for (size_t i = 0; i < nThemes; ++i)
            AddVisualTheme(BCGP_VISUAL_THEME(kThemes[i].nTheme), kThemes[i].nCmd);
        SetVisualTheme(BCGP_VISUAL_THEME_VS_2012_DARK);
        SetToolbarOptions(MainToolbarOptions());
        SetRegistryKey("VelaTests\\uikit");
        SetRegistryBase("Settings");
    }

    void BeforeLoadState() override
    {
        m_menuAdded.push_back(GetContextMenuManager()->AddMenu("My menu", IDR_CONTEXT_MENU));
        if (m_onBeforeLoadState)
            m_onBeforeLoadState();
    }

    std::vector<BOOL> m_menuAdded;
    std::function<void()> m_onBeforeLoadState;
};

// Back to the kit's default look, which the other suites of this program expect after a
// test that switched themes (a TestApp switches to theme 17).
inline void RestoreDefaultLook()
{
    CBCGPVisualManagerVS2012::SetStyle(CBCGPVisualManagerVS2012::VS2012_Light);
    CBCGPVisualManager2007::SetStyle(CBCGPVisualManager2007::Office2007_LunaBlue);
    CBCGPVisualManager2010::SetStyle(CBCGPVisualManager2010::Office2010_Blue);
    CBCGPVisualManager2013::SetStyle(CBCGPVisualManager2013::Office2013_White);
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
}

class RecordingToolBar : public CBCGPToolBar
{
public:
    BOOL LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) override
    {
        if (m_onLoadState)
            m_onLoadState();
        return CBCGPToolBar::LoadState(lpszProfileName, nIndex, uiID);
    }
    std::function<void()> m_onLoadState;
};

// A kit frame with a toolbar at the top and a docking pane at the bottom, with auto-hide bars
// on every side.
class WsFrame : public CBCGPFrameWnd
{
public:
    RecordingToolBar m_wndToolBar;
    CBCGPDockingControlBar m_wndPane;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (CBCGPFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                                   CRect(1, 1, 1, 1), IDR_DISPLAY_MODE_TOOLBAR) ||
            !m_wndToolBar.LoadToolBar(IDR_DISPLAY_MODE_TOOLBAR, 0, 0, FALSE, 0, 0, IDR_DISPLAY_MODE_TOOLBAR))
            return -1;
        if (!m_wndPane.Create("面板", this, CRect(0, 0, 150, 150), TRUE, kPaneId,
                              WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, CBRS_BCGP_REGULAR_TABS,
                              CBCGPDockingControlBar::dwDefaultBCGDockingBarStyle))
            return -1;
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        m_wndPane.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        EnableAutoHideBars(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar);
        DockControlBar(&m_wndPane);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

class AboutLikeDialog : public CBCGPDialog
{
public:
    AboutLikeDialog() : CBCGPDialog(IDD_ABOUTBOX) { EnableVisualManagerStyle(TRUE, TRUE); }
    CBCGPURLLinkButton m_link;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CBCGPDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_ABOUT_LINK, m_link);
    }
};

} // namespace vela_test
