/*
 * Keeps (command, theme) pairs and routes their commands, along with the user tools' commands,
 * through OnCmdMsg after the base class's handlers. SetVisualTheme turns a theme number into a
 * manager class via PrepareThemeManager, which also stores the class-wide style for themes with
 * several styles, and hands that class to CBCGPVisualManager::SetDefaultManager. ExitInstance
 * saves the active theme, which the workspace's LoadState switches back to when a registered
 * command maps to it.
 */
#include "uikit/workspace/BCGPWinApp.h"

#include "uikit/workspace/BCGPUserToolsManager.h"
#include "uikit/theme/BCGPVisualManager.h"
#include "uikit/theme/BCGPVisualManager2003.h"
#include "uikit/theme/BCGPVisualManager2007.h"
#include "uikit/theme/BCGPVisualManager2010.h"
#include "uikit/theme/BCGPVisualManager2013.h"
#include "uikit/theme/BCGPVisualManagerScenic.h"
#include "uikit/theme/BCGPVisualManagerVS2005.h"
#include "uikit/theme/BCGPVisualManagerVS2008.h"
#include "uikit/theme/BCGPVisualManagerVS2010.h"
#include "uikit/theme/BCGPVisualManagerVS2012.h"
#include "uikit/theme/BCGPVisualManagerXP.h"
#include "uikit/theme/BCGPWinXPVisualManager.h"
#include "uikit/workspace/BCGPWorkspace.h"

IMPLEMENT_DYNAMIC(CBCGPWinApp, CWinApp)

namespace {

// Sets the style a theme needs and returns its manager class; nullptr for no theme.
CRuntimeClass* PrepareThemeManager(int nTheme)
{
    // Styles come from a theme's offset in its group: BCGP_VISUAL_THEME_VS_2012_DARK (17) minus
    // VS_2012_LIGHT (16) gives 1, VS2012_Dark. This needs each group's enum order to match its
    // class's Style order.
    switch (nTheme) {
    case BCGP_VISUAL_THEME_WINDOWS_NATIVE:
        return RUNTIME_CLASS(CBCGPWinXPVisualManager);
    case BCGP_VISUAL_THEME_OFFICE_2000:
        return RUNTIME_CLASS(CBCGPVisualManager);
    case BCGP_VISUAL_THEME_OFFICE_XP:
        return RUNTIME_CLASS(CBCGPVisualManagerXP);
    case BCGP_VISUAL_THEME_OFFICE_2003:
        return RUNTIME_CLASS(CBCGPVisualManager2003);
    case BCGP_VISUAL_THEME_VS_2005:
        return RUNTIME_CLASS(CBCGPVisualManagerVS2005);
    case BCGP_VISUAL_THEME_OFFICE_2007_BLUE:
    case BCGP_VISUAL_THEME_OFFICE_2007_BLACK:
    case BCGP_VISUAL_THEME_OFFICE_2007_SILVER:
    case BCGP_VISUAL_THEME_OFFICE_2007_AQUA:
        CBCGPVisualManager2007::SetStyle(
            CBCGPVisualManager2007::Style(nTheme - BCGP_VISUAL_THEME_OFFICE_2007_BLUE));
        return RUNTIME_CLASS(CBCGPVisualManager2007);
    case BCGP_VISUAL_THEME_VS_2008:
        return RUNTIME_CLASS(CBCGPVisualManagerVS2008);
    case BCGP_VISUAL_THEME_VS_2010:
        return RUNTIME_CLASS(CBCGPVisualManagerVS2010);
    case BCGP_VISUAL_THEME_WINDOWS_7:
        return RUNTIME_CLASS(CBCGPVisualManagerScenic);
    case BCGP_VISUAL_THEME_OFFICE_2010_BLUE:
    case BCGP_VISUAL_THEME_OFFICE_2010_BLACK:
    case BCGP_VISUAL_THEME_OFFICE_2010_SILVER:
        CBCGPVisualManager2010::SetStyle(
            CBCGPVisualManager2010::Style(nTheme - BCGP_VISUAL_THEME_OFFICE_2010_BLUE));
        return RUNTIME_CLASS(CBCGPVisualManager2010);
    case BCGP_VISUAL_THEME_VS_2012_LIGHT:
    case BCGP_VISUAL_THEME_VS_2012_DARK:
    case BCGP_VISUAL_THEME_VS_2012_BLUE:
        // The style is stored before the class is returned, so the manager made from that class
        // reads it at construction. A VS 2012 manager that is already current is recoloured here
        // as well.
        CBCGPVisualManagerVS2012::SetStyle(
            CBCGPVisualManagerVS2012::Style(nTheme - BCGP_VISUAL_THEME_VS_2012_LIGHT));
        return RUNTIME_CLASS(CBCGPVisualManagerVS2012);
    case BCGP_VISUAL_THEME_OFFICE_2013_WHITE:
    case BCGP_VISUAL_THEME_OFFICE_2013_LIGHT_GRAY:
    case BCGP_VISUAL_THEME_OFFICE_2013_DARK_GRAY:
        // Office 2013 white (19) maps to style 0 and dark grey (21) to style 2.
        CBCGPVisualManager2013::SetStyle(
            CBCGPVisualManager2013::Style(nTheme - BCGP_VISUAL_THEME_OFFICE_2013_WHITE));
        return RUNTIME_CLASS(CBCGPVisualManager2013);
    // SetVisualTheme never reaches this, because its availability check admits only numbers that
    // have a case above: 0 to 8 and 10 to 21.
    default:
        return nullptr;
    }
}

} // namespace

CBCGPWinApp::CBCGPWinApp(LPCSTR lpszAppName) : CWinApp(lpszAppName)
{
}

CBCGPWinApp::~CBCGPWinApp() = default;

BOOL CBCGPWinApp::InitInstance()
{
    return CWinApp::InitInstance();
}

int CBCGPWinApp::ExitInstance()
{
    CBCGPWorkspace* pWorkspace = BCGPGetWorkspace();
    if (pWorkspace) {
        // With one theme or none registered there is nothing to switch between, so the saved entry
        // is left as it was.
        if (m_themes.size() > 1)
            WriteProfileInt(pWorkspace->GetRegistryBase(), "RecentVisualTheme", m_nVisualTheme);
        // Frees the user tools and context-menu managers and the custom image bitmap here, before
        // the base ExitInstance, instead of waiting for the workspace's destructor.
        pWorkspace->CleanUp();
    }
    return CWinApp::ExitInstance();
}

BOOL CBCGPWinApp::IsVisualThemeAvailable(int nTheme)
{
    // Accepts 0 to 21 except 9, the one gap in BCGP_VISUAL_THEME; 9 and 22 both give FALSE.
    return nTheme >= BCGP_VISUAL_THEME_WINDOWS_NATIVE && nTheme <= BCGP_VISUAL_THEME_OFFICE_2013_DARK_GRAY &&
           nTheme != 9;
}

BOOL CBCGPWinApp::AddVisualTheme(BCGP_VISUAL_THEME theme, UINT nCmdID)
{
    // A command already bound is refused, so each command maps to one theme. The same theme may be
    // added under several commands, and GetVisualThemeCommand then returns the first.
    if (!IsVisualThemeAvailable(theme) || GetVisualThemeByCommand(nCmdID) >= 0)
        return FALSE;
    m_themes.push_back(ThemeEntry{nCmdID, int(theme)});
    return TRUE;
}

BOOL CBCGPWinApp::SetVisualTheme(int nTheme)
{
    if (!IsVisualThemeAvailable(nTheme))
        return FALSE;
    // PrepareThemeManager may store a style as a side effect. m_nVisualTheme changes only after
    // the manager has been switched.
    CBCGPVisualManager::SetDefaultManager(PrepareThemeManager(nTheme));
    m_nVisualTheme = nTheme;
    return TRUE;
}

int CBCGPWinApp::GetVisualThemeByCommand(UINT nCmdID) const
{
    // Linear search in registration order; the first match wins.
    for (const ThemeEntry& e : m_themes) {
        if (e.nCmdID == nCmdID)
            return e.nTheme;
    }
    return -1;
}

UINT CBCGPWinApp::GetVisualThemeCommand(int nTheme) const
{
    for (const ThemeEntry& e : m_themes) {
        if (e.nTheme == nTheme)
            return e.nCmdID;
    }
    return 0;
}

BOOL CBCGPWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The application's own handlers come first, so a command the application maps itself is never
    // treated as a theme or a tool.
    if (CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Notifications other than command and update-UI are left to the normal routing.
    if (nCode != CN_COMMAND && UINT(nCode) != CN_UPDATE_COMMAND_UI)
        return FALSE;

    const int nTheme = GetVisualThemeByCommand(nID);
    CBCGPWorkspace* pWorkspace = BCGPGetWorkspace();
    CBCGPUserToolsManager* pTools = pWorkspace ? pWorkspace->GetUserToolsManager() : nullptr;
    // A command in the tools' range counts only while a tool sits on it; an empty slot returns
    // FALSE like any unknown command.
    const bool bTool = pTools && pTools->FindTool(nID) != nullptr;
    if (nTheme < 0 && !bTool)
        return FALSE;
    // With pHandlerInfo set, MFC only asks who would handle the command, so this claims it without
    // switching or running anything.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    if (UINT(nCode) == CN_UPDATE_COMMAND_UI) {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->Enable(TRUE);
        // Only theme commands get a radio mark, set while their theme is active; tool commands are
        // only enabled.
        if (nTheme >= 0)
            pCmdUI->SetRadio(nTheme == m_nVisualTheme);
        return TRUE;
    }
    // If an id is both a theme command and a tool's command, the theme wins.
    if (nTheme >= 0)
        SetVisualTheme(nTheme);
    else
        pTools->InvokeTool(nID);
    // Returns TRUE even when the switch or launch fails, so routing stops here.
    return TRUE;
}
