// CBCGPMessageBox: the kit's themed message box, built from a message-box parameter record;
// BCGPMessageBox runs one modally. Tests answer boxes through BCGPSetMessageBoxProc.
#pragma once

#include "uikit/controls/BCGPDialog.h"

#include <vector>

// The platform's record, then the kit's options. Built zeroed, with cbSize set and the
// kit's options at their defaults.
struct BCGP_MSGBOXPARAMS : public MSGBOXPARAMSA
{
    BCGP_MSGBOXPARAMS()
    {
        MSGBOXPARAMSA& base = *this;
        base = MSGBOXPARAMSA{};
        cbSize = sizeof(MSGBOXPARAMSA);
    }

    // The system's caption and border instead of the visual manager's.
    BOOL bUseNativeCaption = FALSE;
};

class CBCGPMessageBox : public CBCGPDialog
{
    DECLARE_DYNAMIC(CBCGPMessageBox)

public:
    explicit CBCGPMessageBox(const BCGP_MSGBOXPARAMS* pParams);
    ~CBCGPMessageBox() override;

    // Runs the box owned by hwndOwner (none: no window is disabled); the id of the button
    // chosen (IDOK, IDCANCEL, IDYES ...), or 0 when the box cannot be made.
    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls();
    bool HasButton(UINT nID) const;

    BCGP_MSGBOXPARAMS m_params;
    CString m_strText;
    CString m_strCaption;
    std::vector<UINT> m_buttons;
    UINT m_nDefaultButton = 0;
    HICON m_hIcon = nullptr;
    bool m_bOwnIcon = false;
};

// Shows a themed message box; returns the id of the button chosen.
int BCGPMessageBox(const BCGP_MSGBOXPARAMS* pParams);

// Test seam: a procedure set here gets the record instead of a box being shown, and its
// result is returned. nullptr shows boxes again; returns the one set before.
typedef int (*BCGP_MSGBOXPROC)(const BCGP_MSGBOXPARAMS* pParams);
BCGP_MSGBOXPROC BCGPSetMessageBoxProc(BCGP_MSGBOXPROC pfn);
