// CBCGPDialog: a dialog drawn in the colours of the current visual manager: background,
// control colours and, when asked, its caption and border.
#pragma once

#include "framework/Framework.h"

#include <vector>

class CBCGPDialog : public CDialog
{
    DECLARE_DYNAMIC(CBCGPDialog)

public:
    CBCGPDialog() = default;
    explicit CBCGPDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // bEnable: background and controls in the manager's colours; bNCArea: the caption and
    // border too. The controls listed keep the system's colours.
    void EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bNCArea = FALSE,
                                  const CList<UINT, UINT>* plstNonSubclassedItems = nullptr);
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    BOOL IsVisualManagerNCArea() const { return m_bVisualManagerStyle && m_bVisualManagerNCArea; }

    // The colour the dialog draws its texts in.
    static COLORREF GetTextColor();
    // Sets a control's colours into hDC for a WM_CTLCOLOR* message and returns the background
    // brush: edits that can be typed into (enabled, not read-only), list boxes and combo-box
    // lists keep the editor colours; the rest, the dialog itself included, take the face
    // colour and GetTextColor. Dialog bars share it.
    static HBRUSH ThemedCtlColor(HDC hDC, HWND hCtrl);

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnRepaintCaptionAfterDefault(WPARAM wParam, LPARAM lParam);
    // Draws the caption and border over what the system drew.
    void DrawNcArea();

    DECLARE_MESSAGE_MAP()

private:
    BOOL IsExcluded(HWND hCtrl) const;

    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bVisualManagerNCArea = FALSE;
    std::vector<UINT> m_nonSubclassedItems;
    BOOL m_bActive = TRUE;
};
