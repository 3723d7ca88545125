// CBCGPToolbarNameDialog: the small modal dialog that asks for a toolbar's name when the user
// makes a new toolbar or renames one. OK is refused while the name is empty.
#pragma once

#include "framework/Framework.h"

#include <functional>

class CBCGPToolbarNameDialog : public CDialog
{
    DECLARE_DYNAMIC(CBCGPToolbarNameDialog)

public:
    enum
    {
        IDC_TOOLBAR_NAME = 1001,
    };

    // lpszName: the name the edit control starts with.
    CBCGPToolbarNameDialog(CWnd* pParentWnd, LPCSTR lpszCaption, LPCSTR lpszName);

    // IDOK with the name (without surrounding blanks) in m_strName, or IDCANCEL.
    INT_PTR DoModal() override;

    // Test seam: answers the dialog in place of the user: gets the name it starts with,
    // returns TRUE for OK with the name entered in it, FALSE for Cancel. Returns the one
    // set before.
    typedef std::function<BOOL(CString& strName)> NameSeam;
    static NameSeam SetNameSeam(NameSeam seam);

    CString m_strName;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnNameChange();

    DECLARE_MESSAGE_MAP()

private:
    CString m_strCaption;
};
