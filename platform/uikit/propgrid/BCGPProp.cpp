// Index of this file:
// --- The in-place editor
// --- Construction and structure
// --- Value
// --- Options and spin
// --- State
// --- Geometry
// --- Editing
// --- Drawing

#include "uikit/propgrid/BCGPProp.h"

#include "uikit/propgrid/BCGPPropList.h"

#include <commctrl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CBCGPProp, CObject)

namespace {

// The combo box's list shows this many options before it scrolls.
const int kComboVisibleItems = 8;

// The platform's conversions take a non-const source they do not change.
VARIANT* Source(const _variant_t& var)
{
    return const_cast<VARIANT*>(static_cast<const VARIANT*>(&var));
}

// Values of different types are never equal; for example, VT_I4 5 and VT_I8 5 differ. Strings are
// compared exactly, with a null string treated as empty.
BOOL VariantsEqual(const _variant_t& a, const _variant_t& b)
{
    if (a.vt != b.vt)
        return FALSE;
    switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return TRUE;
    case VT_BSTR:
        return std::wcscmp(a.bstrVal ? a.bstrVal : L"", b.bstrVal ? b.bstrVal : L"") == 0;
    default:
        // Any VarCmp result other than VARCMP_EQ, including an error, counts as a difference.
        return ::VarCmp(Source(a), Source(b), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
    }
}

BOOL IsIntegerType(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// --- The in-place editor

LRESULT CBCGPPropEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // DLGC_WANTALLKEYS makes Enter, Escape and Tab reach the editor.
        return CWnd::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // An open drop-down list closes first; the next key ends editing.
            BOOL bDropped = FALSE;
            // The editor is either the combo box itself or the edit box inside an editable combo,
            // whose parent is the combo.
            HWND hCombo = m_hWnd;
            char szClass[32] = {};
            ::GetClassNameA(hCombo, szClass, sizeof szClass);
            if (lstrcmpiA(szClass, "ComboBox") != 0) {
                hCombo = ::GetParent(m_hWnd);
                ::GetClassNameA(hCombo, szClass, sizeof szClass);
            }
            if (lstrcmpiA(szClass, "ComboBox") == 0)
                bDropped = ::SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0) != 0;
            if (!bDropped) {
                // Ended through a posted message: the editor is destroyed outside its own
                // message handling.
                m_pWndList->PostMessage(CBCGPPropList::WM_ENDEDIT_POSTED, m_pWndList->m_nEditSession,
                                        wParam == VK_RETURN ? 1 : 2);
                return 0;
            }
        }
        break;
    case WM_CHAR:
        // Enter and Escape were already handled on WM_KEYDOWN, so these characters and Tab are
        // dropped here.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == '\t')
            return 0;
        // Only printable ASCII is filtered. For example, with "0123456789", typing 'a' beeps and
        // is dropped, while Backspace (8) and non-ASCII characters pass.
        if (!m_strValidChars.IsEmpty() && wParam >= ' ' && wParam < 0x80 &&
            std::strchr(m_strValidChars, int(wParam)) == nullptr) {
            ::MessageBeep(MB_OK);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // Default handling runs first, then the list is asked to end editing.
        LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        m_pWndList->PostEndEdit();
        return lResult;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- Construction and structure

CBCGPProp::CBCGPProp(const CString& strGroupName, DWORD_PTR dwData, BOOL bIsValueList)
    : m_strName(strGroupName), m_dwData(dwData), m_bGroup(TRUE), m_bIsValueList(bIsValueList)
{
}

CBCGPProp::CBCGPProp(const CString& strName, const _variant_t& varValue, LPCSTR lpszDescr, DWORD_PTR dwData,
                     LPCSTR lpszEditMask, LPCSTR lpszEditTemplate, LPCSTR lpszValidChars)
    : m_strName(strName),
      m_strDescr(lpszDescr),
      m_strEditMask(lpszEditMask),
      m_strEditTempl(lpszEditTemplate),
      m_strValidChars(lpszValidChars),
      m_dwData(dwData),
      m_varValue(varValue),
      m_varValueOrig(varValue)
{
    if (m_varValue.vt == VT_BOOL) {
        // A boolean entry gets fixed True and False options with no free typing, so it is edited
        // in a drop-down list.
        AddOption("True");
        AddOption("False");
        AllowEdit(FALSE);
    }
}

CBCGPProp::~CBCGPProp()
{
    OnEndEdit();
}

BOOL CBCGPProp::AddSubItem(CBCGPProp* pProp)
{
    // Refuses null, this entry itself, an entry that already has a parent, and an entry already in
    // a list.
    if (!pProp || pProp == this || pProp->m_pParent || pProp->m_pWndList)
        return FALSE;
    // Walks up from this entry, because adding one of its ancestors would form a cycle.
    for (CBCGPProp* p = this; p; p = p->m_pParent)
        if (p == pProp)
            return FALSE;
    m_lstSubItems.emplace_back(pProp);
    pProp->m_pParent = this;
    // The whole added subtree takes this entry's list.
    pProp->SetOwnerList(m_pWndList);
    if (m_pWndList && m_pWndList->GetSafeHwnd())
        m_pWndList->AdjustLayout();
    return TRUE;
}

CBCGPProp* CBCGPProp::GetSubItem(int nIndex) const
{
    // An index out of range gives nullptr.
    return nIndex >= 0 && nIndex < GetSubItemsCount() ? m_lstSubItems[size_t(nIndex)].get() : nullptr;
}

void CBCGPProp::SetOwnerList(CBCGPPropList* pWndList)
{
    m_pWndList = pWndList;
    for (auto& p : m_lstSubItems)
        p->SetOwnerList(pWndList);
}

void CBCGPProp::SetName(LPCSTR lpszName, BOOL bRedraw)
{
    m_strName = lpszName;
    if (bRedraw)
        Redraw();
}

void CBCGPProp::SetDescription(LPCSTR lpszDescr)
{
    m_strDescr = lpszDescr;
    Redraw();
}

// --- Value

void CBCGPProp::SetValue(const _variant_t& varValue)
{
    // A value of another type is dropped without notice, while an entry with an empty value takes
    // any type.
    if (m_varValue.vt != VT_EMPTY && varValue.vt != m_varValue.vt)
        return;  // an entry keeps the type it was made with
    m_varValue = varValue;
    Redraw();
}

void CBCGPProp::SetOriginalValue(const _variant_t& varValue)
{
    m_varValueOrig = varValue;
    Redraw();
}

void CBCGPProp::ResetOriginalValue()
{
    m_varValue = m_varValueOrig;
    Redraw();
}

BOOL CBCGPProp::IsModified() const
{
    // Groups are never modified.
    return !m_bGroup && !VariantsEqual(m_varValue, m_varValueOrig);
}

CString CBCGPProp::FormatVariant(const _variant_t& var)
{
    char sz[64];
    switch (var.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return CString();
    case VT_BSTR: {
        CString str;
        AfxWideToAnsi(var.bstrVal ? var.bstrVal : L"", str);
        return str;
    }
    case VT_BOOL:
        // Any nonzero boolVal shows as True.
        return var.boolVal != VARIANT_FALSE ? "True" : "False";
    case VT_R4:
        std::snprintf(sz, sizeof sz, "%g", double(var.fltVal));
        return sz;
    case VT_R8:
        std::snprintf(sz, sizeof sz, "%g", var.dblVal);
        return sz;
    default:
        break;
    }
    if (IsIntegerType(var.vt)) {
        _variant_t v;
        // Integers are widened to 64 bits so that one format covers them all. VT_UI8 stays
        // unsigned, so a value such as 18446744073709551615 prints correctly.
        if (SUCCEEDED(::VariantChangeType(&v, Source(var), 0, var.vt == VT_UI8 ? VT_UI8 : VT_I8))) {
            if (v.vt == VT_UI8)
                std::snprintf(sz, sizeof sz, "%llu", static_cast<unsigned long long>(v.ullVal));
            else
                std::snprintf(sz, sizeof sz, "%lld", static_cast<long long>(v.llVal));
            return sz;
        }
    }
    // Other types use the platform's conversion to text, and a failed conversion shows as empty.
    _variant_t text;
    if (FAILED(::VariantChangeType(&text, Source(var), 0, VT_BSTR)))
        return CString();
    CString str;
    AfxWideToAnsi(text.bstrVal ? text.bstrVal : L"", str);
    return str;
}

BOOL CBCGPProp::ParseVariant(const CString& strText, VARTYPE vt, _variant_t& varResult)
{
    CString str(strText);
    // Strings are stored exactly as typed, without trimming, and an entry with an empty value
    // becomes a string.
    if (vt == VT_BSTR || vt == VT_EMPTY) {
        varResult = _variant_t(static_cast<LPCSTR>(str));
        return TRUE;
    }
    // For every other type, surrounding spaces are ignored, and an empty result is refused below.
    str.Trim();
    if (vt == VT_BOOL) {
        if (str.CompareNoCase("True") == 0)
            varResult = _variant_t(true);
        else if (str.CompareNoCase("False") == 0)
            varResult = _variant_t(false);
        else
            return FALSE;
        return TRUE;
    }
    if (str.IsEmpty())
        return FALSE;
    VARIANT parsed;
    ::VariantInit(&parsed);
    char* pEnd = nullptr;
    // errno is cleared so that an ERANGE below comes only from this parse.
    errno = 0;
    if (IsIntegerType(vt)) {
        if (vt == VT_UI8) {
            // strtoull would turn "-1" into the largest value, so a leading minus sign is refused.
            if (str[0] == '-')
                return FALSE;
            parsed.vt = VT_UI8;
            parsed.ullVal = std::strtoull(str, &pEnd, 10);
        } else {
            parsed.vt = VT_I8;
            parsed.llVal = std::strtoll(str, &pEnd, 10);
        }
    } else if (vt == VT_R4 || vt == VT_R8) {
        // Floating-point text is parsed as a double; the conversion below narrows it to VT_R4 when
        // needed.
        parsed.vt = VT_R8;
        parsed.dblVal = std::strtod(str, &pEnd);
    } else {
        // Other types through the platform's conversion from text.
        _variant_t text(static_cast<LPCSTR>(str));
        _variant_t converted;
        if (FAILED(::VariantChangeType(&converted, &text, 0, vt)))
            return FALSE;
        varResult = converted;
        return TRUE;
    }
    // The whole text must be used up. "12abc" stops at 'a' and "0x10" stops at 'x', so both fail.
    if (errno == ERANGE || !pEnd || *pEnd != '\0')
        return FALSE;
    _variant_t converted;
    // The conversion fails on overflow of the target type.
    if (FAILED(::VariantChangeType(&converted, &parsed, 0, vt)))
        return FALSE;
    varResult = converted;
    return TRUE;
}

CString CBCGPProp::FormatProperty()
{
    if (m_bGroup) {
        if (!m_bIsValueList)
            return CString();
        // A value list shows its entries' values as one.
        CString str;
        // A value list whose entries show "1" and "2" shows "1, 2".
        for (size_t i = 0; i < m_lstSubItems.size(); ++i) {
            if (i > 0)
                str += ", ";
            str += m_lstSubItems[i]->FormatProperty();
        }
        return str;
    }
    return FormatVariant(m_varValue);
}

BOOL CBCGPProp::TextToVar(const CString& strText)
{
    if (m_bGroup)
        return FALSE;
    // With fixed options, only the exact text of an option is accepted, and case matters.
    if (!m_bAllowEdit && !m_lstOptions.empty()) {
        bool bFound = false;
        for (const CString& option : m_lstOptions)
            bFound = bFound || option == strText;
        if (!bFound)
            return FALSE;
    }
    _variant_t v;
    if (!ParseVariant(strText, m_varValue.vt, v))
        return FALSE;
    if (m_bEnableSpin) {
        _variant_t n;
        // The spin range is checked on the value converted to 64 bits by the platform, which
        // rounds fractions. A type that does not convert is refused.
        if (FAILED(::VariantChangeType(&n, &v, 0, VT_I8)) || n.llVal < m_nMinValue || n.llVal > m_nMaxValue)
            return FALSE;
    }
    // The value is written only after every check has passed; reporting is left to the callers.
    m_varValue = v;
    return TRUE;
}

void CBCGPProp::CommitValue(const _variant_t& varValue)
{
    // An equal value causes no redraw and no report.
    if (VariantsEqual(varValue, m_varValue))
        return;
    m_varValue = varValue;
    Redraw();
    NotifyChanged();
}

void CBCGPProp::NotifyChanged()
{
    if (!m_pWndList)
        return;
    // While editing ends, the report waits until the editor is gone.
    if (m_pWndList->m_bEndingEdit)
        m_pWndList->m_pChangedWhileEnding = this;
    else
        m_pWndList->OnPropertyChanged(this);
}

BOOL CBCGPProp::SetValueFromText(const CString& strText)
{
    // The old value is kept to decide whether anything changed.
    _variant_t varOld = m_varValue;
    if (!TextToVar(strText))
        return FALSE;
    if (!VariantsEqual(varOld, m_varValue)) {
        Redraw();
        NotifyChanged();
    }
    return TRUE;
}

BOOL CBCGPProp::IsInPlaceDropped() const
{
    // Only combo box editors, used for options, can have an open list.
    return m_pWndInPlace && m_pWndInPlace->GetSafeHwnd() && !m_lstOptions.empty() &&
           m_pWndInPlace->SendMessage(CB_GETDROPPEDSTATE) != 0;
}

void CBCGPProp::Redraw()
{
    if (m_pWndList && m_pWndList->GetSafeHwnd()) {
        // A value list's row shows this entry's value too.
        if (m_pParent && m_pParent->m_bIsValueList && !m_pParent->m_Rect.IsRectEmpty())
            m_pWndList->InvalidateRect(m_pParent->m_Rect, FALSE);
        if (!m_Rect.IsRectEmpty())
            m_pWndList->InvalidateRect(m_Rect, FALSE);
        // The description area is repainted on every redraw.
        m_pWndList->InvalidateRect(m_pWndList->GetDescriptionRect(), FALSE);
    }
}

// --- Options and spin

BOOL CBCGPProp::AddOption(LPCSTR lpszOption, BOOL bInsertUnique)
{
    if (!lpszOption)
        return FALSE;
    // When bInsertUnique is set, an option already present, matched exactly with case, is refused.
    if (bInsertUnique)
        for (const CString& option : m_lstOptions)
            if (option == lpszOption)
                return FALSE;
    m_lstOptions.emplace_back(lpszOption);
    return TRUE;
}

LPCSTR CBCGPProp::GetOption(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetOptionCount() ? static_cast<LPCSTR>(m_lstOptions[size_t(nIndex)]) : nullptr;
}

void CBCGPProp::EnableSpinControl(BOOL bEnable, int nMin, int nMax)
{
    m_bEnableSpin = bEnable;
    // The bounds are put in order, so (10, 1) gives a range of 1 to 10.
    m_nMinValue = nMin < nMax ? nMin : nMax;
    m_nMaxValue = nMin < nMax ? nMax : nMin;
}

// --- State

void CBCGPProp::Enable(BOOL bEnable)
{
    m_bEnabled = bEnable;
    Redraw();
}

void CBCGPProp::Expand(BOOL bExpand)
{
    // An unchanged state skips the relayout.
    if (m_bExpanded == bExpand)
        return;
    m_bExpanded = bExpand;
    if (m_pWndList && m_pWndList->GetSafeHwnd()) {
        // The search starts at the selected entry's parent, so the selection moves only when it
        // lies strictly below this entry.
        if (!bExpand && m_pWndList->GetCurSel()) {
            // A selection inside the collapsed part moves up to this entry.
            for (CBCGPProp* p = m_pWndList->GetCurSel()->m_pParent; p; p = p->m_pParent)
                if (p == this) {
                    m_pWndList->SetCurSel(this, FALSE);
                    break;
                }
        }
        m_pWndList->AdjustLayout();
    }
}

BOOL CBCGPProp::IsSelected() const
{
    return m_pWndList && m_pWndList->GetCurSel() == this;
}

// --- Geometry

int CBCGPProp::GetNameOffset() const
{
    // Top-level rows keep their box in the gutter; deeper entries with sub-entries put their
    // box where their children's names start, and their own name one step further.
    int cy = m_pWndList->GetRowHeight();
    if (m_nLevel == 0)
        return cy;
    // With a row height of 20, a top-level row gives 20, a level-2 entry without children gives
    // 40, and a level-2 entry with children gives 60.
    return (m_nLevel + (m_lstSubItems.empty() ? 0 : 1)) * cy;
}

CRect CBCGPProp::GetExpandBoxRect() const
{
    if (m_Rect.IsRectEmpty() || m_lstSubItems.empty() || !m_pWndList)
        return CRect();
    int cy = m_pWndList->GetRowHeight();
    // The box is a square of one row height just left of the name.
    int x = m_Rect.left + GetNameOffset() - cy;
    return CRect(x, m_Rect.top, x + cy, m_Rect.bottom);
}

CRect CBCGPProp::GetNameRect() const
{
    if (m_Rect.IsRectEmpty() || !m_pWndList)
        return CRect();
    int x = m_Rect.left + GetNameOffset();
    // Plain groups span the whole row; other entries stop at the left column's width.
    int right = (m_bGroup && !m_bIsValueList) ? m_Rect.right : m_Rect.left + m_pWndList->GetLeftColumnWidth();
    // The right edge is kept at or past the left edge, so the rectangle is never inverted.
    return CRect(x, m_Rect.top, right > x ? right : x, m_Rect.bottom);
}

CRect CBCGPProp::GetValueRect() const
{
    if (m_Rect.IsRectEmpty() || !m_pWndList || (m_bGroup && !m_bIsValueList))
        return CRect();
    // The value area starts one pixel past the left column and ends one pixel above the row's
    // bottom.
    int left = m_Rect.left + m_pWndList->GetLeftColumnWidth() + 1;
    return CRect(left, m_Rect.top, m_Rect.right, m_Rect.bottom - 1);
}

CRect CBCGPProp::GetButtonRect() const
{
    CRect rect = GetValueRect();
    if (rect.IsRectEmpty() || GetButtonKind() == NoButton)
        return CRect();
    int cx = m_pWndList->GetRowHeight();
    // The button is a square of one row height at the right, narrowed to the value area when that
    // is smaller.
    rect.left = rect.right - cx > rect.left ? rect.right - cx : rect.left;
    return rect;
}

// --- Editing

CBCGPProp::ButtonKind CBCGPProp::GetButtonKind() const
{
    if (m_bGroup || !m_bEnabled)
        return NoButton;
    // The base class shows a button only for options.
    return m_lstOptions.empty() ? NoButton : DropDownButton;
}

BOOL CBCGPProp::HasTextEditor() const
{
    return !m_bGroup && m_bEnabled;
}

void CBCGPProp::OnClickButton(CPoint point)
{
    if (!m_pWndList)
        return;
    // The drop-down button of the options opens the combo box's list.
    if (!m_pWndInPlace)
        m_pWndList->EditItem(this, &point);
    if (m_pWndInPlace && !m_lstOptions.empty())
        m_pWndInPlace->SendMessage(CB_SHOWDROPDOWN, TRUE);
}

CWnd* CBCGPProp::CreateInPlaceEdit(CRect rectEdit)
{
    HFONT hFont = m_pWndList->GetListFont();
    if (!m_lstOptions.empty()) {
        auto pCombo = std::make_unique<CBCGPPropEditWnd>(m_pWndList, m_strValidChars);
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL |
                        (m_bAllowEdit ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
        // The rectangle is tall enough for the selection field plus eight items. With a row height
        // of 20, it is 180 pixels.
        CRect rectCombo(rectEdit.left, rectEdit.top, rectEdit.right,
                        rectEdit.top + m_pWndList->GetRowHeight() * (kComboVisibleItems + 1));
        if (!pCombo->CreateEx(0, "COMBOBOX", "", dwStyle, rectCombo, m_pWndList, 0x3001))
            return nullptr;
        pCombo->SetFont(hFont, FALSE);
        // The selection field fits the row.
        pCombo->SendMessage(CB_SETITEMHEIGHT, WPARAM(-1), m_pWndList->GetRowHeight() - 6);
        CString strValue = FormatProperty();
        int nSel = -1;
        for (size_t i = 0; i < m_lstOptions.size(); ++i) {
            pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_lstOptions[i])));
            // The current value is preselected by exact text. If there is no match, index -1
            // leaves nothing selected.
            if (m_lstOptions[i] == strValue)
                nSel = int(i);
        }
        pCombo->SendMessage(CB_SETCURSEL, WPARAM(nSel));
        if (m_bAllowEdit) {
            pCombo->SetWindowText(strValue);
            COMBOBOXINFO info = {};
            info.cbSize = sizeof info;
            // The inner edit box of an editable combo is subclassed so that it gets the same key
            // handling and character filter.
            if (::GetComboBoxInfo(pCombo->m_hWnd, &info) && info.hwndItem) {
                m_pWndInnerEdit = std::make_unique<CBCGPPropEditWnd>(m_pWndList, m_strValidChars);
                m_pWndInnerEdit->SubclassWindow(info.hwndItem);
            }
        }
        return pCombo.release();
    }

    auto pEdit = std::make_unique<CBCGPPropEditWnd>(m_pWndList, m_strValidChars);
    CRect rect = rectEdit;
    // The edit box is inset within the value area.
    rect.left += 3;
    rect.top += 2;
    rect.bottom -= 1;
    // Room is left at the right for the spin control.
    if (m_bEnableSpin)
        rect.right -= m_pWndList->GetRowHeight();
    if (!pEdit->CreateEx(0, "EDIT", GetEditText(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, m_pWndList, 0x3001))
        return nullptr;
    pEdit->SetFont(hFont, FALSE);
    pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    if (m_bEnableSpin) {
        auto pSpin = std::make_unique<CWnd>();
        CRect rectSpin(rect.right, rectEdit.top, rectEdit.right, rectEdit.bottom);
        // Not aligned to the buddy: that would narrow the edit box at every attachment.
        if (pSpin->CreateEx(0, UPDOWN_CLASSA, "",
                            WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, rectSpin,
                            m_pWndList, 0x3002)) {
            pSpin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pEdit->m_hWnd));
            // The spin range comes from EnableSpinControl.
            pSpin->SendMessage(UDM_SETRANGE32, WPARAM(m_nMinValue), LPARAM(m_nMaxValue));
            _variant_t n;
            // If the value does not convert to VT_I4, the spin keeps its default position.
            if (SUCCEEDED(::VariantChangeType(&n, &m_varValue, 0, VT_I4)))
                pSpin->SendMessage(UDM_SETPOS32, 0, n.lVal);
            // The spin is kept only if it was created; the edit box works without it.
            m_pWndSpin = std::move(pSpin);
        }
    }
    return pEdit.release();
}

BOOL CBCGPProp::OnEdit(LPPOINT)
{
    if (!HasTextEditor() || !m_pWndList || m_Rect.IsRectEmpty())
        return FALSE;
    CRect rect = GetValueRect();
    // Options use the combo box's own button in place of the drawn one.
    if (GetButtonKind() != NoButton && m_lstOptions.empty())
        rect.right = GetButtonRect().left;
    // The editor is virtual, so subclasses supply their own, such as the picker; it is owned by
    // m_pWndInPlace.
    m_pWndInPlace.reset(CreateInPlaceEdit(rect));
    if (!m_pWndInPlace) {
        // Clears whatever partial state the failed attempt left.
        OnEndEdit();
        return FALSE;
    }
    m_pWndInPlace->SetFocus();
    // All the text is selected in edit boxes and editable combos; a drop-down list has no text
    // field to select.
    if (m_lstOptions.empty() || m_bAllowEdit)
        m_pWndInPlace->SendMessage(m_lstOptions.empty() ? EM_SETSEL : CB_SETEDITSEL, 0,
                                   m_lstOptions.empty() ? -1 : MAKELPARAM(0, -1));
    return TRUE;
}

BOOL CBCGPProp::OnUpdateValue()
{
    if (!m_pWndInPlace || !m_pWndInPlace->GetSafeHwnd())
        return FALSE;
    CString strText;
    m_pWndInPlace->GetWindowText(strText);
    _variant_t varOld = m_varValue;
    // On bad text the system beeps, the value stays unchanged, and FALSE is returned.
    if (!TextToVar(strText)) {
        ::MessageBeep(MB_ICONWARNING);
        return FALSE;
    }
    if (!VariantsEqual(varOld, m_varValue)) {
        Redraw();
        NotifyChanged();
    }
    return TRUE;
}

void CBCGPProp::OnEndEdit()
{
    // The inner edit box goes with its combo box.
    if (m_pWndSpin && m_pWndSpin->GetSafeHwnd())
        m_pWndSpin->DestroyWindow();
    if (m_pWndInPlace && m_pWndInPlace->GetSafeHwnd())
        m_pWndInPlace->DestroyWindow();
    // The inner edit's window went away with its combo box, so only its object is released here.
    m_pWndInnerEdit.reset();
    m_pWndSpin.reset();
    m_pWndInPlace.reset();
}

// The base class ignores editor notifications.
void CBCGPProp::OnEditorNotify(NMHDR*)
{
}

void CBCGPProp::OnEditorCommand(UINT nCode)
{
    // A choice from the open list ends editing with that choice.
    if (nCode == CBN_SELENDOK && m_pWndInPlace && !m_bAllowEdit &&
        m_pWndInPlace->SendMessage(CB_GETDROPPEDSTATE) != 0)
        m_pWndList->PostMessage(CBCGPPropList::WM_ENDEDIT_POSTED, m_pWndList->m_nEditSession, 1);
}

// --- Drawing

void CBCGPProp::DrawValueText(CDC* pDC, CRect rect, LPCSTR lpszText)
{
    // The text is inset 4 pixels on the left and 2 on the right, and cut with an ellipsis when too
    // long.
    rect.DeflateRect(4, 0, 2, 0);
    pDC->DrawText(lpszText, -1, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CBCGPProp::OnDrawName(CDC* pDC, CRect rect)
{
    rect.DeflateRect(3, 0, 2, 0);
    pDC->DrawText(m_strName, -1, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CBCGPProp::OnDrawValue(CDC* pDC, CRect rect)
{
    DrawValueText(pDC, rect, FormatProperty());
}

void CBCGPProp::OnDrawButton(CDC* pDC, CRect rectButton)
{
    // Options draw a combo-box arrow; any other button kind draws a push button labelled "...".
    if (GetButtonKind() == DropDownButton) {
        ::DrawFrameControl(pDC->GetSafeHdc(), rectButton, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        return;
    }
    ::DrawFrameControl(pDC->GetSafeHdc(), rectButton, DFC_BUTTON, DFCS_BUTTONPUSH);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->DrawText("...", 3, rectButton, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}
