// The control colours a themed dialog and a themed dialog bar give their controls.
#include <gtest/gtest.h>

#include "KitHost.h"
#include "resource.h"
#include "uikit/controls/BCGPDialog.h"
#include "uikit/frame/BCGPDialogBar.h"
#include "uikit/theme/BCGPVisualManager.h"


using namespace vela_test;

namespace {

struct CtlColorCase
{
    const char* name;
    const char* szClass;
    DWORD dwStyle;
    UINT message;      // what the control sends its parent
    bool bEditColors;  // editor colours, else the face's
};

// Disabled and read-only edits send WM_CTLCOLORSTATIC and look like statics; a combo box's
// list reaches the parent through the combo box.
const CtlColorCase kCases[] = {
    {"edit", "Edit", 0, WM_CTLCOLOREDIT, true},
    {"disabled edit", "Edit", WS_DISABLED, WM_CTLCOLORSTATIC, false},
    {"read-only edit", "Edit", ES_READONLY, WM_CTLCOLORSTATIC, false},
    {"list box", "ListBox", 0, WM_CTLCOLORLISTBOX, true},
    {"combo box list", "ComboBox", CBS_DROPDOWNLIST, WM_CTLCOLORLISTBOX, true},
    {"static", "Static", 0, WM_CTLCOLORSTATIC, false},
    {"button", "Button", BS_PUSHBUTTON, WM_CTLCOLORBTN, false},
};

// Makes the case's control in hParent and returns the window that sends the message.
HWND MakeControl(HWND hParent, const CtlColorCase& c, UINT nID)
{
    HWND hCtrl = ::CreateWindowExA(0, c.szClass, "", WS_CHILD | c.dwStyle, 0, 0, 80, 60, hParent,
                                   reinterpret_cast<HMENU>(UINT_PTR(nID)), ::GetModuleHandleA(nullptr), nullptr);
    if (!hCtrl || ::lstrcmpiA(c.szClass, "ComboBox") != 0)
        return hCtrl;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    return ::GetComboBoxInfo(hCtrl, &info) ? info.hwndList : nullptr;
}

// Sends each case's message to the themed window and checks the brush and the colours set.
void ExpectThemedColors(HWND hParent)
{
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    const CBCGPVisualManager::Palette& palette = pManager->GetPalette();
    ASSERT_NE(palette.clrEditBack, palette.clrFace);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    UINT nID = 5000;
    for (const CtlColorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        HWND hCtrl = MakeControl(hParent, c, nID++);
        ASSERT_NE(hCtrl, nullptr);
        ::SetTextColor(hDC, RGB(1, 2, 3));
        ::SetBkColor(hDC, RGB(4, 5, 6));
        const LRESULT lResult = ::SendMessageA(hParent, c.message, reinterpret_cast<WPARAM>(hDC),
                                               reinterpret_cast<LPARAM>(hCtrl));
        if (c.bEditColors) {
            EXPECT_EQ(lResult, reinterpret_cast<LRESULT>(pManager->GetEditBackgroundBrush()));
            EXPECT_EQ(::GetBkColor(hDC), palette.clrEditBack);
            EXPECT_EQ(::GetTextColor(hDC), palette.clrEditText);
        } else {
            EXPECT_EQ(lResult, reinterpret_cast<LRESULT>(pManager->GetFrameBackgroundBrush()));
            EXPECT_EQ(::GetBkColor(hDC), palette.clrFace);
            EXPECT_EQ(::GetTextColor(hDC), CBCGPDialog::GetTextColor());
        }
    }
    ::DeleteDC(hDC);
}

} // namespace

TEST(ThemedCtlColor, DialogGivesEditorColoursOnlyToWhatTakesInput)
{
    KitHost host;
    CBCGPDialog dialog(IDD_ABOUTBOX);
    dialog.EnableVisualManagerStyle(TRUE);
    ASSERT_TRUE(dialog.Create(IDD_ABOUTBOX, host.frame));
    ExpectThemedColors(dialog.m_hWnd);
    dialog.DestroyWindow();
}

TEST(ThemedCtlColor, DialogBarGivesEditorColoursOnlyToWhatTakesInput)
{
    KitHost host;
    CBCGPDialogBar bar;
    ASSERT_TRUE(bar.Create("Settings", host.frame, TRUE, IDD_SETTINGS, WS_CHILD | CBRS_LEFT, 1001));
    bar.EnableVisualManagerStyle(TRUE);
    ExpectThemedColors(bar.m_hWnd);
    bar.DestroyWindow();
}
