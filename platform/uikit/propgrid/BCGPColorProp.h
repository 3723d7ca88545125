// CBCGPColorProp: a grid entry holding a colour, edited through a popup colour table with an
// optional automatic button and an "Other..." button that opens the colour dialog.
#pragma once

#include "uikit/propgrid/BCGPProp.h"

#include <commdlg.h>

#include <functional>
#include <vector>

class CPalette;
class CBCGPColorProp;

// The popup colour table of a colour entry. It deletes itself when its window goes.
class CBCGPColorPopup : public CWnd
{
public:
    // Indexes of the buttons beside the colour cells.
    enum
    {
        idxNone = -1,
        idxAutomatic = -2,
        idxOther = -3,
    };

    explicit CBCGPColorPopup(CBCGPColorProp* pProp);
    // Shows the popup with its top-left corner at ptScreen, owned by hWndOwner's top-level
    // window, without taking the activation.
    BOOL Create(CPoint ptScreen, HWND hWndOwner);

    int GetColorCount() const { return int(m_colors.size()); }
    COLORREF GetColorAt(int nIndex) const { return m_colors.at(size_t(nIndex)); }
    // Rectangles in the popup's client coordinates; empty when the button is not offered.
    CRect GetCellRect(int nIndex) const;
    CRect GetAutomaticRect() const { return m_rectAutomatic; }
    CRect GetOtherRect() const { return m_rectOther; }
    int GetHighlighted() const { return m_nHighlighted; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;

private:
    void Layout();
    void Draw(CDC* pDC);
    int HitTest(CPoint pt) const;
    void Highlight(int nIndex);
    void MoveHighlight(int dx, int dy);
    // Closes the popup and hands the choice to the entry.
    void Choose(int nIndex);
    void Cancel();

    CBCGPColorProp* m_pProp;
    std::vector<COLORREF> m_colors;
    int m_nColumns = 8;
    int m_nHighlighted = idxNone;
    CRect m_rectAutomatic;
    CRect m_rectOther;
    CRect m_rectCells;
    BOOL m_bClosing = FALSE;
    friend class CBCGPColorProp;
};

class CBCGPColorProp : public CBCGPProp
{
    DECLARE_DYNAMIC(CBCGPColorProp)
    friend class CBCGPColorPopup;

public:
    // pPalette is not used: the popup offers the system palette, or, with bUseKitColors on a
    // display of 16 bits per pixel or more, the kit's own colour table.
    CBCGPColorProp(const CString& strName, const COLORREF& color, CPalette* pPalette = nullptr,
                   LPCSTR lpszDescr = nullptr, DWORD_PTR dwData = 0, BOOL bUseKitColors = TRUE);
    ~CBCGPColorProp() override;

    // The colour; (COLORREF)-1 when the automatic colour was chosen.
    COLORREF GetColor() const { return COLORREF(m_varValue.lVal); }
    void SetColor(COLORREF color);
    COLORREF GetOriginalColor() const { return COLORREF(m_varValueOrig.lVal); }

    void EnableOtherButton(LPCSTR lpszLabel);
    CString GetOtherButtonLabel() const { return m_strOtherColor; }
    // An automatic button labelled lpszLabel that chooses colorAutomatic.
    void EnableAutomaticButton(LPCSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    CString GetAutomaticButtonLabel() const { return m_strAutoColor; }
    COLORREF GetAutomaticColor() const { return m_colorAutomatic; }
    BOOL IsKitColors() const { return m_bUseKitColors; }
    // The colours the popup offers on this display.
    std::vector<COLORREF> GetPopupColors() const;
    // The open popup, if any.
    CBCGPColorPopup* GetPopup() const { return m_pPopup; }

    CString FormatProperty() override;
    BOOL TextToVar(const CString& strText) override;
    ButtonKind GetButtonKind() const override;
    BOOL HasTextEditor() const override { return FALSE; }
    // Opens the popup below the value cell.
    void OnClickButton(CPoint point) override;

    // --- The colour dialog
    // Test seam: the choice made in place of the user: the dialog's structure in, TRUE with
    // rgbResult set for OK, FALSE for Cancel. Returns the one set before.
    typedef std::function<BOOL(CHOOSECOLORA&)> ColorDialogSeam;
    static ColorDialogSeam SetColorDialogSeam(ColorDialogSeam seam);
    // Runs the colour dialog starting from clr; TRUE with the chosen colour in clr.
    static BOOL DoColorDialog(HWND hWndOwner, COLORREF& clr);

protected:
    void OnDrawValue(CDC* pDC, CRect rect) override;
    void OnPopupChoice(int nIndex, COLORREF color);

    COLORREF m_colorAutomatic = CLR_INVALID;
    CString m_strAutoColor;
    CString m_strOtherColor;
    BOOL m_bUseKitColors;
    CBCGPColorPopup* m_pPopup = nullptr;
};

// Draws a colour sample with a frame.
void BCGPDrawColorBox(CDC* pDC, const CRect& rect, COLORREF color, BOOL bEnabled = TRUE);
