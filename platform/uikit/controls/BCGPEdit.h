// CBCGPEdit: the kit's edit control. It can carry a browse button ("...") at its right
// edge, inside its border; a click on it opens the shell's folder browser, and the folder
// chosen becomes the edit's text.
#pragma once

#include "framework/CommonControls.h"

#include <shlobj.h>

class CBCGPEdit : public CEdit
{
    DECLARE_DYNAMIC(CBCGPEdit)

public:
    enum BrowseMode
    {
        BrowseMode_None,
        BrowseMode_Folder,
    };

    CBCGPEdit() = default;
    ~CBCGPEdit() override = default;

    // Shows the browse button; the folder browser gets lpszTitle and ulFlags (BIF_*).
    // Works before and after the edit's window exists.
    void EnableFolderBrowseButton(LPCSTR lpszTitle = nullptr, UINT ulFlags = BIF_RETURNONLYFSDIRS);
    BrowseMode GetMode() const { return m_mode; }
    CString GetBrowseTitle() const { return m_strBrowseTitle; }
    UINT GetBrowseFlags() const { return m_ulBrowseFlags; }
    // The browse button in the edit's window coordinates; empty without one.
    CRect GetBrowseButtonRect() const;

    // The button was clicked: asks for a folder and puts it into the edit.
    virtual void OnBrowse();

protected:
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    int CalcButtonWidth();
    void DrawBrowseButton();
    // A point on the screen over the browse button.
    BOOL IsOverButton(CPoint ptScreen) const;

    BrowseMode m_mode = BrowseMode_None;
    CString m_strBrowseTitle;
    UINT m_ulBrowseFlags = BIF_RETURNONLYFSDIRS;
    int m_nButtonWidth = 0;
    BOOL m_bButtonPressed = FALSE;    // the mouse went down on the button and is held
    BOOL m_bButtonHighlighted = FALSE;  // ... and is over it
};
