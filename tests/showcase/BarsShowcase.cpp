// The program's bars in a kit frame for a screenshot. VELA_SHOWCASE_MS sets how long the frame
// stays up, VELA_SHOWCASE_THEME=dark the VS 2012 dark look, VELA_SHOWCASE_CUSTOMIZE=1 opens the
// customisation dialog.
#include <gtest/gtest.h>

#include "platform/uikit/BarsHost.h"
#include "uikit/bars/BCGPToolbarCustomize.h"
#include "uikit/theme/BCGPVisualManagerVS2012.h"

#include <cstdlib>
#include <cstring>

using namespace vela_test;

TEST(BarsShowcase, MenuToolbarsAndStatusBar)
{
    const char* pszTheme = std::getenv("VELA_SHOWCASE_THEME");
    // Only the exact value "dark" switches the look, and the dark style is set before the VS 2012
    // manager is made the default.
    if (pszTheme && std::strcmp(pszTheme, "dark") == 0) {
        CBCGPVisualManagerVS2012::SetStyle(CBCGPVisualManagerVS2012::VS2012_Dark);
        CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManagerVS2012));
    }
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    host.frame->m_bPlayEnabled = FALSE;
    host.frame->m_nDisplayMode = 1;
    host.IdleUpdate();
    CBCGPToolBar& main = host.Main();
    CRect rect;
    // Sends a mouse move to the main toolbar at a point taken from the Stop button's rect, as if
    // the pointer were over that button.
    main.GetItemRect(main.CommandToIndex(ID_STOP), &rect);
    main.SendMessage(WM_MOUSEMOVE, 0, ClientPoint(rect));
    host.Menu().EnterKeyboardMode(1);
    if (std::getenv("VELA_SHOWCASE_CUSTOMIZE")) {
        // The dialog is created modeless on the heap; it is moved to (420, 200) only when creation
        // succeeds, and it keeps its own size.
        CBCGPToolbarCustomize* pDialog = new CBCGPToolbarCustomize(host.frame, TRUE, 15);
        if (pDialog->Create())
            pDialog->SetWindowPos(nullptr, 420, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    const char* pszMs = std::getenv("VELA_SHOWCASE_MS");
    // Pumps messages so the windows paint and stay up, for 500 ms when the variable is unset.
    PumpFor(pszMs ? DWORD(std::atoi(pszMs)) : 500);
    // Any set theme value puts the plain manager back, so later tests in this process do not keep
    // the dark look.
    if (pszTheme)
        CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager));
}
