// CBCGPToolbarCustomize: the kit's toolbar customisation dialog. Modeless, one at a time
// (creating a second one brings the open one to the front instead), and it deletes itself
// when it closes. While it is open the toolbars are in customisation mode. It lists the
// frame's toolbars, each with a check box that shows or hides it and a reset that fills
// it from its resource again, and the commands of the toolbars, which can be dragged onto
// a toolbar to add a button.
#pragma once

#include "uikit/bars/BCGPToolBar.h"

#include <memory>
#include <vector>

// Option flags (kept for the caller; the dialog looks the same with any of them).
#define BCGCUSTOMIZE_MENU_SHADOWS 0x0001
#define BCGCUSTOMIZE_TEXT_LABELS 0x0002
#define BCGCUSTOMIZE_LOOK_2000 0x0004
#define BCGCUSTOMIZE_MENU_ANIMATIONS 0x0008

class CBCGPToolbarCustomize : public CDialog
{
    DECLARE_DYNAMIC(CBCGPToolbarCustomize)

public:
    enum
    {
        IDC_TOOLBARS_LIST = 1001,
        IDC_RESET_TOOLBAR = 1002,
        IDC_COMMANDS_LIST = 1003,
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
    // The toolbar of a row of the toolbar list.
    CBCGPToolBar* GetToolbarAt(int iRow) const;
    int GetToolbarCount() const { return int(m_toolbars.size()); }

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void FillToolbarList();
    void FillCommandList();
    void OnResetToolbar();
    void OnToolbarItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    friend class CBCGPCustomizeCommandList;

    CFrameWnd* m_pParentFrame;
    UINT m_uiFlags;
    BOOL m_bAutoSetFromMenus;
    std::vector<HWND> m_toolbars;
    // The commands of the list, as the buttons that dragging one adds.
    std::vector<std::unique_ptr<CBCGPToolbarButton>> m_commands;
    std::unique_ptr<CWnd> m_pCommandList;
    BOOL m_bFilling = FALSE;

    static CBCGPToolbarCustomize* s_pActive;
};
