// CBCGPFontProp: a grid entry holding a font (a LOGFONT and an optional colour), edited
// through the font dialog.
#pragma once

#include "uikit/propgrid/BCGPProp.h"

#include <commdlg.h>

#include <functional>

class CBCGPFontProp : public CBCGPProp
{
    DECLARE_DYNAMIC(CBCGPFontProp)

public:
    // dwFontDialogFlags: the CF_ flags of the font dialog; color (COLORREF)-1: none.
    CBCGPFontProp(const CString& strName, LOGFONT& lf, DWORD dwFontDialogFlags = CF_EFFECTS | CF_SCREENFONTS,
                  LPCSTR lpszDescr = nullptr, DWORD_PTR dwData = 0, COLORREF color = COLORREF(-1));

    const LOGFONT* GetLogFont() const { return &m_lf; }
    const LOGFONT* GetOriginalLogFont() const { return &m_lfOrig; }
    COLORREF GetColor() const { return m_color; }
    DWORD GetFontDialogFlags() const { return m_dwFontDialogFlags; }
    void SetLogFont(const LOGFONT& lf);

    BOOL IsModified() const override;
    void ResetOriginalValue() override;
    // The face name and the size in points.
    CString FormatProperty() override;
    BOOL TextToVar(const CString& strText) override;
    ButtonKind GetButtonKind() const override { return IsEnabled() ? BrowseButton : NoButton; }
    BOOL HasTextEditor() const override { return FALSE; }
    // Opens the font dialog.
    void OnClickButton(CPoint point) override;

    // Test seam: the choice made in place of the user: the dialog's structure in (lpLogFont
    // points to the font to change), TRUE for OK, FALSE for Cancel. Returns the one set before.
    typedef std::function<BOOL(CHOOSEFONTA&)> FontDialogSeam;
    static FontDialogSeam SetFontDialogSeam(FontDialogSeam seam);

protected:
    LOGFONT m_lf;
    LOGFONT m_lfOrig;
    DWORD m_dwFontDialogFlags;
    COLORREF m_color;
    COLORREF m_colorOrig;
};
