// CSettingDlgBar: the dockable settings pane (template IDD_SETTINGS) with the camera and
// recording controls. When its window is created it fills the recording settings from the
// initialisation file next to the program; it reads nothing back and writes nothing.
#pragma once

#include "uikit/frame/BCGPDialogBar.h"
#include "uikit/controls/BCGPEdit.h"

#include <optional>

class CSettingDlgBar : public CBCGPDialogBar
{
public:
    CSettingDlgBar();
    // Destroys the window, if any, while the edits bound to its controls still exist.
    ~CSettingDlgBar() override;

    // The initialisation file: the program's own path up to the last "." of its file name
    // (the whole path when the name has none), then ".ini"; empty when that path has no
    // exact form in the ANSI code page, so that the defaults hold.
    static CString GetIniPath();
    static CString IniPathFromModulePath(LPCWSTR lpszModulePath);
    // Test seam: points the pane at another file; std::nullopt returns to the program's own.
    // Returns the one set before.
    static std::optional<CString> SetIniPathOverride(std::optional<CString> path);

protected:
    CBCGPEdit m_wndNotes;
    CBCGPEdit m_wndOutputDir;
    int m_nRecMode = 0;         // "RecMode": 0 AVI, any other value image sequence
    BOOL m_bResize = FALSE;     // "ResizeFlag" read 1
    int m_bOptimizeMono8 = 0;   // "OptimizeMono8" as read
    int m_bAsJPEG = 0;          // "AsJPEG" as read

    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
