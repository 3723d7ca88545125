// Index of this file:
// --- The workspace: registry base, toolbar options, user tools, context menus
// --- Window placement
// --- Loading and saving
// --- Toolbars (the kit's toolbars keep their buttons themselves)
// --- User toolbars

#include "uikit/workspace/BCGPWorkspace.h"
#include "framework/ScopedRegKey.h"
#include "uikit/core/BCGPContextMenuManager.h"
#include "uikit/frame/BCGPDockingControlBar.h"
#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/bars/BCGPMenuBar.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"
#include "uikit/bars/BCGPToolBar.h"
#include "uikit/bars/BCGPUserToolBar.h"
#include "uikit/workspace/BCGPUserToolsManager.h"
#include "uikit/workspace/BCGPWinApp.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

CBCGPWorkspace* g_pWorkspace = nullptr;

// Limits for values read back from the registry.
const int kMaxWindowExtent = 32767;
const int kMaxRow = 255;
const DWORD kMaxUserImageFile = 16 * 1024 * 1024;
const DWORD kMaxUserToolbarEntries = 1000;
const DWORD kMaxUserToolbarName = 128;


bool IsSaneRect(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top && r.right - r.left <= kMaxWindowExtent &&
           r.bottom - r.top <= kMaxWindowExtent && r.left > -kMaxWindowExtent && r.top > -kMaxWindowExtent &&
           r.right < 2 * kMaxWindowExtent && r.bottom < 2 * kMaxWindowExtent;
}

// A binary value of exactly sizeof(T) bytes.
template <class T>
bool ReadProfileStruct(CWinApp* pApp, LPCSTR lpszSection, LPCSTR lpszEntry, T& value)
{
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(lpszSection, lpszEntry, &pData, &nBytes))
        return false;
    bool ok = nBytes == sizeof(T);
    if (ok)
        std::memcpy(&value, pData, sizeof(T));
    delete[] pData;
    return ok;
}

// A DWORD value, or false when there is none (or one of another type).
bool ReadProfileDword(CWinApp* pApp, LPCSTR lpszSection, LPCSTR lpszEntry, DWORD& value)
{
    // Two different defaults tell a stored value from a missing one.
    UINT a = pApp->GetProfileInt(lpszSection, lpszEntry, 0);
    UINT b = pApp->GetProfileInt(lpszSection, lpszEntry, 1);
    if (a != b)
        return false;
    value = a;
    return true;
}

// A floating frame's saved rectangle, of a sane size and on a monitor.
bool ReadFloatRect(CWinApp* pApp, LPCSTR lpszSection, RECT& rect)
{
    return ReadProfileStruct(pApp, lpszSection, "FloatRect", rect) && IsSaneRect(rect) &&
           ::MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
}

// Every bar whose dock site is the frame, docked or floating.
std::vector<CBCGPBaseControlBar*> FrameControlBars(CBCGPFrameWnd* pFrame)
{
    struct Search
    {
        CBCGPFrameWnd* pFrame;
        std::vector<CBCGPBaseControlBar*> bars;
        static BOOL CALLBACK OnChild(HWND hWnd, LPARAM lParam)
        {
            Search* s = reinterpret_cast<Search*>(lParam);
            CBCGPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CBCGPBaseControlBar, CWnd::FromHandlePermanent(hWnd));
            if (pBar && pBar->GetDockSite() == s->pFrame &&
                std::find(s->bars.begin(), s->bars.end(), pBar) == s->bars.end())
                s->bars.push_back(pBar);
            return TRUE;
        }
        static BOOL CALLBACK OnTopLevel(HWND hWnd, LPARAM lParam)
        {
            // Floating panes live in tool windows that the frame owns.
            Search* s = reinterpret_cast<Search*>(lParam);
            if (hWnd == s->pFrame->m_hWnd || ::GetWindow(hWnd, GW_OWNER) == s->pFrame->m_hWnd)
                ::EnumChildWindows(hWnd, &Search::OnChild, lParam);
            return TRUE;
        }
    } search{pFrame, {}};
    ::EnumThreadWindows(::GetWindowThreadProcessId(pFrame->m_hWnd, nullptr), &Search::OnTopLevel,
                        reinterpret_cast<LPARAM>(&search));
    return search.bars;
}

// A Windows bitmap file that holds a strip of button images: uncompressed (or with
// bit-field masks), every declared part inside the file, one image high and a whole
// number of images wide.
bool IsImageStripFile(const std::vector<BYTE>& file, int cxImage, int cyImage)
{
    if (file.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPFILEHEADER bfh;
    BITMAPINFOHEADER bih;
    std::memcpy(&bfh, file.data(), sizeof bfh);
    std::memcpy(&bih, file.data() + sizeof bfh, sizeof bih);
    if (bfh.bfType != 0x4D42 || bih.biSize < sizeof(BITMAPINFOHEADER) ||
        bih.biSize > file.size() - sizeof(BITMAPFILEHEADER) || bih.biPlanes != 1)
        return false;
    if (bih.biHeight == LONG(0x80000000))
        return false;
    const LONG cy = bih.biHeight < 0 ? -bih.biHeight : bih.biHeight;  // negative: top-down rows
    if (bih.biWidth <= 0 || bih.biWidth > 65536 || cy != cyImage || bih.biWidth % cxImage != 0)
        return false;
    const WORD bpp = bih.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    ULONGLONG colourTable = 0;
    if (bih.biCompression == BI_BITFIELDS) {
        if (bpp != 16 && bpp != 32)
            return false;
        if (bih.biSize == sizeof(BITMAPINFOHEADER))
            colourTable = 3 * sizeof(DWORD);
    } else if (bih.biCompression != BI_RGB) {
        return false;
    }
    if (bpp <= 8) {
        DWORD nColours = bih.biClrUsed ? bih.biClrUsed : (1u << bpp);
        if (nColours > (1u << bpp))
            return false;
        colourTable += ULONGLONG(nColours) * sizeof(RGBQUAD);
    }
    const ULONGLONG stride = ((ULONGLONG(bih.biWidth) * bpp + 31) / 32) * 4;
    const ULONGLONG headers = sizeof(BITMAPFILEHEADER) + bih.biSize + colourTable;
    return bfh.bfOffBits >= headers && ULONGLONG(bfh.bfOffBits) + stride * ULONGLONG(cy) <= file.size();
}

bool ReadSmallFile(LPCSTR lpszPath, std::vector<BYTE>& data)
{
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool ok = ::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxUserImageFile;
    if (ok) {
        data.resize(size_t(size.QuadPart));
        DWORD nRead = 0;
        ok = ::ReadFile(hFile, data.data(), DWORD(data.size()), &nRead, nullptr) && nRead == data.size();
    }
    ::CloseHandle(hFile);
    return ok;
}

} // namespace

// --- The workspace: registry base, toolbar options, user tools, context menus

CBCGPWorkspace* BCGPGetWorkspace()
{
    return g_pWorkspace;
}

CBCGPWorkspace::CBCGPWorkspace()
{
    g_pWorkspace = this;
    BCGPSetFrameStateStore(this);
}

CBCGPWorkspace::~CBCGPWorkspace()
{
    CleanUp();
    if (g_pWorkspace == this)
        g_pWorkspace = nullptr;
    if (BCGPGetFrameStateStore() == this)
        BCGPSetFrameStateStore(nullptr);
}

void CBCGPWorkspace::CleanUp()
{
    m_pUserToolsManager.reset();
    m_pContextMenuManager.reset();
    if (m_hbmUserImages)
        ::DeleteObject(m_hbmUserImages);
    m_hbmUserImages = nullptr;
    m_nUserImageCount = 0;
}

void CBCGPWorkspace::SetToolbarOptions(const CBCGPToolbarOptions& options)
{
    m_toolbarOptions = options;
    CBCGPMenuBar::SetViewToolbarsMenuEntryID(options.m_nViewToolbarsMenuEntryID);
}

BOOL CBCGPWorkspace::SetRegistryBase(LPCSTR lpszSectionName)
{
    m_strRegistryBase = lpszSectionName && *lpszSectionName ? lpszSectionName : "Workspace";
    return TRUE;
}

CString CBCGPWorkspace::SectionName(LPCSTR lpszSub) const
{
    if (!lpszSub || !*lpszSub)
        return m_strRegistryBase;
    return m_strRegistryBase + "\\" + lpszSub;
}

CString CBCGPWorkspace::GetRegSectionPath(LPCSTR lpszSectionAdd) const
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->m_pszRegistryKey || !pApp->m_pszProfileName)
        return CString();
    CString path;
    path.Format("Software\\%s\\%s\\%s", pApp->m_pszRegistryKey, pApp->m_pszProfileName,
                SectionName(lpszSectionAdd).GetString());
    return path;
}

BOOL CBCGPWorkspace::EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC,
                                     UINT uArgMenuID, UINT uInitDirMenuID)
{
    if (m_pUserToolsManager || uiCmdLast < uiCmdFirst)
        return FALSE;
    m_pUserToolsManager.reset(
        new CBCGPUserToolsManager(uiCmdToolsDummy, uiCmdFirst, uiCmdLast, pToolRTC, uArgMenuID, uInitDirMenuID));
    return TRUE;
}

CBCGPContextMenuManager* CBCGPWorkspace::GetContextMenuManager()
{
    if (!m_pContextMenuManager)
        m_pContextMenuManager.reset(new CBCGPContextMenuManager);
    return m_pContextMenuManager.get();
}

// --- Window placement

BOOL CBCGPWorkspace::LoadWindowPlacement(CRect& rectNormal, int& nShowCmd)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return FALSE;
    const CString section = SectionName("WindowPlacement");
    RECT rect;
    DWORD dwShowCmd = 0;
    if (!ReadProfileStruct(pApp, section, "Rect", rect) || !IsSaneRect(rect) ||
        !ReadProfileDword(pApp, section, "ShowCmd", dwShowCmd))
        return FALSE;
    rectNormal = rect;
    nShowCmd = dwShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    return TRUE;
}

BOOL CBCGPWorkspace::StoreWindowPlacement(const CRect& rectNormal, int nShowCmd)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return FALSE;
    const CString section = SectionName("WindowPlacement");
    RECT rect = rectNormal;
    return pApp->WriteProfileBinary(section, "Rect", reinterpret_cast<LPBYTE>(&rect), sizeof rect) &&
           pApp->WriteProfileInt(section, "ShowCmd", nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

BOOL CBCGPWorkspace::FitToWorkArea(CRect& rect, BOOL bMaximized)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    if (!::GetMonitorInfoA(::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi))
        return FALSE;
    const CRect work = mi.rcWork;
    if (bMaximized) {
        rect = work;
        return TRUE;
    }
    CRect overlap;
    if (!overlap.IntersectRect(&rect, &work))
        return FALSE;
    int x = overlap.left, y = overlap.top;
    int cx = rect.Width(), cy = rect.Height();
    if (cx > work.Width()) {
        x = work.left;
        cx = work.Width();
    }
    if (cy > work.Height()) {
        y = work.top;
        cy = work.Height();
    }
    rect = CRect(x, y, x + cx, y + cy);
    return TRUE;
}

BOOL CBCGPWorkspace::ApplyWindowPlacement(CFrameWnd* pFrame, CREATESTRUCTA& cs)
{
    CWinApp* pApp = AfxGetApp();
    if (!IsWorkspaceFrame(pFrame) || (cs.style & WS_CHILD))
        return FALSE;
    CRect rect;
    int nShowCmd = SW_SHOWNORMAL;
    if (!LoadWindowPlacement(rect, nShowCmd))
        return FALSE;
    const BOOL bMaximized = nShowCmd == SW_SHOWMAXIMIZED;
    if (!FitToWorkArea(rect, bMaximized))
        return FALSE;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    switch (pApp->m_nCmdShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
    case SW_SHOWMAXIMIZED:
        break;  // the way the process was started wins
    default:
        pApp->m_nCmdShow = bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        break;
    }
    return TRUE;
}

// --- Loading and saving

void CBCGPWorkspace::LoadUserImages()
{
    if (m_hbmUserImages)
        ::DeleteObject(m_hbmUserImages);
    m_hbmUserImages = nullptr;
    m_nUserImageCount = 0;
    const CString& path = m_toolbarOptions.m_strToolbarCustomIconsPath;
    const CSize sizeImage = CBCGPToolBar::GetImageSize();
    std::vector<BYTE> file;
    if (path.IsEmpty() || sizeImage.cx <= 0 || sizeImage.cy <= 0 || !ReadSmallFile(path, file) ||
        !IsImageStripFile(file, sizeImage.cx, sizeImage.cy))
        return;
    HBITMAP hbm = static_cast<HBITMAP>(
        ::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP bm = {};
    if (!hbm || !::GetObjectA(hbm, sizeof bm, &bm) || bm.bmHeight != sizeImage.cy) {
        if (hbm)
            ::DeleteObject(hbm);
        return;
    }
    m_hbmUserImages = hbm;
    m_nUserImageCount = bm.bmWidth / sizeImage.cx;
}

BOOL CBCGPWorkspace::LoadState(CBCGPFrameWnd* pFrame)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pFrame || !pFrame->m_hWnd || GetRegSectionPath().IsEmpty())
        return FALSE;

    CBCGPUserToolBar::SetIDRange(m_toolbarOptions.m_nUserToolbarCommandIDFirst,
                                 m_toolbarOptions.m_nUserToolbarCommandIDLast);
    LoadUserImages();

    // A number that no registered command switches to keeps the theme active now.
    if (CBCGPWinApp* pKitApp = DYNAMIC_DOWNCAST(CBCGPWinApp, pApp)) {
        DWORD dwTheme = 0;
        if (ReadProfileDword(pApp, m_strRegistryBase, "RecentVisualTheme", dwTheme) && dwTheme <= 0x7FFFFFFF &&
            pKitApp->GetVisualThemeCommand(int(dwTheme)) != 0)
            pKitApp->SetVisualTheme(int(dwTheme));
    }

    BeforeLoadState();

    // Made before the toolbars load their buttons and the layout is restored, both by id.
    LoadUserToolbars(pFrame);
    LoadToolbarsState(pFrame);
    LoadControlBarsState(pFrame);
    if (m_pUserToolsManager)
        m_pUserToolsManager->LoadState(SectionName("UserTools"));
    AddCustomizeButtons(pFrame);
    pFrame->RecalcLayout();
    return TRUE;
}

BOOL CBCGPWorkspace::SaveState(CBCGPFrameWnd* pFrame)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pFrame || !pFrame->m_hWnd || GetRegSectionPath().IsEmpty())
        return FALSE;

    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    if (::GetWindowPlacement(pFrame->m_hWnd, &wp)) {
        CRect rect;
        if (!pFrame->IsIconic() && !pFrame->IsZoomed()) {
            pFrame->GetWindowRect(&rect);
        } else {
            // The normal position is in work-area coordinates.
            rect = wp.rcNormalPosition;
            MONITORINFO mi = {};
            mi.cbSize = sizeof mi;
            if (::GetMonitorInfoA(::MonitorFromWindow(pFrame->m_hWnd, MONITOR_DEFAULTTONEAREST), &mi))
                rect.OffsetRect(mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
        }
        const bool bMaximized =
            pFrame->IsZoomed() || (pFrame->IsIconic() && (wp.flags & WPF_RESTORETOMAXIMIZED) != 0);
        StoreWindowPlacement(rect, bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    }

    SaveUserToolbars(pFrame);
    SaveToolbarsState(pFrame);
    SaveControlBarsState(pFrame);
    if (m_pUserToolsManager)
        m_pUserToolsManager->SaveState(SectionName("UserTools"));
    return TRUE;
}

// The sub-key of the bar with this control id, the same for saving, loading and forgetting.
CString CBCGPWorkspace::ControlBarSection(int nID) const
{
    return SectionName(ControlBarSubKey(nID));
}

CString CBCGPWorkspace::ControlBarSubKey(int nID)
{
    char sub[64];
    std::snprintf(sub, sizeof sub, "ControlBars\\%d", nID);
    return sub;
}

// One sub-key per bar, named after its control id: whether it is shown ("Visible") and the
// side it is docked on ("Alignment"). Docking panes add whether they float ("Floating"),
// where ("FloatRect"), their docked size ("DockedSize") and whether they are collapsed into
// a tab of their side's auto-hide bar ("AutoHide"). Toolbars add their row ("Row", from the
// frame's edge inward) and their place in it ("Offset", pixels from the row's start),
// whether they float and where they float (or floated last); a floating toolbar keeps the
// side, row and offset it was docked at last, and whether it had that row to itself
// ("NewRow": it docks back into a row of its own there rather than joining the row).
void CBCGPWorkspace::SaveControlBarsState(CBCGPFrameWnd* pFrame)
{
    CWinApp* pApp = AfxGetApp();
    for (CBCGPBaseControlBar* pBar : FrameControlBars(pFrame)) {
        const int nID = pBar->GetDlgCtrlID();
        if (nID <= 0)
            continue;
        const CString section = ControlBarSection(nID);
        pApp->WriteProfileInt(section, "Visible", pBar->IsVisible() ? 1 : 0);
        if (CBCGPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CBCGPDockingControlBar, pBar))
            SavePaneState(pPane, section);
        else
            SaveBarPlace(pFrame, pBar, section);
    }
}

void CBCGPWorkspace::SavePaneState(CBCGPDockingControlBar* pPane, const CString& section)
{
    CWinApp* pApp = AfxGetApp();
    DWORD dwSide = pPane->IsFloating() ? pPane->GetLastDockedAlignment() : pPane->GetCurrentAlignment();
    if (BCGPIsSingleSide(dwSide))
        pApp->WriteProfileInt(section, "Alignment", int(dwSide));
    pApp->WriteProfileInt(section, "Floating", pPane->IsFloating() ? 1 : 0);
    if (CBCGPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame()) {
        RECT rect;
        pMiniFrame->GetWindowRect(&rect);
        pApp->WriteProfileBinary(section, "FloatRect", reinterpret_cast<LPBYTE>(&rect), sizeof rect);
    }
    if (BCGPIsSingleSide(dwSide))
        pApp->WriteProfileInt(section, "DockedSize", pPane->GetDockedSize((dwSide & CBRS_ORIENT_HORZ) != 0));
    pApp->WriteProfileInt(section, "AutoHide", pPane->IsAutoHideMode() ? 1 : 0);
}

void CBCGPWorkspace::SaveBarPlace(CBCGPFrameWnd* pFrame, CBCGPBaseControlBar* pBar, const CString& section)
{
    CWinApp* pApp = AfxGetApp();
    CBCGPBarPlace place;
    const BOOL bInRow = pFrame->GetControlBarPlace(pBar, place);
    if (!bInRow && pBar->IsFloating())
        place = pBar->GetLastDockPlace();
    if (!BCGPIsSingleSide(place.dwSide)) {
        // No row to come back to: none left over from an earlier save either.
        pApp->WriteProfileString(section, "Row", nullptr);
        pApp->WriteProfileString(section, "Offset", nullptr);
    }
    if (bInRow || !BCGPIsSingleSide(place.dwSide))
        pApp->WriteProfileString(section, "NewRow", nullptr);
    if (!bInRow && !pBar->IsFloating()) {
        // A bar that sits in no row (the status bar): its side only.
        if (BCGPIsSingleSide(pBar->GetCurrentAlignment()))
            pApp->WriteProfileInt(section, "Alignment", int(pBar->GetCurrentAlignment()));
        return;
    }
    if (BCGPIsSingleSide(place.dwSide)) {
        pApp->WriteProfileInt(section, "Alignment", int(place.dwSide));
        pApp->WriteProfileInt(section, "Row", std::max(0, std::min(place.nRow, kMaxRow)));
        pApp->WriteProfileInt(section, "Offset", std::max(0, std::min(place.nOffset, kMaxWindowExtent)));
        if (!bInRow)
            pApp->WriteProfileInt(section, "NewRow", place.bNewRow ? 1 : 0);
    }
    pApp->WriteProfileInt(section, "Floating", pBar->IsFloating() ? 1 : 0);
    CRect rectFloat = pBar->GetLastFloatRect();
    if (CBCGPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame())
        pMiniFrame->GetWindowRect(&rectFloat);
    if (!rectFloat.IsRectEmpty()) {
        RECT rect = rectFloat;
        pApp->WriteProfileBinary(section, "FloatRect", reinterpret_cast<LPBYTE>(&rect), sizeof rect);
    }
}

void CBCGPWorkspace::LoadControlBarsState(CBCGPFrameWnd* pFrame)
{
    CWinApp* pApp = AfxGetApp();
    std::vector<std::pair<CBCGPBaseControlBar*, CBCGPBarPlace>> docked;
    std::vector<std::pair<CBCGPBaseControlBar*, BOOL>> shown;
    for (CBCGPBaseControlBar* pBar : FrameControlBars(pFrame)) {
        const int nID = pBar->GetDlgCtrlID();
        if (nID <= 0)
            continue;
        const CString section = ControlBarSection(nID);
        if (CBCGPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CBCGPDockingControlBar, pBar))
            LoadPaneState(pFrame, pPane, section);
        else
            LoadBarPlace(pFrame, pBar, section, docked);
        // A bar that cannot be closed (the menu bar) has nothing to show it again.
        DWORD dwVisible = 0;
        if (ReadProfileDword(pApp, section, "Visible", dwVisible) && dwVisible <= 1 &&
            (dwVisible != 0 || pBar->CanBeClosed()))
            shown.emplace_back(pBar, dwVisible != 0);
    }
    // Bars in rows are put in by their saved rows and offsets, not in the order they came.
    if (!docked.empty())
        pFrame->RestoreControlBarPlaces(docked);
    for (const auto& entry : shown) {
        if ((entry.second != FALSE) != (entry.first->IsVisible() != FALSE))
            pFrame->ShowControlBar(entry.first, entry.second, FALSE, FALSE);
    }
}

void CBCGPWorkspace::LoadPaneState(CBCGPFrameWnd* pFrame, CBCGPDockingControlBar* pPane, const CString& section)
{
    CWinApp* pApp = AfxGetApp();
    DWORD dwSide = 0;
    const bool bSide = ReadProfileDword(pApp, section, "Alignment", dwSide) && BCGPIsSingleSide(dwSide) &&
                       (pFrame->AllowedSides(pPane) & dwSide);
    DWORD dwFloating = 0;
    RECT rectFloat = {};
    const bool bFloat = pPane->CanFloat() && ReadProfileDword(pApp, section, "Floating", dwFloating) &&
                        dwFloating == 1 && ReadFloatRect(pApp, section, rectFloat);
    if (bFloat) {
        pPane->FloatControlBar(rectFloat);
    } else if (bSide && (pPane->IsFloating() || pPane->GetCurrentAlignment() != dwSide)) {
        pFrame->DockControlBar(pPane, CBCGPFrameWnd::DockBarIdFromAlignment(dwSide));
    }
    DWORD dwSize = 0;
    if (bSide && ReadProfileDword(pApp, section, "DockedSize", dwSize) && dwSize > 0 &&
        dwSize <= DWORD(kMaxWindowExtent))
        pPane->SetDockedSize((dwSide & CBRS_ORIENT_HORZ) != 0, int(dwSize));

    // Collapsed on its side when the frame keeps auto-hide bars there (before its visibility,
    // which then says whether its tab shows).
    DWORD dwAutoHide = 0;
    if (!pPane->IsFloating() && ReadProfileDword(pApp, section, "AutoHide", dwAutoHide) && dwAutoHide <= 1 &&
        (dwAutoHide != 0) != (pPane->IsAutoHideMode() != FALSE))
        pPane->SetAutoHideMode(dwAutoHide != 0);
}

void CBCGPWorkspace::LoadBarPlace(CBCGPFrameWnd* pFrame, CBCGPBaseControlBar* pBar, const CString& section,
                                  std::vector<std::pair<CBCGPBaseControlBar*, CBCGPBarPlace>>& docked)
{
    CWinApp* pApp = AfxGetApp();
    // Anything damaged, or a side that the frame or the bar does not allow, leaves the bar
    // where the program docked it.
    DWORD dwSide = 0, dwRow = 0, dwOffset = 0, dwFloating = 0;
    RECT rectFloat = {};
    const bool bSide = ReadProfileDword(pApp, section, "Alignment", dwSide);
    const bool bRow = ReadProfileDword(pApp, section, "Row", dwRow);
    const bool bOffset = ReadProfileDword(pApp, section, "Offset", dwOffset);
    const bool bFloating = ReadProfileDword(pApp, section, "Floating", dwFloating);
    const bool bRect = ReadFloatRect(pApp, section, rectFloat);
    const DWORD dwAllowed = pFrame->AllowedSides(pBar);
    if ((bSide && (!BCGPIsSingleSide(dwSide) || !(dwAllowed & dwSide))) || bRow != bOffset || (bRow && !bSide) ||
        (bRow && dwRow > DWORD(kMaxRow)) || (bOffset && dwOffset > DWORD(kMaxWindowExtent)) ||
        (bFloating && dwFloating > 1) || (bFloating && dwFloating == 1 && !bRect))
        return;

    CBCGPBarPlace place;
    if (bSide) {
        place.dwSide = dwSide;
        place.nRow = bRow ? int(dwRow) : INT_MAX;
        place.bNewRow = !bRow;
        place.nOffset = int(dwOffset);
    }
    if (bRect)
        pBar->SetLastFloatRect(rectFloat);
    if (bFloating && dwFloating == 1) {
        pBar->FloatControlBar(rectFloat);
        // Saved without it (or damaged): it joins the row it was docked in.
        DWORD dwNewRow = 0;
        if (bRow && ReadProfileDword(pApp, section, "NewRow", dwNewRow) && dwNewRow <= 1)
            place.bNewRow = dwNewRow != 0;
        if (bSide)
            pBar->SetLastDockPlace(place);
        return;
    }
    if (bRow) {
        docked.emplace_back(pBar, place);
    } else if (bSide && (pBar->IsFloating() || pBar->GetCurrentAlignment() != dwSide)) {
        // Saved before bars had rows: a row of its own on that side.
        pFrame->DockControlBar(pBar, CBCGPFrameWnd::DockBarIdFromAlignment(dwSide));
    }
}

// --- Toolbars (the kit's toolbars keep their buttons themselves)

void CBCGPWorkspace::LoadToolbarsState(CBCGPFrameWnd* pFrame)
{
    const CString profile = GetRegSectionPath();
    const CList<CBCGPToolBar*, CBCGPToolBar*>& toolbars = CBCGPToolBar::GetAllToolbars();
    // Loading can recreate buttons but no toolbar: a snapshot is safe to walk.
    std::vector<CBCGPToolBar*> snapshot;
    for (POSITION pos = toolbars.GetHeadPosition(); pos;)
        snapshot.push_back(toolbars.GetNext(pos));
    for (CBCGPToolBar* pToolBar : snapshot) {
        if (pToolBar->BelongsTo(pFrame))
            pToolBar->LoadState(profile);
    }
}

void CBCGPWorkspace::AddCustomizeButtons(CBCGPFrameWnd* pFrame)
{
    if (!m_toolbarOptions.m_nCustomizeCommandID)
        return;
    const CList<CBCGPToolBar*, CBCGPToolBar*>& toolbars = CBCGPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos;) {
        CBCGPToolBar* pToolBar = toolbars.GetNext(pos);
        if (pToolBar->BelongsTo(pFrame) && !pToolBar->IsKindOf(RUNTIME_CLASS(CBCGPMenuBar)))
            pToolBar->EnableCustomizeButton(TRUE, m_toolbarOptions.m_nCustomizeCommandID,
                                            m_toolbarOptions.m_strCustomizeCommandLabel);
    }
}

void CBCGPWorkspace::SaveToolbarsState(CBCGPFrameWnd* pFrame)
{
    const CString profile = GetRegSectionPath();
    const CList<CBCGPToolBar*, CBCGPToolBar*>& toolbars = CBCGPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos;) {
        CBCGPToolBar* pToolBar = toolbars.GetNext(pos);
        if (pToolBar->BelongsTo(pFrame))
            pToolBar->SaveState(profile);
    }
}

// --- User toolbars

// Value names are the ids in decimal as written (no sign, no leading zero), the data the
// names. An entry that is not so, whose id is not reserved for user toolbars, or whose id
// some bar of the frame already has, is left out.
void CBCGPWorkspace::LoadUserToolbars(CBCGPFrameWnd* pFrame)
{
    CScopedRegKey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, GetRegSectionPath("UserToolbars"), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    std::vector<std::pair<UINT, CString>> entries;
    for (DWORD i = 0; i < kMaxUserToolbarEntries; ++i) {
        char szName[16] = "";
        char data[kMaxUserToolbarName + 2] = "";
        DWORD cchName = sizeof szName, cbData = sizeof data - 1, dwType = 0;
        LONG result =
            ::RegEnumValueA(key, i, szName, &cchName, nullptr, &dwType, reinterpret_cast<LPBYTE>(data), &cbData);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS || dwType != REG_SZ)
            continue;
        const unsigned long ulID = std::strtoul(szName, nullptr, 10);
        if (ulID > 0xFFFF || std::to_string(ulID) != szName || !CBCGPUserToolBar::IsUserToolbarID(UINT(ulID)))
            continue;
        data[cbData] = '\0';
        CString strName(data);
        strName.Trim();
        if (!strName.IsEmpty())
            entries.emplace_back(UINT(ulID), strName);
    }
    std::sort(entries.begin(), entries.end(),
              [](const std::pair<UINT, CString>& a, const std::pair<UINT, CString>& b) { return a.first < b.first; });
    for (const auto& entry : entries)
        CBCGPUserToolBar::CreateUserToolBar(pFrame, entry.first, entry.second);
}

void CBCGPWorkspace::SaveUserToolbars(CBCGPFrameWnd* pFrame)
{
    const CString path = GetRegSectionPath("UserToolbars");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, path);
    std::vector<CBCGPUserToolBar*> toolbars = CBCGPUserToolBar::GetFrameToolbars(pFrame);
    CScopedRegKey key;
    if (toolbars.empty() || ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                              nullptr) != ERROR_SUCCESS)
        return;
    for (CBCGPUserToolBar* pToolBar : toolbars) {
        CString strName;
        pToolBar->GetWindowText(strName);
        const std::string id = std::to_string(pToolBar->GetDlgCtrlID());
        ::RegSetValueExA(key, id.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(strName.GetString()),
                         DWORD(strName.GetLength() + 1));
    }
}

void CBCGPWorkspace::ForgetBarState(CBCGPFrameWnd* pFrame, UINT nID)
{
    if (!pFrame || GetRegSectionPath().IsEmpty())
        return;
    CBCGPToolBar::RemoveStateFromRegistry(GetRegSectionPath(), nID);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, GetRegSectionPath(ControlBarSubKey(int(nID))));
    CScopedRegKey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, GetRegSectionPath("UserToolbars"), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS)
        ::RegDeleteValueA(key, std::to_string(nID).c_str());
}
