// CBCGPToolbarEditBoxButton: a toolbar button that is a real edit control, a child of
// the toolbar. Enter sends the button's command to the frame; a change of its text is
// copied into every other box of the same command on any toolbar. While empty it shows
// its prompt.
#pragma once

#include "uikit/bars/BCGPToolbarButton.h"
#include "framework/CommonControls.h"

#include <memory>

class CBCGPToolbarEditBoxButton;

// The edit control of a box.
class CBCGPToolbarEditCtrl : public CEdit
{
    DECLARE_DYNAMIC(CBCGPToolbarEditCtrl)

public:
    explicit CBCGPToolbarEditCtrl(CBCGPToolbarEditBoxButton& button) : m_button(button) {}

protected:
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CBCGPToolbarEditBoxButton& m_button;
    bool m_bTracking = false;
};

class CBCGPToolbarEditBoxButton : public CBCGPToolbarButton
{
    DECLARE_SERIAL(CBCGPToolbarEditBoxButton)

public:
    static const int nDefaultWidth = 150;

    CBCGPToolbarEditBoxButton();
    // dwStyle: the edit control's own style (WS_CHILD and WS_VISIBLE are added); iWidth:
    // the edit's width in pixels (0: the default).
    CBCGPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
    ~CBCGPToolbarEditBoxButton() override;

    // The edit control, or nullptr while the button is on no toolbar with a window.
    CEdit* GetEditBox() const { return m_pWndEdit.get(); }
    // The edit control's text (the kept text while there is no control).
    CString GetContents() const;
    void SetContents(const CString& strContents);

    // The hint shown while the box is empty; clrPrompt -1 is the kit's default colour.
    void SetPrompt(LPCSTR lpszPrompt, COLORREF clrPrompt = COLORREF(-1));
    const CString& GetPrompt() const { return m_strPrompt; }
    COLORREF GetPromptColor() const { return m_clrPrompt; }
    static COLORREF GetDefaultPromptColor() { return ::GetSysColor(COLOR_GRAYTEXT); }

    DWORD GetEditStyle() const { return m_dwEditStyle; }
    int GetWidth() const { return m_iWidth; }
    void SetWidth(int iWidth);

    void SetStyle(UINT nStyle) override;
    void CopyFrom(const CBCGPToolbarButton& src) override;
    void Serialize(CBCGPButtonArchive& ar) override;
    void DrawButton(CDC* pDC, const CRect& rect, CBCGPToolBarImageSet* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    CSize CalcButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    void OnShow(BOOL bShow) override;
    // A box needs the width of a row: an upright toolbar hides it, text kept.
    BOOL IsShownInColumn() const override { return FALSE; }
    HWND GetHwnd() const override { return m_pWndEdit ? m_pWndEdit->m_hWnd : nullptr; }
    // A box shows its control, neither image nor text.
    BOOL CanChooseImageOrText() const override { return FALSE; }

    // Enter in the edit control: the command goes to the frame.
    virtual void OnEnter();
    // The edit control's text changed: the other boxes of the command take it.
    virtual void OnTextChanged();

    // The first box of uiCmd on any toolbar that has a window, or nullptr.
    static CBCGPToolbarEditBoxButton* GetByCmd(UINT uiCmd);

protected:
    // Makes the child controls inside rect (the edit's part of it is EditRect()).
    virtual BOOL CreateControls(CWnd* pWndParent);
    virtual void DestroyControls();
    // Room taken right of the edit (by an up-down control).
    virtual int GetExtraWidth() const { return 0; }
    // The box's frame within the button, and the edit control within the frame.
    CRect FrameRect() const;
    CRect EditRect() const;
    static int TextHeight();
    // The frame that the box's commands go to.
    CWnd* GetFrame() const;

    int m_iWidth = nDefaultWidth;
    DWORD m_dwEditStyle = ES_AUTOHSCROLL;
    CString m_strContents;
    CString m_strPrompt;
    COLORREF m_clrPrompt = COLORREF(-1);
    std::unique_ptr<CBCGPToolbarEditCtrl> m_pWndEdit;
};
