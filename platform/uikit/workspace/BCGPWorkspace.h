// CBCGPWorkspace: the kit's saved-state layer, a second base of the application object.
// It keeps, under a registry base in the application's profile, the main frame's window
// placement, its toolbars and the layout of its bars and panes, and the user tools, and
// holds the toolbar options, the user tools and the context menus of the application.
#pragma once

#include "framework/Framework.h"
#include "uikit/frame/BCGPFrameStateStore.h"

#include "uikit/frame/BCGPBarPlace.h"

#include <memory>
#include <utility>
#include <vector>

class CBCGPBaseControlBar;
class CBCGPContextMenuManager;
class CBCGPDockingControlBar;
class CBCGPFrameWnd;
class CBCGPUserToolsManager;

// What the kit's toolbars and their customisation use from the application.
struct CBCGPToolbarOptions
{
    // A popup menu holding this command gets the list of the frame's toolbars and panes.
    UINT m_nViewToolbarsMenuEntryID = 0;
    // The command that opens the customisation dialog, and the text of its entry on toolbars.
    UINT m_nCustomizeCommandID = 0;
    CString m_strCustomizeCommandLabel;
    // Control ids of the toolbars the user creates.
    UINT m_nUserToolbarCommandIDFirst = 0;
    UINT m_nUserToolbarCommandIDLast = 0;
    // User-defined button images, read when the state is loaded (relative paths from the
    // working directory).
    CString m_strToolbarCustomIconsPath;
};

class CBCGPWorkspace : public CBCGPFrameStateStore
{
public:
    CBCGPWorkspace();
    ~CBCGPWorkspace() override;
    CBCGPWorkspace(const CBCGPWorkspace&) = delete;
    CBCGPWorkspace& operator=(const CBCGPWorkspace&) = delete;

    // --- Registry
    // The section of the application's profile that holds the kit's state ("Workspace"
    // when none is given).
    BOOL SetRegistryBase(LPCSTR lpszSectionName = nullptr);
    LPCSTR GetRegistryBase() const { return m_strRegistryBase; }
    // The registry base (and a sub-key of it) as a path under HKEY_CURRENT_USER: what the
    // toolbars are given to save their buttons under. Empty without a registry key.
    CString GetRegSectionPath(LPCSTR lpszSectionAdd = nullptr) const;

    // --- Toolbar options
    // The kit keeps a copy; the toolbar-list command applies at once, the rest when the
    // state is loaded.
    void SetToolbarOptions(const CBCGPToolbarOptions& options);
    const CBCGPToolbarOptions& GetToolbarOptions() const { return m_toolbarOptions; }
    // The user image strip loaded with the state (owned by the workspace), or nullptr: a
    // row of images of the toolbars' image size.
    HBITMAP GetUserImages() const { return m_hbmUserImages; }
    int GetUserImageCount() const { return m_nUserImageCount; }

    // --- User tools and context menus
    // The tools' commands: placeholder, first and last tool command, tool class (nullptr:
    // CBCGPUserTool), argument and initial-folder menus. The manager is made on the first
    // call only; later calls return FALSE and change nothing.
    BOOL EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC = nullptr,
                         UINT uArgMenuID = 0, UINT uInitDirMenuID = 0);
    CBCGPUserToolsManager* GetUserToolsManager() const { return m_pUserToolsManager.get(); }
    // Made on first use.
    CBCGPContextMenuManager* GetContextMenuManager();

    // --- Saved state
    // Called by LoadState after the theme is restored and before the toolbars and panes.
    virtual void BeforeLoadState() {}
    // Restores the state of the frame: the toolbar options (the control ids of user
    // toolbars, the user image file), the recorded visual theme, BeforeLoadState, the user's
    // toolbars (made again, empty), each toolbar's buttons, the layout of bars and panes, the
    // user tools, and last the customisation entries on the toolbars. Saved values are
    // outside input: what is damaged is left out.
    BOOL LoadState(CBCGPFrameWnd* pFrame) override;
    // Saves the window placement, the user's toolbars, each toolbar's buttons, the layout of
    // bars and panes and the user tools.
    BOOL SaveState(CBCGPFrameWnd* pFrame) override;
    // Forgets the saved toolbar and layout of the bar with control id nID and, for a
    // user toolbar, its entry in the list of user toolbars.
    void ForgetBarState(CBCGPFrameWnd* pFrame, UINT nID) override;

    // The saved placement: normal rectangle on the screen, and SW_SHOWMAXIMIZED or
    // SW_SHOWNORMAL. FALSE when none is saved or it is damaged.
    BOOL LoadWindowPlacement(CRect& rectNormal, int& nShowCmd);
    BOOL StoreWindowPlacement(const CRect& rectNormal, int nShowCmd);
    // Before the main frame is created: puts the saved placement into its creation
    // parameters (fitted to the work area of the monitor nearest to it) and, unless the
    // process was started minimised or maximised, the saved show command into the
    // application's. FALSE when nothing was applied.
    BOOL ApplyWindowPlacement(CFrameWnd* pFrame, CREATESTRUCTA& cs) override;
    // Fits a saved rectangle to the work area of the monitor nearest to its top-left
    // corner: the whole work area when maximised; else the saved size at the top-left of
    // its overlap with the work area, a side longer than the work area cut to it. FALSE
    // when the rectangle is outside the work area.
    static BOOL FitToWorkArea(CRect& rect, BOOL bMaximized);

protected:
    // Frees what the kit holds for the application (user tools, context menus, images).
    void CleanUp();

private:
    void LoadUserImages();
    void LoadToolbarsState(CBCGPFrameWnd* pFrame);
    void SaveToolbarsState(CBCGPFrameWnd* pFrame);
    // The user's toolbars: under the sub-key "UserToolbars", one string value per toolbar,
    // named by its control id in decimal and holding its name.
    void LoadUserToolbars(CBCGPFrameWnd* pFrame);
    void SaveUserToolbars(CBCGPFrameWnd* pFrame);
    // The customisation entry of the toolbar options on every toolbar but menu bars.
    void AddCustomizeButtons(CBCGPFrameWnd* pFrame);
    void LoadControlBarsState(CBCGPFrameWnd* pFrame);
    void SaveControlBarsState(CBCGPFrameWnd* pFrame);
    void SavePaneState(CBCGPDockingControlBar* pPane, const CString& section);
    void SaveBarPlace(CBCGPFrameWnd* pFrame, CBCGPBaseControlBar* pBar, const CString& section);
    void LoadPaneState(CBCGPFrameWnd* pFrame, CBCGPDockingControlBar* pPane, const CString& section);
    // A toolbar's saved place: floated at once, or added to docked to be put in a row.
    void LoadBarPlace(CBCGPFrameWnd* pFrame, CBCGPBaseControlBar* pBar, const CString& section,
                      std::vector<std::pair<CBCGPBaseControlBar*, CBCGPBarPlace>>& docked);
    CString SectionName(LPCSTR lpszSub) const;
    CString ControlBarSection(int nID) const;
    static CString ControlBarSubKey(int nID);

    CString m_strRegistryBase = "Workspace";
    CBCGPToolbarOptions m_toolbarOptions;
    std::unique_ptr<CBCGPUserToolsManager> m_pUserToolsManager;
    std::unique_ptr<CBCGPContextMenuManager> m_pContextMenuManager;
    HBITMAP m_hbmUserImages = nullptr;
    int m_nUserImageCount = 0;

    friend class CBCGPWinApp;
};

// The application's workspace, or nullptr when the application has none.
CBCGPWorkspace* BCGPGetWorkspace();
