// CBCGPToolbarCustomize: the kit's toolbar customisation dialog. Modeless, one at a time
// (creating a second one brings the open one to the front instead), and it deletes itself
// when it closes. While it is open the toolbars are in customisation mode. Two sections:
// - Toolbars: the frame's toolbars, each with a check box that shows or hides it (and follows
//   it when it is shown or hidden elsewhere); the user makes new toolbars (with the control
//   ids the application reserves), renames and deletes them, and resets the program's own
//   toolbars to their resources.
// - Commands: the commands of the frame's menu by menu (and of every toolbar under "所有命令"),
//   with their images; dragging one onto a toolbar adds a button for it.
#pragma once

#include "uikit/bars/BCGPToolBar.h"

#include <map>
#include <memory>
#include <vector>

// Option flags (kept for the caller; the dialog looks the same with any of them).
#define BCGCUSTOMIZE_MENU_SHADOWS 0x0001
#define BCGCUSTOMIZE_TEXT_LABELS 0x0002
#define BCGCUSTOMIZE_LOOK_2000 0x0004
#define BCGCUSTOMIZE_MENU_ANIMATIONS 0x0008

class CBCGPMenuBar;
class CBCGPUserToolBar;

class CBCGPToolbarCustomize : public CDialog
{
    DECLARE_DYNAMIC(CBCGPToolbarCustomize)

public:
    enum
    {
        IDC_TOOLBARS_LIST = 1001,
        IDC_RESET_TOOLBAR = 1002,
        IDC_COMMANDS_LIST = 1003,
        IDC_NEW_TOOLBAR = 1004,
        IDC_RENAME_TOOLBAR = 1005,
        IDC_DELETE_TOOLBAR = 1006,
        IDC_CATEGORIES_LIST = 1007,
        IDC_TOOLBARS_GROUP = 1008,
        IDC_COMMANDS_GROUP = 1009,
    };

    // The object is meant for the heap: it deletes itself when its window goes.
    CBCGPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE,
                          UINT uiFlags = BCGCUSTOMIZE_MENU_SHADOWS | BCGCUSTOMIZE_TEXT_LABELS |
                                         BCGCUSTOMIZE_LOOK_2000 | BCGCUSTOMIZE_MENU_ANIMATIONS,
                          CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = nullptr);
    ~CBCGPToolbarCustomize() override;

    // Creates the modeless dialog. When one is already open it comes to the front, this
    // object deletes itself and the result is FALSE.
    using CDialog::Create;
    virtual BOOL Create();

    UINT GetFlags() const { return m_uiFlags; }

    // --- The toolbar list
    // The toolbar of a row of the toolbar list.
    CBCGPToolBar* GetToolbarAt(int iRow) const;
    int GetToolbarCount() const { return int(m_toolbars.size()); }

    // --- The commands
    // The button that dragging item iItem of the command list adds, or nullptr.
    const CBCGPToolbarButton* GetListedCommand(int iItem) const;
    // Menu texts as the dialog shows them: no mnemonic ("打开文件夹(&F)..." is "打开文件夹").
    static CString StripMenuText(LPCSTR lpszText);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void FillToolbarList();
    // Checks the row's box when its toolbar is shown, clears it when hidden.
    void UpdateToolbarCheck(int iRow);
    void SelectToolbar(const CBCGPToolBar* pToolBar);
    void UpdateToolbarButtons();
    CBCGPToolBar* GetSelectedToolbar() const;
    CBCGPUserToolBar* GetSelectedUserToolbar() const;
    CString NewToolbarName() const;
    CRect FloatRectFor(CBCGPToolBar* pToolBar) const;

    void CollectCommands();
    void AddMenuCategory(CBCGPMenuBar* pMenuBar, HMENU hMenu, const CString& strName, int nLevel);
    void AddMenuItems(CBCGPMenuBar* pMenuBar, HMENU hMenu, size_t iCategory, int nLevel, const CString& strPrefix);
    // The index of the command's entry, made on first use; -1 when the command is not offered.
    int CommandEntry(UINT nID, const CString& strName);
    void FillCategoryList();
    void FillCommandList();

    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    void OnResetToolbar();
    void OnToolbarItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnCategoryChanged();
    LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlBarShown(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    friend class CBCGPCustomizeCommandList;

    struct Command
    {
        std::unique_ptr<CBCGPToolbarButton> pButton;  // what dragging the command adds
        CString strName;
    };
    struct Category
    {
        CString strName;
        std::vector<size_t> commands;
    };

    CFrameWnd* m_pParentFrame;
    UINT m_uiFlags;
    BOOL m_bAutoSetFromMenus;
    std::vector<HWND> m_toolbars;
    std::vector<Command> m_commands;
    std::map<UINT, int> m_commandIndex;  // command id -> entry of m_commands, -1: not offered
    std::vector<Category> m_categories;
    std::unique_ptr<CWnd> m_pCommandList;
    BOOL m_bFilling = FALSE;

    static CBCGPToolbarCustomize* s_pActive;
};
