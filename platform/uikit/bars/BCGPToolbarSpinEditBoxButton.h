// CBCGPToolbarSpinEditBoxButton: a toolbar box with a real up-down control at the right
// of its edit control, whose buddy is the edit. The up-down control writes its position
// into the edit without thousands separators and takes the box's range when it is made.
#pragma once

#include "uikit/bars/BCGPToolbarEditBoxButton.h"

class CBCGPToolbarSpinEditBoxButton : public CBCGPToolbarEditBoxButton
{
    DECLARE_SERIAL(CBCGPToolbarSpinEditBoxButton)

public:
    CBCGPToolbarSpinEditBoxButton() = default;
    CBCGPToolbarSpinEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
    ~CBCGPToolbarSpinEditBoxButton() override;

    // The up-down control, or nullptr while the box has no controls.
    CSpinButtonCtrl* GetSpinControl() const { return m_pWndSpin.get(); }
    // The range given to the up-down control (at once when it exists).
    void SetRange(int nMin, int nMax);
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = m_nMin;
        nMax = m_nMax;
    }

    void SetStyle(UINT nStyle) override;
    void CopyFrom(const CBCGPToolbarButton& src) override;
    void Serialize(CBCGPButtonArchive& ar) override;
    void OnMove() override;
    void OnShow(BOOL bShow) override;

protected:
    BOOL CreateControls(CWnd* pWndParent) override;
    void DestroyControls() override;
    int GetExtraWidth() const override;
    CRect SpinRect() const;

    int m_nMin = 0;
    int m_nMax = 100;
    std::unique_ptr<CSpinButtonCtrl> m_pWndSpin;
};
