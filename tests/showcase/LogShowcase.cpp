// A frame with a docked log pane and a floating one for a screenshot. VELA_SHOWCASE_MS sets
// how long it stays up, VELA_SHOWCASE_THEME=dark the VS 2012 dark look.
#include <gtest/gtest.h>

#include "mainframe/LogHost.h"
#include "mainframe/MainFrameWiring.h"

#include <cstdlib>
#include <cstring>

using namespace vela_test;

namespace {

class ShowcaseFrame : public CBCGPFrameWnd
{
public:
    COutputBar m_wndOutput;
    COutputBar m_wndFloating;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        if (CBCGPFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // The program's log pane, and a second one of its own id to float.
        if (!CreateLogPane(this, m_wndOutput) ||
            !m_wndFloating.Create("输出", this, CRect(0, 0, 150, 150), TRUE, ID_VIEW_OUTPUT + 1,
                                  WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0x20, 0x0F))
            return -1;
        m_wndFloating.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        EnableAutoHideBars(CBRS_ALIGN_ANY, FALSE);
        DockControlBar(&m_wndOutput);
        DockControlBar(&m_wndFloating, AFX_IDW_DOCKBAR_LEFT);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ShowcaseFrame, CBCGPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

} // namespace

TEST(LogShowcase, DockedAndFloatingPanes)
{
    const char* pszTheme = std::getenv("VELA_SHOWCASE_THEME");
    if (pszTheme && std::strcmp(pszTheme, "dark") == 0) {
        CBCGPVisualManagerVS2012::SetStyle(CBCGPVisualManagerVS2012::VS2012_Dark);
        CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManagerVS2012));
    }
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(LogView);
    auto* pFrame = new ShowcaseFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "OrvanVela图像播放器", WS_OVERLAPPEDWINDOW, CRect(20, 20, 940, 660), nullptr,
                               nullptr, 0, &context));
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->UpdateWindow();

    COutputBar& docked = pFrame->m_wndOutput;
    docked.AddLog("%s", "已成功加载 120 张图像.");
    docked.AddLog("%s", "共 120 帧，第 1 帧.");
    docked.AddLog("%s", "加载图片失败:\n80004005 - 调用失败。");
    docked.AddLog("%s", "播放完毕！");

    // Let the frame's activation settle first, so that it does not rise above the new
    // floating frame.
    PumpFor(300);
    COutputBar& floating = pFrame->m_wndFloating;
    ASSERT_TRUE(floating.FloatControlBar(CRect(560, 160, 900, 380)));
    floating.AddLog("%s", "浮动的输出窗格");
    floating.AddLog("%s", "共 120 帧，第 60 帧, 帧率:15，缓冲：30");
    PumpFor(200);
    CBCGPMiniFrameWnd* pMiniFrame = floating.GetParentMiniFrame();
    pMiniFrame->ArrangeCaptionButtons();
    HoverCaptionButton(pMiniFrame, pMiniFrame->FindCaptionButton(HT_CLEAR_LOG));

    const char* pszMs = std::getenv("VELA_SHOWCASE_MS");
    PumpFor(DWORD(pszMs ? std::atoi(pszMs) : 3000));
    pFrame->DestroyWindow();
    CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
}
