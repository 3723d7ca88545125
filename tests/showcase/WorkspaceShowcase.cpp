// A themed kit frame and dialog for a screenshot. VELA_SHOWCASE_THEME is the theme number (17
// when unset), VELA_SHOWCASE_MS how long it stays up.
#include <gtest/gtest.h>

#include "platform/uikit/WorkspaceHost.h"

#include <cstdlib>

using namespace vela_test;

TEST(WorkspaceShowcase, ThemedFrameAndDialog)
{
    const char* pszTheme = std::getenv("VELA_SHOWCASE_THEME");
    const char* pszMs = std::getenv("VELA_SHOWCASE_MS");
    TestApp app;
    app.SetVisualTheme(pszTheme ? std::atoi(pszTheme) : 17);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(KitView);
    auto* pFrame = new WsFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
    pFrame->SetWindowPos(nullptr, 20, 20, 900, 620, SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOWNORMAL);
    pFrame->UpdateWindow();
    PumpFor(300);
    AboutLikeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX, pFrame));
    dlg.SetWindowPos(nullptr, 420, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOWNORMAL);
    PumpFor(pszMs ? DWORD(std::atoi(pszMs)) : 3000);
    dlg.DestroyWindow();
    pFrame->DestroyWindow();
    PumpFor(10);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
}
