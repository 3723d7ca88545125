// CBCGPPropList: the kit's property grid, an owner-drawn control listing entries
// (CBCGPProp and its kinds) in a name and a value column, with categories that expand and
// collapse, in-place editors, its own toolbar and search box, a header, a command area with
// links, a description area and a context menu.
#pragma once

#include "uikit/propgrid/BCGPProp.h"
#include "uikit/core/BCGPWnd.h"

#include <commctrl.h>

#include <vector>

// Registered messages the grid sends to its parent:
// a value was changed by the user (wParam: the grid's control id, lParam: the CBCGPProp*);
extern UINT BCGM_PROPERTY_CHANGED;
// a command link was clicked (wParam: the grid's control id, lParam: the link's index);
extern UINT BCGM_PROPERTY_COMMAND_CLICKED;
// a custom context-menu item was chosen (wParam: the item's index, lParam: the CBCGPProp*
// under the menu, or null);
extern UINT BCGM_PROPERTY_MENU_ITEM_SELECTED;
// the state of a custom context-menu item before the menu shows (wParam: the item's index,
// lParam: the CBCGPProp*); the answer combines MF_GRAYED and MF_CHECKED, 0 for enabled.
extern UINT BCGM_PROPERTY_GET_MENU_ITEM_STATE;

// Standard context-menu items, for the mask of EnableContextMenu.
enum : UINT
{
    BCGP_PROPLIST_MENU_RESET = 0x0001,         // give the selected entry its original value
    BCGP_PROPLIST_MENU_COPY = 0x0002,          // copy the value's text
    BCGP_PROPLIST_MENU_PASTE = 0x0004,         // paste text as the value
    BCGP_PROPLIST_MENU_EXPAND_ALL = 0x0008,
    BCGP_PROPLIST_MENU_COLLAPSE_ALL = 0x0010,
    BCGP_PROPLIST_MENU_COMMANDS = 0x0020,      // show or hide the command area
    BCGP_PROPLIST_MENU_DESCRIPTION = 0x0040,   // show or hide the description area
};

class CBCGPPropList : public CBCGPWnd
{
    DECLARE_DYNAMIC(CBCGPPropList)
    friend class CBCGPProp;
    friend class CBCGPPropEditWnd;

public:
    CBCGPPropList();
    ~CBCGPPropList() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // --- Entries: the grid owns its top-level entries and deletes them with its window
    int AddProperty(CBCGPProp* pProp, BOOL bRedraw = TRUE, BOOL bAdjustLayout = TRUE);
    void RemoveAll();
    int GetPropertyCount() const { return int(m_lstProps.size()); }
    CBCGPProp* GetProperty(int nIndex) const;

    // --- Areas and options
    // Links shown in the command area, which is nCommandsRows lines high.
    void SetCommands(const CStringList& lstCommands, int nCommandsRows = 1);
    void ClearCommands();
    int GetCommandCount() const { return int(m_lstCommands.size()); }
    CString GetCommand(int nIndex) const;
    int GetCommandsRows() const { return m_nCommandRows; }
    // Items added to the context menu after the standard items.
    void SetCustomMenuItems(const CStringList& lstMenuItems);
    int GetCustomMenuItemCount() const { return int(m_lstCustomMenuItems.size()); }
    CString GetCustomMenuItem(int nIndex) const;
    // Image strips for the toolbar's buttons (0: the grid's own images).
    void EnableToolBar(BOOL bEnable = TRUE, UINT nToolbarResID = 0, UINT nToolbarHotResID = 0);
    BOOL IsToolBarEnabled() const { return m_bToolBar; }
    // lpszPrompt: the text shown in the empty box (null: the grid's own, "Search").
    void EnableSearchBox(BOOL bEnable = TRUE, LPCSTR lpszPrompt = nullptr);
    BOOL IsSearchBoxEnabled() const { return m_bSearchBox; }
    CString GetSearchBoxPrompt() const { return m_strSearchPrompt; }
    CString GetSearchText() const { return m_strFilter; }
    void EnableHeaderCtrl(BOOL bEnable = TRUE, LPCSTR lpszLeftColumn = "Property", LPCSTR lpszRightColumn = "Value");
    BOOL IsHeaderCtrl() const { return m_bHeaderCtrl; }
    void EnableDescriptionArea(BOOL bEnable = TRUE);
    BOOL IsDescriptionArea() const { return m_bDescriptionArea; }
    // The alternative look: a shaded gutter and shaded category rows.
    void SetVSDotNetLook(BOOL bSet = TRUE);
    BOOL IsVSDotNetLook() const { return m_bVSDotNetLook; }
    // Values that differ from their originals are shown in bold.
    void MarkModifiedProperties(BOOL bMark = TRUE, BOOL bRedraw = TRUE);
    BOOL IsMarkModifiedProperties() const { return m_bMarkModified; }
    void EnableContextMenu(BOOL bEnable = TRUE, UINT nMenuItemsMask = 0xFFFF);
    BOOL IsContextMenuEnabled() const { return m_bContextMenu; }
    UINT GetContextMenuItems() const { return m_nMenuItemsMask; }
    // Entries sorted by name without their categories, instead of by category.
    void SetAlphabeticMode(BOOL bSet = TRUE);
    BOOL IsAlphabeticMode() const { return m_bAlphabeticMode; }
    void SetLeftColumnWidth(int cx);
    int GetLeftColumnWidth() const { return m_nLeftColumnWidth; }

    // --- Selection, expansion and editing
    CBCGPProp* GetCurSel() const { return m_pSel; }
    void SetCurSel(CBCGPProp* pProp, BOOL bRedraw = TRUE);
    void EnsureVisible(CBCGPProp* pProp, BOOL bExpandParents = FALSE);
    void ExpandAll(BOOL bExpand = TRUE);
    virtual BOOL EditItem(CBCGPProp* pProp, LPPOINT lptClick = nullptr);
    // Ends in-place editing, taking the editor's content when bUpdateData.
    virtual BOOL EndEditItem(BOOL bUpdateData = TRUE);
    // The entry whose popup (colour table) is open, if any.
    HWND GetPopupWnd() const { return m_hWndPopup; }
    void SetPopupWnd(HWND hWndPopup) { m_hWndPopup = hWndPopup; }

    // --- Layout and hit tests, in client coordinates
    enum ClickArea
    {
        ClickNone,
        ClickExpandBox,
        ClickName,
        ClickValue,
        ClickButton,
        ClickDivider,
    };
    CBCGPProp* HitTest(CPoint pt, ClickArea* pnArea = nullptr) const;
    CRect GetListRect() const { return m_rectList; }
    CRect GetCommandsRect() const { return m_rectCommands; }
    CRect GetDescriptionRect() const { return m_rectDescr; }
    // A command link's rectangle; empty when it is not shown.
    CRect GetCommandRect(int nIndex) const;
    CWnd* GetToolBar() { return m_wndToolBar.GetSafeHwnd() ? &m_wndToolBar : nullptr; }
    CWnd* GetSearchBox() { return m_wndSearch.GetSafeHwnd() ? &m_wndSearch : nullptr; }
    CWnd* GetHeaderCtrl() { return m_wndHeader.GetSafeHwnd() ? &m_wndHeader : nullptr; }
    CWnd* GetScrollBarCtrl() { return m_wndScrollVert.GetSafeHwnd() ? &m_wndScrollVert : nullptr; }
    // Toolbar command ids.
    enum
    {
        idCategorized = 1,
        idAlphabetical = 2,
    };
    int GetRowHeight() const { return m_nRowHeight; }
    // The first row shown at the top of the list.
    int GetScrollPos() const { return m_nVertScrollOffset; }
    // The entry's value is drawn in bold (it differs from its original and modified values
    // are marked).
    BOOL IsValueBold(const CBCGPProp* pProp) const;
    void AdjustLayout();

    HFONT GetListFont() const;
    HFONT GetBoldFont() const { return m_fontBold; }
    // Text and background of a value cell.
    COLORREF GetTextColor() const;
    COLORREF GetBkColor() const;

    // Sends BCGM_PROPERTY_CHANGED to the parent.
    virtual void OnPropertyChanged(CBCGPProp* pProp) const;

    // Posted to end in-place editing (wParam: the editing session, lParam: 0 the editor lost
    // the focus, 1 take its content, 2 drop it).
    static constexpr UINT WM_ENDEDIT_POSTED = WM_USER + 0x100;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Draws the whole control; WM_PAINT and WM_PRINTCLIENT both come here.
    virtual void OnDraw(CDC* pDC);
    void DrawList(CDC* pDC);
    void DrawRow(CDC* pDC, CBCGPProp* pProp);
    void DrawCommands(CDC* pDC);
    void DrawDescription(CDC* pDC);

    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFontMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnEndEditPosted(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void ClearEntries();
    void CreateChildren();
    void CreateToolBar();
    void UpdateToolBarButtons();
    void CreateFonts();
    void RebuildRows();
    void AddRows(CBCGPProp* pProp, int nLevel);
    BOOL PassesFilter(const CBCGPProp* pProp) const;
    void PlaceRows();
    void UpdateScrollBar();
    void SetScrollOffset(int nOffset);
    void LayoutCommands();
    int CommandAt(CPoint pt) const;
    void SelectRow(int nRow);
    void ToggleExpand(CBCGPProp* pProp);
    void OnFilterChanged();
    void ShowContextMenu(CPoint ptScreen);
    void RunStandardMenuItem(UINT nItem);
    void PostEndEdit();

    std::vector<std::unique_ptr<CBCGPProp>> m_lstProps;
    std::vector<CBCGPProp*> m_rows;  // entries with a row, in display order
    CBCGPProp* m_pSel = nullptr;
    UINT m_nEditSession = 0;
    BOOL m_bEndingEdit = FALSE;
    CBCGPProp* m_pChangedWhileEnding = nullptr;
    HWND m_hWndPopup = nullptr;

    std::vector<CString> m_lstCommands;
    std::vector<CRect> m_rectsCommands;
    int m_nCommandRows = 1;
    int m_nPressedCommand = -1;
    std::vector<CString> m_lstCustomMenuItems;

    BOOL m_bToolBar = FALSE;
    UINT m_nToolbarResID = 0;
    UINT m_nToolbarHotResID = 0;
    BOOL m_bSearchBox = FALSE;
    CString m_strSearchPrompt;
    CString m_strFilter;
    BOOL m_bHeaderCtrl = FALSE;
    CString m_strLeftColumn = "Property";
    CString m_strRightColumn = "Value";
    BOOL m_bDescriptionArea = FALSE;
    BOOL m_bCommandsShown = TRUE;
    BOOL m_bVSDotNetLook = FALSE;
    BOOL m_bMarkModified = FALSE;
    BOOL m_bContextMenu = FALSE;
    UINT m_nMenuItemsMask = 0;
    BOOL m_bAlphabeticMode = FALSE;

    CWnd m_wndToolBar;
    CWnd m_wndSearch;
    CWnd m_wndHeader;
    CWnd m_wndScrollVert;
    HIMAGELIST m_hToolImages = nullptr;
    HIMAGELIST m_hToolHotImages = nullptr;

    HFONT m_hFont = nullptr;  // from WM_SETFONT; null: the visual manager's font
    CFont m_fontBold;
    CFont m_fontUnderline;
    int m_nRowHeight = 18;
    int m_nTextHeight = 14;
    int m_nLeftColumnWidth = 0;
    BOOL m_bLeftColumnSet = FALSE;  // moved by the user or the caller
    int m_nVertScrollOffset = 0;
    BOOL m_bTracking = FALSE;  // dragging the column divider

    CRect m_rectToolArea;
    CRect m_rectList;
    CRect m_rectCommands;
    CRect m_rectDescr;
};
