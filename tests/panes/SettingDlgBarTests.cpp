// The settings pane in a window of its own: what it shows for a range of initialisation
// files, how its controls follow its size, the folder-browse edit, and the path of the file.
#include <gtest/gtest.h>

#include "panes/PaneHost.h"
#include "panes/SettingDlgBar.h"
#include "harness/Fixtures.h"
#include "harness/ScopedSeam.h"
#include "uikit/controls/BCGPStaticLayout.h"

#include "resource.h"

#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vela_test;

// Id given to Create for the pane window itself.
const UINT kPaneId = 1001;

// The pane with its fields in view.
class SettingPane : public CSettingDlgBar
{
public:
    using CSettingDlgBar::m_bAsJPEG;
    using CSettingDlgBar::m_bOptimizeMono8;
    using CSettingDlgBar::m_bResize;
    using CSettingDlgBar::m_nRecMode;
    using CSettingDlgBar::m_wndNotes;
    using CSettingDlgBar::m_wndOutputDir;

    // Creates the pane from the IDD_SETTINGS template as a child of the host window, docked left;
    // with bVisible false WS_VISIBLE is left out, so tests can size the pane while it is hidden.
    BOOL CreateIn(PaneHost& host, bool bVisible = true)
    {
        return Create("设置", host.Parent(), TRUE, IDD_SETTINGS, WS_CHILD | (bVisible ? WS_VISIBLE : 0) | CBRS_LEFT,
                      kPaneId);
    }
    // Looks a control up by id among the pane's children; this gives null once that control is
    // destroyed, which one test relies on.
    HWND Item(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
};

std::string Text(HWND hWnd)
{
    // The buffer starts empty, so a failed read gives an empty string; text past 1023 bytes is
    // cut.
    char buffer[1024] = "";
    ::GetWindowTextA(hWnd, buffer, sizeof buffer);
    return buffer;
}

int Check(HWND hWnd)
{
    // Check state of a button, 0 unchecked and 1 checked, which the expected values in Shown use
    // directly.
    return int(::SendMessageA(hWnd, BM_GETCHECK, 0, 0));
}

bool Enabled(HWND hWnd)
{
    return ::IsWindowEnabled(hWnd) != FALSE;
}

// What the controls show.
struct Shown
{
    // Check states of the two recording-mode radio buttons.
    int nSequence;
    int nAvi;
    std::string strOutDir;
    std::string strPrefix;
    // Numbers are read back as edit text, so they are compared as strings.
    std::string strFrameRate;
    // Whether the frame-rate edit is enabled; it is off by default and on in the AVI-mode cases.
    bool bFrameRateEnabled;
    int nResize;
    std::string strResizeWidth;
    std::string strResizeHeight;
    int nMono8;
    int nJpeg;
};

// The state shown when nothing usable is read: sequence mode checked, no folder, prefix IMG_, rate
// 24 with its edit disabled, resize off at 320 by 240, and both options checked; values follow the
// field order of Shown.
const Shown kDefaults = {1, 0, "", "IMG_", "24", false, 0, "320", "240", 1, 1};

Shown ReadShown(const SettingPane& pane)
{
    Shown s;
    s.nSequence = Check(pane.Item(IDC_RECMODE_SEQUENCE));
    s.nAvi = Check(pane.Item(IDC_RECMODE_AVI));
    s.strOutDir = Text(pane.Item(IDC_OUTPUT_DIR));
    s.strPrefix = Text(pane.Item(IDC_FILE_PREFIX));
    s.strFrameRate = Text(pane.Item(IDC_RECORD_FRAME_RATE));
    s.bFrameRateEnabled = Enabled(pane.Item(IDC_RECORD_FRAME_RATE));
    s.nResize = Check(pane.Item(IDC_RESIZE));
    s.strResizeWidth = Text(pane.Item(IDC_RESIZE_WIDTH));
    s.strResizeHeight = Text(pane.Item(IDC_RESIZE_HEIGHT));
    s.nMono8 = Check(pane.Item(IDC_OPTIMIZE_MONO8));
    s.nJpeg = Check(pane.Item(IDC_AS_JPEG));
    return s;
}

// Compares field by field rather than as a whole, so each failure names the control it concerns.
void ExpectShown(const Shown& expected, const Shown& actual)
{
    EXPECT_EQ(expected.nSequence, actual.nSequence) << "IDC_RECMODE_SEQUENCE";
    EXPECT_EQ(expected.nAvi, actual.nAvi) << "IDC_RECMODE_AVI";
    EXPECT_EQ(expected.strOutDir, actual.strOutDir) << "IDC_OUTPUT_DIR";
    EXPECT_EQ(expected.strPrefix, actual.strPrefix) << "IDC_FILE_PREFIX";
    EXPECT_EQ(expected.strFrameRate, actual.strFrameRate) << "IDC_RECORD_FRAME_RATE";
    EXPECT_EQ(expected.bFrameRateEnabled, actual.bFrameRateEnabled) << "IDC_RECORD_FRAME_RATE enabled";
    EXPECT_EQ(expected.nResize, actual.nResize) << "IDC_RESIZE";
    EXPECT_EQ(expected.strResizeWidth, actual.strResizeWidth) << "IDC_RESIZE_WIDTH";
    EXPECT_EQ(expected.strResizeHeight, actual.strResizeHeight) << "IDC_RESIZE_HEIGHT";
    EXPECT_EQ(expected.nMono8, actual.nMono8) << "IDC_OPTIMIZE_MONO8";
    EXPECT_EQ(expected.nJpeg, actual.nJpeg) << "IDC_AS_JPEG";
}

std::string ReadFileBytes(const std::string& path)
{
    // Binary mode keeps the CRLF line ends, so the file is compared byte for byte with what was
    // written; a missing file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path)
{
    // True for any existing path, file or folder.
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Points the pane at a file in a fresh folder for the test's life.
class SettingsFixture : public ::testing::Test
{
protected:
    // Writes the file (none when content is null) and creates the pane, shown or hidden,
    // with a client area of 300 by 620 pixels.
    void CreatePane(const char* pszContent, bool bVisible = true)
    {
        // The folder is fresh, so when there is no content, nothing exists at this path.
        m_strIni = m_folder.File("settings.ini");
        if (pszContent) {
            ASSERT_TRUE(WriteBytes(m_strIni, pszContent));
        }
        // Must come before Create, because the pane reads its settings while it is being created.
        m_ini.Set(CString(m_strIni.c_str()));
        ASSERT_TRUE(m_pane.CreateIn(m_host, bVisible));
        // A fixed 300 by 620 client area makes positions comparable across tests; later tests size
        // relative to it.
        SetClientSize(m_pane, 300, 620);
        // Lets queued messages run, so the first layout is finished before anything is read.
        PumpPending();
    }

    // Holds the path override for the fixture's life; Set routes the pane to this test's file.
    ScopedSeam<std::optional<CString>> m_ini{&CSettingDlgBar::SetIniPathOverride};
    TempFolder m_folder{"vela-settings"};
    std::string m_strIni;
    PaneHost m_host;
    // Declared last, so it is destroyed first while its parent window still exists; the host, the
    // folder and then the override go after it.
    SettingPane m_pane;
};

// --- What the pane shows for each file

struct IniCase
{
    // Suffix of the test name; gtest needs it to be a valid identifier.
    const char* pszName;
    const char* pszContent;  // null: no file
    Shown expected;
};

// Starts from kDefaults and applies named changes; for example, With({{seq, 0}, {avi, 1}}) gives
// the defaults with AVI checked instead of sequence. Unknown keys are ignored, and rateOn counts
// only the text 1 as true.
Shown With(std::map<std::string, std::string> changes)
{
    Shown s = kDefaults;
    for (auto& change : changes) {
        const std::string& k = change.first;
        const std::string& v = change.second;
        if (k == "seq") s.nSequence = std::stoi(v);
        else if (k == "avi") s.nAvi = std::stoi(v);
        else if (k == "dir") s.strOutDir = v;
        else if (k == "prefix") s.strPrefix = v;
        else if (k == "rate") s.strFrameRate = v;
        else if (k == "rateOn") s.bFrameRateEnabled = v == "1";
        else if (k == "resize") s.nResize = std::stoi(v);
        else if (k == "w") s.strResizeWidth = v;
        else if (k == "h") s.strResizeHeight = v;
        else if (k == "mono8") s.nMono8 = std::stoi(v);
        else if (k == "jpeg") s.nJpeg = std::stoi(v);
    }
    return s;
}

// Any file the pane cannot use, including a Camera section alone, leaves the defaults. RecMode=0
// gives AVI mode with prefix VIDEO_ and the rate edit on, while any other value, such as 7, means
// sequence. A rate of 100 is shown as written.
const std::vector<IniCase>& IniCases()
{
    static const std::vector<IniCase> cases = {
        {"NoFile", nullptr, kDefaults},
        {"EmptyFile", "", kDefaults},
        {"MalformedFile", "\x01\x02\xff garbage\r\n[[[\r\n=\r\n]Record[\r\nRecMode\r\n", kDefaults},
        {"CameraSectionOnly", "[Camera]\r\nCamWidth=100\r\nCamHeight=50\r\nCamGain=3\r\n", kDefaults},
        {"AviWithoutPrefix", "[Record]\r\nRecMode=0\r\n",
         With({{"seq", "0"}, {"avi", "1"}, {"prefix", "VIDEO_"}, {"rateOn", "1"}})},
        {"NonZeroModeIsSequence", "[Record]\r\nRecMode=7\r\n", With({{"seq", "1"}, {"avi", "0"}})},
        {"PrefixInSequence", "[Record]\r\nRecMode=1\r\nPrevName=CAM_A\r\n", With({{"prefix", "CAM_A"}})},
        {"PrefixInAvi", "[Record]\r\nRecMode=0\r\nPrevName=夜景_\r\n",
         With({{"seq", "0"}, {"avi", "1"}, {"prefix", "夜景_"}, {"rateOn", "1"}})},
        {"OutputFolder", "[Record]\r\nOutDir=D:\\录像\\今天\r\n", With({{"dir", "D:\\录像\\今天"}})},
        {"FrameRateOutsideItsRange", "[Record]\r\nRecMode=0\r\nFrameRate=100\r\n",
         With({{"seq", "0"}, {"avi", "1"}, {"prefix", "VIDEO_"}, {"rateOn", "1"}, {"rate", "100"}})},
        {"ResizeOn", "[Record]\r\nResizeFlag=1\r\nResizeWidth=640\r\nResizeHeight=480\r\n",
         With({{"resize", "1"}, {"w", "640"}, {"h", "480"}})},
        {"ResizeOff", "[Record]\r\nResizeFlag=0\r\nResizeWidth=1\r\n", With({{"w", "1"}})},
        // The platform's integer reading takes the leading digits; a value is shown as read.
        {"MalformedNumbers", "[Record]\r\nRecMode=0\r\nFrameRate=abc\r\nResizeWidth=12abc\r\nResizeHeight=-5\r\n",
         With({{"seq", "0"}, {"avi", "1"}, {"prefix", "VIDEO_"}, {"rateOn", "1"}, {"rate", "0"}, {"w", "12"},
               {"h", "-5"}})},
        {"OptionsOff", "[Record]\r\nOptimizeMono8=0\r\nAsJPEG=0\r\n", With({{"mono8", "0"}, {"jpeg", "0"}})},
    };
    return cases;
}

// Runs each IniCase through SettingsFixture, so every case gets its own folder, host and pane.
class SettingsFromFile : public SettingsFixture, public ::testing::WithParamInterface<IniCase>
{
};

TEST_P(SettingsFromFile, ControlsShowTheFileOrTheDefaults)
{
    const IniCase& c = GetParam();
    // A null pszContent means no file at all.
    CreatePane(c.pszContent);
    ExpectShown(c.expected, ReadShown(m_pane));
    // Nothing fills the camera edits or the notes.
    for (int nID : {IDC_CAMERA_NAME, IDC_CAMERA_WIDTH, IDC_CAMERA_HEIGHT, IDC_CAMERA_GAIN, IDC_NOTES})
        EXPECT_EQ("", Text(m_pane.Item(nID))) << nID;
    // The frame-rate up-down follows its edit; the range stays 1..30 whatever the file says.
    EXPECT_EQ(c.expected.bFrameRateEnabled, Enabled(m_pane.Item(IDC_RECORD_FRAME_RATE_SPIN)));
    // UDM_GETRANGE32 writes the lower and upper bounds through the two pointers.
    int nLower = 0, nUpper = 0;
    ::SendMessageA(m_pane.Item(IDC_RECORD_FRAME_RATE_SPIN), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower),
                   reinterpret_cast<LPARAM>(&nUpper));
    // A file value such as 100 is shown in the edit but does not widen the up-down's range.
    EXPECT_EQ(1, nLower);
    EXPECT_EQ(30, nUpper);
    // Read, never written; a missing file is not created.
    if (c.pszContent)
        EXPECT_EQ(std::string(c.pszContent), ReadFileBytes(m_strIni));
    else
        EXPECT_FALSE(FileExists(m_strIni));
}

// Names each instance by pszName, for example
// Files/SettingsFromFile.ControlsShowTheFileOrTheDefaults/NoFile.
INSTANTIATE_TEST_SUITE_P(Files, SettingsFromFile, ::testing::ValuesIn(IniCases()),
                         [](const ::testing::TestParamInfo<IniCase>& info) { return info.param.pszName; });

TEST_F(SettingsFixture, FieldsHoldTheValuesAsRead)
{
    // RecMode=7 is kept as 7 though it is shown as sequence mode, and OptimizeMono8=3 is kept as
    // 3, while ResizeFlag=2 leaves resizing off.
    CreatePane("[Record]\r\nRecMode=7\r\nResizeFlag=2\r\nOptimizeMono8=3\r\nAsJPEG=0\r\n");
    EXPECT_EQ(7, m_pane.m_nRecMode);
    EXPECT_FALSE(m_pane.m_bResize);  // only 1 switches the output size on
    EXPECT_EQ(3, m_pane.m_bOptimizeMono8);
    EXPECT_EQ(0, m_pane.m_bAsJPEG);
}

struct LongTextCase
{
    const char* pszName;
    std::string strValue;
    std::string strShown;  // cut to whole characters within 259 bytes
};

// Repeat with ab and 3 gives ababab; n of 0 or less gives an empty string.
std::string Repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

class LongTexts : public SettingsFixture, public ::testing::WithParamInterface<LongTextCase>
{
};

TEST_P(LongTexts, AreCutToWholeCharactersWithinTheBuffer)
{
    const LongTextCase& c = GetParam();
    // The same long value goes to both OutDir and PrevName, so both edits are held to one
    // expectation.
    const std::string content = "[Record]\r\nOutDir=" + c.strValue + "\r\nPrevName=" + c.strValue + "\r\n";
    CreatePane(content.c_str());
    EXPECT_EQ(c.strShown, Text(m_pane.Item(IDC_OUTPUT_DIR)));
    EXPECT_EQ(c.strShown, Text(m_pane.Item(IDC_FILE_PREFIX)));
}

// Exactly259 keeps all 259 bytes and Single300 loses its last 41. With each 录 taking two bytes, a
// plus 129 of them is 1 + 258 = 259 bytes; without the a, 130 would need 260, so 129 remain and no
// character is split.
INSTANTIATE_TEST_SUITE_P(
    Folders, LongTexts,
    ::testing::Values(LongTextCase{"Exactly259", Repeat("a", 259), Repeat("a", 259)},
                      LongTextCase{"Single300", Repeat("a", 300), Repeat("a", 259)},
                      LongTextCase{"DoubleEndsWhole", "a" + Repeat("录", 150), "a" + Repeat("录", 129)},
                      LongTextCase{"DoubleWouldBeSplit", Repeat("录", 150), Repeat("录", 129)}),
    [](const ::testing::TestParamInfo<LongTextCase>& info) { return info.param.pszName; });

// --- Controls and up-down controls

TEST_F(SettingsFixture, EditsAreBoundAndTheFolderEditBrowses)
{
    // No file, so only the binding and browse setup are under test.
    CreatePane(nullptr);
    // The members are attached to the template's own windows: the handles match, and the permanent
    // map returns the member object itself.
    EXPECT_EQ(m_pane.Item(IDC_NOTES), m_pane.m_wndNotes.m_hWnd);
    EXPECT_EQ(m_pane.Item(IDC_OUTPUT_DIR), m_pane.m_wndOutputDir.m_hWnd);
    EXPECT_EQ(&m_pane.m_wndOutputDir, CWnd::FromHandlePermanent(m_pane.Item(IDC_OUTPUT_DIR)));
    // The template's separate browse button stays hidden; the edit's own button is the one clicked
    // below.
    EXPECT_FALSE(::IsWindowVisible(m_pane.Item(IDC_OUTPUT_DIR_BROWSE)));
    EXPECT_EQ(CBCGPEdit::BrowseMode_Folder, m_pane.m_wndOutputDir.GetMode());
    EXPECT_EQ(CBCGPEdit::BrowseMode_None, m_pane.m_wndNotes.GetMode());
    EXPECT_STREQ("选择图像输出文件夹", m_pane.m_wndOutputDir.GetBrowseTitle());

    // A click on the button opens the folder browser; the folder chosen becomes the text.
    CRect rectButton = m_pane.m_wndOutputDir.GetBrowseButtonRect();
    // The button rectangle is relative to the edit's window rectangle, so rectWindow's corner is
    // added to it below.
    ASSERT_FALSE(rectButton.IsRectEmpty());
    CRect rectWindow;
    m_pane.m_wndOutputDir.GetWindowRect(&rectWindow);
    CRect rectClient;
    m_pane.m_wndOutputDir.GetClientRect(&rectClient);
    m_pane.m_wndOutputDir.ClientToScreen(&rectClient);
    // The button lies in the non-client strip: it begins exactly where the client area ends and
    // stays inside the window.
    EXPECT_EQ(rectClient.right, rectWindow.left + rectButton.left);
    EXPECT_LE(rectWindow.left + rectButton.right, rectWindow.right);

    std::string strTitle;
    // Stands in for the folder dialog: it records the title passed in BROWSEINFOA and returns a
    // fixed folder, so no dialog appears.
    ScopedSeam browse(&AfxSetBrowseForFolderSeam, [&](const BROWSEINFOA& bi) {
        strTitle = bi.lpszTitle ? bi.lpszTitle : "";
        return std::wstring(L"C:\\windows");
    });
    // Centre of the button in screen coordinates, which the non-client messages take.
    CPoint ptScreen(rectWindow.left + rectButton.CenterPoint().x, rectWindow.top + rectButton.CenterPoint().y);
    HWND hEdit = m_pane.m_wndOutputDir.m_hWnd;
    // The hit-test code the edit reports for that point is passed with the button-down, as the
    // system itself would pass it.
    const LRESULT nHit = ::SendMessageA(hEdit, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    ::SendMessageA(hEdit, WM_NCLBUTTONDOWN, WPARAM(nHit), MAKELPARAM(ptScreen.x, ptScreen.y));
    // WM_LBUTTONUP carries client coordinates, so the same point is converted; it lies outside the
    // client area.
    CPoint ptClient = ptScreen;
    ::ScreenToClient(hEdit, &ptClient);
    ::SendMessageA(hEdit, WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    EXPECT_EQ("选择图像输出文件夹", strTitle);
    // lstrcmpiA ignores case; on failure the message shows the text actually set.
    EXPECT_EQ(0, ::lstrcmpiA("C:\\windows", Text(hEdit).c_str())) << Text(hEdit);
}

// An up-down control's id and the id of the edit it must be attached to.
struct SpinPair
{
    int nSpin;
    int nEdit;
};

// Six pairs; the frame-rate pair has a range of its own and is skipped in the range checks.
const SpinPair kSpins[] = {
    {IDC_CAMERA_WIDTH_SPIN, IDC_CAMERA_WIDTH},   {IDC_CAMERA_HEIGHT_SPIN, IDC_CAMERA_HEIGHT},
    {IDC_CAMERA_GAIN_SPIN, IDC_CAMERA_GAIN},     {IDC_RESIZE_WIDTH_SPIN, IDC_RESIZE_WIDTH},
    {IDC_RESIZE_HEIGHT_SPIN, IDC_RESIZE_HEIGHT}, {IDC_RECORD_FRAME_RATE_SPIN, IDC_RECORD_FRAME_RATE},
};

// A rectangle of the template, in the pane's pixels.
CRect TemplateRect(HWND hPane, int x, int y, int cx, int cy)
{
    // The dialog manager converts the position and the size each on its own.
    RECT units = {x, y, cx, cy};
    ::MapDialogRect(hPane, &units);
    // With x 55 and cx 88, the width in pixels depends only on the 88, not on where the rectangle
    // starts.
    return CRect(CPoint(units.left, units.top), CSize(units.right, units.bottom));
}

// The template's edits with up-downs, and where the template puts them.
struct TemplateEdit
{
    // Edit id with the position and size in dialog units that the test expects from the template.
    int nEdit;
    int x, y, cx, cy;
};

const TemplateEdit kTemplateEdits[] = {
    {IDC_CAMERA_WIDTH, 55, 39, 88, 14},  {IDC_CAMERA_HEIGHT, 55, 57, 88, 14},
    {IDC_CAMERA_GAIN, 55, 76, 88, 14},   {IDC_RESIZE_WIDTH, 56, 191, 78, 14},
    {IDC_RESIZE_HEIGHT, 56, 208, 78, 14}, {IDC_RECORD_FRAME_RATE, 55, 159, 88, 14},
};

TEST_F(SettingsFixture, EachUpDownIsAttachedToItsOwnEditOnce)
{
    CreatePane(nullptr);
    // A fresh up-down that is attached to nothing gives the default range; the camera and resize
    // up-downs must still have it.
    HWND hRef = ::CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD, 0, 0, 10, 10, m_host.Parent()->m_hWnd, nullptr,
                                  nullptr, nullptr);
    int nRefLower = 0, nRefUpper = 0;
    ::SendMessageA(hRef, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nRefLower), reinterpret_cast<LPARAM>(&nRefUpper));
    ::DestroyWindow(hRef);

    for (const SpinPair& pair : kSpins) {
        HWND hSpin = m_pane.Item(pair.nSpin);
        // UDM_GETBUDDY returns the handle of the attached edit; a wrong or missing attachment
        // fails here.
        EXPECT_EQ(m_pane.Item(pair.nEdit), reinterpret_cast<HWND>(::SendMessageA(hSpin, UDM_GETBUDDY, 0, 0)))
            << pair.nSpin;
        // Its 1..30 range is checked in the file cases.
        if (pair.nSpin == IDC_RECORD_FRAME_RATE_SPIN)
            continue;
        int nLower = 0, nUpper = 0;
        ::SendMessageA(hSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
        EXPECT_EQ(nRefLower, nLower) << pair.nSpin;
        EXPECT_EQ(nRefUpper, nUpper) << pair.nSpin;
    }

    // Every edit gave up the same width to its up-down, which sits at its right edge in the
    // edit's row; nothing else was narrowed.
    // The pane is wider than the template by dx.
    const int dx = ClientSize(m_pane.m_hWnd).cx - TemplateRect(m_pane.m_hWnd, 0, 0, 155, 338).Width();
    // Stays -1 until the first edit sets the cut that every other edit must match.
    int nNarrowed = -1;
    for (const TemplateEdit& t : kTemplateEdits) {
        CRect rectTemplate = TemplateRect(m_pane.m_hWnd, t.x, t.y, t.cx, t.cy);
        // Only the right edge follows the pane's width; left and top stay where the template puts
        // them.
        rectTemplate.right += dx;
        const CRect rectEdit = RectInParent(m_pane.Item(t.nEdit));
        for (const SpinPair& pair : kSpins) {
            if (pair.nEdit != t.nEdit)
                continue;
            const CRect rectSpin = RectInParent(m_pane.Item(pair.nSpin));
            EXPECT_EQ(rectEdit.top, rectSpin.top) << t.nEdit;
            EXPECT_EQ(rectEdit.bottom, rectSpin.bottom) << t.nEdit;
            // The up-down starts at the edit's right edge or up to 4 pixels left of it.
            EXPECT_LE(rectSpin.left, rectEdit.right) << t.nEdit;
            EXPECT_GE(rectSpin.left, rectEdit.right - 4) << t.nEdit;
            // Its right edge ends within 4 pixels of where the widened template edit would end.
            EXPECT_LE(rectSpin.right, rectTemplate.right) << t.nEdit;
            EXPECT_GE(rectSpin.right, rectTemplate.right - 4) << t.nEdit;
        }
        EXPECT_EQ(rectTemplate.left, rectEdit.left) << t.nEdit;
        EXPECT_EQ(rectTemplate.top, rectEdit.top) << t.nEdit;
        // Width given up to the up-down: the widened template width less the actual width. It must
        // be positive and equal for all six edits, so an edit narrowed twice would show here.
        const int nCut = rectTemplate.Width() - rectEdit.Width();
        EXPECT_GT(nCut, 0) << t.nEdit;
        if (nNarrowed < 0)
            nNarrowed = nCut;
        EXPECT_EQ(nNarrowed, nCut) << t.nEdit;
    }
}

// Texts and rectangles of the controls that no anchor moves.
std::map<std::string, CRect> UnanchoredRects(HWND hPane)
{
    // Keyed by id and text, since labels share one id and only their text tells them apart; two
    // children with the same id and text fall on one key.
    std::map<std::string, CRect> rects;
    for (HWND h = ::GetWindow(hPane, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char szClass[32] = "";
        ::GetClassNameA(h, szClass, sizeof szClass);
        const int nID = ::GetDlgCtrlID(h);
        // Static windows are labels; the listed ids are the buttons, and edits, group boxes and
        // up-downs are left out.
        const bool bLabel = ::lstrcmpiA(szClass, "Static") == 0;
        const bool bButton = nID == IDC_RECMODE_SEQUENCE || nID == IDC_RECMODE_AVI || nID == IDC_AS_JPEG ||
                             nID == IDC_OPTIMIZE_MONO8 || nID == IDC_RESIZE || nID == IDC_OUTPUT_DIR_BROWSE;
        if (bLabel || bButton)
            rects[std::to_string(nID) + ":" + Text(h)] = RectInParent(h);
    }
    return rects;
}

TEST_F(SettingsFixture, ControlsWithoutAnchorKeepTheirTemplatePlaces)
{
    CreatePane(nullptr);
    struct Fixed
    {
        int nID;
        const char* pszText;
        int x, y, cx, cy;
    };
    // Labels are found by id -1 and their text, buttons by their id; positions and sizes are in
    // dialog units.
    const Fixed fixed[] = {
        {-1, "备注：", 7, 268, 25, 8},          {-1, "摄像机：", 13, 22, 33, 8},
        {IDC_RESIZE, nullptr, 30, 177, 72, 10}, {IDC_AS_JPEG, nullptr, 30, 247, 72, 10},
        {IDC_RECMODE_SEQUENCE, nullptr, 61, 105, 40, 10}, {IDC_RESIZE_WIDTH_LABEL, nullptr, 23, 194, 37, 8},
    };
    const std::map<std::string, CRect> rects = UnanchoredRects(m_pane.m_hWnd);
    for (const Fixed& f : fixed) {
        CRect expected = TemplateRect(m_pane.m_hWnd, f.x, f.y, f.cx, f.cy);
        HWND h = f.nID > 0 ? m_pane.Item(f.nID) : nullptr;
        // A button's key is built from its current text, so it matches the key UnanchoredRects
        // made.
        std::string key = f.nID > 0 ? std::to_string(f.nID) + ":" + Text(h) : std::to_string(f.nID) + ":" + f.pszText;
        auto it = rects.find(key);
        // Stops at a missing control, or at a label whose text has changed, since it has no key to
        // match.
        ASSERT_NE(rects.end(), it) << key;
        EXPECT_EQ(expected, it->second) << key;
    }
}

// Where every child of the pane is.
std::map<HWND, CRect> Snapshot(HWND hPane)
{
    std::map<HWND, CRect> rects;
    // Keyed by handle, so two snapshots compare control by control, and an added or destroyed
    // child makes them differ.
    for (HWND h = ::GetWindow(hPane, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        rects[h] = RectInParent(h);
    return rects;
}

TEST_F(SettingsFixture, AnchoredControlsFollowTheSizeAndComeBack)
{
    CreatePane(nullptr);
    const std::map<HWND, CRect> before = Snapshot(m_pane.m_hWnd);
    // 120 wider and 80 taller than the fixture's size.
    SetClientSize(m_pane, 300 + 120, 620 + 80);
    const std::map<HWND, CRect> after = Snapshot(m_pane.m_hWnd);

    // Packs the change as CRect(dx, dy, dwidth, dheight); for a stretched edit this is (0, 0, 120,
    // 0).
    auto delta = [&](int nID) {
        const CRect& a = before.at(m_pane.Item(nID));
        const CRect& b = after.at(m_pane.Item(nID));
        return CRect(b.left - a.left, b.top - a.top, b.Width() - a.Width(), b.Height() - a.Height());
    };
    // (dx, dy, dwidth, dheight)
    for (int nID : {IDC_CAMERA_GROUP, IDC_CAMERA_NAME, IDC_CAMERA_WIDTH, IDC_CAMERA_HEIGHT, IDC_CAMERA_GAIN,
                    IDC_RECORD_GROUP, IDC_OUTPUT_DIR, IDC_FILE_PREFIX, IDC_RECORD_FRAME_RATE, IDC_RESIZE_GROUP,
                    IDC_RESIZE_WIDTH, IDC_RESIZE_HEIGHT})
        EXPECT_EQ(CRect(0, 0, 120, 0), delta(nID)) << nID;
    for (const SpinPair& pair : kSpins)
        EXPECT_EQ(CRect(120, 0, 0, 0), delta(pair.nSpin)) << pair.nSpin;
    EXPECT_EQ(CRect(0, 0, 120, 80), delta(IDC_NOTES));
    for (int nID : {IDC_RECMODE_SEQUENCE, IDC_RECMODE_AVI, IDC_RESIZE, IDC_AS_JPEG, IDC_OPTIMIZE_MONO8,
                    IDC_RESIZE_WIDTH_LABEL, IDC_RESIZE_HEIGHT_LABEL})
        EXPECT_EQ(CRect(0, 0, 0, 0), delta(nID)) << nID;

    // Back and forth: no control drifts or shrinks step by step.
    for (int i = 0; i < 3; ++i) {
        // Widths of 260, 300 and 340, each followed by a return to 300 by 620; rounding in a
        // relative layout would show up as drift.
        SetClientSize(m_pane, 260 + 40 * i, 600);
        SetClientSize(m_pane, 300, 620);
    }
    // Must equal the first snapshot exactly after six size changes.
    EXPECT_EQ(before, Snapshot(m_pane.m_hWnd));
}

TEST_F(SettingsFixture, SizeChangesWhileHiddenWaitUntilThePaneShows)
{
    // Hidden at creation with resizing on in the file, so the resize up-downs can only be enabled
    // by a layout pass.
    CreatePane("[Record]\r\nResizeFlag=1\r\n", false);
    // Hidden, the pane keeps its controls where they are and leaves the up-downs alone.
    const std::map<HWND, CRect> hidden = Snapshot(m_pane.m_hWnd);
    // The size change while hidden moves nothing.
    SetClientSize(m_pane, 420, 700);
    EXPECT_EQ(hidden, Snapshot(m_pane.m_hWnd));
    EXPECT_FALSE(Enabled(m_pane.Item(IDC_RESIZE_WIDTH_SPIN)));
    EXPECT_FALSE(Enabled(m_pane.Item(IDC_RESIZE_HEIGHT_SPIN)));

    // Shown, it is laid out for its size at once.
    m_pane.ShowWindow(SW_SHOWNOACTIVATE);
    // Showing alone ran the pending layout and applied the flag.
    EXPECT_TRUE(Enabled(m_pane.Item(IDC_RESIZE_WIDTH_SPIN)));
    EXPECT_TRUE(Enabled(m_pane.Item(IDC_RESIZE_HEIGHT_SPIN)));
    const std::map<HWND, CRect> shown420 = Snapshot(m_pane.m_hWnd);
    SetClientSize(m_pane, 300, 620);
    const std::map<HWND, CRect> shown300 = Snapshot(m_pane.m_hWnd);
    // Coming back to 420 by 700 gives the same places as the first layout at that size.
    SetClientSize(m_pane, 420, 700);
    EXPECT_EQ(shown420, Snapshot(m_pane.m_hWnd));

    // Sized while hidden, then shown without a size change: as if it had stayed visible.
    m_pane.ShowWindow(SW_HIDE);
    // Two size changes while hidden that end at the earlier shown size; showing must lay out for
    // 300 by 620 rather than keep older places.
    SetClientSize(m_pane, 500, 640);
    SetClientSize(m_pane, 300, 620);
    m_pane.ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_EQ(shown300, Snapshot(m_pane.m_hWnd));

    // The same when the window around it was hidden and is shown again.
    m_host.Parent()->ShowWindow(SW_HIDE);
    // The pane keeps its visible style, but it cannot be seen while the host is hidden.
    SetClientSize(m_pane, 420, 700);
    m_host.Parent()->ShowWindow(SW_SHOWNOACTIVATE);
    // Pumps messages until the snapshot matches, up to the limit given, rather than checking at
    // once after the host is shown again.
    EXPECT_TRUE(PumpUntil([&] { return Snapshot(m_pane.m_hWnd) == shown420; }, 3000));
    EXPECT_EQ(shown420, Snapshot(m_pane.m_hWnd));
}

struct ResizeFlagCase
{
    const char* pszName;
    const char* pszContent;
    // Whether the two resize up-downs end up enabled.
    bool bSpinsEnabled;
};

class ResizeFlag : public SettingsFixture, public ::testing::WithParamInterface<ResizeFlagCase>
{
};

TEST_P(ResizeFlag, OutputSizeUpDownsFollowItFromTheNextSizeChange)
{
    CreatePane(GetParam().pszContent);
    const int nSpins[] = {IDC_RESIZE_WIDTH_SPIN, IDC_RESIZE_HEIGHT_SPIN};
    const int nStayDisabled[] = {IDC_RESIZE_WIDTH, IDC_RESIZE_HEIGHT, IDC_RESIZE_WIDTH_LABEL, IDC_RESIZE_HEIGHT_LABEL};
    // 310 differs from the fixture's 300, so a size change takes place and the flag is applied.
    SetClientSize(m_pane, 310, 620);
    for (int nID : nSpins)
        EXPECT_EQ(GetParam().bSpinsEnabled, Enabled(m_pane.Item(nID))) << nID;
    // The output-size edits and their labels stay disabled whatever the flag says.
    for (int nID : nStayDisabled)
        EXPECT_FALSE(Enabled(m_pane.Item(nID))) << nID;
}

// Only ResizeFlag=1 enables the up-downs; 2 and a missing file do not.
INSTANTIATE_TEST_SUITE_P(Values, ResizeFlag,
                         ::testing::Values(ResizeFlagCase{"None", nullptr, false},
                                           ResizeFlagCase{"One", "[Record]\r\nResizeFlag=1\r\n", true},
                                           ResizeFlagCase{"Two", "[Record]\r\nResizeFlag=2\r\n", false}),
                         [](const ::testing::TestParamInfo<ResizeFlagCase>& info) { return info.param.pszName; });

TEST_F(SettingsFixture, SizeChangeWithoutTheFirstUpDownRunsOnlyTheLayout)
{
    CreatePane("[Record]\r\nResizeFlag=1\r\n", false);
    ::DestroyWindow(m_pane.Item(IDC_CAMERA_WIDTH_SPIN));
    ASSERT_EQ(nullptr, m_pane.Item(IDC_CAMERA_WIDTH_SPIN));
    m_pane.ShowWindow(SW_SHOWNOACTIVATE);
    SetClientSize(m_pane, 360, 620);
    // The flag is 1, yet the up-downs stay disabled, since that step was skipped.
    EXPECT_FALSE(Enabled(m_pane.Item(IDC_RESIZE_WIDTH_SPIN)));
    // The layout still ran: the gain edit is full width again, its up-down not attached anew.
    const CRect rectGain = RectInParent(m_pane.Item(IDC_CAMERA_GAIN));
    const CRect rectGroup = RectInParent(m_pane.Item(IDC_CAMERA_GROUP));
    // The gain edit's template rectangle, as in kTemplateEdits.
    const CRect rectTemplate = TemplateRect(m_pane.m_hWnd, 55, 76, 88, 14);
    // 360 is the client width set above.
    const int dx = 360 - TemplateRect(m_pane.m_hWnd, 0, 0, 155, 338).Width();
    EXPECT_EQ(rectTemplate.Width() + dx, rectGain.Width());
    // The camera group, 141 units wide in the template, is widened by the same dx.
    EXPECT_EQ(TemplateRect(m_pane.m_hWnd, 7, 7, 141, 92).Width() + dx, rectGroup.Width());
}

// --- Life without a window, and destruction

TEST(SettingPaneLife, ConstructedAndDestroyedWithoutAWindow)
{
    // Never created: the member controls have no windows, and destruction must cope with that.
    SettingPane pane;
    EXPECT_EQ(nullptr, pane.m_hWnd);
    EXPECT_EQ(nullptr, pane.m_wndNotes.m_hWnd);
    EXPECT_EQ(nullptr, pane.m_wndOutputDir.m_hWnd);
    EXPECT_TRUE(pane.IsVisualManagerStyle());
    // The pane comes with a static layout before any window exists.
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CBCGPStaticLayout, pane.GetLayout()));
}

TEST(SettingPaneLife, DestroyedWithItsWindowOrAfterIt)
{
    PaneHost host;
    HWND hPane = nullptr;
    HWND hNotes = nullptr;
    {
        SettingPane pane;
        ASSERT_TRUE(pane.CreateIn(host));
        // The handles are kept so that the checks after the block can see the windows are gone.
        hPane = pane.m_hWnd;
        hNotes = pane.m_wndNotes.m_hWnd;
    }
    // The destructor took the pane window and its child controls with it.
    EXPECT_FALSE(::IsWindow(hPane));
    EXPECT_FALSE(::IsWindow(hNotes));

    SettingPane pane;
    ASSERT_TRUE(pane.CreateIn(host));
    hNotes = pane.m_wndNotes.m_hWnd;
    // Explicit destruction first; the destructor later finds no window left.
    EXPECT_TRUE(pane.DestroyWindow());
    EXPECT_EQ(nullptr, pane.m_hWnd);
    EXPECT_FALSE(::IsWindow(hNotes));
}

// --- The path of the initialisation file

struct PathCase
{
    // Module path as wide text; the ini path comes back as narrow text.
    const wchar_t* pszModule;
    const char* pszIni;
};

class IniPath : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(IniPath, ComesFromTheFileNameOfTheProgram)
{
    EXPECT_STREQ(GetParam().pszIni, CSettingDlgBar::IniPathFromModulePath(GetParam().pszModule));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, IniPath,
    ::testing::Values(PathCase{L"C:\\Tools\\Player.exe", "C:\\Tools\\Player.ini"},
                      PathCase{L"D:\\A.B\\Player.exe", "D:\\A.B\\Player.ini"},
                      PathCase{L"D:\\A.B\\Player", "D:\\A.B\\Player.ini"},
                      PathCase{L"D:\\A.B/Player", "D:\\A.B/Player.ini"},
                      PathCase{L"C:\\x\\name.tar.gz", "C:\\x\\name.tar.ini"},
                      PathCase{L"C:\\x\\.hidden", "C:\\x\\.ini"},
                      PathCase{L"Player.exe", "Player.ini"},
                      PathCase{L"C:\\录像\\播放器.exe", "C:\\录像\\播放器.ini"},
                      // No exact form in code page 936: no file, so the defaults hold.
                      PathCase{L"C:\\x\\\u0915\u093E.exe", ""},
                      PathCase{L"", ""}));

TEST(IniPathOfTheProgram, IsTheTestProgramsOwnPathWithIni)
{
    // Clearing the override makes GetIniPath use the test program's own path.
    ScopedSeam ini(&CSettingDlgBar::SetIniPathOverride, std::nullopt);
    char szModule[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    std::string expected = szModule;
    // Cut at the last dot, so a path ending in .exe gets .ini in its place.
    expected = expected.substr(0, expected.rfind('.')) + ".ini";
    EXPECT_STREQ(expected.c_str(), CSettingDlgBar::GetIniPath());

    // A long path is taken whole.
    std::wstring longPath = L"C:\\" + std::wstring(400, L'd') + L"\\p.exe";
    EXPECT_STREQ(("C:\\" + std::string(400, 'd') + "\\p.ini").c_str(),
                 CSettingDlgBar::IniPathFromModulePath(longPath.c_str()));
}

TEST(IniPathOfTheProgram, AnOverrideHoldsForItsScopeAndHandsBackTheOneBefore)
{
    // The path in force before the test, checked again at the end.
    const CString own = CSettingDlgBar::GetIniPath();
    {
        ScopedSeam outer(&CSettingDlgBar::SetIniPathOverride, CString("C:\\a.ini"));
        EXPECT_STREQ("C:\\a.ini", CSettingDlgBar::GetIniPath());
        {
            ScopedSeam inner(&CSettingDlgBar::SetIniPathOverride, CString("C:\\b.ini"));
            EXPECT_STREQ("C:\\b.ini", CSettingDlgBar::GetIniPath());
        }
        EXPECT_STREQ("C:\\a.ini", CSettingDlgBar::GetIniPath());
        // SetIniPathOverride returns the override it replaces; once cleared, the module-derived
        // path shows again.
        std::optional<CString> previous = CSettingDlgBar::SetIniPathOverride(std::nullopt);
        ASSERT_TRUE(previous.has_value());
        EXPECT_STREQ("C:\\a.ini", *previous);
        EXPECT_STREQ(own, CSettingDlgBar::GetIniPath());
        // Put back by hand, so the outer seam restores from the same state it set.
        CSettingDlgBar::SetIniPathOverride(previous);
    }
    EXPECT_STREQ(own, CSettingDlgBar::GetIniPath());
}

TEST(IniPathOfTheProgram, TheFileNextToTheProgramIsRead)
{
    ScopedSeam ini(&CSettingDlgBar::SetIniPathOverride, std::nullopt);
    const std::string path = CSettingDlgBar::GetIniPath().GetString();
    // Stops if a file already sits next to the program, since the test would overwrite it and then
    // delete it.
    ASSERT_FALSE(FileExists(path)) << path;
    ASSERT_TRUE(WriteBytes(path, "[Record]\r\nRecMode=0\r\nPrevName=REAL_\r\n"));
    struct Remove
    {
        std::string path;
        ~Remove() { ::DeleteFileA(path.c_str()); }
    } remove{path};
    PaneHost host;
    SettingPane pane;
    ASSERT_TRUE(pane.CreateIn(host));
    EXPECT_EQ("REAL_", Text(pane.Item(IDC_FILE_PREFIX)));
    // RecMode=0 in the real file selects AVI mode.
    EXPECT_EQ(1, Check(pane.Item(IDC_RECMODE_AVI)));
}

} // namespace
