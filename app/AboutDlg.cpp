/*
 * Builds the about box from its dialog resource with the visual manager's styling, and binds the
 * link button to its control.
 */
#include "app/AboutDlg.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CBCGPDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CBCGPDialog(IDD_ABOUTBOX)
{
    EnableVisualManagerStyle(TRUE, TRUE);
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CBCGPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_LINK, m_btnURL);
}
