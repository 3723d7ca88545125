// Thin class-library wrappers of the system's edit and up-down controls, as the kit's
// toolbar boxes hand them out.
#pragma once

#include "framework/Framework.h"

#include <commctrl.h>

// Each member sends one or two messages to the control's window, so the control must exist before
// any of them is called.
class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)

public:
    CEdit() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetSel(int nStart, int nEnd, BOOL bNoScroll = FALSE);
    void GetSel(int& nStart, int& nEnd) const;
    // bCanUndo travels as wParam of EM_REPLACESEL. The new text replaces the current selection, or
    // goes in at the caret when nothing is selected.
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
    }
    void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
    // The hint shown while the control is empty (needs common controls 6).
    BOOL SetCueBanner(LPCSTR lpszText, BOOL bDrawIfFocused = FALSE);
    BOOL SetCueBanner(LPCWSTR lpszText, BOOL bDrawIfFocused = FALSE);
};

// Wrapper for the up-down control. Range and position use the 32-bit messages, so values are not
// clipped to 16 bits.
class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    CSpinButtonCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A null pWndBuddy sends a null handle. The handle of the previous buddy comes back and is
    // mapped to a CWnd by FromHandle.
    CWnd* SetBuddy(CWnd* pWndBuddy)
    {
        return FromHandle(reinterpret_cast<HWND>(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, WPARAM(nLower), LPARAM(nUpper)); }
    void GetRange32(int& nLower, int& nUpper) const
    {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
    }
    // UDM_SETPOS32 returns the previous position, and that value is handed back.
    int SetPos32(int nPos) { return int(SendMessage(UDM_SETPOS32, 0, nPos)); }
    // When pbError is given, it receives zero if the position was read and nonzero if it could not
    // be, for example when the buddy's text is not a number.
    int GetPos32(BOOL* pbError = nullptr) const
    {
        return int(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(pbError)));
    }
};
