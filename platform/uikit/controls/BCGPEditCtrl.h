// CBCGPEditCtrl: the kit's text editor: a multi-line, read-only edit control without the
// system's default length limit, with both scroll bars and no word wrap. Texts use "\n"
// between lines; the control holds them as CR LF, the only break the system control
// shows on every Windows version.
#pragma once

#include "framework/Framework.h"

class CBCGPEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CBCGPEditCtrl)

public:
    CBCGPEditCtrl() = default;
    ~CBCGPEditCtrl() override = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selects from nStart to nEnd (-1: the end of the text), moves the caret to nEnd and
    // scrolls it into view.
    void SetSel(int nStart, int nEnd, BOOL bNoScroll = FALSE);
    void GetSel(int& nStart, int& nEnd) const;
    // Replaces the selection with lpszNewText; a lone "\n" goes in as CR LF.
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
    int GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
    // Line nIndex without its line break.
    CString GetLine(int nIndex) const;

    // Converts each "\n" not preceded by "\r" into CR LF.
    static CString ToControlLineBreaks(LPCSTR lpszText);
};
