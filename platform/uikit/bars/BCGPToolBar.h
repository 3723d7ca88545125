// CBCGPToolBar: the kit's toolbar. A row, a column or (floating) wrapped rows of buttons drawn
// by the kit, filled from a toolbar resource (RT_TOOLBAR with a bitmap of its images) or button by button.
// Docked in a kit frame, it is moved by its gripper: along its row, into another row or a
// new one, onto another side, or off every side to float in a frame of its own; a double
// click on the gripper floats it.
// It keeps its buttons' state through the frame's command-update handlers, sends their
// commands to the frame, shows tooltips and status-bar prompts, can be customised (in the
// customisation dialog, or with Alt held), and saves its buttons in the registry.
#pragma once

#include "uikit/frame/BCGPBaseControlBar.h"
#include "uikit/bars/BCGPToolBarImageSet.h"
#include "uikit/bars/BCGPToolbarButton.h"

#include <functional>
#include <memory>
#include <vector>

#ifndef TBSTYLE_FLAT
#define TBSTYLE_FLAT 0x0800
#endif
#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

// The registered message "BCGTOOLBAR_RESETTOOLBAR": sent to the owner frame with the
// resource id (wParam) whenever a toolbar has been filled from its resource.
extern UINT BCGM_RESETTOOLBAR;
UINT BCGPGetResetToolbarMessage();

class CBCGPToolBar : public CBCGPBaseControlBar
{
    DECLARE_DYNCREATE(CBCGPToolBar)

public:
    CBCGPToolBar();
    ~CBCGPToolBar() override;

    // --- Creation
    using CWnd::Create;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    // dwCtrlStyle: TBSTYLE_FLAT and the like (kept only); dwStyle: window and bar styles;
    // rcBorders: the margins left, top, right and bottom around the buttons.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                          UINT nID = AFX_IDW_TOOLBAR);
    DWORD GetControlStyle() const { return m_dwCtrlStyle; }

    // Fills the toolbar from toolbar resource uiResID and its images from bitmap uiResID
    // (uiHotResID when given); the other image resources are not used. Sends the owner
    // frame BCGM_RESETTOOLBAR with uiResID at the end, then records the buttons as the
    // toolbar's reset state.
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    UINT GetResourceID() const { return m_uiResID; }
    // Empties the toolbar and fills it from its resource again (the reset message is sent).
    virtual BOOL RestoreOriginalState();
    // The buttons as they were after the last fill from the resource.
    const std::vector<std::unique_ptr<CBCGPToolbarButton>>& GetOrigResetButtons() const { return m_resetButtons; }

    // --- Buttons
    int GetCount() const { return int(m_buttons.size()); }
    CBCGPToolbarButton* GetButton(int iIndex) const;
    UINT GetItemID(int iIndex) const;
    int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
    void GetItemRect(int iIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int iIndex) const;
    void SetButtonStyle(int iIndex, UINT nStyle);
    CString GetButtonText(int iIndex) const;
    // Inserts a copy of button (made through its run-time class) before iInsertAt (-1:
    // at the end); returns its index, or -1.
    int InsertButton(const CBCGPToolbarButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    BOOL RemoveButton(int iIndex);
    void RemoveAllButtons();
    // Replaces the first button of uiCmd (every one with bAll) by a copy of button; returns
    // how many were replaced (0: none had the command, nothing changed).
    int ReplaceButton(UINT uiCmd, const CBCGPToolbarButton& button, BOOL bAll = FALSE);
    // The button at a client point, or -1.
    int HitTest(CPoint point) const;
    // The button under the mouse, or -1.
    int GetHighlightedButton() const { return m_iHighlighted; }

    // Every button of uiCmd on every toolbar that has a window, toolbars in creation order
    // and buttons in toolbar order. Returns the count.
    static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
    // Every toolbar that has a window (menu bars included), in creation order.
    static const CList<CBCGPToolBar*, CBCGPToolBar*>& GetAllToolbars();

    // --- Sizes and images
    static void SetSizes(SIZE sizeButton, SIZE sizeImage);
    static CSize GetButtonSize() { return s_sizeButton; }
    static CSize GetImageSize() { return s_sizeImage; }
    // The images of every loaded toolbar resource; buttons index into it.
    static CBCGPToolBarImageSet* GetImages();

    // --- Layout
    // The bar's style decides how its buttons are laid out: CBRS_FLOATING wraps them into rows
    // no wider than the client area; CBRS_ALIGN_LEFT or _RIGHT puts them in one column, where
    // labels and boxes have no place (they keep their texts and come back in a row); otherwise
    // they stand in one row. In a row or a column the buttons that do not fit are left out from
    // the end (IsOverflowed) and the customise button offers their commands.
    void SetBarStyle(DWORD dwStyle) override;
    // The whole bar in one row (bHorz) or one column: buttons, gripper, customise button and
    // borders. bStretch: the length becomes 32767.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The client size of the buttons wrapped into rows no wider than cxMax (borders included,
    // no gripper or customise button, as on a floating bar); every row holds at least one
    // button, and a separator where a row breaks is not shown.
    CSize CalcWrappedSize(int cxMax);
    // Places the buttons in the client area and rebuilds the tooltips.
    virtual void AdjustLayout();
    // The gripper in client coordinates; empty when the bar has none (no CBRS_GRIPPER, or
    // floating, where the floating frame's caption takes its place).
    CRect GetGripperRect() const;
    // The customise button in client coordinates; empty when the bar has none.
    CRect GetCustomizeButtonRect() const;

    // --- Saved state: buttons under HKCU\<lpszProfileName>\ToolBar-<id>[-<nIndex>]. The id
    // is uiID, or the control id when uiID is -1. LoadState returns FALSE and changes nothing
    // when nothing is saved; on damaged data it empties the toolbar, fills it from its
    // resource again and returns FALSE.
    virtual BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1));
    virtual BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = UINT(-1));
    // Deletes what SaveState stored for toolbar uiID (a toolbar that is gone for good).
    static BOOL RemoveStateFromRegistry(LPCSTR lpszProfileName, UINT uiID, int nIndex = -1);
    // The buttons as bytes, and back (FALSE on any fault, with the toolbar left empty).
    std::vector<BYTE> SaveButtons() const;
    BOOL LoadButtons(const BYTE* pData, size_t nBytes);

    // --- Customisation
    // While on, buttons do not run commands: they can be dragged to other places or
    // toolbars, and dragged off a toolbar to remove them.
    static void SetCustomizeMode(BOOL bSet);
    static BOOL IsCustomizeMode() { return s_bCustomizeMode; }
    // With Alt held, a button can be dragged without the customisation dialog.
    static void EnableQuickCustomization(BOOL bEnable = TRUE) { s_bQuickCustomize = bEnable; }
    static BOOL IsQuickCustomization() { return s_bQuickCustomize; }
    // A button at the toolbar's end whose menu offers the commands of the buttons left out
    // for want of room and then the customisation command.
    void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, LPCSTR lpszCustomizeText);
    BOOL IsCustomizeButton() const { return m_bCustomizeButton; }
    // Its customise button offers the commands of the buttons a short row leaves out.
    BOOL KeepsCommandsWhenShortened() const override { return IsCustomizeButton(); }
    // Test seam: chooses from the customise button's menu in place of the user: gets the menu
    // as built and updated, and returns the command chosen (0: none).
    typedef std::function<UINT(HMENU)> CustomizeMenuSeam;
    static CustomizeMenuSeam SetCustomizeMenuSeam(CustomizeMenuSeam seam);
    UINT GetCustomizeCommand() const { return m_uiCustomizeCmd; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }
    // Whether a dragged button may be dropped here.
    virtual BOOL CanAcceptButton(const CBCGPToolbarButton* pButton) const;

    // --- The button menu (BCGPToolBarButtonMenu.cpp): while customising, a right click on a
    // button that takes part in customisation opens a menu of these items.
    enum ButtonMenuItem
    {
        idButtonReset = 1,    // the default image and text
        idButtonDelete,       // the button goes
        idButtonImageOnly,
        idButtonTextOnly,
        idButtonImageAndText,
        idButtonBeginGroup,   // a separator before the button, or none
    };
    // Builds the menu of button iIndex (checks on its display style and on the group), lets
    // the user choose, and applies the choice. FALSE when the button has no menu.
    BOOL ShowButtonMenu(int iIndex, CPoint ptScreen);
    // Applies an item of the button menu to button iIndex.
    void OnButtonMenuItem(int iIndex, UINT nItem);
    // Test seam: chooses from the button menu in place of the user: gets the menu as built,
    // returns the item chosen (0: none). Returns the one set before.
    typedef std::function<UINT(HMENU)> ButtonMenuSeam;
    static ButtonMenuSeam SetButtonMenuSeam(ButtonMenuSeam seam);

    // --- Prompts and tooltips
    // The status-bar prompt (text before the line break) and the tooltip (after it) of a
    // command from the string table.
    static CString GetCommandPrompt(UINT nID);
    static CString GetCommandTooltip(UINT nID);
    // Shows nID's prompt in the frame's status bar; 0 shows the idle text.
    void ShowCommandPrompt(UINT nID);
    HWND GetToolTip() const { return m_hToolTip; }

    // Keyboard cues (mnemonic underlines) drawn on the buttons.
    virtual BOOL IsShowingKeyboardCues() const { return FALSE; }

    // --- Moving the bar
    // The floating frame's client size for a client area at most cxMax wide.
    CSize CalcFloatingSize(int cxMax) override;

protected:
    // Fills the buttons from the resource; no message, no reset state.
    BOOL FillFromResource(UINT uiResID, UINT uiImagesResID);
    void RecordResetState();
    void AddButton(std::unique_ptr<CBCGPToolbarButton> pButton, int iInsertAt);
    void RecalcFrameLayout();
    // Shows a string of the string table in the frame's status bar.
    void ShowStatusMessage(UINT nStringID);
    CRect GetButtonsArea() const;
    void RebuildToolTips();
    void InvalidateButton(int iIndex);
    void SetHighlighted(int iIndex);
    virtual void OnClickButton(int iIndex);
    virtual void OnCustomizeButton();
    void DrawBar(CDC* pDC);

    enum LayoutMode { LayoutRow, LayoutColumn, LayoutWrapped };
    LayoutMode GetLayoutMode() const;
    struct Placement
    {
        CRect rect;               // empty: not shown
        bool bOverflowed = false; // left out for want of room
    };
    // Places the buttons from area's top-left corner in mode. With bClip, the buttons past
    // area's end (right in a row, bottom otherwise) are left out. sizeUsed: the extent.
    std::vector<Placement> PlaceButtons(LayoutMode mode, const CRect& area, BOOL bClip, CSize& sizeUsed);
    // The customise button's menu: the commands of the buttons left out, updated by the
    // frame's handlers, a separator, the customisation command. Images are drawn by the bar.
    HMENU BuildCustomizeMenu(CWnd* pTarget);
    void RunCustomizeMenuChoice(HMENU hMenu, UINT nCmd, CWnd* pTarget);

    // A press on the gripper takes the mouse to move the bar; a double click floats it.
    // FALSE when the point is not on the gripper or the bar cannot move.
    BOOL OnGripperButtonDown(CPoint point, BOOL bDoubleClick);
    // Keys while the bar is being moved (Esc cancels); FALSE when none is moved.
    BOOL OnMovingKey(UINT nChar);

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeasureItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
    // The popups the toolbar tracks: the prompt of a highlighted command (the customise
    // button's menu), the idle text otherwise (the button menu, whose items are no commands).
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<CBCGPToolbarButton>> m_buttons;
    std::vector<std::unique_ptr<CBCGPToolbarButton>> m_resetButtons;
    DWORD m_dwCtrlStyle = TBSTYLE_FLAT;
    CRect m_rectBorders = CRect(1, 1, 1, 1);
    UINT m_uiResID = 0;
    UINT m_uiImagesResID = 0;
    int m_iHighlighted = -1;
    int m_iPressed = -1;
    bool m_bTracking = false;
    bool m_bCustomizeButton = false;
    bool m_bCustomizePressed = false;
    UINT m_uiCustomizeCmd = 0;
    CString m_strCustomizeText;
    HWND m_hToolTip = nullptr;
    int m_iDropMark = -1;  // where a dragged button would land
    HMENU m_hButtonMenu = nullptr;  // the button menu while it is open

    static CSize s_sizeButton;
    static CSize s_sizeImage;
    static BOOL s_bCustomizeMode;
    static BOOL s_bQuickCustomize;

    friend class CBCGPToolbarDragger;
};
