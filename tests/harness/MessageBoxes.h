// The class library's message boxes recorded instead of shown, while one of these lives.
#pragma once

#include "framework/App.h"
#include "harness/ScopedSeam.h"

#include <string>
#include <vector>

namespace vela_test {

// Answers every box IDOK and keeps its text; the innermost one of nested recorders records.
class RecordedMessageBoxes
{
public:
    RecordedMessageBoxes();
    ~RecordedMessageBoxes();
    RecordedMessageBoxes(const RecordedMessageBoxes&) = delete;
    RecordedMessageBoxes& operator=(const RecordedMessageBoxes&) = delete;

    std::vector<std::string> texts;

private:
    static int Record(HWND hOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
    static RecordedMessageBoxes* s_pCurrent;
    RecordedMessageBoxes* m_pOuter;
    ScopedSeam<AFX_MESSAGEBOXPROC> m_seam;
};

} // namespace vela_test
