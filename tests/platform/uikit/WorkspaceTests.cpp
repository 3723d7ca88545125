// The kit's application layer and saved workspace: visual themes switched by commands,
// the theme recorded at exit and restored with the state, window placement, the order in
// which the state is loaded, bars and panes saved and restored (toolbars with their rows,
// places and floating frames), user images and tools,
// context menus; and the kit's dialogs: themed dialog, link button and message box.
#include <gtest/gtest.h>

#include "BarsHost.h"
#include "KitHost.h"
#include "WorkspaceHost.h"
#include "mainframe/MainFrameWiring.h"
#include "harness/ScopedSeam.h"
#include "resource.h"
#include "harness/Fixtures.h"
#include "uikit/core/BCGPContextMenuManager.h"
#include "uikit/controls/BCGPDialog.h"
#include "uikit/controls/BCGPMessageBox.h"
#include "uikit/core/BCGPShellExecute.h"
#include "uikit/bars/BCGPToolBar.h"
#include "uikit/controls/BCGPURLLinkButton.h"
#include "uikit/workspace/BCGPUserToolsManager.h"
#include "uikit/theme/BCGPVisualManager2007.h"
#include "uikit/theme/BCGPVisualManager2010.h"
#include "uikit/theme/BCGPVisualManager2013.h"
#include "uikit/theme/BCGPVisualManagerVS2012.h"
#include "uikit/workspace/BCGPWinApp.h"
#include "uikit/workspace/BCGPWorkspace.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vela_test;

namespace {


// Makes the frame the way the document template does (LoadFrame, so the workspace loads
// its state), shows it, and closes it with WM_CLOSE (so the workspace saves it).
class FrameHost
{
public:
    // Tests that check the restored placement or show command pass false, so the host itself never
    // calls ShowWindow.
    explicit FrameHost(bool bShow = true)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(KitView);
        frame = new WsFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
            frame = nullptr;  // deleted with its window
            return;
        }
        // SW_SHOWNOACTIVATE keeps focus where it was, and PaintNow draws the frame so pixel checks
        // see a painted window.
        if (bShow) {
            frame->ShowWindow(SW_SHOWNOACTIVATE);
            PaintNow(frame->m_hWnd);
        }
    }
    // Destroys a frame that was not closed, then pumps pending messages so posted cleanup runs
    // before the next TestApp or frame is made.
    ~FrameHost()
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        PumpPending();
    }
    FrameHost(const FrameHost&) = delete;
    FrameHost& operator=(const FrameHost&) = delete;

    // WM_CLOSE takes the frame's normal closing path, not a bare DestroyWindow. The pointer is
    // cleared because the window and its object go away with the close, which leaves the
    // destructor nothing to destroy.
    void Close()
    {
        frame->SendMessage(WM_CLOSE);
        frame = nullptr;
        PumpPending();
    }

    WsFrame* frame = nullptr;
};

// --- Registry

bool ReadDword(LPCSTR lpszKey, LPCSTR lpszValue, DWORD& value)
{
    // RRF_RT_REG_DWORD makes a value of any other type read as failure. size goes in as the buffer
    // size and comes back as the stored size.
    DWORD size = sizeof value;
    return ::RegGetValueA(HKEY_CURRENT_USER, lpszKey, lpszValue, RRF_RT_REG_DWORD, nullptr, &value, &size) ==
           ERROR_SUCCESS;
}

// Creates the key path as needed and stores bytes of any type and length, so tests can plant
// damaged values such as short DWORDs or text. The ASSERT only returns from this function on
// failure.
void WriteValue(LPCSTR lpszKey, LPCSTR lpszValue, DWORD dwType, const void* pData, DWORD cbData)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, lpszKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, lpszValue, 0, dwType, static_cast<const BYTE*>(pData), cbData);
    ::RegCloseKey(hKey);
}

void WriteDword(LPCSTR lpszKey, LPCSTR lpszValue, DWORD value)
{
    WriteValue(lpszKey, lpszValue, REG_DWORD, &value, sizeof value);
}

// For example, SubKey("WindowPlacement") gives kSettingsKey followed by "\\WindowPlacement".
std::string SubKey(const std::string& sub)
{
    return std::string(kSettingsKey) + "\\" + sub;
}

// With kPaneId 100 this is the Settings key followed by "\\ControlBars\\100", the same key
// BarKey(100) builds.
std::string PaneKey()
{
    char sub[64];
    std::snprintf(sub, sizeof sub, "ControlBars\\%u", kPaneId);
    return SubKey(sub);
}

// --- Pixels and menus

COLORREF WindowPixel(HWND hWnd, int x, int y)
{
    // GetWindowDC measures from the window's top-left corner, non-client area included, so caption
    // and border pixels can be read.
    HDC hDC = ::GetWindowDC(hWnd);
    COLORREF clr = ::GetPixel(hDC, x, y);
    ::ReleaseDC(hWnd, hDC);
    return clr;
}

// A pixel of the pane's caption left of its text.
COLORREF PaneCaptionPixel(CBCGPDockingControlBar& pane)
{
    // Two pixels in from the caption's left edge at its vertical centre, clear of the caption
    // text, so only the caption fill is sampled.
    CRect rect = pane.GetCaptionRect();
    return WindowPixel(pane.m_hWnd, rect.left + 2, rect.CenterPoint().y);
}

// Lets the frame update every item of a popup menu and its submenus, as opening them does.
void UpdatePopup(CWnd* pFrame, HMENU hPopup)
{
    // WM_INITMENUPOPUP runs the frame's update handlers, which set enabled and checked states. The
    // loop then descends into each item that opens a submenu, since GetSubMenu returns null for
    // plain items.
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i) {
        if (HMENU hSub = ::GetSubMenu(hPopup, i))
            UpdatePopup(pFrame, hSub);
    }
}

// Two levels down: the third item of the menu bar's second popup.
HMENU AppearanceMenu(CWnd* pFrame)
{
    // "视图(&V)" > "界面风格(&A)"
    return ::GetSubMenu(::GetSubMenu(::GetMenu(pFrame->m_hWnd), 1), 2);
}

struct ItemState
{
    bool bEnabled;
    bool bRadioChecked;
};

// Looks the item up by command id (FALSE). If the id is not in the menu the call fails, mii stays
// zeroed, and the item reads as enabled and not checked.
ItemState MenuItemState(HMENU hMenu, UINT nCmd)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STATE | MIIM_FTYPE;
    ::GetMenuItemInfoA(hMenu, nCmd, FALSE, &mii);
    // An item counts as radio-checked only when it is both checked and of radio-check type, so a
    // plain check mark does not count.
    return ItemState{(mii.fState & MFS_DISABLED) == 0,
                     (mii.fState & MFS_CHECKED) != 0 && (mii.fType & MFT_RADIOCHECK) != 0};
}

// Compares every byte of the two palettes, so one differing colour makes them different.
bool SamePalette(const CBCGPVisualManager::Palette& a, const CBCGPVisualManager::Palette& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

int Luminance(COLORREF clr)
{
    // Weighted luma with the BT.601 weights, scaled by 1000. White gives 255, and pure red gives
    // 255*299/1000 = 76 after integer division.
    return (GetRValue(clr) * 299 + GetGValue(clr) * 587 + GetBValue(clr) * 114) / 1000;
}

// --- Bitmap files

// A 24-bit bitmap file; the header fields can be spoilt by the caller.
std::string BitmapFile(int cx, int cy, DWORD dwCompression = BI_RGB, size_t nCutPixels = 0)
{
    // Each row is rounded up to a whole number of 4-byte words. cx = 16 gives (384 + 31) / 32 * 4
    // = 48 bytes; cx = 3 gives 9 bytes padded to 12.
    const int stride = ((cx * 24 + 31) / 32) * 4;
    BITMAPFILEHEADER bfh = {};
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = cx;
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = dwCompression;
    // The standard bitmap file signature; the pixels start right after the two headers.
    bfh.bfType = 0x4D42;
    bfh.bfOffBits = sizeof bfh + sizeof bih;
    // A negative height means rows stored top-down, so its absolute value sizes the pixel data.
    // bfSize always states the full size, even when pixels are cut below.
    const size_t nPixels = size_t(stride) * size_t(cy < 0 ? -cy : cy);
    bfh.bfSize = DWORD(bfh.bfOffBits + nPixels);
    std::string file(reinterpret_cast<const char*>(&bfh), sizeof bfh);
    file.append(reinterpret_cast<const char*>(&bih), sizeof bih);
    // Drops up to nCutPixels bytes from the end, never more than there are. With stride 48, cy 16
    // and a cut of 10, 758 filler bytes are written under a header that promises 768.
    file.append(nPixels - (nCutPixels < nPixels ? nCutPixels : nPixels), '\x7F');
    return file;
}

// Runs the test with the working directory in a fresh folder.
class InTempFolder
{
public:
    // The folder member is built before the body switches into it. The destructor body restores
    // the old directory before the member is destroyed, so the folder is never the current
    // directory when it goes away.
    InTempFolder() : m_folder("vela-ws")
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_szOld);
        ::SetCurrentDirectoryA(m_folder.Path().c_str());
    }
    ~InTempFolder() { ::SetCurrentDirectoryA(m_szOld); }
    InTempFolder(const InTempFolder&) = delete;
    InTempFolder& operator=(const InTempFolder&) = delete;

    std::string File(const char* pszName) const { return m_folder.File(pszName); }

private:
    TempFolder m_folder;
    char m_szOld[MAX_PATH] = "";
};

// --- Seams

struct ShellCall
{
    std::string strOperation;
    std::string strFile;
    int nWaitCursors;
};
// Shared by the seam and the tests; SetUp clears it before each test.
std::vector<ShellCall> g_shellCalls;

// Records the operation, the file (null becomes empty) and how many wait cursors are active during
// the call. 42 is above 32, which ShellExecute callers read as success.
HINSTANCE RecordShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR, INT)
{
    g_shellCalls.push_back(ShellCall{lpOperation ? lpOperation : "", lpFile ? lpFile : "", AfxGetWaitCursorCount()});
    return reinterpret_cast<HINSTANCE>(INT_PTR(42));
}

} // namespace

// Each test starts and ends with the profile key deleted, and the shell seam records calls instead
// of running anything.
class WorkspaceTest : public ::testing::Test
{
protected:
    // Built with the kit's setter for its shell-execute hook; SetUp points it at
    // RecordShellExecute.
    ScopedSeam<BCGP_SHELLEXECUTEPROC> m_shell{&BCGPSetShellExecuteProc};

    // The whole profile tree is removed so no state saved by an earlier test is loaded.
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        g_shellCalls.clear();
        m_shell.Set(&RecordShellExecute);
    }
    // A TestApp switches the global theme to 17, so the default look is put back for the suites
    // that run after this one.
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        RestoreDefaultLook();
    }
};

// --- Visual themes

TEST_F(WorkspaceTest, ThemeCommandsAreEnabledMarkTheActiveThemeAndSwitchTheLookAtOnce)
{
    TestApp app;
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    HMENU hAppearance = AppearanceMenu(host.frame);
    ASSERT_NE(hAppearance, nullptr);

    // Menu states are only right after the update handlers run, so the popup is updated before
    // each read.
    UpdatePopup(host.frame, hAppearance);
    for (const ThemeRow& row : kThemes) {
        ItemState state = MenuItemState(hAppearance, row.nCmd);
        EXPECT_TRUE(state.bEnabled) << row.nCmd;
        // Only theme 17, the one TestApp's constructor selects, carries the radio mark.
        EXPECT_EQ(state.bRadioChecked, row.nTheme == 17) << row.nCmd;
    }
    // Compared with the dark palette's caption colour, which shows the frame was painted in the
    // startup theme.
    EXPECT_EQ(PaneCaptionPixel(host.frame->m_wndPane),
              CBCGPVisualManagerVS2012::StylePalette(CBCGPVisualManagerVS2012::VS2012_Dark).clrCaption);

    // "Office 2010 Look (Blue)" from the menu.
    host.frame->SendMessage(WM_COMMAND, 32837);
    // 32837 is the kThemes row for theme 13, and the switch happens on the command itself; no
    // restart or reload is needed.
    EXPECT_EQ(app.GetVisualTheme(), 13);
    EXPECT_TRUE(CBCGPVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CBCGPVisualManager2010)));
    PaintNow(host.frame->m_hWnd);
    EXPECT_EQ(PaneCaptionPixel(host.frame->m_wndPane),
              CBCGPVisualManager2010::StylePalette(CBCGPVisualManager2010::Office2010_Blue).clrCaption);

    // Updated again so the radio mark has moved from 32842 (theme 17) to 32837.
    UpdatePopup(host.frame, hAppearance);
    EXPECT_TRUE(MenuItemState(hAppearance, 32837).bRadioChecked);
    EXPECT_FALSE(MenuItemState(hAppearance, 32842).bRadioChecked);
}

TEST_F(WorkspaceTest, ACommandWithoutARegisteredThemeIsDisabledAndSwitchesNothing)
{
    // Registers only the first two kThemes rows, themes 1 and 2.
    TestApp app(2);  // Office 2000 and Office XP only
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    HMENU hAppearance = AppearanceMenu(host.frame);
    UpdatePopup(host.frame, hAppearance);
    EXPECT_TRUE(MenuItemState(hAppearance, 32827).bEnabled);
    // 32842 belongs to theme 17, which this app never registered, so its item is disabled.
    EXPECT_FALSE(MenuItemState(hAppearance, 32842).bEnabled);

    host.frame->SendMessage(WM_COMMAND, 32842);
    // Sending the disabled command anyway leaves theme 17, which the constructor set even though
    // it is not registered here.
    EXPECT_EQ(app.GetVisualTheme(), 17);
    host.frame->SendMessage(WM_COMMAND, 32827);
    EXPECT_EQ(app.GetVisualTheme(), 2);
}

TEST_F(WorkspaceTest, EveryThemeHasItsOwnColoursAndVS2012DarkIsDark)
{
    TestApp app;
    std::vector<CBCGPVisualManager::Palette> palettes;
    std::set<CRuntimeClass*> classes;
    for (const ThemeRow& row : kThemes) {
        // Every registered theme number is accepted, and the loop also collects each palette and
        // manager class.
        ASSERT_TRUE(app.SetVisualTheme(row.nTheme)) << row.nTheme;
        EXPECT_EQ(app.GetVisualTheme(), row.nTheme);
        palettes.push_back(CBCGPVisualManager::GetInstance()->GetPalette());
        classes.insert(CBCGPVisualManager::GetInstance()->GetRuntimeClass());
        // The texts and glyphs of bars stay readable on the bars.
        const CBCGPVisualManager::Palette& p = palettes.back();
        // Glyph and face must differ by at least 90 luma levels in every theme.
        EXPECT_GE(std::abs(Luminance(p.clrGlyph) - Luminance(p.clrFace)), 90) << row.nTheme;
    }
    // Compares every pair once: with 21 rows that is 21 * 20 / 2 = 210 pairs, and no two palettes
    // may match.
    for (size_t i = 0; i < palettes.size(); ++i) {
        for (size_t j = i + 1; j < palettes.size(); ++j)
            EXPECT_FALSE(SamePalette(palettes[i], palettes[j])) << kThemes[i].nTheme << " " << kThemes[j].nTheme;
    }
    // The 21 themes use 12 distinct manager classes, so several themes share one class with
    // different styles.
    EXPECT_EQ(classes.size(), 12u);

    app.SetVisualTheme(17);
    EXPECT_LT(Luminance(CBCGPVisualManager::GetInstance()->GetPalette().clrFace), 64);
    // 9 is the only number from 0 to 21 missing from kThemes, and 22 and 99 lie past it; each is
    // refused and theme 17 stays.
    for (int nNoTheme : {-1, 9, 22, 99}) {
        EXPECT_FALSE(app.SetVisualTheme(nNoTheme)) << nNoTheme;
        EXPECT_EQ(app.GetVisualTheme(), 17);
    }
}

TEST_F(WorkspaceTest, TheThemeRecordedAtExitIsTheOneTheNextLoadSwitchesTo)
{
    {
        TestApp app;
        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        // Close saves the frame's state, and ExitInstance records the theme in use, here 17.
        host.Close();
        app.ExitInstance();
    }
    DWORD dwTheme = 0;
    ASSERT_TRUE(ReadDword(kSettingsKey, "RecentVisualTheme", dwTheme));
    EXPECT_EQ(dwTheme, 17u);

    {
        TestApp app;
        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        // Switches to theme 13 so the next exit records 13 in place of 17.
        host.frame->SendMessage(WM_COMMAND, 32837);
        host.Close();
        app.ExitInstance();
    }
    ASSERT_TRUE(ReadDword(kSettingsKey, "RecentVisualTheme", dwTheme));
    EXPECT_EQ(dwTheme, 13u);

    TestApp app;
    // Right after construction the app still has theme 17; the recorded 13 is applied only when
    // the frame loads the state.
    EXPECT_EQ(app.GetVisualTheme(), 17);
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    EXPECT_EQ(app.GetVisualTheme(), 13);
    EXPECT_TRUE(SamePalette(CBCGPVisualManager::GetInstance()->GetPalette(),
                            CBCGPVisualManager2010::StylePalette(CBCGPVisualManager2010::Office2010_Blue)));
}

struct StoredTheme
{
    const char* name;
    DWORD dwType;
    std::string data;
};

class RecordedThemeNoCommandMapsTo : public WorkspaceTest, public ::testing::WithParamInterface<StoredTheme>
{
};

TEST_P(RecordedThemeNoCommandMapsTo, KeepsTheme17)
{
    const StoredTheme& c = GetParam();
    // The raw bytes are written with the case's type, so a wrong type or size reaches the loader
    // as stored.
    WriteValue(kSettingsKey, "RecentVisualTheme", c.dwType, c.data.data(), DWORD(c.data.size()));
    TestApp app;
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    // None of the stored values is a registered theme held as a 4-byte REG_DWORD, so each one
    // leaves the constructor's theme 17 and its dark palette.
    EXPECT_EQ(app.GetVisualTheme(), 17);
    EXPECT_TRUE(SamePalette(CBCGPVisualManager::GetInstance()->GetPalette(),
                            CBCGPVisualManagerVS2012::StylePalette(CBCGPVisualManagerVS2012::VS2012_Dark)));
}

// The DWORD's four bytes in memory order, as REG_DWORD stores them.
std::string Dword(DWORD v)
{
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// 0xFFFFFFFF is -1 as an int. "13" as REG_SZ includes its terminating null (3 bytes), REG_BINARY
// holds 13 under the wrong type, and the REG_QWORD case is 8 bytes long.
INSTANTIATE_TEST_SUITE_P(
    Values, RecordedThemeNoCommandMapsTo,
    ::testing::Values(StoredTheme{"Negative", REG_DWORD, Dword(0xFFFFFFFFu)},
                      StoredTheme{"Unregistered9", REG_DWORD, Dword(9)}, StoredTheme{"Past21", REG_DWORD, Dword(22)},
                      StoredTheme{"Large", REG_DWORD, Dword(99)}, StoredTheme{"Huge", REG_DWORD, Dword(0x80000011u)},
                      StoredTheme{"Text", REG_SZ, std::string("13", 3)},
                      StoredTheme{"Binary", REG_BINARY, Dword(13)},
                      StoredTheme{"Qword", REG_QWORD, Dword(13) + Dword(0)}),
    [](const ::testing::TestParamInfo<StoredTheme>& info) { return std::string(info.param.name); });

// --- Window placement

TEST_F(WorkspaceTest, ThePlacementSavedOnCloseIsTheOneTheNextFrameIsCreatedWith)
{
    {
        TestApp app;
        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        // Moves to (110, 90) with size 640x480, so the rectangle saved on close is (110, 90, 750,
        // 570).
        host.frame->SetWindowPos(nullptr, 110, 90, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        host.Close();
    }
    TestApp app;
    // SW_SHOWDEFAULT is replaced by the saved show command when the frame loads, which is why
    // SW_SHOWNORMAL is expected.
    app.m_nCmdShow = SW_SHOWDEFAULT;
    FrameHost host(false);
    ASSERT_NE(host.frame, nullptr);
    CRect rect;
    host.frame->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(110, 90, 750, 570));
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWNORMAL);
}

TEST_F(WorkspaceTest, AFrameSavedMaximisedComesBackMaximisedOverTheWorkArea)
{
    {
        TestApp app;
        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        host.frame->SetWindowPos(nullptr, 110, 90, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        // The normal rectangle is set before maximising, so the save holds both a normal rectangle
        // and a maximised show command.
        host.frame->ShowWindow(SW_MAXIMIZE);
        // Lets the maximise finish before IsZoomed is checked.
        PumpPending();
        ASSERT_TRUE(host.frame->IsZoomed());
        host.Close();
    }
    TestApp app;
    FrameHost host(false);
    ASSERT_NE(host.frame, nullptr);
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect rect;
    host.frame->GetWindowRect(&rect);
    // The frame is created over the work area, and the app's show command becomes
    // SW_SHOWMAXIMIZED.
    EXPECT_EQ(rect, work);
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWMAXIMIZED);
}

struct PlacementCase
{
    const char* name;
    // Saved rectangle in work-area units: fractions are of the work area's size, from its
    // top-left corner.
    double left, top, right, bottom;
    bool bApplied;
    double expLeft, expTop, expRight, expBottom;
};

class SavedPlacement : public WorkspaceTest, public ::testing::WithParamInterface<PlacementCase>
{
};

// Plants a placement built from work-area fractions, then checks where a new frame is created.
TEST_P(SavedPlacement, IsFittedToTheWorkAreaOrIgnored)
{
    const PlacementCase& c = GetParam();
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Maps a fraction to pixels, truncating toward zero. On a 1920x1040 work area at (0,0),
    // at(0.1, 0.1) is (192, 104).
    auto at = [&](double fx, double fy) {
        return CPoint(work.left + int(fx * work.Width()), work.top + int(fy * work.Height()));
    };
    auto span = [](CPoint a, CPoint b) { return CRect(a.x, a.y, b.x, b.y); };
    RECT saved = span(at(c.left, c.top), at(c.right, c.bottom));
    // Rect is stored as a 16-byte binary RECT, next to a normal show command.
    WriteValue(SubKey("WindowPlacement").c_str(), "Rect", REG_BINARY, &saved, sizeof saved);
    WriteDword(SubKey("WindowPlacement").c_str(), "ShowCmd", SW_SHOWNORMAL);

    TestApp app;
    FrameHost host(false);
    ASSERT_NE(host.frame, nullptr);
    CRect rect;
    host.frame->GetWindowRect(&rect);
    // An applied placement must match exactly. An ignored one is only required not to start at the
    // saved corner, since the default position is not fixed.
    if (c.bApplied)
        EXPECT_EQ(rect, span(at(c.expLeft, c.expTop), at(c.expRight, c.expBottom)));
    else
        EXPECT_NE(rect.TopLeft(), CRect(saved).TopLeft());
}

// OffTheLeftAndTop is moved by (0.2, 0.1) to (0, 0, 0.5, 0.5) and keeps its size, while
// OffTheRight is kept as saved. Larger rectangles are cut to the work area, or only their width
// when only that is too large. Outside, zero-width and inverted rectangles are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedPlacement,
    ::testing::Values(PlacementCase{"Inside", 0.1, 0.1, 0.5, 0.5, true, 0.1, 0.1, 0.5, 0.5},
                      PlacementCase{"OffTheLeftAndTop", -0.2, -0.1, 0.3, 0.4, true, 0, 0, 0.5, 0.5},
                      PlacementCase{"OffTheRight", 0.8, 0.2, 1.2, 0.6, true, 0.8, 0.2, 1.2, 0.6},
                      PlacementCase{"LargerThanTheWorkArea", -0.1, -0.1, 1.3, 1.2, true, 0, 0, 1, 1},
                      PlacementCase{"WiderThanTheWorkArea", 0.2, 0.2, 1.5, 0.6, true, 0, 0.2, 1, 0.6},
                      PlacementCase{"Outside", 1.5, 1.5, 1.9, 1.9, false, 0, 0, 0, 0},
                      PlacementCase{"Empty", 0.3, 0.3, 0.3, 0.6, false, 0, 0, 0, 0},
                      PlacementCase{"Inverted", 0.6, 0.6, 0.2, 0.2, false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(WorkspaceTest, ADamagedPlacementIsIgnoredAndAMinimisedStartKeepsItsShowCommand)
{
    CRect saved(100, 100, 500, 400);
    // Only 12 of the RECT's 16 bytes are stored, so the placement, its maximised show command
    // included, is ignored and SW_SHOWDEFAULT stays.
    WriteValue(SubKey("WindowPlacement").c_str(), "Rect", REG_BINARY, &saved, 12);
    WriteDword(SubKey("WindowPlacement").c_str(), "ShowCmd", SW_SHOWMAXIMIZED);
    {
        TestApp app;
        app.m_nCmdShow = SW_SHOWDEFAULT;
        FrameHost host(false);
        ASSERT_NE(host.frame, nullptr);
        EXPECT_EQ(app.m_nCmdShow, SW_SHOWDEFAULT);
    }
    // With the full rectangle stored, a start requested as minimised keeps SW_SHOWMINNOACTIVE
    // rather than taking the saved maximised command.
    WriteValue(SubKey("WindowPlacement").c_str(), "Rect", REG_BINARY, &saved, sizeof(RECT));
    TestApp app;
    app.m_nCmdShow = SW_SHOWMINNOACTIVE;
    FrameHost host(false);
    ASSERT_NE(host.frame, nullptr);
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWMINNOACTIVE);
}

// --- Loading the state

TEST_F(WorkspaceTest, StateLoadsOptionsThenThemeThenTheHookThenToolbarsThenPanesThenCustomizeEntries)
{
    InTempFolder folder;
    const CSize sizeImage = CBCGPToolBar::GetImageSize();
    // A strip exactly three button images wide, which the load must find as 3 user images.
    ASSERT_TRUE(WriteBytes(folder.File("UserImages.bmp"), BitmapFile(sizeImage.cx * 3, sizeImage.cy)));
    WriteDword(kSettingsKey, "RecentVisualTheme", 13);
    // Saved: the pane hidden and docked on the left.
    char sub[64];
    std::snprintf(sub, sizeof sub, "ControlBars\\%u", kPaneId);
    WriteDword(SubKey(sub).c_str(), "Visible", 0);
    WriteDword(SubKey(sub).c_str(), "Alignment", CBRS_ALIGN_LEFT);

    // The frame is made by hand, not through FrameHost, so both callbacks can be attached before
    // LoadFrame loads the state.
    TestApp app;
    std::vector<std::string> steps;
    auto* pNew = new WsFrame;
    // Runs from BeforeLoadState. By then the user images and the recorded theme 13 are loaded, and
    // steps shows it ran before the toolbar.
    app.m_onBeforeLoadState = [&] {
        steps.push_back("hook");
        EXPECT_NE(app.GetUserImages(), nullptr);
        EXPECT_EQ(app.GetUserImageCount(), 3);
        EXPECT_EQ(app.GetVisualTheme(), 13);
    };
    // Runs as the toolbar loads its state. The pane still has its created state (visible, bottom)
    // and the customize button is not there yet.
    pNew->m_wndToolBar.m_onLoadState = [&] {
        steps.push_back("toolbar");
        EXPECT_FALSE(pNew->m_wndToolBar.IsCustomizeButton());
        EXPECT_TRUE(pNew->m_wndPane.IsVisible());
        EXPECT_EQ(pNew->m_wndPane.GetCurrentAlignment(), DWORD(CBRS_ALIGN_BOTTOM));
    };
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(KitView);
    ASSERT_TRUE(pNew->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));

    // Afterwards the pane has its saved state (hidden, left) and the customize button has been
    // added: options, theme, hook, toolbars, panes, customize entries.
    EXPECT_EQ(steps, (std::vector<std::string>{"hook", "toolbar"}));
    EXPECT_FALSE(pNew->m_wndPane.IsVisible());
    EXPECT_EQ(pNew->m_wndPane.GetCurrentAlignment(), DWORD(CBRS_ALIGN_LEFT));
    EXPECT_TRUE(pNew->m_wndToolBar.IsCustomizeButton());
    pNew->DestroyWindow();
}

struct ImageFileCase
{
    const char* name;
    std::function<std::string(CSize)> make;
};

class UserImageFile : public WorkspaceTest, public ::testing::WithParamInterface<ImageFileCase>
{
};

// Whatever is wrong with the file, no user images are loaded and the count is 0. The theme proves
// the rest of the load went on.
TEST_P(UserImageFile, ThatIsNoStripOfButtonImagesIsIgnored)
{
    InTempFolder folder;
    ASSERT_TRUE(WriteBytes(folder.File("UserImages.bmp"), GetParam().make(CBCGPToolBar::GetImageSize())));
    WriteDword(kSettingsKey, "RecentVisualTheme", 13);
    TestApp app;
    FrameHost host(false);
    ASSERT_NE(host.frame, nullptr);
    EXPECT_EQ(app.GetUserImages(), nullptr);
    EXPECT_EQ(app.GetUserImageCount(), 0);
    // The rest of the state is loaded all the same.
    EXPECT_EQ(app.GetVisualTheme(), 13);
}

// Truncated is 10 bytes short of what its header states. HeaderOnly keeps the 14-byte file header
// plus 16 of the 40 info-header bytes. WrongHeight and NotWholeImages do not match the button
// size, Compressed is not BI_RGB, and ZeroWidth has no images.
INSTANTIATE_TEST_SUITE_P(
    Files, UserImageFile,
    ::testing::Values(
        ImageFileCase{"Garbage", [](CSize) { return std::string("this is no bitmap at all, just text", 35); }},
        ImageFileCase{"Empty", [](CSize) { return std::string(); }},
        ImageFileCase{"Truncated", [](CSize s) { return BitmapFile(s.cx * 2, s.cy, BI_RGB, 10); }},
        ImageFileCase{"HeaderOnly", [](CSize s) { return BitmapFile(s.cx * 2, s.cy).substr(0, 30); }},
        ImageFileCase{"WrongHeight", [](CSize s) { return BitmapFile(s.cx * 2, s.cy + 7); }},
        ImageFileCase{"NotWholeImages", [](CSize s) { return BitmapFile(s.cx * 2 + 3, s.cy); }},
        ImageFileCase{"Compressed", [](CSize s) { return BitmapFile(s.cx * 2, s.cy, BI_RLE8); }},
        ImageFileCase{"ZeroWidth", [](CSize s) { return BitmapFile(0, s.cy); }},
        ImageFileCase{"PixelsPastTheEnd",
                      [](CSize s) {
                          std::string f = BitmapFile(s.cx * 2, s.cy);
                          DWORD off = 0xFFFFFF00u;
                          // Byte 10 of the file header is bfOffBits, here set to point far past
                          // the end of the file.
                          std::memcpy(&f[10], &off, sizeof off);
                          return f;
                      }}),
    [](const ::testing::TestParamInfo<ImageFileCase>& info) { return std::string(info.param.name); });

TEST_F(WorkspaceTest, TheContextMenuIsRegisteredOnceHoweverOftenTheStateIsLoaded)
{
    TestApp app;
    FrameHost host(false);
    ASSERT_NE(host.frame, nullptr);
    // A second load after the one LoadFrame did; BeforeLoadState runs again.
    ASSERT_TRUE(app.LoadState(host.frame));
    // AddMenu accepts the first registration and refuses the repeat under the same name, so the
    // manager still holds a single menu.
    EXPECT_EQ(app.m_menuAdded, (std::vector<BOOL>{TRUE, FALSE}));
    CBCGPContextMenuManager* pManager = app.GetContextMenuManager();
    EXPECT_EQ(pManager->GetMenuCount(), 1);
    UINT uiResId = 0;
    HMENU hPopup = pManager->GetMenuByName("My menu", &uiResId);
    ASSERT_NE(hPopup, nullptr);
    EXPECT_EQ(uiResId, UINT(IDR_CONTEXT_MENU));
    // The registered popup is the resource's menu: three items, the first being Cut.
    EXPECT_EQ(::GetMenuItemCount(hPopup), 3);
    EXPECT_EQ(::GetMenuItemID(hPopup, 0), UINT(ID_EDIT_CUT));
}

// --- Bars and panes

TEST_F(WorkspaceTest, PanesAndToolbarsComeBackAsTheyWereWhenTheWindowClosed)
{
    {
        TestApp app;
        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        host.frame->DockControlBar(&host.frame->m_wndPane, AFX_IDW_DOCKBAR_RIGHT);
        // 220 is the size the restored pane must report through GetDockedSize(FALSE).
        host.frame->m_wndPane.SetDockedSize(FALSE, 220);
        host.frame->DockControlBar(&host.frame->m_wndToolBar, AFX_IDW_DOCKBAR_BOTTOM);
        // Removes one button; the restored toolbar must have the remaining 2, so its button list
        // is saved as well.
        ASSERT_TRUE(host.frame->m_wndToolBar.RemoveButton(0));
        host.Close();
    }
    TestApp app;
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    EXPECT_EQ(host.frame->m_wndPane.GetCurrentAlignment(), DWORD(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(host.frame->m_wndPane.GetDockedSize(FALSE), 220);
    EXPECT_EQ(host.frame->m_wndToolBar.GetCurrentAlignment(), DWORD(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(host.frame->m_wndToolBar.GetCount(), 2);
    EXPECT_TRUE(host.frame->m_wndPane.IsVisible());
}

TEST_F(WorkspaceTest, AFloatingPaneFloatsAgainWhereItWas)
{
    CRect rectFloat(300, 200, 600, 420);
    {
        TestApp app;
        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        ASSERT_TRUE(host.frame->m_wndPane.FloatControlBar(rectFloat));
        // Lets the floating frame settle before the close saves its rectangle.
        PumpPending();
        host.Close();
    }
    TestApp app;
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    ASSERT_TRUE(host.frame->m_wndPane.IsFloating());
    CRect rect;
    host.frame->m_wndPane.GetParentMiniFrame()->GetWindowRect(&rect);
    // The restored mini-frame has exactly the saved screen rectangle.
    EXPECT_EQ(rect, rectFloat);
}

TEST_F(WorkspaceTest, DamagedPaneStateIsLeftOut)
{
    char sub[64];
    std::snprintf(sub, sizeof sub, "ControlBars\\%u", kPaneId);
    const std::string key = SubKey(sub);
    // Every saved value is unusable: a two-side alignment, a visible flag of 7, floating with an
    // off-screen rectangle, and a huge docked size.
    WriteDword(key.c_str(), "Alignment", CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
    WriteDword(key.c_str(), "Visible", 7);
    WriteDword(key.c_str(), "Floating", 1);
    CRect offScreen(-30000, -30000, -29000, -29500);
    WriteValue(key.c_str(), "FloatRect", REG_BINARY, &offScreen, sizeof offScreen);
    WriteDword(key.c_str(), "DockedSize", 0x7FFFFFFF);

    TestApp app;
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    EXPECT_FALSE(host.frame->m_wndPane.IsFloating());
    // The pane keeps the place it was created with: docked at the bottom, 150 high from its Create
    // rectangle, and visible.
    EXPECT_EQ(host.frame->m_wndPane.GetCurrentAlignment(), DWORD(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(host.frame->m_wndPane.GetDockedSize(TRUE), 150);
    EXPECT_TRUE(host.frame->m_wndPane.IsVisible());
}

// --- Auto-hidden panes

TEST_F(WorkspaceTest, ACollapsedPaneComesBackAsATabOnItsSideWithItsSize)
{
    {
        TestApp app;
        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        CBCGPDockingControlBar& pane = host.frame->m_wndPane;
        host.frame->DockControlBar(&pane, AFX_IDW_DOCKBAR_RIGHT);
        pane.SetDockedSize(FALSE, 210);
        // Pinning switches the docked pane to auto-hide on its side, the right.
        ClickPin(pane);
        ASSERT_TRUE(pane.IsAutoHideMode());
        host.Close();
    }
    DWORD dwAutoHide = 0, dwAlignment = 0, dwVisible = 0;
    // The close stores auto-hide as 1 together with the side and a visible flag of 1.
    ASSERT_TRUE(ReadDword(PaneKey().c_str(), "AutoHide", dwAutoHide));
    EXPECT_EQ(dwAutoHide, 1u);
    ASSERT_TRUE(ReadDword(PaneKey().c_str(), "Alignment", dwAlignment));
    EXPECT_EQ(dwAlignment, DWORD(CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(ReadDword(PaneKey().c_str(), "Visible", dwVisible));
    EXPECT_EQ(dwVisible, 1u);

    TestApp app;
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.frame->m_wndPane;
    EXPECT_TRUE(pane.IsAutoHideMode());
    EXPECT_EQ(pane.GetCurrentAlignment(), DWORD(CBRS_ALIGN_RIGHT));
    // Collapsed: the pane's window is hidden, while the kit still counts the pane as shown.
    EXPECT_FALSE(::IsWindowVisible(pane.m_hWnd));
    EXPECT_TRUE(pane.IsVisible());
    CBCGPAutoHideBar* pStrip = host.frame->GetAutoHideBar(CBRS_ALIGN_RIGHT);
    ASSERT_NE(pStrip, nullptr);
    EXPECT_TRUE(pStrip->IsWindowVisible());
    // The strip on the right is visible and holds a non-empty tab for the pane.
    EXPECT_FALSE(pStrip->GetTabRect(&pane).IsRectEmpty());
    // Hovering the tab slides the pane out; its width is the docked size saved before the
    // collapse.
    HoverTab(pane);
    ASSERT_TRUE(pane.IsSlidOut());
    CRect rect;
    pane.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 210);

    // Docked again, it is saved as docked.
    ClickPin(pane);
    // Pinned again, the pane docks, and the next close stores auto-hide as 0.
    EXPECT_FALSE(pane.IsAutoHideMode());
    host.Close();
    ASSERT_TRUE(ReadDword(PaneKey().c_str(), "AutoHide", dwAutoHide));
    EXPECT_EQ(dwAutoHide, 0u);
}

TEST_F(WorkspaceTest, AClosedCollapsedPaneComesBackCollapsedWithoutItsTab)
{
    {
        TestApp app;
        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        ClickPin(host.frame->m_wndPane);
        // Hidden while collapsed, so both the auto-hide and the hidden state are saved.
        host.frame->m_wndPane.ShowControlBar(FALSE);
        host.Close();
    }
    TestApp app;
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPDockingControlBar& pane = host.frame->m_wndPane;
    EXPECT_TRUE(pane.IsAutoHideMode());
    EXPECT_FALSE(pane.IsVisible());
    CBCGPAutoHideBar* pStrip = host.frame->GetAutoHideBar(CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pStrip, nullptr);
    // The pane's bottom strip stays hidden while the pane is closed.
    EXPECT_FALSE(pStrip->IsWindowVisible());
    // Showing the pane brings its tab back on the strip, while the pane stays collapsed with its
    // window hidden.
    host.frame->ShowControlBar(&pane, TRUE, FALSE, TRUE);
    EXPECT_TRUE(pStrip->IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(pane.m_hWnd));
}

struct DamagedAutoHideCase
{
    const char* name;
    DWORD dwType;
    std::vector<BYTE> data;
};

class DamagedAutoHide : public WorkspaceTest, public ::testing::WithParamInterface<DamagedAutoHideCase>
{
};

TEST_P(DamagedAutoHide, IsIgnoredAndThePaneStaysDocked)
{
    const DamagedAutoHideCase& c = GetParam();
    // Only the auto-hide value is planted; the rest of the pane's state is absent.
    WriteValue(PaneKey().c_str(), "AutoHide", c.dwType, c.data.data(), DWORD(c.data.size()));
    TestApp app;
    FrameHost host;
    ASSERT_NE(host.frame, nullptr);
    EXPECT_FALSE(host.frame->m_wndPane.IsAutoHideMode());
    EXPECT_TRUE(::IsWindowVisible(host.frame->m_wndPane.m_hWnd));
    EXPECT_EQ(host.frame->m_wndPane.GetCurrentAlignment(), DWORD(CBRS_ALIGN_BOTTOM));
}

// Only a 4-byte REG_DWORD of 1 or 0 is accepted: 2, all bits set, text, one binary byte and a
// 2-byte DWORD all leave the pane docked at the bottom and visible.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedAutoHide,
    ::testing::Values(DamagedAutoHideCase{"Two", REG_DWORD, {2, 0, 0, 0}},
                      DamagedAutoHideCase{"AllBits", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}},
                      DamagedAutoHideCase{"Text", REG_SZ, {'1', 0}},
                      DamagedAutoHideCase{"Bytes", REG_BINARY, {1}},
                      DamagedAutoHideCase{"ShortDword", REG_DWORD, {1, 0}}),
    [](const ::testing::TestParamInfo<DamagedAutoHideCase>& info) { return std::string(info.param.name); });

// --- Toolbars' places

namespace {

bool ReadRect(LPCSTR lpszKey, RECT& rect)
{
    DWORD size = sizeof rect;
    // Success needs a REG_BINARY value exactly one RECT long, because RegGetValue also succeeds on
    // shorter data and only reports the smaller size.
    return ::RegGetValueA(HKEY_CURRENT_USER, lpszKey, "FloatRect", RRF_RT_REG_BINARY, nullptr, &rect, &size) ==
               ERROR_SUCCESS &&
           size == sizeof rect;
}

std::string BarKey(UINT nID)
{
    return SubKey("ControlBars\\" + std::to_string(nID));
}

// A bar's saved place: side, row and offset.
void WritePlace(UINT nID, DWORD dwSide, DWORD dwRow, DWORD dwOffset)
{
    // Writes a docked, visible place; tests overwrite single values afterwards to damage it.
    const std::string key = BarKey(nID);
    WriteDword(key.c_str(), "Alignment", dwSide);
    WriteDword(key.c_str(), "Row", dwRow);
    WriteDword(key.c_str(), "Offset", dwOffset);
    WriteDword(key.c_str(), "Floating", 0);
    WriteDword(key.c_str(), "Visible", 1);
}

// Falls back to a default-constructed place when the frame gives none, so later checks compare
// against defaults, never stale data.
CBCGPBarPlace PlaceIn(BarsFrame* pFrame, CBCGPBaseControlBar& bar)
{
    CBCGPBarPlace place;
    if (!pFrame->GetControlBarPlace(&bar, place))
        place = CBCGPBarPlace();
    return place;
}

CRect ScreenRect(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

// The three bars BarsHost makes, in the order they are created.
const UINT kMenuBarId = AFX_IDW_MENUBAR;
const UINT kMainToolBarId = AFX_IDW_TOOLBAR;
const UINT kDisplayToolBarId = IDR_DISPLAY_MODE_TOOLBAR;

} // namespace

TEST_F(WorkspaceTest, ToolbarsComeBackOnTheirSidesRowsAndPlacesAndFloatingWhereTheyFloated)
{
    CBCGPBarPlace displayPlace;
    CRect rectFloat;
    {
        TestApp app;
        BarsHost host(true);
        ASSERT_NE(host.frame, nullptr);
        const CRect client = ClientOnScreen(host);
        // Dropped near the client's left edge, the display-mode toolbar docks on the left side.
        DragGripperTo(host.Display(), CPoint(client.left + 5, client.CenterPoint().y));
        // Dropped in the middle of the client area, the main toolbar floats.
        DragGripperTo(host.Main(), client.CenterPoint());
        ASSERT_TRUE(host.Main().IsFloating());
        CBCGPMiniFrameWnd* pMiniFrame = host.Main().GetParentMiniFrame();
        // The floating rectangle is read before the bar is hidden.
        rectFloat = ScreenRect(pMiniFrame->m_hWnd);
        // Hidden by its floating frame's close button.
        pMiniFrame->ArrangeCaptionButtons();
        // The close button hides the bar without docking it, so it is saved floating and not
        // visible.
        ClickCaptionButton(pMiniFrame, pMiniFrame->FindCaptionButton(HTCLOSE));
        // The display bar's offset is read now because the saved value must match it.
        displayPlace = PlaceIn(host.frame, host.Display());
        ASSERT_EQ(displayPlace.dwSide, DWORD(CBRS_ALIGN_LEFT));
        host.Close();
    }

    struct Expected
    {
        UINT nID;
        DWORD dwSide, dwRow, dwOffset, dwFloating, dwVisible;
    } expected[] = {
        {kMenuBarId, CBRS_ALIGN_TOP, 0, 0, 0, 1},
        {kMainToolBarId, CBRS_ALIGN_TOP, 1, 0, 1, 0},
        {kDisplayToolBarId, CBRS_ALIGN_LEFT, 0, DWORD(displayPlace.nOffset), 0, 1},
    };
    // Each bar's saved side, row, offset, floating and visible values must match the table.
    for (const Expected& e : expected) {
        const std::string key = BarKey(e.nID);
        DWORD value = 0;
        EXPECT_TRUE(ReadDword(key.c_str(), "Alignment", value) && value == e.dwSide) << e.nID;
        EXPECT_TRUE(ReadDword(key.c_str(), "Row", value) && value == e.dwRow) << e.nID;
        EXPECT_TRUE(ReadDword(key.c_str(), "Offset", value) && value == e.dwOffset) << e.nID;
        EXPECT_TRUE(ReadDword(key.c_str(), "Floating", value) && value == e.dwFloating) << e.nID;
        EXPECT_TRUE(ReadDword(key.c_str(), "Visible", value) && value == e.dwVisible) << e.nID;
    }
    RECT saved = {};
    ASSERT_TRUE(ReadRect(BarKey(kMainToolBarId).c_str(), saved));
    EXPECT_EQ(CRect(saved), rectFloat);

    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    CBCGPBarPlace place = PlaceIn(host.frame, host.Display());
    EXPECT_EQ(place.dwSide, DWORD(CBRS_ALIGN_LEFT));
    EXPECT_EQ(place.nRow, 0);
    EXPECT_EQ(place.nOffset, displayPlace.nOffset);
    // Only the menu bar docks on top, because the main toolbar is restored floating.
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 1);
    ASSERT_TRUE(host.Main().IsFloating());
    CBCGPMiniFrameWnd* pMiniFrame = host.Main().GetParentMiniFrame();
    EXPECT_EQ(ScreenRect(pMiniFrame->m_hWnd), rectFloat);
    EXPECT_FALSE(host.Main().IsVisible());
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    // Shown again and docked back by a double click: where it was docked last.
    host.frame->ShowControlBar(&host.Main(), TRUE, FALSE, FALSE);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    // Double-clicking the caption docks the bar back on top in row 1, the place it had before it
    // floated.
    DoubleClickCaption(pMiniFrame);
    EXPECT_FALSE(host.Main().IsFloating());
    EXPECT_EQ(PlaceIn(host.frame, host.Main()).dwSide, DWORD(CBRS_ALIGN_TOP));
    EXPECT_EQ(PlaceIn(host.frame, host.Main()).nRow, 1);
}

TEST_F(WorkspaceTest, FloatingBarsSavedWhileTheFrameIsMinimisedComeBackShown)
{
    {
        TestApp app;
        BarsHost host(true);
        ASSERT_NE(host.frame, nullptr);
        const CRect client = ClientOnScreen(host);
        DragGripperTo(host.Menu(), client.CenterPoint());
        DragGripperTo(host.Display(), CPoint(client.left + 100, client.bottom - 100));
        ASSERT_TRUE(host.Menu().IsFloating());
        ASSERT_TRUE(host.Display().IsFloating());
        host.frame->ShowWindow(SW_MINIMIZE);
        // What the system does to the windows a window owns when it is minimised.
        ::ShowOwnedPopups(host.frame->m_hWnd, FALSE);
        ASSERT_FALSE(host.Menu().GetParentMiniFrame()->IsWindowVisible());
        EXPECT_TRUE(host.Menu().IsVisible());
        EXPECT_TRUE(host.Display().IsVisible());
        host.Close();
    }
    for (UINT nID : {kMenuBarId, kDisplayToolBarId}) {
        DWORD dwVisible = 0;
        // Both floating bars are saved as visible despite their hidden frames.
        EXPECT_TRUE(ReadDword(BarKey(nID).c_str(), "Visible", dwVisible) && dwVisible == 1) << nID;
    }

    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    EXPECT_TRUE(host.Menu().IsFloating());
    EXPECT_TRUE(host.Menu().IsVisible());
    EXPECT_TRUE(host.Menu().GetParentMiniFrame()->IsWindowVisible());
    EXPECT_TRUE(host.Display().IsVisible());
}

TEST_F(WorkspaceTest, ASavedHiddenMenuBarIsShownAllTheSame)
{
    // The menu bar has no close button: a state that says it was hidden is not to be believed.
    for (UINT nID : {kMenuBarId, kDisplayToolBarId})
        WriteDword(BarKey(nID).c_str(), "Visible", 0);
    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    // The menu bar is shown although its saved flag says hidden; the display bar follows its flag.
    EXPECT_TRUE(host.Menu().IsVisible());
    EXPECT_FALSE(host.Display().IsVisible());
}

TEST_F(WorkspaceTest, AToolbarFloatedFromARowOfItsOwnDocksBackIntoARowOfItsOwn)
{
    {
        TestApp app;
        BarsHost host(true);
        ASSERT_NE(host.frame, nullptr);
        // The top side starts with three rows; floating the main toolbar empties its row, leaving
        // two.
        ASSERT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 3);
        DoubleClickGripper(host.Main());
        ASSERT_TRUE(host.Main().IsFloating());
        ASSERT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 2);
        host.Close();
    }
    DWORD dwNewRow = 0;
    // A bar floated from a row of its own saves NewRow = 1; the docked display bar saves no such
    // value.
    EXPECT_TRUE(ReadDword(BarKey(kMainToolBarId).c_str(), "NewRow", dwNewRow) && dwNewRow == 1);
    EXPECT_FALSE(ReadDword(BarKey(kDisplayToolBarId).c_str(), "NewRow", dwNewRow));
    {
        TestApp app;
        BarsHost host(true);
        ASSERT_NE(host.frame, nullptr);
        ASSERT_TRUE(host.Main().IsFloating());
        DoubleClickCaption(host.Main().GetParentMiniFrame());
        // Docking back makes a new row 1 for the main toolbar and pushes the display bar down to
        // row 2.
        EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 3);
        EXPECT_EQ(PlaceIn(host.frame, host.Main()).nRow, 1);
        EXPECT_EQ(PlaceIn(host.frame, host.Display()).nRow, 2);
        // Docked, it has no use for the value.
        host.Close();
    }
    // Saved docked, the bar stores no NewRow value.
    EXPECT_FALSE(ReadDword(BarKey(kMainToolBarId).c_str(), "NewRow", dwNewRow));
}

struct NewRowCase
{
    const char* name;
    DWORD dwType;
    std::vector<BYTE> data;  // empty: no value
};

class SavedNewRow : public WorkspaceTest, public ::testing::WithParamInterface<NewRowCase>
{
};

// A floating toolbar saved without the value (or with a damaged one) joins the row it was
// docked in last.
TEST_P(SavedNewRow, MissingOrDamagedJoinsTheRow)
{
    // Plants the main toolbar floating with docked place top row 1, plus the case's NewRow value
    // if it has one.
    const NewRowCase& c = GetParam();
    WritePlace(kMainToolBarId, CBRS_ALIGN_TOP, 1, 0);
    const std::string key = BarKey(kMainToolBarId);
    WriteDword(key.c_str(), "Floating", 1);
    CRect rectFloat(300, 300, 600, 340);
    WriteValue(key.c_str(), "FloatRect", REG_BINARY, &rectFloat, sizeof rectFloat);
    if (!c.data.empty())
        WriteValue(key.c_str(), "NewRow", c.dwType, c.data.data(), DWORD(c.data.size()));
    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    ASSERT_TRUE(host.Main().IsFloating());
    // Two top rows while the main toolbar floats.
    ASSERT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 2);
    DoubleClickCaption(host.Main().GetParentMiniFrame());
    // Docked back, it joins the display bar in row 1 and the row count stays 2.
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 2);
    EXPECT_EQ(PlaceIn(host.frame, host.Main()).nRow, 1);
    EXPECT_EQ(PlaceIn(host.frame, host.Display()).nRow, 1);
}

// Only a 4-byte REG_DWORD of 1 makes a new row: none, 0, 2, text and a 2-byte DWORD all join the
// row.
INSTANTIATE_TEST_SUITE_P(
    Values, SavedNewRow,
    ::testing::Values(NewRowCase{"None", REG_DWORD, {}}, NewRowCase{"Zero", REG_DWORD, {0, 0, 0, 0}},
                      NewRowCase{"Two", REG_DWORD, {2, 0, 0, 0}}, NewRowCase{"Text", REG_SZ, {'1', 0}},
                      NewRowCase{"ShortDword", REG_DWORD, {1, 0}}),
    [](const ::testing::TestParamInfo<NewRowCase>& info) { return std::string(info.param.name); });

TEST_F(WorkspaceTest, SavedRowsAndOffsetsPlaceTheBarsWhateverOrderTheyWereMadeIn)
{
    // Made menu bar, main toolbar, display-mode toolbar; saved the other way round.
    WritePlace(kMenuBarId, CBRS_ALIGN_TOP, 1, 0);
    WritePlace(kMainToolBarId, CBRS_ALIGN_TOP, 0, 300);
    WritePlace(kDisplayToolBarId, CBRS_ALIGN_TOP, 0, 0);
    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    // Menu bar in row 1, and the display and main toolbars sharing row 0 at offsets 0 and 300,
    // give two rows.
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 2);
    CBCGPBarPlace display = PlaceIn(host.frame, host.Display());
    CBCGPBarPlace main = PlaceIn(host.frame, host.Main());
    CBCGPBarPlace menu = PlaceIn(host.frame, host.Menu());
    EXPECT_EQ(display.nRow, 0);
    EXPECT_EQ(display.nOffset, 0);
    EXPECT_EQ(main.nRow, 0);
    EXPECT_EQ(main.nOffset, 300);
    EXPECT_EQ(menu.nRow, 1);
    // Bars in the same row share a top edge, and the next row starts at the bottom of row 0.
    EXPECT_EQ(ScreenRect(host.Main().m_hWnd).top, ScreenRect(host.Display().m_hWnd).top);
    EXPECT_EQ(ScreenRect(host.Menu().m_hWnd).top, ScreenRect(host.Main().m_hWnd).bottom);
}

TEST_F(WorkspaceTest, ALayoutSavedBeforeToolbarsHadRowsStillLoads)
{
    // Values with a side and a visible flag but no Row or Offset, the older layout.
    for (UINT nID : {kMenuBarId, kMainToolBarId}) {
        WriteDword(BarKey(nID).c_str(), "Alignment", CBRS_ALIGN_TOP);
        WriteDword(BarKey(nID).c_str(), "Visible", 1);
    }
    WriteDword(BarKey(kDisplayToolBarId).c_str(), "Alignment", CBRS_ALIGN_BOTTOM);
    WriteDword(BarKey(kDisplayToolBarId).c_str(), "Visible", 1);
    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    // With no saved rows the bars keep their creation order: menu bar in row 0, main toolbar in
    // row 1.
    EXPECT_EQ(PlaceIn(host.frame, host.Menu()).nRow, 0);
    EXPECT_EQ(PlaceIn(host.frame, host.Main()).nRow, 1);
    EXPECT_EQ(host.frame->GetRowCount(CBRS_ALIGN_TOP), 2);
    CBCGPBarPlace display = PlaceIn(host.frame, host.Display());
    EXPECT_EQ(display.dwSide, DWORD(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(display.nRow, 0);
    EXPECT_TRUE(host.Display().IsVisible());
}

struct DamagedPlaceCase
{
    const char* name;
    std::function<void(const std::string& key)> write;
    DWORD dwFrameSides;  // the sides the frame allows when the state is loaded
};

class DamagedBarPlace : public WorkspaceTest, public ::testing::WithParamInterface<DamagedPlaceCase>
{
};

TEST_P(DamagedBarPlace, LeavesThatBarWhereTheProgramDockedItAndLoadsTheRest)
{
    // Taken by value because the case's lambda is called below.
    const DamagedPlaceCase c = GetParam();
    // The sound left-side place goes in first; the case then damages one value of it.
    WritePlace(kDisplayToolBarId, CBRS_ALIGN_LEFT, 0, 40);
    c.write(BarKey(kDisplayToolBarId));
    // The main toolbar's place is sound.
    WritePlace(kMainToolBarId, CBRS_ALIGN_BOTTOM, 0, 40);

    TestApp app;
    // Built without loading the state, so the frame's allowed sides can be set first and the load
    // run explicitly.
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    host.frame->EnableDocking(c.dwFrameSides);
    ASSERT_TRUE(app.LoadState(host.frame));
    CBCGPBarPlace display = PlaceIn(host.frame, host.Display());
    EXPECT_FALSE(host.Display().IsFloating());
    // The damaged bar stays where the program put it: docked on top, row 1, offset 0, and visible.
    EXPECT_EQ(display.dwSide, DWORD(CBRS_ALIGN_TOP));
    EXPECT_EQ(display.nRow, 1);
    EXPECT_EQ(display.nOffset, 0);
    EXPECT_TRUE(host.Display().IsVisible());
    // The main toolbar's sound place is still applied, so one damaged bar does not stop the
    // others.
    CBCGPBarPlace main = PlaceIn(host.frame, host.Main());
    EXPECT_EQ(main.dwSide, DWORD(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(main.nOffset, 40);
}

// SideTheFrameDoesNotAllow writes nothing more: its left side fails because the frame allows only
// top and bottom. The other cases plant a bad side, row, offset or floating flag, a missing or
// off-screen rectangle, or a rectangle cut to 12 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBarPlace,
    ::testing::Values(
        DamagedPlaceCase{"SideOfTwoBits",
                         [](const std::string& key) {
                             WriteDword(key.c_str(), "Alignment", CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
                         },
                         CBRS_ALIGN_ANY},
        DamagedPlaceCase{"SideTheFrameDoesNotAllow", [](const std::string&) {},
                         CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM},
        DamagedPlaceCase{"RowFarOut", [](const std::string& key) { WriteDword(key.c_str(), "Row", 100000); },
                         CBRS_ALIGN_ANY},
        DamagedPlaceCase{"OffsetFarOut",
                         [](const std::string& key) { WriteDword(key.c_str(), "Offset", 0x7FFFFFFF); },
                         CBRS_ALIGN_ANY},
        DamagedPlaceCase{"RowAsText",
                         [](const std::string& key) { WriteValue(key.c_str(), "Row", REG_SZ, "1", 2); },
                         CBRS_ALIGN_ANY},
        DamagedPlaceCase{"FloatingNeitherYesNorNo",
                         [](const std::string& key) { WriteDword(key.c_str(), "Floating", 2); }, CBRS_ALIGN_ANY},
        DamagedPlaceCase{"FloatingWithoutARectangle",
                         [](const std::string& key) { WriteDword(key.c_str(), "Floating", 1); }, CBRS_ALIGN_ANY},
        DamagedPlaceCase{"FloatingOffEveryMonitor",
                         [](const std::string& key) {
                             WriteDword(key.c_str(), "Floating", 1);
                             CRect offScreen(-30000, -30000, -29000, -29500);
                             WriteValue(key.c_str(), "FloatRect", REG_BINARY, &offScreen, sizeof offScreen);
                         },
                         CBRS_ALIGN_ANY},
        DamagedPlaceCase{"FloatRectCutShort",
                         [](const std::string& key) {
                             WriteDword(key.c_str(), "Floating", 1);
                             CRect rect(100, 100, 400, 200);
                             WriteValue(key.c_str(), "FloatRect", REG_BINARY, &rect, 12);
                         },
                         CBRS_ALIGN_ANY}),
    [](const ::testing::TestParamInfo<DamagedPlaceCase>& info) { return std::string(info.param.name); });

// --- User tools

TEST_F(WorkspaceTest, UserToolsAreMadeOnceRunFromTheirCommandsAndKeptWithTheState)
{
    {
        TestApp app;
        // Only the first call sets up tools; the second is refused and leaves the same manager
        // with its limit of 10 tools.
        ASSERT_TRUE(app.EnableUserTools(ID_TOOLS_ENTRY, ID_USER_TOOL1, ID_USER_TOOL10, nullptr, 0, 0));
        CBCGPUserToolsManager* pTools = app.GetUserToolsManager();
        ASSERT_NE(pTools, nullptr);
        EXPECT_FALSE(app.EnableUserTools(ID_TOOLS_ENTRY, ID_USER_TOOL1, ID_USER_TOOL1 + 2, nullptr, 0, 0));
        EXPECT_EQ(app.GetUserToolsManager(), pTools);
        EXPECT_EQ(pTools->GetMaxTools(), 10);

        FrameHost host;
        ASSERT_NE(host.frame, nullptr);
        // A new tool takes the first command in the range.
        CBCGPUserTool* pTool = pTools->CreateNewTool();
        ASSERT_NE(pTool, nullptr);
        EXPECT_EQ(pTool->GetCommandId(), UINT(ID_USER_TOOL1));
        pTool->m_strLabel = "记事本";
        pTool->m_strCommand = "notepad.exe";
        // The command runs the tool through the shell seam with its command text as the file.
        host.frame->SendMessage(WM_COMMAND, ID_USER_TOOL1);
        ASSERT_EQ(g_shellCalls.size(), 1u);
        EXPECT_EQ(g_shellCalls[0].strFile, "notepad.exe");
        // No shell call results.
        host.frame->SendMessage(WM_COMMAND, ID_USER_TOOL2);  // no tool there
        EXPECT_EQ(g_shellCalls.size(), 1u);
        host.Close();
    }
    TestApp app;
    app.EnableUserTools(ID_TOOLS_ENTRY, ID_USER_TOOL1, ID_USER_TOOL10, nullptr, 0, 0);
    FrameHost host(false);
    ASSERT_NE(host.frame, nullptr);
    // The tool saved on close is found again under its command with label and command intact.
    CBCGPUserTool* pTool = app.GetUserToolsManager()->FindTool(ID_USER_TOOL1);
    ASSERT_NE(pTool, nullptr);
    EXPECT_EQ(pTool->m_strLabel, "记事本");
    EXPECT_EQ(pTool->m_strCommand, "notepad.exe");
}

// --- Dialogs

namespace {

// Whether any pixel of a window's client area has the colour.
bool HasPixel(HWND hWnd, COLORREF clr)
{
    // Scans the client area row by row and stops at the first match, so a single pixel in the
    // colour is enough.
    CRect rect;
    ::GetClientRect(hWnd, &rect);
    HDC hDC = ::GetDC(hWnd);
    bool bFound = false;
    for (int y = 0; y < rect.bottom && !bFound; ++y) {
        for (int x = 0; x < rect.right && !bFound; ++x)
            bFound = ::GetPixel(hDC, x, y) == clr;
    }
    ::ReleaseDC(hWnd, hDC);
    return bFound;
}

} // namespace

TEST_F(WorkspaceTest, ThemedDialogDrawsBackgroundCaptionAndLinkInTheThemesColours)
{
    TestApp app;
    app.SetVisualTheme(BCGP_VISUAL_THEME_OFFICE_2007_BLUE);
    AboutLikeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    PaintNow(dlg.m_hWnd);
    const CBCGPVisualManager::Palette& p = CBCGPVisualManager::GetInstance()->GetPalette();

    HDC hDC = ::GetDC(dlg.m_hWnd);
    // (2, 2) in client coordinates is background, away from the controls.
    EXPECT_EQ(::GetPixel(hDC, 2, 2), p.clrFace);
    ::ReleaseDC(dlg.m_hWnd, hDC);
    CRect rectWindow, rectClient;
    dlg.GetWindowRect(&rectWindow);
    dlg.GetClientRect(&rectClient);
    dlg.ClientToScreen(&rectClient);
    // The left border width, used for both axes, puts the sample just inside the frame's top edge,
    // in the caption.
    const int nBorder = rectClient.left - rectWindow.left;
    EXPECT_EQ(WindowPixel(dlg.m_hWnd, nBorder + 2, nBorder + 2), p.clrCaption);

    ASSERT_NE(dlg.m_link.m_hWnd, nullptr);
    // The link button is owner-drawn, so the kit paints it, link colour included.
    EXPECT_EQ(dlg.m_link.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_TRUE(HasPixel(dlg.m_link.m_hWnd, CBCGPURLLinkButton::GetLinkColor()));

    // Another theme repaints the open dialog.
    app.SetVisualTheme(BCGP_VISUAL_THEME_VS_2012_DARK);
    // Switching theme while the dialog is open changes its background on the next paint.
    PaintNow(dlg.m_hWnd);
    hDC = ::GetDC(dlg.m_hWnd);
    EXPECT_EQ(::GetPixel(hDC, 2, 2), CBCGPVisualManager::GetInstance()->GetPalette().clrFace);
    ::ReleaseDC(dlg.m_hWnd, hDC);
    dlg.DestroyWindow();
}

TEST_F(WorkspaceTest, ClickingTheLinkOpensItsTextThroughTheShellUnderTheWaitCursor)
{
    TestApp app;
    AboutLikeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
    PumpPending();

    // BM_CLICK clicks the link; it opens the link text set in the dialog resource.
    dlg.m_link.SendMessage(BM_CLICK);
    ASSERT_EQ(g_shellCalls.size(), 1u);
    EXPECT_EQ(g_shellCalls[0].strFile, "http://www.orvantech.com");
    // The wait cursor was active during the shell call and is gone afterwards.
    EXPECT_GT(g_shellCalls[0].nWaitCursors, 0);
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);

    // SetURL changes the target; the keyboard path with Space, given focus, must open the new URL.
    dlg.m_link.SetURL("http://example.org/vela");
    ASSERT_TRUE(FocusWindow(dlg.m_link.m_hWnd));
    dlg.m_link.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    dlg.m_link.SendMessage(WM_KEYUP, VK_SPACE, 0);
    ASSERT_EQ(g_shellCalls.size(), 2u);
    EXPECT_EQ(g_shellCalls[1].strFile, "http://example.org/vela");
    dlg.DestroyWindow();
}

// --- Message box

namespace {

// Filled by AnswerNo: the pointer shows whether the caller's record arrives without a copy, and
// the copy and text keep its contents.
const BCGP_MSGBOXPARAMS* g_pSeenParams = nullptr;
BCGP_MSGBOXPARAMS g_seenParams;
std::string g_seenText;

// Stands in for the message box: records what it was given and answers IDNO without showing a
// window.
int AnswerNo(const BCGP_MSGBOXPARAMS* pParams)
{
    g_pSeenParams = pParams;
    g_seenParams = *pParams;
    g_seenText = pParams->lpszText ? pParams->lpszText : "";
    return IDNO;
}

// Finds the box on the screen from a timer inside its modal loop, checks it and presses a
// button (or Escape).
struct BoxScript
{
    std::string strCaption;
    std::string strText;
    // Zero means Escape, sent as IDCANCEL.
    UINT nPress = 0;  // a button id, or 0 for Escape
    bool bChecked = false;
    bool bFaceOk = false;
    std::vector<std::string> buttons;
};
// Points at the running script only while BCGPMessageBox runs; null makes the timer stop itself.
BoxScript* g_pScript = nullptr;

// A thread timer that fires inside the box's modal loop. Until a visible window with the script's
// caption exists on this thread it returns and waits for the next tick; then it stops the timer,
// checks the box once and answers.
void CALLBACK OnBoxTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    if (!g_pScript) {
        ::KillTimer(nullptr, idEvent);
        return;
    }
    HWND hBox = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char caption[128] = "";
            ::GetWindowTextA(hWnd, caption, sizeof caption);
            if (::IsWindowVisible(hWnd) && g_pScript->strCaption == caption) {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&hBox));
    if (!hBox)
        return;
    ::KillTimer(nullptr, idEvent);
    // Painted now, not on some later tick.
    ::RedrawWindow(hBox, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    char text[512] = "";
    ::GetDlgItemTextA(hBox, 0xFFFF, text, sizeof text);
    g_pScript->bChecked = g_pScript->strText == text;
    HDC hDC = ::GetDC(hBox);
    g_pScript->bFaceOk = ::GetPixel(hDC, 2, 2) == CBCGPVisualManager::GetInstance()->GetPalette().clrFace;
    ::ReleaseDC(hBox, hDC);
    // Labels are collected in this fixed order; GetDlgItemText returns 0 for buttons the box
    // lacks, so those are skipped.
    for (UINT nID : {IDOK, IDCANCEL, IDYES, IDNO, IDABORT, IDRETRY, IDIGNORE}) {
        char label[64] = "";
        if (::GetDlgItemTextA(hBox, int(nID), label, sizeof label))
            g_pScript->buttons.push_back(label);
    }
    if (g_pScript->nPress)
        ::SendMessageA(::GetDlgItem(hBox, int(g_pScript->nPress)), BM_CLICK, 0, 0);
    else
        ::SendMessageA(hBox, WM_COMMAND, IDCANCEL, 0);  // what Escape sends
}

} // namespace

TEST_F(WorkspaceTest, MessageBoxesGoToTheSeamWithTheWholeRecord)
{
    BCGP_MSGBOXPARAMS params;
    // A default record is sized as MSGBOXPARAMSA and has no owner and no callback.
    EXPECT_EQ(params.cbSize, UINT(sizeof(MSGBOXPARAMSA)));
    EXPECT_EQ(params.hwndOwner, nullptr);
    EXPECT_EQ(params.lpfnMsgBoxCallback, nullptr);
    params.lpszText = "文件夹 50%d 打不开";
    params.lpszCaption = "警告";
    params.dwStyle = MB_OK | MB_ICONEXCLAMATION;
    params.hInstance = ::GetModuleHandleA(nullptr);
    ScopedSeam boxes(&BCGPSetMessageBoxProc, &AnswerNo);
    // The seam receives the caller's own record, so its address matches.
    EXPECT_EQ(BCGPMessageBox(&params), IDNO);
    EXPECT_EQ(g_pSeenParams, &params);
    // The text comes through literally: "%d" is not formatted.
    EXPECT_EQ(g_seenText, "文件夹 50%d 打不开");
    // MB_OK is 0 and MB_ICONEXCLAMATION 0x30, so the style arrives unchanged.
    EXPECT_EQ(g_seenParams.dwStyle, DWORD(0x30));
}

struct BoxCase
{
    const char* name;
    DWORD dwStyle;
    UINT nPress;
    int nExpected;
    std::vector<std::string> buttons;
};

class ThemedMessageBox : public WorkspaceTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(ThemedMessageBox, ShowsTheTextAsWrittenAndAnswersWithTheButtonPressed)
{
    const BoxCase& c = GetParam();
    TestApp app;
    BoxScript script;
    script.strCaption = "错误";
    script.strText = "加载图片失败:\n80004005 - 100% %s %%";
    script.nPress = c.nPress;
    g_pScript = &script;
    ::SetTimer(nullptr, 0, 20, &OnBoxTimer);
    BCGP_MSGBOXPARAMS params;
    params.lpszText = "加载图片失败:\n80004005 - 100% %s %%";
    params.lpszCaption = "错误";
    params.dwStyle = c.dwStyle;
    params.hInstance = ::GetModuleHandleA(nullptr);
    const int nResult = BCGPMessageBox(&params);
    // Cleared so that a tick arriving after the box closed stops the timer.
    g_pScript = nullptr;
    EXPECT_EQ(nResult, c.nExpected);
    // The text check shows "%s" and "%%" are displayed as written, and the face check that the box
    // is painted in the theme.
    EXPECT_TRUE(script.bChecked);
    EXPECT_TRUE(script.bFaceOk);
    EXPECT_EQ(script.buttons, c.buttons);
}

// Escape on an OK-only box answers IDOK, while on OK/Cancel it answers IDCANCEL; the labels are
// expected exactly as listed.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ThemedMessageBox,
    ::testing::Values(BoxCase{"OkPressed", MB_OK | MB_ICONHAND, IDOK, IDOK, {"确定"}},
                      BoxCase{"OkEscape", MB_OK | MB_ICONEXCLAMATION, 0, IDOK, {"确定"}},
                      BoxCase{"YesNoNo", MB_YESNO | MB_ICONQUESTION, IDNO, IDNO, {"是(&Y)", "否(&N)"}},
                      BoxCase{"OkCancelEscape", MB_OKCANCEL, 0, IDCANCEL, {"确定", "取消"}}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });
