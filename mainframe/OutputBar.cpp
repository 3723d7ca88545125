/*
 * Implements the log pane. OnCreate builds a tab window with its tabs at the bottom, holding one
 * edit control, and loads the caption glyphs; OnSize keeps the tabs filling the pane. AddLog
 * formats the message, prefixes an HH:MM:SS stamp taken from the seam or from GetLocalTime, and
 * appends the line to the edit control while that control is visible. The clear-log caption button
 * empties the control, and floating the pane uses COutputMiniFrameWnd.
 */
#include "mainframe/OutputBar.h"

#include "mainframe/OutputMiniFrameWnd.h"
#include "resource.h"

#include <cstdarg>
#include <cstdio>

BEGIN_MESSAGE_MAP(COutputBar, CBCGPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// One pointer is shared by every COutputBar; nullptr means the system clock is used.
COutputBar::LOCALTIMEPROC g_pfnGetLocalTime = nullptr;

// printf into a buffer of nSize bytes. A text too long for it is cut before the first
// character that does not fit whole: a double-byte character is never split.
void FormatBoundedV(char* pszBuffer, size_t nSize, LPCSTR lpszFormat, va_list args)
{
    // vsnprintf returns the length the full text needs, not the length it wrote.
    int n = std::vsnprintf(pszBuffer, nSize, lpszFormat, args);
    if (n < 0) {
        pszBuffer[0] = '\0';
        return;
    }
    if (size_t(n) < nSize)
        return;
    // The text was truncated: the buffer holds nSize - 1 bytes plus the terminator. With nSize 4
    // and a text of "ab" followed by a double-byte character, the bytes kept are 'a', 'b' and the
    // lead byte. The scan meets that lead byte at i 2, and 2 + 1 reaches 3, so the text ends as
    // "ab".
    size_t nKept = nSize - 1;
    for (size_t i = 0; i < nKept;) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(pszBuffer[i]))) {
            if (i + 1 >= nKept) {
                pszBuffer[i] = '\0';  // its trail byte was cut off
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
}

void FormatBounded(char* pszBuffer, size_t nSize, LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatBoundedV(pszBuffer, nSize, lpszFormat, args);
    va_end(args);
}

} // namespace

COutputBar::COutputBar() = default;

COutputBar::~COutputBar() = default;

int COutputBar::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;

    CRect rectEmpty;
    // The controls are created with an empty rectangle; OnSize gives the tabs their real size.
    if (!m_wndTabs.Create(CBCGPTabWnd::STYLE_FLAT, rectEmpty, this, 1, CBCGPTabWnd::LOCATION_BOTTOM, FALSE))
        return -1;
    if (!m_wndLogEdit.Create(WS_CHILD | WS_VISIBLE, rectEmpty, &m_wndTabs, 0))
        return -1;
    m_wndTabs.AddTab(&m_wndLogEdit, "输出", UINT(-1), TRUE);

    // The glyph size is set before Load so that the bitmap is split into 11 by 11 images.
    m_imgButtons.SetImageSize(CSize(11, 11), FALSE);
    m_imgButtons.Load(IDB_LOG_BUTTONS);
    return 0;
}

void COutputBar::OnSize(UINT nType, int cx, int cy)
{
    CBCGPDockingControlBar::OnSize(nType, cx, cy);
    // SWP_NOMOVE makes the call ignore the -1 position, so only the size changes.
    m_wndTabs.SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void COutputBar::AddCaptionButtons()
{
    CBCGPDockingControlBar::AddCaptionButtons();
    m_arrButtons.AddTail(new COutputCaptionButton(HT_CLEAR_LOG, &m_imgButtons));
}

void COutputBar::OnCaptionButtonClick(UINT nHit)
{
    if (nHit == HT_CLEAR_LOG) {
        m_wndLogEdit.SetWindowText("");
        return;
    }
    CBCGPDockingControlBar::OnCaptionButtonClick(nHit);
}

CBCGPMiniFrameWnd* COutputBar::CreateFloatingFrame(CRect rectFloat)
{
    m_pMiniFrameRTC = RUNTIME_CLASS(COutputMiniFrameWnd);
    return CBCGPDockingControlBar::CreateFloatingFrame(rectFloat);
}

BOOL COutputBar::IsShown() const
{
    // && binds tighter than ?:, and GetStyle is reached only when a window exists.
    return m_hWnd && (GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
}

COutputBar::LOCALTIMEPROC COutputBar::SetLocalTimeSeam(LOCALTIMEPROC pfn)
{
    LOCALTIMEPROC old = g_pfnGetLocalTime;
    g_pfnGetLocalTime = pfn;
    return old;
}

void COutputBar::AddLog(LPCSTR lpszFormat, ...)
{
    try {
        SYSTEMTIME st = {};
        (g_pfnGetLocalTime ? g_pfnGetLocalTime : &::GetLocalTime)(&st);

        char szMessage[1024] = {};
        va_list args;
        va_start(args, lpszFormat);
        FormatBoundedV(szMessage, sizeof szMessage, lpszFormat, args);
        va_end(args);

        char szLine[2048] = {};
        FormatBounded(szLine, sizeof szLine, "%02u:%02u:%02u %s\n", unsigned(st.wHour), unsigned(st.wMinute),
                      unsigned(st.wSecond), szMessage);

        // Lines reported while the log cannot be seen are dropped, not held back.
        if (!m_wndLogEdit.m_hWnd || !m_wndLogEdit.IsWindowVisible())
            return;
        int nLength = m_wndLogEdit.GetWindowTextLength();
        // Putting the selection at the end of the text makes ReplaceSel append the line instead of
        // overwriting existing text.
        m_wndLogEdit.SetSel(nLength, -1);
        m_wndLogEdit.ReplaceSel(szLine);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}
