/*
 * Builds the settings dialog bar and fills its controls once, at WM_INITDIALOG, from an
 * initialisation file read through GetPrivateProfileIntA and GetPrivateProfileStringA. The file
 * path comes from GetIniPath: either the value held in g_iniPathOverride or the program's own path
 * with its extension changed to .ini. ReadSettingsFile collects every key into a SettingsFile,
 * starting from the defaults. OnInitDialog then also gives the static layout its anchors and
 * attaches the up-down controls. OnSize attaches them again after each resize and enables the
 * resize spins from m_bResize.
 */
#include "panes/SettingDlgBar.h"

#include "uikit/controls/BCGPStaticLayout.h"

#include "resource.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <utility>

BEGIN_MESSAGE_MAP(CSettingDlgBar, CBCGPDialogBar)
    ON_MESSAGE(WM_INITDIALOG, &CSettingDlgBar::OnInitDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const char kSectionCamera[] = "Camera";
const char kSectionRecord[] = "Record";
// The size of the buffer a text is read into: longer texts are cut to one byte less.
const int kTextBuffer = 260;

// Everything the initialisation file holds, or the defaults.
struct SettingsFile
{
    // Each default is also the fallback passed to ReadInt, so a missing key or a missing file
    // leaves it unchanged. The two texts default to empty.
    int nCamWidth = 2456;
    int nCamHeight = 2058;
    int nCamGain = 0;
    int nRecMode = 1;
    CString strOutDir;
    CString strPrevName;
    int nFrameRate = 24;
    int nResizeFlag = 0;
    int nResizeWidth = 320;
    int nResizeHeight = 240;
    int nOptimizeMono8 = 1;
    int nAsJPEG = 1;
};

class CIniReader
{
public:
    // An empty path makes every read return its default without calling the profile API.
    explicit CIniReader(const CString& strPath) : m_strPath(strPath) {}

    int ReadInt(LPCSTR lpszSection, LPCSTR lpszKey, int nDefault) const
    {
        if (m_strPath.IsEmpty())
            return nDefault;
        return int(::GetPrivateProfileIntA(lpszSection, lpszKey, nDefault, m_strPath));
    }

    CString ReadText(LPCSTR lpszSection, LPCSTR lpszKey) const
    {
        if (m_strPath.IsEmpty())
            return CString();
        // The reading can leave the byte before the terminator unwritten when it cuts.
        char buffer[kTextBuffer] = {};
        ::GetPrivateProfileStringA(lpszSection, lpszKey, "", buffer, kTextBuffer, m_strPath);
        // Forcing the last byte to NUL keeps strlen at 259 bytes or fewer.
        buffer[kTextBuffer - 1] = '\0';
        // A cut text must not end in the first byte of a double-byte character.
        const int nLength = int(std::strlen(buffer));
        // nWhole advances one whole character at a time, and a lead byte counts as 2. Example:
        // "ab" followed by a lone lead byte gives nLength 3; the loop reaches 2, finds 2 + 2 > 3
        // and stops, so the lead byte is dropped.
        int nWhole = 0;
        while (nWhole < nLength) {
            const int nChar = ::IsDBCSLeadByte(BYTE(buffer[nWhole])) ? 2 : 1;
            if (nWhole + nChar > nLength)
                break;
            nWhole += nChar;
        }
        // The explicit length leaves out any byte the loop dropped.
        return CString(buffer, nWhole);
    }

private:
    CString m_strPath;
};

// All reads go through one reader. With an empty path every field keeps its default, for example
// RecMode 1, 24 frames and a 320 by 240 resize.
SettingsFile ReadSettingsFile(const CString& strPath)
{
    const CIniReader ini(strPath);
    SettingsFile s;
    // The camera values are read with the others; no control shows them.
    s.nCamWidth = ini.ReadInt(kSectionCamera, "CamWidth", s.nCamWidth);
    s.nCamHeight = ini.ReadInt(kSectionCamera, "CamHeight", s.nCamHeight);
    s.nCamGain = ini.ReadInt(kSectionCamera, "CamGain", s.nCamGain);
    s.nRecMode = ini.ReadInt(kSectionRecord, "RecMode", s.nRecMode);
    s.strOutDir = ini.ReadText(kSectionRecord, "OutDir");
    s.strPrevName = ini.ReadText(kSectionRecord, "PrevName");
    s.nFrameRate = ini.ReadInt(kSectionRecord, "FrameRate", s.nFrameRate);
    s.nResizeFlag = ini.ReadInt(kSectionRecord, "ResizeFlag", s.nResizeFlag);
    s.nResizeWidth = ini.ReadInt(kSectionRecord, "ResizeWidth", s.nResizeWidth);
    s.nResizeHeight = ini.ReadInt(kSectionRecord, "ResizeHeight", s.nResizeHeight);
    s.nOptimizeMono8 = ini.ReadInt(kSectionRecord, "OptimizeMono8", s.nOptimizeMono8);
    s.nAsJPEG = ini.ReadInt(kSectionRecord, "AsJPEG", s.nAsJPEG);
    return s;
}

// The program's own file, read whole however long it is.
std::wstring ModuleFilePath()
{
    // GetModuleFileNameW returns the full buffer size when it cuts the path, so n < size means the
    // path fitted, and an error (0) gives an empty path. Otherwise the buffer doubles: 260, 520,
    // and so on up to 66560. Once a buffer of at least 0x10000 characters still does not fit, the
    // result is empty.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 0x10000)
            return std::wstring();
        path.resize(path.size() * 2);
    }
}

// Attaches an up-down control to its edit.
void AttachSpin(HWND hPane, int nSpin, int nEdit)
{
    ::SendDlgItemMessageA(hPane, nSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(hPane, nEdit)), 0);
}

// This is set only through SetIniPathOverride. While it holds a value, GetIniPath returns that
// value even when it is empty, and an empty value makes every read fall back to its default.
std::optional<CString> g_iniPathOverride;

// One row per control, handed to the static layout in OnInitDialog.
struct Anchor
{
    UINT nID;
    CBCGPStaticLayout::XMoveType typeMove;
    CBCGPStaticLayout::XSizeType typeSize;
};

// The edits and group boxes stretch with the pane's width, and their up-down controls move right
// with it. Only IDC_NOTES grows in both directions.
const Anchor kAnchors[] = {
    {IDC_CAMERA_GROUP, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_CAMERA_NAME, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_CAMERA_WIDTH, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_CAMERA_WIDTH_SPIN, CBCGPStaticLayout::e_MoveTypeHorz, CBCGPStaticLayout::e_SizeTypeNone},
    {IDC_CAMERA_HEIGHT, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_CAMERA_HEIGHT_SPIN, CBCGPStaticLayout::e_MoveTypeHorz, CBCGPStaticLayout::e_SizeTypeNone},
    {IDC_CAMERA_GAIN, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_CAMERA_GAIN_SPIN, CBCGPStaticLayout::e_MoveTypeHorz, CBCGPStaticLayout::e_SizeTypeNone},
    {IDC_RECORD_GROUP, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_OUTPUT_DIR, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_FILE_PREFIX, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_RECORD_FRAME_RATE, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_RECORD_FRAME_RATE_SPIN, CBCGPStaticLayout::e_MoveTypeHorz, CBCGPStaticLayout::e_SizeTypeNone},
    {IDC_RESIZE_GROUP, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_RESIZE_WIDTH, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_RESIZE_WIDTH_SPIN, CBCGPStaticLayout::e_MoveTypeHorz, CBCGPStaticLayout::e_SizeTypeNone},
    {IDC_RESIZE_HEIGHT, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeHorz},
    {IDC_RESIZE_HEIGHT_SPIN, CBCGPStaticLayout::e_MoveTypeHorz, CBCGPStaticLayout::e_SizeTypeNone},
    {IDC_NOTES, CBCGPStaticLayout::e_MoveTypeNone, CBCGPStaticLayout::e_SizeTypeBoth},
};

} // namespace

CSettingDlgBar::CSettingDlgBar()
{
    // OnInitDialog gets this layout back by downcasting GetLayout to CBCGPStaticLayout.
    EnableVisualManagerStyle(TRUE, nullptr);
    EnableLayout(TRUE, RUNTIME_CLASS(CBCGPStaticLayout));
}

CSettingDlgBar::~CSettingDlgBar()
{
    // The window goes while the edits bound to its controls still exist.
    if (m_hWnd)
        DestroyWindow();
}

CString CSettingDlgBar::IniPathFromModulePath(LPCWSTR lpszModulePath)
{
    // A null pointer is treated as an empty path and gives an empty result.
    std::wstring path = lpszModulePath ? lpszModulePath : L"";
    if (path.empty())
        return CString();
    // The extension is looked for in the file name only, not in the folders above it.
    const size_t nSlash = path.find_last_of(L"\\/");
    const size_t nName = nSlash == std::wstring::npos ? 0 : nSlash + 1;
    // Example: for C:\a.b\app.exe, nName points just after the last backslash. The dot in a.b lies
    // before nName and is ignored, while the one in app.exe is cut, giving C:\a.b\app.ini.
    // C:\a.b\app has no dot in its name and becomes C:\a.b\app.ini.
    const size_t nDot = path.rfind(L'.');
    if (nDot != std::wstring::npos && nDot >= nName)
        path.resize(nDot);
    path += L".ini";
    CString strPath;
    if (!AfxWideToAnsi(path.c_str(), strPath))
        return CString();
    return strPath;
}

CString CSettingDlgBar::GetIniPath()
{
    if (g_iniPathOverride)
        return *g_iniPathOverride;
    return IniPathFromModulePath(ModuleFilePath().c_str());
}

std::optional<CString> CSettingDlgBar::SetIniPathOverride(std::optional<CString> path)
{
    // The swap puts the new value in place and leaves the old one in path, ready to be returned.
    std::swap(g_iniPathOverride, path);
    return path;
}

void CSettingDlgBar::DoDataExchange(CDataExchange* pDX)
{
    CBCGPDialogBar::DoDataExchange(pDX);
    // DDX_Control subclasses the two template controls, so these CBCGPEdit objects must outlive
    // the window.
    DDX_Control(pDX, IDC_NOTES, m_wndNotes);
    DDX_Control(pDX, IDC_OUTPUT_DIR, m_wndOutputDir);
}

LRESULT CSettingDlgBar::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The kit's own dialog initialisation comes first, and everything below works on the
    // template's controls.
    HandleInitDialog(wParam, lParam);

    // When the layout is not a CBCGPStaticLayout, no anchors are added.
    if (CBCGPStaticLayout* pLayout = DYNAMIC_DOWNCAST(CBCGPStaticLayout, GetLayout())) {
        for (const Anchor& anchor : kAnchors)
            pLayout->AddAnchor(anchor.nID, anchor.typeMove, anchor.typeSize, CSize(100, 100), CSize(100, 100));
    }

    // The template's up-down controls have no automatic buddy: each is attached to its edit.
    AttachSpin(m_hWnd, IDC_CAMERA_WIDTH_SPIN, IDC_CAMERA_WIDTH);
    AttachSpin(m_hWnd, IDC_CAMERA_HEIGHT_SPIN, IDC_CAMERA_HEIGHT);
    AttachSpin(m_hWnd, IDC_CAMERA_GAIN_SPIN, IDC_CAMERA_GAIN);
    AttachSpin(m_hWnd, IDC_RESIZE_WIDTH_SPIN, IDC_RESIZE_WIDTH);
    AttachSpin(m_hWnd, IDC_RESIZE_HEIGHT_SPIN, IDC_RESIZE_HEIGHT);

    // The template's browse button is hidden, and the edit's own folder button is enabled instead.
    if (HWND hBrowse = ::GetDlgItem(m_hWnd, IDC_OUTPUT_DIR_BROWSE))
        ::ShowWindow(hBrowse, SW_HIDE);
    m_wndOutputDir.EnableFolderBrowseButton("选择图像输出文件夹");

    const SettingsFile settings = ReadSettingsFile(GetIniPath());
    // Both values are stored as read, so a value such as 2 stays 2 and is sent as the check state
    // in BM_SETCHECK below.
    m_bOptimizeMono8 = settings.nOptimizeMono8;
    m_bAsJPEG = settings.nAsJPEG;

    // RecMode drives two radio buttons. The sequence button takes the raw value as its check
    // state, and AVI is checked only for 0. With RecMode 1 the sequence button is checked and AVI
    // is not; with 0 it is the other way round.
    m_nRecMode = settings.nRecMode;
    ::SendDlgItemMessageA(m_hWnd, IDC_RECMODE_SEQUENCE, BM_SETCHECK, WPARAM(m_nRecMode), 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_RECMODE_AVI, BM_SETCHECK, m_nRecMode == 0 ? BST_CHECKED : BST_UNCHECKED, 0);

    ::SetDlgItemTextA(m_hWnd, IDC_OUTPUT_DIR, settings.strOutDir);

    // Any non-zero RecMode counts as a sequence. An empty prefix then becomes "IMG_", and the
    // frame-rate edit and spin are disabled. For AVI the prefix is "VIDEO_" and the frame rate is
    // enabled.
    const BOOL bSequence = m_nRecMode != 0;
    CString strPrefix = settings.strPrevName;
    if (strPrefix.IsEmpty())
        strPrefix = bSequence ? "IMG_" : "VIDEO_";
    ::SetDlgItemTextA(m_hWnd, IDC_FILE_PREFIX, strPrefix);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RECORD_FRAME_RATE), !bSequence);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RECORD_FRAME_RATE_SPIN), !bSequence);

    ::SendDlgItemMessageA(m_hWnd, IDC_RESIZE, BM_SETCHECK, WPARAM(settings.nResizeFlag), 0);
    ::SetDlgItemInt(m_hWnd, IDC_RESIZE_WIDTH, UINT(settings.nResizeWidth), TRUE);
    ::SetDlgItemInt(m_hWnd, IDC_RESIZE_HEIGHT, UINT(settings.nResizeHeight), TRUE);

    // The frame-rate spin gets the range 1 to 30, and then the value read from the file goes into
    // the edit as it stands.
    AttachSpin(m_hWnd, IDC_RECORD_FRAME_RATE_SPIN, IDC_RECORD_FRAME_RATE);
    ::SendDlgItemMessageA(m_hWnd, IDC_RECORD_FRAME_RATE_SPIN, UDM_SETRANGE32, 1, 30);
    ::SetDlgItemInt(m_hWnd, IDC_RECORD_FRAME_RATE, UINT(settings.nFrameRate), TRUE);

    // Only exactly 1 turns resizing on, while the check box above received the raw value. OnSize
    // enables the two resize spins from this flag; OnInitDialog does not change their state.
    m_bResize = settings.nResizeFlag == 1;

    ::SendDlgItemMessageA(m_hWnd, IDC_OPTIMIZE_MONO8, BM_SETCHECK, WPARAM(m_bOptimizeMono8), 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_AS_JPEG, BM_SETCHECK, WPARAM(m_bAsJPEG), 0);
    // A non-zero return from WM_INITDIALOG lets the dialog manager set the default focus.
    return 1;
}

void CSettingDlgBar::OnSize(UINT nType, int cx, int cy)
{
    CBCGPDialogBar::OnSize(nType, cx, cy);
    // The camera-width spin stands for all of them: if it is missing or hidden, nothing is
    // attached again.
    HWND hSpin = m_hWnd ? ::GetDlgItem(m_hWnd, IDC_CAMERA_WIDTH_SPIN) : nullptr;
    if (!hSpin || !::IsWindowVisible(hSpin))
        return;
    // With UDS_ALIGNRIGHT each attachment puts the up-down control back at the right edge of
    // its edit, which the layout has just widened.
    AttachSpin(m_hWnd, IDC_CAMERA_WIDTH_SPIN, IDC_CAMERA_WIDTH);
    AttachSpin(m_hWnd, IDC_CAMERA_HEIGHT_SPIN, IDC_CAMERA_HEIGHT);
    AttachSpin(m_hWnd, IDC_CAMERA_GAIN_SPIN, IDC_CAMERA_GAIN);
    AttachSpin(m_hWnd, IDC_RESIZE_WIDTH_SPIN, IDC_RESIZE_WIDTH);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RESIZE_WIDTH_SPIN), m_bResize);
    AttachSpin(m_hWnd, IDC_RESIZE_HEIGHT_SPIN, IDC_RESIZE_HEIGHT);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_RESIZE_HEIGHT_SPIN), m_bResize);
    AttachSpin(m_hWnd, IDC_RECORD_FRAME_RATE_SPIN, IDC_RECORD_FRAME_RATE);
}
