// CBCGPDialogBar: a docking pane whose client area is a dialog made from a dialog template:
// the template's controls, the dialog manager's keyboard handling and data exchange. It can
// draw itself and its controls in the visual manager's colours and keep its controls laid
// out by a control layout as it is resized.
#pragma once

#include "uikit/controls/BCGPControlsLayout.h"
#include "uikit/frame/BCGPDockingControlBar.h"

#include <memory>
#include <vector>

class CBCGPDialogBar : public CBCGPDockingControlBar
{
    DECLARE_DYNAMIC(CBCGPDialogBar)

public:
    CBCGPDialogBar() = default;
    // Destroys the window, if any, while the pane and its layout still exist.
    ~CBCGPDialogBar() override;

    using CBCGPDockingControlBar::Create;
    // Creates the pane from the dialog template nIDTemplate: its controls are made and
    // WM_INITDIALOG reaches the pane before this returns. nStyle holds window and bar styles
    // (CBRS_*), nID is the pane's control id; the template's size is the pane's docked size.
    virtual BOOL Create(LPCSTR lpszTitle, CWnd* pParentWnd, BOOL bHasGripper, UINT nIDTemplate, UINT nStyle,
                        UINT nID, DWORD dwTabbedStyle = CBRS_BCGP_REGULAR_TABS,
                        DWORD dwBCGStyle = dwDefaultBCGDockingBarStyle);

    // The pane and its controls in the visual manager's colours; the controls listed keep the
    // system's colours.
    void EnableVisualManagerStyle(BOOL bEnable = TRUE, const CList<UINT, UINT>* plstNonSubclassedItems = nullptr);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }

    // Makes (or, with bEnable FALSE, removes) the control layout, an object of pRTC (null:
    // CBCGPStaticLayout). The layout is bound to the pane's window before WM_INITDIALOG, where
    // the pane anchors its controls, and re-applied at every size change.
    void EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr);
    CBCGPControlsLayout* GetLayout() const { return m_pLayout.get(); }

    // Binds controls to members and moves values between them (the base does nothing).
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    using CWnd::CreateEx;
    // While Create makes the pane from its template, makes the dialog window instead of a
    // plain one.
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr) override;
    // Keys go to the dialog manager first: Tab and the arrows move between the controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // The pane's own WM_INITDIALOG handling: binds the layout, runs the data exchange in the
    // load direction and applies the look. A derived pane that maps WM_INITDIALOG calls it first.
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The docking pane's size handling, then the layout. Controls are laid out while the pane
    // can be seen; a size a hidden pane gets is laid out, through a WM_SIZE of the pane's
    // current size, when the pane is shown (at once), or when it is next painted after a
    // window around it was shown (posted).
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR CALLBACK DialogBarProc(HWND, UINT, WPARAM, LPARAM);
    // What CreateEx was asked for, applied to the dialog window at WM_INITDIALOG.
    struct PendingCreate
    {
        DWORD dwExStyle;
        DWORD dwStyle;
        LPCSTR lpszWindowName;
        CRect rect;
        UINT nID;
    };
    BOOL PrepareDialogWindow(HWND hDlg);
    BOOL IsExcluded(HWND hCtrl) const;

    UINT m_nIDTemplate = 0;  // set while Create runs
    PendingCreate* m_pPending = nullptr;
    BOOL m_bLayoutPending = FALSE;
    BOOL m_bLayoutPosted = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;
    std::vector<UINT> m_nonSubclassedItems;
    std::unique_ptr<CBCGPControlsLayout> m_pLayout;
};
