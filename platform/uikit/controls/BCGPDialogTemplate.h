// CBCGPDialogTemplate: a dialog template built in memory (DLGTEMPLATE, then one
// DLGITEMTEMPLATE per control), for the kit's dialogs that have no resource of their own.
// Texts are narrow strings in the user's code page; the template holds them wide.
#pragma once

#include "framework/Framework.h"

#include <vector>

class CBCGPDialogTemplate
{
public:
    // Sizes in dialog units; DS_SETFONT is added to dwStyle.
    CBCGPDialogTemplate(LPCSTR lpszCaption, DWORD dwStyle, short cx, short cy, LPCSTR lpszFont, WORD wPointSize);

    // wClassAtom: 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box, 0x0085 combo
    // box; 0 for the class named by lpszClass. WS_CHILD and WS_VISIBLE are added to dwStyle.
    void AddItem(WORD wClassAtom, LPCSTR lpszClass, LPCSTR lpszText, WORD wID, DWORD dwStyle, short x, short y,
                 short cx, short cy);

    LPCDLGTEMPLATEA Get() const { return reinterpret_cast<LPCDLGTEMPLATEA>(m_words.data()); }

private:
    void AddDword(DWORD dw);
    void AddString(LPCSTR psz);

    std::vector<WORD> m_words;
    size_t m_nCountAt = 0;
};
