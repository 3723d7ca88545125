/*
 * Adds a "..." browse button inside the right edge of an edit's non-client area. OnNcCalcSize
 * narrows the client area and records the button width, and GetBrowseButtonRect places the button
 * in that strip. The hit-test, mouse and capture handlers follow a press through m_bButtonPressed
 * and m_bButtonHighlighted and redraw through DrawBrowseButton. A release over the button calls
 * OnBrowse, which in folder mode shows the shell folder browser and puts the chosen path into the
 * edit.
 */
#include "uikit/controls/BCGPEdit.h"

#include "uikit/theme/BCGPVisualManager.h"

IMPLEMENT_DYNAMIC(CBCGPEdit, CEdit)

BEGIN_MESSAGE_MAP(CBCGPEdit, CEdit)
    ON_MESSAGE(WM_NCCALCSIZE, &CBCGPEdit::OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, &CBCGPEdit::OnNcPaint)
    ON_MESSAGE(WM_NCHITTEST, &CBCGPEdit::OnNcHitTest)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CBCGPEdit::OnNcLButtonDown)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CBCGPEdit::OnNcLButtonDown)
    ON_MESSAGE(WM_MOUSEMOVE, &CBCGPEdit::OnMouseMove)
    ON_MESSAGE(WM_LBUTTONUP, &CBCGPEdit::OnLButtonUp)
    ON_MESSAGE(WM_CAPTURECHANGED, &CBCGPEdit::OnCaptureChanged)
    ON_MESSAGE(WM_ENABLE, &CBCGPEdit::OnEnable)
END_MESSAGE_MAP()

namespace {

const char kButtonText[] = "...";
// The hit-test code of the button: a part of the border as far as the system is concerned.
const LRESULT kHitButton = HTBORDER;

int CALLBACK BrowseCallback(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    // Opens the browser at the folder the edit holds.
    const char* pszFolder = reinterpret_cast<const char*>(lpData);
    // Acts only on BFFM_INITIALIZED and only for a non-empty path; the pointer is the text copy
    // that OnBrowse holds for the length of the call.
    if (uMsg == BFFM_INITIALIZED && pszFolder && *pszFolder)
        ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(pszFolder));
    return 0;
}

} // namespace

void CBCGPEdit::EnableFolderBrowseButton(LPCSTR lpszTitle, UINT ulFlags)
{
    m_mode = BrowseMode_Folder;
    m_strBrowseTitle = lpszTitle ? lpszTitle : "";
    m_ulBrowseFlags = ulFlags;
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, so the button's strip is
    // reserved at once.
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CBCGPEdit::CalcButtonWidth()
{
    // At least a scroll-bar width, and wider if the text plus 8 pixels needs more: a 12-pixel text
    // gives the larger of the scroll-bar width and 20.
    int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    if (HDC hDC = ::GetDC(m_hWnd)) {
        HGDIOBJ hOld = ::SelectObject(hDC, GetFont() ? GetFont() : ::GetStockObject(DEFAULT_GUI_FONT));
        SIZE size = {};
        if (::GetTextExtentPoint32A(hDC, kButtonText, int(sizeof kButtonText - 1), &size) && size.cx + 8 > cx)
            cx = size.cx + 8;
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(m_hWnd, hDC);
    }
    return cx;
}

CRect CBCGPEdit::GetBrowseButtonRect() const
{
    // Empty while browsing is off or before OnNcCalcSize has reserved a width.
    if (m_mode == BrowseMode_None || !m_hWnd || m_nButtonWidth <= 0)
        return CRect();
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    CRect rectClient;
    GetClientRect(&rectClient);
    ClientToScreen(&rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // In window coordinates, in the strip that OnNcCalcSize cut from the client's right side.
    return CRect(rectClient.right, rectClient.top, rectClient.right + m_nButtonWidth, rectClient.bottom);
}

BOOL CBCGPEdit::IsOverButton(CPoint ptScreen) const
{
    CRect rect = GetBrowseButtonRect();
    if (rect.IsRectEmpty())
        return FALSE;
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    // The screen point is moved into window coordinates to match the button rectangle.
    return rect.PtInRect(CPoint(ptScreen.x - rectWindow.left, ptScreen.y - rectWindow.top));
}

LRESULT CBCGPEdit::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    // Default computes the normal client area first, and the button is then cut from its right
    // side.
    LRESULT lResult = Default();
    // Reset on every call, so an edit with browsing off ends up with no button.
    m_nButtonWidth = 0;
    if (m_mode == BrowseMode_None)
        return lResult;
    // Also the first rectangle of NCCALCSIZE_PARAMS: the client area the system computed.
    RECT* pRect = reinterpret_cast<RECT*>(lParam);
    int cx = CalcButtonWidth();
    const int cxClient = pRect->right - pRect->left;
    // Clamped to the client width: a 30-pixel client with a 40-pixel button gives 30 and an empty
    // client, and a negative client width gives 0.
    if (cx > cxClient)
        cx = cxClient > 0 ? cxClient : 0;
    pRect->right -= cx;
    m_nButtonWidth = cx;
    return lResult;
}

LRESULT CBCGPEdit::OnNcPaint(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    DrawBrowseButton();
    return lResult;
}

void CBCGPEdit::DrawBrowseButton()
{
    CRect rect = GetBrowseButtonRect();
    if (rect.IsRectEmpty())
        return;
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (!hDC)
        return;
    CDC dc;
    dc.Attach(hDC);
    const CBCGPVisualManager::Palette& palette = CBCGPVisualManager::GetInstance()->GetPalette();
    // Shown pressed only while the pointer is still over the button during a press.
    const BOOL bPressed = m_bButtonPressed && m_bButtonHighlighted;
    dc.FillSolidRect(rect, bPressed ? palette.clrButtonPressed : palette.clrFace);
    dc.Draw3dRect(rect, palette.clrBorder, palette.clrBorder);
    CRect rectText = rect;
    if (bPressed)
        rectText.OffsetRect(1, 1);
    HGDIOBJ hOldFont = dc.SelectObject(GetFont() ? GetFont() : ::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? palette.clrGlyph : ::GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(kButtonText, int(sizeof kButtonText - 1), rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(hOldFont);
    ::ReleaseDC(m_hWnd, dc.Detach());
}

LRESULT CBCGPEdit::OnNcHitTest(WPARAM, LPARAM lParam)
{
    // For WM_NCHITTEST, lParam holds screen coordinates, which is what IsOverButton takes.
    if (IsOverButton(CPoint(lParam)))
        return kHitButton;
    return Default();
}

LRESULT CBCGPEdit::OnNcLButtonDown(WPARAM, LPARAM lParam)
{
    if (!IsOverButton(CPoint(lParam)))
        return Default();
    // A disabled edit swallows clicks on the button without pressing it.
    if (!IsWindowEnabled())
        return 0;
    m_bButtonPressed = TRUE;
    m_bButtonHighlighted = TRUE;
    ::SetCapture(m_hWnd);
    DrawBrowseButton();
    return 0;
}

LRESULT CBCGPEdit::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (!m_bButtonPressed)
        return Default();
    CPoint pt(lParam);
    // Client coordinates from lParam are converted to screen coordinates for IsOverButton.
    ClientToScreen(&pt);
    const BOOL bOver = IsOverButton(pt);
    if (bOver != m_bButtonHighlighted) {
        m_bButtonHighlighted = bOver;
        DrawBrowseButton();
    }
    return 0;
}

LRESULT CBCGPEdit::OnLButtonUp(WPARAM, LPARAM lParam)
{
    if (!m_bButtonPressed)
        return Default();
    CPoint pt(lParam);
    ClientToScreen(&pt);
    const BOOL bClick = IsOverButton(pt);
    // State is cleared and capture released before OnBrowse opens its modal browser.
    m_bButtonPressed = FALSE;
    m_bButtonHighlighted = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    DrawBrowseButton();
    if (bClick)
        OnBrowse();
    return 0;
}

LRESULT CBCGPEdit::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    // Losing capture to another window cancels the press without browsing.
    if (m_bButtonPressed && reinterpret_cast<HWND>(lParam) != m_hWnd) {
        m_bButtonPressed = FALSE;
        m_bButtonHighlighted = FALSE;
        DrawBrowseButton();
    }
    return Default();
}

LRESULT CBCGPEdit::OnEnable(WPARAM, LPARAM)
{
    // Redrawn after the change so the text colour follows IsWindowEnabled.
    LRESULT lResult = Default();
    DrawBrowseButton();
    return lResult;
}

void CBCGPEdit::OnBrowse()
{
    if (m_mode != BrowseMode_Folder)
        return;
    CString strFolder;
    GetWindowText(strFolder);
    char szDisplayName[MAX_PATH] = "";
    BROWSEINFOA bi = {};
    bi.hwndOwner = ::GetAncestor(m_hWnd, GA_ROOT);
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = m_strBrowseTitle.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strBrowseTitle);
    bi.ulFlags = m_ulBrowseFlags;
    bi.lpfn = &BrowseCallback;
    // strFolder stays in scope for the whole browse, so the callback's pointer remains valid.
    bi.lParam = reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strFolder));
    LPITEMIDLIST pidl = AfxBrowseForFolder(&bi);
    // A null result leaves the edit as it was.
    if (!pidl)
        return;
    char szPath[MAX_PATH] = "";
    const BOOL bPath = ::SHGetPathFromIDListA(pidl, szPath);
    ::CoTaskMemFree(pidl);
    if (!bPath)
        return;
    // The path replaces the text, and the edit then takes the focus with all of it selected.
    SetWindowText(szPath);
    SetFocus();
    SetSel(0, -1);
}
