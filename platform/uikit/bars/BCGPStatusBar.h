// CBCGPStatusBar: the frame's status bar, drawn by the kit. Its panes are given by
// command ids: ID_SEPARATOR is the message pane, which stretches and shows the idle text
// or a prompt; the key indicators show their string-table texts while their key is on.
#pragma once

#include "uikit/frame/BCGPBaseControlBar.h"

#include <vector>

#ifndef ID_SEPARATOR
#define ID_SEPARATOR 0
#endif
#ifndef ID_INDICATOR_CAPS
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#endif
#ifndef ID_VIEW_STATUS_BAR
#define ID_VIEW_STATUS_BAR 0xE801
#endif

#ifndef SBPS_NORMAL
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000
#endif

class CBCGPStatusBar : public CBCGPBaseControlBar
{
    DECLARE_DYNAMIC(CBCGPStatusBar)

public:
    CBCGPStatusBar() = default;
    ~CBCGPStatusBar() override = default;

    using CWnd::Create;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id; the texts of the indicators come from the string table. FALSE when
    // an indicator has no string.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int GetPaneWidth(int nIndex) const;
    // The idle text of the message pane ("就绪" from AFX_IDS_IDLEMESSAGE).
    CString GetIdleText() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // Shows or hides the status bar of pFrame (the bar whose id is AFX_IDW_STATUS_BAR), as
    // ID_VIEW_STATUS_BAR does; and whether the frame has one that is visible.
    static void ToggleFrameStatusBar(CWnd* pFrame);
    static BOOL IsFrameStatusBarVisible(CWnd* pFrame);

    // The size grip at the right end, in client coordinates: shown, and sizing the frame from
    // its bottom-right corner, while the bar ends at that corner of a resizable frame that is
    // not maximised; empty otherwise.
    CRect GetSizeGripRect() const;

protected:
    struct Pane
    {
        UINT nID;
        UINT nStyle;
        int cxText;
        CString strText;
    };

    CRect PaneRect(int nIndex) const;
    int MessagePaneIndex() const;
    BOOL HasSizeGrip() const;
    void DrawBar(CDC* pDC);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    std::vector<Pane> m_panes;
};
