// CBCGPWinApp: the kit's application layer over the class library's: the visual themes
// that commands switch between, and the user tools' commands.
#pragma once

#include "framework/Framework.h"

#include <vector>

// The kit's visual themes. 9 is not one of them.
enum BCGP_VISUAL_THEME
{
    BCGP_VISUAL_THEME_WINDOWS_NATIVE = 0,
    BCGP_VISUAL_THEME_OFFICE_2000 = 1,
    BCGP_VISUAL_THEME_OFFICE_XP = 2,
    BCGP_VISUAL_THEME_OFFICE_2003 = 3,
    BCGP_VISUAL_THEME_VS_2005 = 4,
    BCGP_VISUAL_THEME_OFFICE_2007_BLUE = 5,
    BCGP_VISUAL_THEME_OFFICE_2007_BLACK = 6,
    BCGP_VISUAL_THEME_OFFICE_2007_SILVER = 7,
    BCGP_VISUAL_THEME_OFFICE_2007_AQUA = 8,
    BCGP_VISUAL_THEME_VS_2008 = 10,
    BCGP_VISUAL_THEME_VS_2010 = 11,
    BCGP_VISUAL_THEME_WINDOWS_7 = 12,
    BCGP_VISUAL_THEME_OFFICE_2010_BLUE = 13,
    BCGP_VISUAL_THEME_OFFICE_2010_BLACK = 14,
    BCGP_VISUAL_THEME_OFFICE_2010_SILVER = 15,
    BCGP_VISUAL_THEME_VS_2012_LIGHT = 16,
    BCGP_VISUAL_THEME_VS_2012_DARK = 17,
    BCGP_VISUAL_THEME_VS_2012_BLUE = 18,
    BCGP_VISUAL_THEME_OFFICE_2013_WHITE = 19,
    BCGP_VISUAL_THEME_OFFICE_2013_LIGHT_GRAY = 20,
    BCGP_VISUAL_THEME_OFFICE_2013_DARK_GRAY = 21,
};

class CBCGPWinApp : public CWinApp
{
    DECLARE_DYNAMIC(CBCGPWinApp)

public:
    // Theme 0 is active; nothing is switched.
    explicit CBCGPWinApp(LPCSTR lpszAppName = nullptr);
    ~CBCGPWinApp() override;

    BOOL InitInstance() override;
    // Records the active theme under "RecentVisualTheme" in the workspace's registry base
    // when more than one theme is registered, frees the kit's global objects and ends with
    // the class library's ExitInstance, whose result it returns.
    int ExitInstance() override;
    // After the application's own maps: a registered theme command is enabled, shows the
    // selection mark while its theme is active, and switches to it; a user tool's command
    // is enabled while it has a tool, and runs it.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // --- Visual themes
    // Lets command nCmdID switch to the theme, without switching now. FALSE for a theme the
    // kit does not have, or a command that already switches to a theme.
    BOOL AddVisualTheme(BCGP_VISUAL_THEME theme, UINT nCmdID);
    // Makes the theme's visual manager current and repaints; FALSE (nothing changes) for a
    // number that is not a theme of the kit.
    BOOL SetVisualTheme(int nTheme);
    int GetVisualTheme() const { return m_nVisualTheme; }
    int GetVisualThemeCount() const { return int(m_themes.size()); }
    // The theme a registered command switches to, or -1.
    int GetVisualThemeByCommand(UINT nCmdID) const;
    // The command registered for a theme, or 0.
    UINT GetVisualThemeCommand(int nTheme) const;
    static BOOL IsVisualThemeAvailable(int nTheme);

private:
    struct ThemeEntry
    {
        UINT nCmdID;
        int nTheme;
    };
    std::vector<ThemeEntry> m_themes;
    int m_nVisualTheme = BCGP_VISUAL_THEME_WINDOWS_NATIVE;
};
