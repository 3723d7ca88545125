/*
 * Creates a read-only, multi-line EDIT window and wraps its selection, replacement and
 * line-reading messages in typed calls. Text passed to ReplaceSel first goes through
 * ToControlLineBreaks, so callers can use bare line feeds. Each method sends a message to m_hWnd,
 * so Create must have succeeded before any of them is called.
 */
#include "uikit/controls/BCGPEditCtrl.h"

#include "uikit/theme/BCGPVisualManager.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBCGPEditCtrl, CWnd)

BOOL CBCGPEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The caller's style bits are ORed in, so they can add to this fixed set but cannot remove
    // read-only, multi-line or the scroll bars.
    dwStyle |= WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
               ES_NOHIDESEL;
    if (!CreateEx(0, "EDIT", "", dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // Without this the control stops taking text at 30,000 characters.
    SendMessage(EM_SETLIMITTEXT, 0);
    // FALSE skips the redraw, since the window has only just been created.
    SetFont(CBCGPVisualManager::GetInstance()->GetFont(), FALSE);
    return TRUE;
}

void CBCGPEditCtrl::SetSel(int nStart, int nEnd, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, WPARAM(nStart), LPARAM(nEnd));
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CBCGPEditCtrl::GetSel(int& nStart, int& nEnd) const
{
    DWORD dwStart = 0, dwEnd = 0;
    // EM_GETSEL writes the start and end character positions into the two DWORDs.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    nStart = int(dwStart);
    nEnd = int(dwEnd);
}

void CBCGPEditCtrl::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo)
{
    CString strText = ToControlLineBreaks(lpszNewText);
    SendMessage(EM_REPLACESEL, WPARAM(bCanUndo), reinterpret_cast<LPARAM>(strText.GetString()));
}

CString CBCGPEditCtrl::GetLine(int nIndex) const
{
    // EM_LINEINDEX gives -1 for a line number past the last line, and that case returns an empty
    // string.
    int nFirst = int(SendMessage(EM_LINEINDEX, WPARAM(nIndex)));
    if (nFirst < 0)
        return CString();
    // EM_LINELENGTH takes a character index, not a line number, so the line's first index is
    // passed. For example, a 10-character line gets a 24-byte buffer whose first word is 23.
    int nLength = int(SendMessage(EM_LINELENGTH, WPARAM(nFirst)));
    // EM_GETLINE reads the buffer size from its first word; double-byte text may need twice
    // the characters in bytes.
    std::vector<char> buffer(size_t(nLength) * 2 + 4, 0);
    *reinterpret_cast<WORD*>(buffer.data()) = WORD(buffer.size() - 1 > 0xFFFF ? 0xFFFF : buffer.size() - 1);
    // EM_GETLINE returns the count it copied and writes no terminator, so the string is built with
    // that explicit length.
    int nCopied = int(SendMessage(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(buffer.data())));
    return CString(buffer.data(), nCopied);
}

CString CBCGPEditCtrl::ToControlLineBreaks(LPCSTR lpszText)
{
    CString strResult;
    if (!lpszText)
        return strResult;
    char chPrev = 0;
    for (LPCSTR p = lpszText; *p; ++p) {
        // chPrev keeps an existing CR LF from being doubled: "a\nb" becomes "a\r\nb", while
        // "a\r\nb" passes through unchanged. A null input gives an empty string.
        if (*p == '\n' && chPrev != '\r')
            strResult += '\r';
        strResult += *p;
        chPrev = *p;
    }
    return strResult;
}
