/*
 * Builds a DLGTEMPLATE and its items as a vector of 16-bit words, the form the indirect dialog
 * functions read. The constructor writes the header with an item count of zero and remembers where
 * that count is; each AddItem aligns to a DWORD, appends one item and raises the count. Get points
 * into the vector, so the pointer holds only until the next AddItem.
 */
#include "uikit/controls/BCGPDialogTemplate.h"

#include <string>

CBCGPDialogTemplate::CBCGPDialogTemplate(LPCSTR lpszCaption, DWORD dwStyle, short cx, short cy, LPCSTR lpszFont,
                                         WORD wPointSize)
{
    AddDword(dwStyle | DS_SETFONT);
    AddDword(0);
    // Index of the item count, which each AddItem raises by one.
    m_nCountAt = m_words.size();
    m_words.push_back(0);
    m_words.insert(m_words.end(), {0, 0, WORD(cx), WORD(cy)});
    m_words.push_back(0);  // no menu
    m_words.push_back(0);  // the dialog class
    AddString(lpszCaption);
    // DS_SETFONT requires a point size and a face name right after the title.
    m_words.push_back(wPointSize);
    AddString(lpszFont);
}

void CBCGPDialogTemplate::AddItem(WORD wClassAtom, LPCSTR lpszClass, LPCSTR lpszText, WORD wID, DWORD dwStyle,
                                  short x, short y, short cx, short cy)
{
    // Items start on a DWORD boundary.
    if (m_words.size() % 2)
        m_words.push_back(0);
    AddDword(dwStyle | WS_CHILD | WS_VISIBLE);
    AddDword(0);
    // Position and size in dialog units, then the id as a WORD, in DLGITEMTEMPLATE order.
    m_words.insert(m_words.end(), {WORD(x), WORD(y), WORD(cx), WORD(cy), wID});
    if (wClassAtom) {
        // 0xFFFF followed by an atom names a predefined class in place of a class string.
        m_words.push_back(0xFFFF);
        m_words.push_back(wClassAtom);
    } else {
        AddString(lpszClass);
    }
    AddString(lpszText);
    m_words.push_back(0);  // no creation data
    ++m_words[m_nCountAt];
}

void CBCGPDialogTemplate::AddDword(DWORD dw)
{
    m_words.push_back(LOWORD(dw));
    m_words.push_back(HIWORD(dw));
}

void CBCGPDialogTemplate::AddString(LPCSTR psz)
{
    // A null or empty string becomes one zero word. The -1 length makes the count include the
    // terminator, so "OK" gives 3 words.
    int n = psz && *psz ? ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0) : 0;
    if (n > 0) {
        std::wstring wide(size_t(n), L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &wide[0], n);
        m_words.insert(m_words.end(), wide.begin(), wide.end());
    } else {
        m_words.push_back(0);
    }
}
