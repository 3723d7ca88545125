// CBCGPBaseControlBar: a bar of a kit frame (pane, toolbar, status bar): its bar style,
// the sides it may dock on, the side it is laid out on, and its floating frame while it
// floats.
#pragma once

#include "uikit/core/BCGPWnd.h"
#include "uikit/core/BarStyles.h"
#include "uikit/frame/BCGPBarPlace.h"

class CBCGPFrameWnd;
class CBCGPMiniFrameWnd;

class CBCGPBaseControlBar : public CBCGPWnd
{
    DECLARE_DYNAMIC(CBCGPBaseControlBar)

public:
    CBCGPBaseControlBar();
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
    virtual BOOL IsFloating() const { return m_pMiniFrame != nullptr; }
    // Whether the bar's window carries the visible style. A floating bar is hidden together
    // with its floating frame; the frame alone is also hidden by the system while its owner
    // is minimised, which does not count.
    virtual BOOL IsVisible() const;
    // The bar's docked size: bHorz for the top and bottom sides, whose height counts.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);

    CBCGPFrameWnd* GetDockSite() const { return m_pDockSite; }
    // The frame the bar belongs to, where its commands and update queries go: its dock site
    // (also while it floats), else its top-level owner; nullptr before the window exists.
    CWnd* GetFrame() const;
    BOOL BelongsTo(const CWnd* pFrame) const;

    // --- Floating
    // Puts the bar into a floating frame of its dock site whose window rectangle on the
    // screen is rectFloat (a bar that sizes itself when floating keeps its top-left corner
    // and takes the size it needs, never narrower than the frame's least client width), or
    // moves the frame it floats in.
    virtual BOOL FloatControlBar(CRect rectFloat);
    // The client size the bar takes floating at most cxMax wide, for a bar whose floating
    // layout follows its width (a toolbar wraps its buttons into rows); (0, 0) for a bar
    // that fills whatever size its floating frame is given.
    virtual CSize CalcFloatingSize(int cxMax);
    CBCGPMiniFrameWnd* GetParentMiniFrame() const { return m_pMiniFrame; }
    // Where the bar floated last (its floating frame's window rectangle), empty if never.
    CRect GetLastFloatRect() const { return m_rectFloat; }
    void SetLastFloatRect(const CRect& rect) { m_rectFloat = rect; }
    // Whether its floating frame has a close button that hides it.
    virtual BOOL CanBeClosed() const { return TRUE; }
    // Whether the bar, docked in a row shorter than it asks, still offers every command
    // (a toolbar whose customise button lists the buttons left out): such bars are shortened
    // first.
    virtual BOOL KeepsCommandsWhenShortened() const { return FALSE; }
    // Where the bar was docked last, in a row of its frame; dwSide 0 if never.
    const CBCGPBarPlace& GetLastDockPlace() const { return m_lastPlace; }
    void SetLastDockPlace(const CBCGPBarPlace& place) { m_lastPlace = place; }

    // The class of the floating frame that CreateFloatingFrame makes (CBCGPMiniFrameWnd's
    // unless set otherwise).
    CRuntimeClass* m_pMiniFrameRTC;

protected:
    // Registers the bar with its parent when that is a kit frame.
    void AttachToDockSite(CWnd* pParentWnd);
    void DetachFromDockSite();
    // Makes the floating frame from m_pMiniFrameRTC; rectFloat is its window rectangle on
    // the screen. nullptr when it cannot be made.
    virtual CBCGPMiniFrameWnd* CreateFloatingFrame(CRect rectFloat);
    // Puts the bar into the floating frame just made for it, shows the frame when the bar
    // is shown, and lays the dock site out again.
    void EnterFloatingFrame(CBCGPMiniFrameWnd* pMiniFrame);
    // Takes the bar out of its floating frame, back into its dock site, and closes the frame.
    void LeaveFloatingFrame();
    void OnDestroy();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    DWORD m_dwStyle = 0;
    DWORD m_dwEnabledAlignment = 0;
    CBCGPFrameWnd* m_pDockSite = nullptr;
    CBCGPMiniFrameWnd* m_pMiniFrame = nullptr;
    CRect m_rectFloat;  // where the bar floated last
    CBCGPBarPlace m_lastPlace;

    friend class CBCGPFrameWnd;
    friend class CBCGPMiniFrameWnd;
};
