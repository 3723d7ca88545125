// CBCGPAutoHideBar: the strip along one side of a kit frame that holds a tab for each pane
// auto-hidden on that side: the pane's small icon and its caption, upright on the left and
// right sides. The frame lays it out only while it holds a shown tab. The mouse over a tab (or
// a click on it, when the frame asks for clicks) slides the tab's pane out over the view.
#pragma once

#include "uikit/core/BCGPWnd.h"

#include <vector>

class CBCGPDockingControlBar;
class CBCGPFrameWnd;

class CBCGPAutoHideBar : public CBCGPWnd
{
    DECLARE_DYNAMIC(CBCGPAutoHideBar)

public:
    CBCGPAutoHideBar() = default;
    ~CBCGPAutoHideBar() override = default;
    CBCGPAutoHideBar(const CBCGPAutoHideBar&) = delete;
    CBCGPAutoHideBar& operator=(const CBCGPAutoHideBar&) = delete;

    // A hidden child of the frame for the side dwAlignment (one CBRS_ALIGN_* bit).
    BOOL Create(CBCGPFrameWnd* pFrame, DWORD dwAlignment);

    // The panes in the order they were hidden; a pane's tab shows while the pane is shown.
    void AddPane(CBCGPDockingControlBar* pPane);
    void RemovePane(CBCGPDockingControlBar* pPane);
    BOOL HasPane(const CBCGPDockingControlBar* pPane) const;
    const std::vector<CBCGPDockingControlBar*>& GetPanes() const { return m_panes; }
    BOOL HasShownTabs() const;

    // A tab's rectangle in client coordinates (empty when its pane has no shown tab here), and
    // the pane whose tab is at a client point.
    CRect GetTabRect(const CBCGPDockingControlBar* pPane) const;
    CBCGPDockingControlBar* TabFromPoint(CPoint ptClient) const;
    // The label and icon a pane's tab shows: its caption and its small icon.
    static CString GetTabLabel(const CBCGPDockingControlBar* pPane);
    static HICON GetTabIcon(const CBCGPDockingControlBar* pPane);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // A shown tab: its pane, rectangle in client coordinates, label and icon.
    struct Tab
    {
        CBCGPDockingControlBar* pPane;
        CRect rect;
        CString strLabel;
        HICON hIcon;
    };
    // The shown tabs in strip order, each pane's label measured once on one DC.
    std::vector<Tab> LayoutTabs() const;
    void Draw(CDC* pDC);
    void SetHot(CBCGPDockingControlBar* pPane);
    // The mouse is over the tab of pPane (or over no tab): the pane slid out hears of it.
    void TrackMouse(CBCGPDockingControlBar* pPane);

    CBCGPFrameWnd* m_pFrame = nullptr;
    DWORD m_dwAlignment = 0;
    std::vector<CBCGPDockingControlBar*> m_panes;
    CBCGPDockingControlBar* m_pHot = nullptr;
};
