// CBCGPBaseControlBar: a bar of a kit frame (pane, toolbar, status bar): its bar style,
// the sides it may dock on, and the side it is laid out on.
#pragma once

#include "uikit/core/BCGPWnd.h"
#include "uikit/core/BarStyles.h"

class CBCGPFrameWnd;

class CBCGPBaseControlBar : public CBCGPWnd
{
    DECLARE_DYNAMIC(CBCGPBaseControlBar)

public:
    CBCGPBaseControlBar() = default;
    ~CBCGPBaseControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & CBRS_ALL; }
    // The side the bar is docked on (one CBRS_ALIGN_* bit), or 0.
    DWORD GetCurrentAlignment() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    // The sides the bar may be docked on (CBRS_ALIGN_*); works before the window exists.
    virtual void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment & CBRS_ALIGN_ANY; }
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }

    // Panes that the user can resize are laid out inside the fixed bars.
    virtual BOOL IsResizable() const { return FALSE; }
    virtual BOOL IsFloating() const { return FALSE; }
    // Whether the bar's window carries the visible style.
    virtual BOOL IsVisible() const;
    // The bar's docked size: bHorz for the top and bottom sides, whose height counts.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Floats the bar at rectFloat (screen). Bars that cannot float dock at the top of their
    // dock site instead; FALSE when the bar has none.
    virtual BOOL FloatControlBar(CRect rectFloat);

    CBCGPFrameWnd* GetDockSite() const { return m_pDockSite; }

protected:
    // Registers the bar with its parent when that is a kit frame.
    void AttachToDockSite(CWnd* pParentWnd);
    void DetachFromDockSite();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

    DWORD m_dwStyle = 0;
    DWORD m_dwEnabledAlignment = 0;
    CBCGPFrameWnd* m_pDockSite = nullptr;

    friend class CBCGPFrameWnd;
};
