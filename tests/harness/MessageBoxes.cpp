/*
 * Installs Record as the class library's message-box procedure while a recorder lives. Recorders
 * chain through s_pCurrent, so the newest one records, and destruction restores the outer one.
 */
#include "harness/MessageBoxes.h"

namespace vela_test {

RecordedMessageBoxes* RecordedMessageBoxes::s_pCurrent = nullptr;

RecordedMessageBoxes::RecordedMessageBoxes()
    : m_pOuter(s_pCurrent), m_seam(&AfxSetMessageBoxProc, &RecordedMessageBoxes::Record)
{
    s_pCurrent = this;
}

RecordedMessageBoxes::~RecordedMessageBoxes()
{
    s_pCurrent = m_pOuter;
}

int RecordedMessageBoxes::Record(HWND, LPCSTR lpszText, LPCSTR, UINT)
{
    if (s_pCurrent)
        s_pCurrent->texts.push_back(lpszText ? lpszText : "");
    return IDOK;
}

} // namespace vela_test
