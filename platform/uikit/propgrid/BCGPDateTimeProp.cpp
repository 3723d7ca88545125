/*
 * Stores a moment as a VT_DATE in the base value and shows or edits only the parts chosen by the
 * flags: the date, the time, or both. FormatProperty turns the DATE into a SYSTEMTIME and formats
 * each chosen part in the user's locale, joining them with a space. CreateInPlaceEdit builds a
 * date and time picker that starts at the current value. OnUpdateValue reads the picker back,
 * copies only the chosen parts into the old value, and commits the result. OnEditorNotify keeps
 * m_bDropped in step with the picker's calendar, and IsInPlaceDropped reports it.
 */
#include "uikit/propgrid/BCGPDateTimeProp.h"

#include "uikit/propgrid/BCGPPropList.h"

#include <commctrl.h>

#include <memory>

IMPLEMENT_DYNAMIC(CBCGPDateTimeProp, CBCGPProp)

namespace {

// Reads one string of the user's default locale into an 80-character buffer. The buffer starts
// zeroed, so a call that writes nothing gives an empty string.
CString LocaleText(LCTYPE type)
{
    char sz[80] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, sz, sizeof sz);
    return sz;
}

} // namespace

CBCGPDateTimeProp::CBCGPDateTimeProp(const CString& strName, DATE date, LPCSTR lpszDescr, DWORD_PTR dwData,
                                     UINT nFlags)
    : CBCGPProp(strName, _variant_t(date, VT_DATE), lpszDescr, dwData),
      m_nFlags((nFlags & (DatePart | TimePart)) ? nFlags : (DatePart | TimePart))
{
}

void CBCGPDateTimeProp::SetDate(DATE date)
{
    // Writes the value directly rather than through CommitValue, so no change is reported and the
    // original value stays as it was for IsModified.
    m_varValue = _variant_t(date, VT_DATE);
    Redraw();
}

CString CBCGPDateTimeProp::FormatProperty()
{
    SYSTEMTIME st = {};
    // A DATE that cannot be converted shows as empty text.
    if (!::VariantTimeToSystemTime(GetDate(), &st))
        return CString();
    CString str;
    char sz[80];
    // Each part is appended only when its flag is set and its formatting call succeeds. If the
    // date fails, str stays empty, so the time gets no leading space.
    if ((m_nFlags & DatePart) && ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, sz, sizeof sz))
        str = sz;
    if ((m_nFlags & TimePart) && ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, sz, sizeof sz)) {
        if (!str.IsEmpty())
            str += " ";
        str += sz;
    }
    return str;
}

CWnd* CBCGPDateTimeProp::CreateInPlaceEdit(CRect rectEdit)
{
    CBCGPPropList* pList = GetPropList();
    auto pPicker = std::make_unique<CBCGPPropEditWnd>(pList, nullptr);
    // With DatePart the picker uses the short date style, and with time alone it uses the time
    // style. When both parts are set, the combined format below replaces the style.
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | ((m_nFlags & DatePart) ? DTS_SHORTDATEFORMAT : DTS_TIMEFORMAT);
    // On failure the unique_ptr deletes the window object and the caller gets null.
    if (!pPicker->CreateEx(0, DATETIMEPICK_CLASSA, "", dwStyle, rectEdit, pList, 0x3001))
        return nullptr;
    pPicker->SetFont(pList->GetListFont(), FALSE);
    if ((m_nFlags & DatePart) && (m_nFlags & TimePart)) {
        // Joins the locale's short-date pattern and its time pattern so that one picker edits both
        // parts.
        CString strFormat = LocaleText(LOCALE_SSHORTDATE) + " " + LocaleText(LOCALE_STIMEFORMAT);
        pPicker->SendMessage(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strFormat)));
    }
    SYSTEMTIME st = {};
    // If the value cannot be converted, the picker keeps its own starting time.
    if (::VariantTimeToSystemTime(GetDate(), &st))
        pPicker->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    // A new editor starts with its calendar closed.
    m_bDropped = FALSE;
    // Ownership passes to the caller.
    return pPicker.release();
}

BOOL CBCGPDateTimeProp::OnUpdateValue()
{
    if (!m_pWndInPlace || !m_pWndInPlace->GetSafeHwnd())
        return FALSE;
    SYSTEMTIME stNew = {};
    // Only GDT_VALID is accepted, so a picker that reports no time leaves the value unchanged.
    if (m_pWndInPlace->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&stNew)) != GDT_VALID)
        return FALSE;
    SYSTEMTIME st = {};
    ::VariantTimeToSystemTime(GetDate(), &st);
    // For a date-only entry, the year, month and day come from the picker while the old hour,
    // minute and second are kept. A time-only entry does the reverse.
    if (m_nFlags & DatePart) {
        st.wYear = stNew.wYear;
        st.wMonth = stNew.wMonth;
        st.wDay = stNew.wDay;
        st.wDayOfWeek = stNew.wDayOfWeek;
    }
    if (m_nFlags & TimePart) {
        st.wHour = stNew.wHour;
        st.wMinute = stNew.wMinute;
        st.wSecond = stNew.wSecond;
    }
    // Milliseconds are always dropped.
    st.wMilliseconds = 0;
    DATE date = 0;
    if (!::SystemTimeToVariantTime(&st, &date))
        return FALSE;
    // CommitValue ignores an equal value and otherwise redraws and reports the change.
    CommitValue(_variant_t(date, VT_DATE));
    return TRUE;
}

void CBCGPDateTimeProp::OnEditorNotify(NMHDR* pNMHDR)
{
    if (pNMHDR->code == DTN_DROPDOWN) {
        m_bDropped = TRUE;
    } else if (pNMHDR->code == DTN_CLOSEUP) {
        m_bDropped = FALSE;
        // When the month calendar closes, keyboard focus goes back to the picker.
        if (m_pWndInPlace)
            m_pWndInPlace->SetFocus();
    }
}
