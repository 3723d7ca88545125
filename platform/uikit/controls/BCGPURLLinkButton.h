// CBCGPURLLinkButton: a push button shown as a hyperlink: its text underlined in the link
// colour on the dialog's background, and a hand cursor. A click opens its address (its
// text unless one is set) through the shell, under the wait cursor.
#pragma once

#include "framework/Framework.h"

class CBCGPURLLinkButton : public CWnd
{
    DECLARE_DYNAMIC(CBCGPURLLinkButton)

public:
    CBCGPURLLinkButton() = default;
    ~CBCGPURLLinkButton() override;

    // The address opened on a click; empty: the button's text.
    void SetURL(LPCSTR lpszURL) { m_strURL = lpszURL ? lpszURL : ""; }
    // A prefix put before the address, such as "mailto:".
    void SetURLPrefix(LPCSTR lpszPrefix) { m_strURLPrefix = lpszPrefix ? lpszPrefix : ""; }
    // What a click opens.
    CString GetTargetURL() const;
    // Opens the address; FALSE when the shell refuses it.
    virtual BOOL OnClicked();

    // The colour the link is drawn in on the current visual manager's background.
    static COLORREF GetLinkColor();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void Draw(HDC hDC);

private:
    // The button draws nothing itself once it is owner-drawn; it becomes so before the
    // first message it handles as our object.
    void MakeOwnerDrawn();

    CString m_strURL;
    CString m_strURLPrefix;
    HFONT m_hFontUnderline = nullptr;
    bool m_bOwnerDrawn = false;
};
