// The application: visual themes, toolbar options, start-up, idle pacing and the about box.
#pragma once

#include "uikit/UiKit.h"

class CVelaPlayerApp : public CBCGPWinApp, public CBCGPWorkspace
{
public:
    CVelaPlayerApp();
    ~CVelaPlayerApp() override;

    BOOL InitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    void BeforeLoadState() override;

protected:
    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CVelaPlayerApp theApp;
