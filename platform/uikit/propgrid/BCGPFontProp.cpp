/*
 * Keeps the font outside the base value: the current and original LOGFONT, and a colour where
 * (COLORREF)-1 means none. IsModified and ResetOriginalValue work on these fields instead of the
 * variant. Text editing is off, because TextToVar always fails and HasTextEditor is FALSE. The
 * only way to change the font is OnClickButton, which runs the font dialog (or a test seam) on a
 * copy. The result is applied and reported only when something differs, and face names are cut to
 * LF_FACESIZE wherever a font comes in.
 */
#include "uikit/propgrid/BCGPFontProp.h"

#include "uikit/propgrid/BCGPPropList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(CBCGPFontProp, CBCGPProp)

namespace {

CBCGPFontProp::FontDialogSeam& Seam()
{
    static CBCGPFontProp::FontDialogSeam seam;
    return seam;
}

// Compares field by field. Face names are compared only up to their terminator, so leftover bytes
// after it do not count as a difference.
BOOL SameFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

} // namespace

CBCGPFontProp::CBCGPFontProp(const CString& strName, LOGFONT& lf, DWORD dwFontDialogFlags, LPCSTR lpszDescr,
                             DWORD_PTR dwData, COLORREF color)
    : CBCGPProp(strName, _variant_t(), lpszDescr, dwData),
      m_lf(lf),
      m_lfOrig(lf),
      m_dwFontDialogFlags(dwFontDialogFlags),
      m_color(color),
      m_colorOrig(color)
{
    // Forces both face names to end within LF_FACESIZE even if the caller's name did not.
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_lfOrig.lfFaceName[LF_FACESIZE - 1] = '\0';
}

void CBCGPFontProp::SetLogFont(const LOGFONT& lf)
{
    m_lf = lf;
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    Redraw();
}

BOOL CBCGPFontProp::IsModified() const
{
    return !SameFont(m_lf, m_lfOrig) || m_color != m_colorOrig;
}

void CBCGPFontProp::ResetOriginalValue()
{
    m_lf = m_lfOrig;
    m_color = m_colorOrig;
    Redraw();
}

CString CBCGPFontProp::FormatProperty()
{
    int nPoints = 0;
    if (m_lf.lfHeight != 0) {
        HDC hDC = ::GetDC(nullptr);
        // The height may be negative or positive; its absolute value in pixels is turned into
        // points at the screen's vertical DPI. For example, -16 at 96 DPI gives MulDiv(16, 72, 96)
        // = 12. A height of 0 shows as 0.
        nPoints = ::MulDiv(std::abs(int(m_lf.lfHeight)), 72, ::GetDeviceCaps(hDC, LOGPIXELSY));
        ::ReleaseDC(nullptr, hDC);
    }
    CString str;
    str.Format("%s, %d", m_lf.lfFaceName, nPoints);
    return str;
}

BOOL CBCGPFontProp::TextToVar(const CString&)
{
    // Always refuses text, so the font can only change through the dialog.
    return FALSE;
}

void CBCGPFontProp::OnClickButton(CPoint)
{
    CBCGPPropList* pList = GetPropList();
    if (!IsEnabled())
        return;
    // The dialog works on a copy, so a Cancel leaves m_lf untouched.
    LOGFONT lf = m_lf;
    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = pList ? pList->GetSafeHwnd() : nullptr;
    cf.lpLogFont = &lf;
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from lf.
    cf.Flags = m_dwFontDialogFlags | CF_INITTOLOGFONTSTRUCT;
    // With no colour set, rgbColors keeps its zeroed value.
    if (m_color != COLORREF(-1))
        cf.rgbColors = m_color;
    BOOL bOK = Seam() ? Seam()(cf) : ::ChooseFontA(&cf);
    if (!bOK)
        return;
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    COLORREF color = m_color;
    // A new colour is taken only when the dialog shows effects and the entry has a colour, so an
    // entry without a colour never gets one.
    if ((m_dwFontDialogFlags & CF_EFFECTS) && m_color != COLORREF(-1))
        color = cf.rgbColors;
    // If nothing changed, there is no redraw and no report.
    if (SameFont(lf, m_lf) && color == m_color)
        return;
    m_lf = lf;
    m_color = color;
    Redraw();
    // The change is reported directly, because the base value that CommitValue compares is not
    // used for the font.
    NotifyChanged();
}

CBCGPFontProp::FontDialogSeam CBCGPFontProp::SetFontDialogSeam(FontDialogSeam seam)
{
    std::swap(Seam(), seam);
    return seam;
}
