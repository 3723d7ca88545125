// CBCGPTabWnd: a tab window. Its pages are child windows; the active one fills the area
// beside the tab strip, the others are hidden. A click on a tab activates its page.
#pragma once

#include "uikit/core/BCGPWnd.h"

#include <vector>

class CBCGPTabWnd : public CBCGPWnd
{
    DECLARE_DYNAMIC(CBCGPTabWnd)

public:
    enum Style
    {
        STYLE_3D = 0,
        STYLE_FLAT = 1,
    };
    enum Location
    {
        LOCATION_BOTTOM = 0,
        LOCATION_TOP = 1,
    };

    CBCGPTabWnd() = default;
    ~CBCGPTabWnd() override = default;

    BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location = LOCATION_BOTTOM,
                BOOL bCloseBtn = FALSE);

    // Adds a page: uiImageId (UINT)-1 for none; bDetachable lets the user drag it out.
    void AddTab(CWnd* pTabWnd, LPCSTR lpszTabLabel, UINT uiImageId = UINT(-1), BOOL bDetachable = TRUE);
    int GetTabsNum() const { return int(m_tabs.size()); }
    int GetActiveTab() const { return m_nActiveTab; }
    BOOL SetActiveTab(int iTab);
    CWnd* GetTabWnd(int iTab) const;
    BOOL GetTabLabel(int iTab, CString& strLabel) const;
    BOOL IsTabDetachable(int iTab) const;
    Location GetLocation() const { return m_location; }
    // The tab's rectangle in client coordinates.
    CRect GetTabRect(int iTab);
    // The area the active page fills, in client coordinates.
    CRect GetPageRect() const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct Tab
    {
        CWnd* pWnd;
        CString strLabel;
        UINT uiImageId;
        BOOL bDetachable;
        int cx;
    };
    void LayoutTabs();
    void ShowActivePage();

    std::vector<Tab> m_tabs;
    int m_nActiveTab = -1;
    Style m_style = STYLE_FLAT;
    Location m_location = LOCATION_BOTTOM;
    BOOL m_bCloseBtn = FALSE;
};
