// CBCGPDateTimeProp: a grid entry holding a moment (an OLE automation date), showing its date,
// its time or both, edited in a date and time picker.
#pragma once

#include "uikit/propgrid/BCGPProp.h"

class CBCGPDateTimeProp : public CBCGPProp
{
    DECLARE_DYNAMIC(CBCGPDateTimeProp)

public:
    // The parts shown and edited.
    enum : UINT
    {
        DatePart = 2,
        TimePart = 4,
    };

    CBCGPDateTimeProp(const CString& strName, DATE date, LPCSTR lpszDescr = nullptr, DWORD_PTR dwData = 0,
                      UINT nFlags = DatePart | TimePart);

    DATE GetDate() const { return m_varValue.date; }
    void SetDate(DATE date);
    UINT GetFlags() const { return m_nFlags; }

    CString FormatProperty() override;

protected:
    CWnd* CreateInPlaceEdit(CRect rectEdit) override;
    // Takes the picker's parts that the entry shows; the other parts stay as they were.
    BOOL OnUpdateValue() override;
    void OnEditorNotify(NMHDR* pNMHDR) override;
    BOOL IsInPlaceDropped() const override { return m_bDropped; }

    UINT m_nFlags;
    BOOL m_bDropped = FALSE;
};
