// CBCGPProp: one entry of the property grid: a category (group) or a value with a name,
// a description and a variant value. Entries nest: a category or a value entry owns the
// sub-entries added to it and deletes them with itself.
#pragma once

#include "framework/Framework.h"

#include <comdef.h>

#include <memory>
#include <vector>

class CBCGPPropList;

// A list of texts, given to the grid by copy.
typedef CList<CString, const CString&> CStringList;

// An in-place editor control (edit box, combo box, date picker) of the grid: hands Enter,
// Esc and the loss of the focus to its list, and filters typed characters.
class CBCGPPropEditWnd : public CWnd
{
public:
    CBCGPPropEditWnd(CBCGPPropList* pWndList, LPCSTR lpszValidChars)
        : m_pWndList(pWndList), m_strValidChars(lpszValidChars)
    {
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CBCGPPropList* m_pWndList;
    CString m_strValidChars;
};

class CBCGPProp : public CObject
{
    DECLARE_DYNAMIC(CBCGPProp)
    friend class CBCGPPropList;

public:
    // A category.
    CBCGPProp(const CString& strGroupName, DWORD_PTR dwData = 0, BOOL bIsValueList = FALSE);
    // A value entry. A Boolean value offers "True" and "False" as its options. The edit mask
    // and template are kept for the caller; typed characters are limited to lpszValidChars
    // when it is given.
    CBCGPProp(const CString& strName, const _variant_t& varValue, LPCSTR lpszDescr = nullptr, DWORD_PTR dwData = 0,
              LPCSTR lpszEditMask = nullptr, LPCSTR lpszEditTemplate = nullptr, LPCSTR lpszValidChars = nullptr);
    ~CBCGPProp() override;
    CBCGPProp(const CBCGPProp&) = delete;
    CBCGPProp& operator=(const CBCGPProp&) = delete;

    // --- Structure
    // Takes ownership of pProp; FALSE (ownership not taken) when pProp is null or placed already.
    BOOL AddSubItem(CBCGPProp* pProp);
    int GetSubItemsCount() const { return int(m_lstSubItems.size()); }
    CBCGPProp* GetSubItem(int nIndex) const;
    CBCGPProp* GetParent() const { return m_pParent; }
    CBCGPPropList* GetPropList() const { return m_pWndList; }
    BOOL IsGroup() const { return m_bGroup; }
    BOOL IsValueList() const { return m_bIsValueList; }

    // --- Name, description, data
    LPCSTR GetName() const { return m_strName; }
    void SetName(LPCSTR lpszName, BOOL bRedraw = TRUE);
    LPCSTR GetDescription() const { return m_strDescr; }
    void SetDescription(LPCSTR lpszDescr);
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    LPCSTR GetEditMask() const { return m_strEditMask; }
    LPCSTR GetEditTemplate() const { return m_strEditTempl; }
    LPCSTR GetValidChars() const { return m_strValidChars; }

    // --- Value
    virtual const _variant_t& GetValue() const { return m_varValue; }
    virtual void SetValue(const _variant_t& varValue);
    const _variant_t& GetOriginalValue() const { return m_varValueOrig; }
    virtual void SetOriginalValue(const _variant_t& varValue);
    // Makes the value its original again.
    virtual void ResetOriginalValue();
    // The value differs from its original.
    virtual BOOL IsModified() const;
    // The value as the grid shows it.
    virtual CString FormatProperty();
    // Takes text typed or pasted for the value; FALSE (value unchanged) when it does not parse
    // for the value's type, or lies outside the spin range.
    virtual BOOL TextToVar(const CString& strText);
    // TextToVar, and a report to the list's parent when the value changed.
    BOOL SetValueFromText(const CString& strText);

    // --- Options, free typing, spin control
    // Appends an option; with bInsertUnique an option present already is not added again.
    BOOL AddOption(LPCSTR lpszOption, BOOL bInsertUnique = TRUE);
    void RemoveAllOptions() { m_lstOptions.clear(); }
    int GetOptionCount() const { return int(m_lstOptions.size()); }
    LPCSTR GetOption(int nIndex) const;
    // FALSE: the value can only be chosen from the options, not typed.
    void AllowEdit(BOOL bAllow = TRUE) { m_bAllowEdit = bAllow; }
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    void EnableSpinControl(BOOL bEnable = TRUE, int nMin = 0, int nMax = 0);
    BOOL IsSpinEnabled() const { return m_bEnableSpin; }
    int GetMinValue() const { return m_nMinValue; }
    int GetMaxValue() const { return m_nMaxValue; }

    // --- State
    virtual void Enable(BOOL bEnable = TRUE);
    BOOL IsEnabled() const { return m_bEnabled; }
    void Expand(BOOL bExpand = TRUE);
    BOOL IsExpanded() const { return m_bExpanded; }
    // The entry has a row in the list (its parents are expanded and the search lets it
    // through); the row may be scrolled out of view.
    BOOL IsVisible() const { return m_nRow >= 0; }
    BOOL IsSelected() const;
    BOOL IsInPlaceEditing() const { return m_pWndInPlace != nullptr; }
    CWnd* GetInPlaceWnd() const { return m_pWndInPlace.get(); }
    CWnd* GetSpinWnd() const { return m_pWndSpin.get(); }

    // --- Geometry, in the list's client coordinates; empty while the row is out of view
    CRect GetRect() const { return m_Rect; }
    CRect GetExpandBoxRect() const;
    CRect GetNameRect() const;
    CRect GetValueRect() const;
    CRect GetButtonRect() const;

    // --- How the entry is edited
    enum ButtonKind
    {
        NoButton,
        DropDownButton,  // opens a list or a popup
        BrowseButton,    // "...": opens a dialog
    };
    virtual ButtonKind GetButtonKind() const;
    // The value can be typed into an in-place editor.
    virtual BOOL HasTextEditor() const;
    // The button (or, for an entry without a text editor, the value cell) was clicked.
    virtual void OnClickButton(CPoint point);

protected:
    // Creates the in-place editor; lptClick is the click that started editing, if any.
    virtual BOOL OnEdit(LPPOINT lptClick);
    virtual CWnd* CreateInPlaceEdit(CRect rectEdit);
    // Takes the editor's content as the value; FALSE when it was rejected.
    virtual BOOL OnUpdateValue();
    // Destroys the editors.
    virtual void OnEndEdit();
    // A notification from the in-place editor.
    virtual void OnEditorNotify(NMHDR* pNMHDR);
    virtual void OnEditorCommand(UINT nCode);
    // The editor shows a drop-down part that may hold the focus for a while.
    virtual BOOL IsInPlaceDropped() const;
    // The text the editor starts with.
    virtual CString GetEditText() { return FormatProperty(); }

    virtual void OnDrawName(CDC* pDC, CRect rect);
    virtual void OnDrawValue(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rectButton);
    void DrawValueText(CDC* pDC, CRect rect, LPCSTR lpszText);

    // Sets the value and reports the change to the list's parent when it differs.
    void CommitValue(const _variant_t& varValue);
    void NotifyChanged();
    void Redraw();
    void SetOwnerList(CBCGPPropList* pWndList);
    int GetNameOffset() const;
    static CString FormatVariant(const _variant_t& var);
    static BOOL ParseVariant(const CString& strText, VARTYPE vt, _variant_t& varResult);

    CString m_strName;
    CString m_strDescr;
    CString m_strEditMask;
    CString m_strEditTempl;
    CString m_strValidChars;
    DWORD_PTR m_dwData = 0;
    _variant_t m_varValue;
    _variant_t m_varValueOrig;
    BOOL m_bGroup = FALSE;
    BOOL m_bIsValueList = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bExpanded = TRUE;
    BOOL m_bAllowEdit = TRUE;
    BOOL m_bEnableSpin = FALSE;
    int m_nMinValue = 0;
    int m_nMaxValue = 0;
    std::vector<CString> m_lstOptions;
    std::vector<std::unique_ptr<CBCGPProp>> m_lstSubItems;
    CBCGPProp* m_pParent = nullptr;
    CBCGPPropList* m_pWndList = nullptr;

    // Set by the list's layout.
    CRect m_Rect;
    int m_nRow = -1;
    int m_nLevel = 0;

    std::unique_ptr<CWnd> m_pWndInPlace;
    std::unique_ptr<CWnd> m_pWndSpin;
    std::unique_ptr<CWnd> m_pWndInnerEdit;  // the edit box inside an editable combo box
};
