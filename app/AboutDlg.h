// The about box, with the maker's address as a link.
#pragma once

#include "uikit/UiKit.h"

class CAboutDlg : public CBCGPDialog
{
public:
    CAboutDlg();
    ~CAboutDlg() override = default;

    CBCGPURLLinkButton m_btnURL;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
