// The compiled resources of the program, read as data from this executable, which links them.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "resource.h"

namespace {

// Language under which FindBytes looks up resources by default; the language test expects every
// resource except the manifest to carry it.
const WORD kChinesePrc = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
// Stored as MenuRow::id for popup rows so that they differ from command items and from separators,
// whose id is 0; the prompt test skips rows with this value.
const UINT kPopup = 0xFFFFFFFF;     // marks a popup in a flattened menu
// Code page that Narrow passes to WideCharToMultiByte; its results are compared byte for byte with
// the narrow literals in this file.
const UINT kCodePage = 936;
// Resource type that LoadToolbar parses, passed as an integer ordinal through MAKEINTRESOURCEA so
// that FindResourceExA does not treat it as a type name.
const LPCSTR kToolbarType = MAKEINTRESOURCEA(241);

// A null module name yields the handle of the running executable, which links the resources, so
// every lookup in this file reads from the test binary itself.
HMODULE Module()
{
    return ::GetModuleHandleA(nullptr);
}

// A view onto one resource's bytes; data stays null and size zero when the resource is not found,
// and callers check one of them before reading.
struct Bytes {
    const BYTE* data = nullptr;
    DWORD size = 0;
};

// A resource of the program's language.
Bytes FindBytes(LPCSTR type, LPCSTR name, WORD language = kChinesePrc)
{
    Bytes bytes;
    // The lookup asks for the given language; on a miss the empty Bytes is returned and no load is
    // attempted.
    HRSRC info = ::FindResourceExA(Module(), type, name, language);
    if (!info)
        return bytes;
    // LoadResource and LockResource on a module resource return a pointer into the loaded image,
    // so nothing here is freed and the pointer stays valid while the module is loaded.
    HGLOBAL handle = ::LoadResource(Module(), info);
    bytes.data = static_cast<const BYTE*>(::LockResource(handle));
    bytes.size = ::SizeofResource(Module(), info);
    return bytes;
}

// Overload for numeric ids; it wraps the id as an ordinal and always uses the default language.
Bytes FindBytes(LPCSTR type, UINT id)
{
    return FindBytes(type, MAKEINTRESOURCEA(id));
}

// memcpy reads the value from any offset without alignment or aliasing issues, in host byte order,
// which matches resource data on Windows; callers must check that two bytes remain.
WORD Word(const BYTE* p)
{
    WORD w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Same as Word for four bytes; TemplateReader and the version parser use it for style and size
// fields.
DWORD Dword(const BYTE* p)
{
    DWORD d;
    std::memcpy(&d, p, sizeof d);
    return d;
}

// The length -1 makes the conversion include the terminator, so the first call returns the byte
// count plus one, the second fills the buffer, and the resize drops the trailing NUL; for example,
// two ASCII characters give size 3 and a result of length 2.
std::string Narrow(const std::wstring& text)
{
    // Empty input returns early, which also avoids a zero-sized buffer.
    if (text.empty())
        return std::string();
    int size = ::WideCharToMultiByte(kCodePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    ::WideCharToMultiByte(kCodePage, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    out.resize(size - 1);
    return out;
}

// LoadStringA returns the number of characters copied, without the terminator, and 0 when the id
// has no string, so a missing string reads as "". PlaceholdersHaveNone relies on this.
std::string LoadText(UINT id)
{
    char buffer[1024] = {};
    int length = ::LoadStringA(Module(), id, buffer, sizeof buffer);
    return std::string(buffer, length);
}

// --- Menus

struct MenuRow {
    std::string path;   // popup texts and the item text, joined by " > "; "-" for a separator
    UINT id;            // kPopup for a popup
};

// Walks the menu depth first and appends a row for each item, with every popup's row placed before
// the rows of its children. Children get the popup's path plus " > ". For example, a popup "A"
// holding item "B" yields "A" with kPopup, then "A > B" with B's id.
void Flatten(HMENU menu, const std::string& prefix, std::vector<MenuRow>& rows)
{
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        // Type, id, text and submenu are requested in one call; dwTypeData and cch give the buffer
        // that receives the text.
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = sizeof text;
        // An ASSERT inside a void helper returns only from Flatten, so the rows gathered so far
        // are kept and the caller's size comparison reports the gap.
        ASSERT_TRUE(::GetMenuItemInfoA(menu, i, TRUE, &info));
        // A separator needs both MFT_SEPARATOR and id 0; its text is replaced by "-", so its path
        // reads like "prefix > -".
        bool separator = (info.fType & MFT_SEPARATOR) && info.wID == 0;
        std::string path = prefix + (separator ? "-" : text);
        // A non-null submenu makes the item a popup whatever its text; the popup's own wID is not
        // recorded, and its children continue under the extended prefix.
        if (info.hSubMenu) {
            rows.push_back({path, kPopup});
            Flatten(info.hSubMenu, path + " > ", rows);
        } else {
            rows.push_back({path, info.wID});
        }
    }
}

// Returns no rows when the menu resource is missing, which makes ExpectMenu fail on the size
// check. The loaded menu is owned here and destroyed once flattened.
std::vector<MenuRow> LoadMenuRows(UINT id)
{
    std::vector<MenuRow> rows;
    HMENU menu = ::LoadMenuA(Module(), MAKEINTRESOURCEA(id));
    if (!menu)
        return rows;
    Flatten(menu, "", rows);
    ::DestroyMenu(menu);
    return rows;
}

void ExpectMenu(UINT id, const std::vector<MenuRow>& expected)
{
    std::vector<MenuRow> actual = LoadMenuRows(id);
    // The size is asserted first so that the indexed loop below never reads past either vector.
    ASSERT_EQ(expected.size(), actual.size()) << "menu " << id;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].path, actual[i].path) << "menu " << id << ", row " << i;
        // The expected path is printed with an id mismatch so that the failing row can be found
        // without counting.
        EXPECT_EQ(expected[i].id, actual[i].id) << "menu " << id << ", row " << i << ": " << expected[i].path;
    }
}

// Paths are built from the prefixes below, so nested rows share their popup's text exactly.
// Separators carry id 0, and some theme items are checked by literal numeric id.
TEST(MainMenu, HoldsEveryItemInOrder)
{
    const std::string file = "文件(&F)";
    const std::string view = "视图(&V)";
    const std::string themes = view + " > 界面风格(&A)";
    const std::string zoom = view + " > 缩放";
    const std::string control = "控制(&C)";
    // The single item under the toolbar popup has empty text, so its path ends in " > ".
    ExpectMenu(IDR_MAINFRAME, {
        {file, kPopup},
        {file + " > 打开文件夹(&F)...", ID_OPEN_FOLDER},
        {file + " > 加载图片(&L)", ID_LOAD_IMAGES},
        {file + " > 清除图片(&C)", ID_CLEAR_IMAGES},
        {file + " > -", 0},
        {file + " > 退出(&X)", ID_APP_EXIT},
        {view, kPopup},
        {view + " > 工具栏(&T)", kPopup},
        {view + " > 工具栏(&T) > ", ID_VIEW_TOOLBARS},
        {view + " > 状态栏(&S)", ID_VIEW_STATUS_BAR},
        {themes, kPopup},
        {themes + " > Office &2000", 32826},
        {themes + " > Office &XP", 32827},
        {themes + " > Office 200&3", 32828},
        {themes + " > Visual Studio 200&5", 32830},
        {themes + " > &Windows Native", 32829},
        {themes + " > Office 200&7", kPopup},
        {themes + " > Office 200&7 > &Blue Style", 32831},
        {themes + " > Office 200&7 > B&lack Style", 32832},
        {themes + " > Office 200&7 > &Silver Style", 32833},
        {themes + " > Office 200&7 > &Aqua Style", 32834},
        {themes + " > Visual Studio 200&8", 32835},
        {themes + " > Visual Studio 20&10", 32836},
        {themes + " > Office 201&0", kPopup},
        {themes + " > Office 201&0 > &Blue Style", 32837},
        {themes + " > Office 201&0 > B&lack Style", 32838},
        {themes + " > Office 201&0 > &Silver Style", 32839},
        {themes + " > Window&s 7", 32840},
        {themes + " > Visual Studi&o 2012", kPopup},
        {themes + " > Visual Studi&o 2012 > &Light Style", 32841},
        {themes + " > Visual Studi&o 2012 > &Dark Style", 32842},
        {themes + " > Visual Studi&o 2012 > &Blue Style", 32843},
        {themes + " > Office 20&13", kPopup},
        {themes + " > Office 20&13 > &White Style", 32844},
        {themes + " > Office 20&13 > &Light Gray Style", 32845},
        {themes + " > Office 20&13 > &Dark Gray Style", 32846},
        {zoom, kPopup},
        {zoom + " > 原始尺寸", ID_VIEW_ORIGINAL_SIZE},
        {zoom + " > 适合窗口", ID_VIEW_FIT_WINDOW},
        {zoom + " > 铺满窗口", ID_VIEW_FILL_WINDOW},
        {control, kPopup},
        {control + " > 播放(&P)", ID_PLAY},
        {control + " > 暂停(&U)", ID_PAUSE},
        {control + " > 停止(&S)", ID_STOP},
        {control + " > -", 0},
        {control + " > 首帧(&F)", ID_FIRST_FRAME},
        {control + " > 向前(&U)", ID_STEP_BACKWARD},
        {control + " > 向后(&D)", ID_STEP_FORWARD},
        {control + " > 尾帧(&L)", ID_LAST_FRAME},
        {"帮助(&H)", kPopup},
        {"帮助(&H) > 关于(&A)...", ID_APP_ABOUT},
    });
}

// The popup's own text is not fixed here. It is taken from the resource and reused as the prefix,
// so only the structure and the three items below it are checked.
TEST(ContextMenu, OffersCutCopyPasteInOnePopup)
{
    std::vector<MenuRow> rows = LoadMenuRows(IDR_CONTEXT_MENU);
    // Asserting the count first makes rows[0] safe to read below.
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(kPopup, rows[0].id);
    const std::string popup = rows[0].path + " > ";
    ExpectMenu(IDR_CONTEXT_MENU, {
        {rows[0].path, kPopup},
        {popup + "剪切(&X)", ID_EDIT_CUT},
        {popup + "复制(&C)", ID_EDIT_COPY},
        {popup + "粘贴(&V)", ID_EDIT_PASTE},
    });
}

// --- Toolbars

struct ToolbarResource {
    // Header fields of the toolbar resource, in the order they are stored.
    WORD version = 0, width = 0, height = 0;
    std::vector<WORD> items;
};

// The layout is four WORDs (version, width, height, count) followed by count WORD item ids, where
// 0 marks a separator. A missing or short resource returns the default object, whose zero version
// fails the toolbar test. For example, a count of 3 needs 8 + 6 = 14 bytes.
ToolbarResource LoadToolbar(UINT id)
{
    ToolbarResource toolbar;
    Bytes bytes = FindBytes(kToolbarType, id);
    if (bytes.size < 8)
        return toolbar;
    toolbar.version = Word(bytes.data);
    toolbar.width = Word(bytes.data + 2);
    toolbar.height = Word(bytes.data + 4);
    WORD count = Word(bytes.data + 6);
    // The arithmetic is unsigned and count is at most 65535, so the bound cannot overflow; the
    // whole item list is checked before any item is read.
    if (bytes.size < 8u + 2u * count)
        return toolbar;
    for (WORD i = 0; i < count; ++i)
        toolbar.items.push_back(Word(bytes.data + 8 + 2 * i));
    return toolbar;
}

struct ToolbarCase {
    UINT id;
    std::vector<WORD> items;
};

// The same id names each toolbar resource and its bitmap, and 0 entries are separators; both
// toolbar tests and the prompt test read this table.
const ToolbarCase kToolbars[] = {
    {IDR_MAINFRAME, {ID_LOAD_IMAGES, ID_CLEAR_IMAGES, 0, ID_FRAME_RATE_LABEL, ID_FRAME_RATE_EDIT,
                     ID_PLAY, ID_PAUSE, ID_STOP, ID_FIRST_FRAME, ID_STEP_BACKWARD, ID_OFFSET_EDIT,
                     ID_STEP_FORWARD, ID_LAST_FRAME, 0, ID_APP_ABOUT, ID_BLANK_LABEL}},
    {IDR_DISPLAY_MODE_TOOLBAR, {ID_VIEW_ORIGINAL_SIZE, ID_VIEW_FIT_WINDOW, ID_VIEW_FILL_WINDOW}},
};

TEST(Toolbars, HoldTheirButtonsInOrderAt16By15)
{
    for (const ToolbarCase& c : kToolbars) {
        ToolbarResource toolbar = LoadToolbar(c.id);
        EXPECT_EQ(1, toolbar.version) << "toolbar " << c.id;
        EXPECT_EQ(16, toolbar.width) << "toolbar " << c.id;
        EXPECT_EQ(15, toolbar.height) << "toolbar " << c.id;
        EXPECT_EQ(c.items, toolbar.items) << "toolbar " << c.id;
    }
}

// The strip must hold one image 16 pixels wide per non-separator item. The main toolbar has 16
// items, two of them 0, so 14 × 16 = 224; the display-mode toolbar has 3 × 16 = 48. Bitmaps,
// HaveTheirSizeAndDepth checks the same widths.
TEST(Toolbars, BitmapHoldsOneImagePerButton)
{
    for (const ToolbarCase& c : kToolbars) {
        Bytes bytes = FindBytes(RT_BITMAP, c.id);
        // An RT_BITMAP resource starts directly with its BITMAPINFOHEADER, without a file header,
        // so the header is copied from offset 0.
        ASSERT_GE(bytes.size, sizeof(BITMAPINFOHEADER)) << "bitmap " << c.id;
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data, sizeof header);
        LONG buttons = 0;
        // A bool adds 1 for each non-zero item, so separators take no image.
        for (WORD item : c.items)
            buttons += item != 0;
        EXPECT_EQ(16 * buttons, header.biWidth) << "bitmap " << c.id;
        EXPECT_EQ(15, header.biHeight) << "bitmap " << c.id;
    }
}

// --- Accelerators

TEST(Accelerators, ReachOnlyTheEditAndPaneCommands)
{
    // The first CopyAcceleratorTableA call, with a null buffer, returns the entry count that sizes
    // the vector; the second fills it.
    HACCEL table = ::LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, table);
    std::vector<ACCEL> actual(::CopyAcceleratorTableA(table, nullptr, 0));
    ::CopyAcceleratorTableA(table, actual.data(), static_cast<int>(actual.size()));
    ::DestroyAcceleratorTable(table);

    // Entries are compared index by index, so the table must hold them in exactly this order, and
    // each entry's flags include FVIRTKEY.
    const struct {
        BYTE flags;
        WORD key;
        WORD command;
    } expected[] = {
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
        {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
        {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},
        {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    };
    // The count is asserted before the loop so that expected[i] is never read out of range.
    ASSERT_EQ(sizeof expected / sizeof expected[0], actual.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(expected[i].flags, actual[i].fVirt) << "entry " << i;
        EXPECT_EQ(expected[i].key, actual[i].key) << "entry " << i;
        EXPECT_EQ(expected[i].command, actual[i].cmd) << "entry " << i;
    }
}

// --- Strings

struct StringCase {
    UINT id;
    const char* text;
};

// Each entry pairs a string id with its full text; a "\n" separates the status prompt from the
// tooltip. Some framework ids are given as literal numbers.
const StringCase kStrings[] = {
    {IDS_OLE_INIT_FAILED, "OLE 初始化失败。请确认 OLE 库的版本正确。"},
    {IDS_TOOLBAR_STANDARD, "标准"},
    {IDR_MAINFRAME, "OrvanVela图像播放器 v1.0\n\nVelaCamera\nVelaCamera Files (*.vela)\n.vela\n"
                    "VelaPlayer.Document\nVelaPlayer.Document"},
    {ID_VIEW_CUSTOMIZE, "定制工具栏及菜单.\n定制"},
    {ID_VIEW_OUTPUT, "Show or hide the output bar\nToggle Output"},
    {ID_USER_TOOL1, "Activates user-defined tool\nUser Tool"},
    {ID_USER_TOOL10, "Activates user-defined tool\nUser Tool"},
    {32826, "Activate Office 2000 application look\nOffice 2000 Look"},
    {32829, "Activate Windows native application look\nWindows Native Look"},
    {32834, "Activate Office 2007 application look\nOffice 2007 Look (Aqua)"},
    {32842, "Activate Visual Studio 2012 Dark application look\nVS 2012 Look Dark"},
    {32845, "Activate Office 2013 application look\nOffice 2013 Look (Light Gray)"},
    {ID_PLAY, "开始播放图像\n播放"},
    {ID_PAUSE, "暂停播放图像\n暂停"},
    {ID_STOP, "停止播放图像\n停止"},
    {ID_LOAD_IMAGES, "加载图片\n加载"},
    {ID_CLEAR_IMAGES, "清除图片\n清除"},
    {ID_STEP_BACKWARD, "向前跳转指定帧数\n向前"},
    {ID_STEP_FORWARD, "向后跳转指定帧数\n向后"},
    {ID_LAST_FRAME, "移动至最后一帧\n尾帧"},
    {ID_FIRST_FRAME, "移动到第一帧\n首帧"},
    {ID_FRAME_RATE_EDIT, "每秒播放帧数\n播放帧率"},
    {ID_OFFSET_EDIT, "向前或向后移动帧数\n偏移帧数"},
    {ID_VIEW_ORIGINAL_SIZE, "原始尺寸显示图像\n原始尺寸"},
    {ID_VIEW_FIT_WINDOW, "适合窗口显示图像\n适合窗口"},
    {ID_VIEW_FILL_WINDOW, "铺满窗口显示图像\n铺满窗口"},
    {ID_OPEN_FOLDER, "加载指定文件夹中的图片文件\n打开文件夹"},
    {ID_APP_EXIT, "退出程序并提示保存\n退出"},
    {ID_APP_ABOUT, "显示程序版本号版权等信息\n关于"},
    {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏\n切换状态栏"},
    {ID_VIEW_TOOLBAR, "显示或隐藏工具栏\n切换工具栏"},
    {ID_EDIT_CUT, "剪切选中对象到剪切板\n剪切"},
    {ID_EDIT_UNDO, "撤销最后一项操作\n撤销"},
    {ID_PREV_PANE, "切换到上一个窗口面板\n上一面板"},
    {ID_FILE_PRINT_DIRECT, "发送到默认打印机\n快速答应"},
    {ID_FILE_PRINT_PREVIEW, "打印预览\n打印预览"},
    {57344, "OrvanVela图像播放器"},
    {57345, "就绪"},
    {57605, "打印设置\n打印设置"},
    {57616, "打开该文档"},
    {57631, "打开该文档"},
    {57653, "Split the active window into panes\nSplit"},
    {58112, "关闭打印预览\n关闭&C"},
    {58116, "打印文档\n打印[&P]"},
    {59136, "EXT"},
    {59137, "大写"},
    {59138, "数字"},
    {59139, "滚动"},
    {59141, "REC"},
    {61184, "改变窗口尺寸"},
    {61190, "关闭活动文档并提示保存"},
    {61203, "激活任务列表"},
    {61445, "关闭打印预览窗口\n取消预览"},
};

// The whole string is compared, so both halves of each prompt and tooltip pair must match.
TEST(Strings, ReadAsGiven)
{
    for (const StringCase& c : kStrings)
        EXPECT_EQ(std::string(c.text), LoadText(c.id)) << "string " << c.id;
}

// These ids must have no string table entry; LoadText turns the zero length into "".
TEST(Strings, PlaceholdersHaveNone)
{
    for (UINT id : {ID_VIEW_TOOLBARS, ID_FRAME_RATE_LABEL, ID_BLANK_LABEL, ID_TOOLS_ENTRY})
        EXPECT_EQ("", LoadText(id)) << "string " << id;
}

// Command ids are gathered from both menus and both toolbars, and duplicates are simply checked
// again. Popup rows, separators and the placeholder ids are skipped. Every other id needs a string
// with text on both sides of a newline: "a\nb" passes, "\nb" fails the first check and "a\n" fails
// the second.
TEST(Strings, EveryMenuItemAndButtonHasPromptAndTooltip)
{
    std::vector<UINT> commands;
    for (UINT menu : {IDR_MAINFRAME, IDR_CONTEXT_MENU})
        for (const MenuRow& row : LoadMenuRows(menu))
            commands.push_back(row.id);
    for (const ToolbarCase& c : kToolbars)
        commands.insert(commands.end(), c.items.begin(), c.items.end());
    // Guards against a vacuous pass: if a menu failed to load, the list would be short and the
    // loop would check almost nothing.
    ASSERT_GT(commands.size(), 60u);

    for (UINT id : commands) {
        if (id == kPopup || id == 0 || id == ID_VIEW_TOOLBARS || id == ID_FRAME_RATE_LABEL || id == ID_BLANK_LABEL)
            continue;
        std::string text = LoadText(id);
        size_t split = text.find('\n');
        // Asserting here stops the test at the first string without a newline, because the split
        // checks below would be meaningless.
        ASSERT_NE(std::string::npos, split) << "command " << id << ": \"" << text << "\"";
        // A split greater than 0 means the prompt is not empty; split + 1 below the size means the
        // tooltip is not empty.
        EXPECT_LT(0u, split) << "command " << id;
        EXPECT_LT(split + 1, text.size()) << "command " << id;
    }
}

// --- Bitmaps, images and icons

TEST(Bitmaps, HaveTheirSizeAndDepth)
{
    // The heights and bit depths are listed per bitmap. The widths follow from the images they
    // hold: 224 and 48 are 16 per toolbar button, and 80 is five 16-pixel pane icons.
    const struct {
        UINT id;
        LONG width, height;
        WORD bits;
    } cases[] = {
        {IDR_MAINFRAME, 224, 15, 24},
        {IDB_PANE_ICONS, 80, 16, 24},
        {IDR_DISPLAY_MODE_TOOLBAR, 48, 15, 4},
    };
    for (const auto& c : cases) {
        // LR_CREATEDIBSECTION keeps the image as a DIB section, so GetObjectA can fill a full
        // DIBSECTION with the stored header.
        HANDLE image = ::LoadImageA(Module(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(nullptr, image) << "bitmap " << c.id;
        DIBSECTION dib = {};
        // GetObjectA returns the full DIBSECTION size only for a DIB section, so this also
        // confirms the load kept it as one.
        ASSERT_EQ(static_cast<int>(sizeof dib), ::GetObjectA(image, sizeof dib, &dib)) << "bitmap " << c.id;
        EXPECT_EQ(c.width, dib.dsBmih.biWidth) << "bitmap " << c.id;
        EXPECT_EQ(c.height, dib.dsBmih.biHeight) << "bitmap " << c.id;
        EXPECT_EQ(c.bits, dib.dsBmih.biBitCount) << "bitmap " << c.id;
        ::DeleteObject(image);
    }
}

// The bitmap is selected into a memory DC so that GetPixel can read it. The bottom-left pixel of
// each 16-pixel icon must be magenta, for example x = 48, y = 15 for icon 3. The old object is
// restored before the DC and the bitmap are deleted.
TEST(Bitmaps, PaneIconsStandOnTheTransparentColour)
{
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageA(Module(), MAKEINTRESOURCEA(IDB_PANE_ICONS), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, bitmap);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    for (int icon = 0; icon < 5; ++icon)
        EXPECT_EQ(RGB(255, 0, 255), ::GetPixel(dc, icon * 16, 15)) << "icon " << icon;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
}

// The PNG layout is an 8-byte signature, the IHDR length at 8, its type at 12, then width at 16,
// height at 20, bit depth at 24 and colour type at 25. Requiring 33 bytes covers the whole IHDR
// chunk: 8 + 4 + 4 + 13 data + 4 CRC.
TEST(Images, LogButtonsArePngWithAlpha)
{
    Bytes bytes = FindBytes("PNG", MAKEINTRESOURCEA(IDB_LOG_BUTTONS));
    ASSERT_GE(bytes.size, 33u);
    const BYTE signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_EQ(0, std::memcmp(signature, bytes.data, sizeof signature));
    ASSERT_EQ(0, std::memcmp("IHDR", bytes.data + 12, 4));
    // PNG integers are big-endian, so they are assembled byte by byte instead of with Dword.
    auto bigEndian = [&](int offset) {
        const BYTE* p = bytes.data + offset;
        return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | p[3];
    };
    EXPECT_EQ(33u, bigEndian(16));      // three glyphs of 11 x 11
    EXPECT_EQ(11u, bigEndian(20));
    EXPECT_EQ(8, bytes.data[24]);       // bits per channel
    EXPECT_EQ(6, bytes.data[25]);       // colour type: RGBA
}

struct IconEntry {
    int size;
    int bits;
    WORD id;
};

// A group icon resource is a 6-byte header with the count at offset 4, then 14-byte entries
// holding the width byte at 0, the bit count at 6 and the RT_ICON id at 12. A width byte of 0
// means 256. The loop stops at count or before an entry would pass the end; entry 1, for example,
// needs 6 + 28 = 34 bytes.
std::vector<IconEntry> LoadIconGroup(UINT id)
{
    std::vector<IconEntry> entries;
    Bytes bytes = FindBytes(RT_GROUP_ICON, id);
    if (bytes.size < 6)
        return entries;
    WORD count = Word(bytes.data + 4);
    for (WORD i = 0; i < count && 6u + 14u * (i + 1) <= bytes.size; ++i) {
        const BYTE* e = bytes.data + 6 + 14 * i;
        entries.push_back({e[0] ? e[0] : 256, Word(e + 6), Word(e + 12)});
    }
    return entries;
}

// Images are compared in the order the group lists them, with sizes and depths paired.
TEST(Icons, GroupsHoldTheirSizesAndDepths)
{
    const struct {
        UINT id;
        std::vector<std::pair<int, int>> images;    // size, bits per pixel
    } cases[] = {
        {IDR_MAINFRAME, {{16, 32}, {24, 32}, {32, 32}, {48, 32}, {64, 32}, {72, 32}, {128, 32}, {256, 32}}},
        {IDI_DOCUMENT, {{16, 4}, {32, 4}, {16, 8}, {32, 8}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> actual;
        for (const IconEntry& e : LoadIconGroup(c.id))
            actual.push_back({e.size, e.bits});
        EXPECT_EQ(c.images, actual) << "icon group " << c.id;
    }
}

// Each group entry names an RT_ICON resource, which is decoded at the entry's own size. The width
// is read from the colour bitmap, or from the mask when the icon has no colour bitmap. GetIconInfo
// hands out bitmaps that must be deleted along with the icon.
TEST(Icons, EveryImageDecodesAtItsSize)
{
    for (UINT group : {IDR_MAINFRAME, IDI_DOCUMENT}) {
        for (const IconEntry& e : LoadIconGroup(group)) {
            Bytes bytes = FindBytes(RT_ICON, e.id);
            ASSERT_NE(nullptr, bytes.data) << "icon " << e.id;
            HICON icon = ::CreateIconFromResourceEx(const_cast<BYTE*>(bytes.data), bytes.size, TRUE, 0x00030000,
                                                    e.size, e.size, LR_DEFAULTCOLOR);
            ASSERT_NE(nullptr, icon) << "group " << group << ", size " << e.size << ", bits " << e.bits;
            ICONINFO info = {};
            ASSERT_TRUE(::GetIconInfo(icon, &info));
            BITMAP colour = {};
            ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof colour, &colour);
            EXPECT_EQ(e.size, colour.bmWidth) << "group " << group << ", size " << e.size;
            if (info.hbmColor)
                ::DeleteObject(info.hbmColor);
            ::DeleteObject(info.hbmMask);
            ::DestroyIcon(icon);
        }
    }
}

// Each name pointer is stored as an integer; for ordinal names that is the id itself, which the
// test compares. Returning TRUE continues the enumeration.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    reinterpret_cast<std::vector<ULONG_PTR>*>(param)->push_back(reinterpret_cast<ULONG_PTR>(name));
    return TRUE;
}

TEST(Icons, DocumentIconIsTheSecondGroup)
{
    // The shell registration names the document type's icon by its index among the groups.
    std::vector<ULONG_PTR> groups;
    ::EnumResourceNamesA(Module(), RT_GROUP_ICON, CollectName, reinterpret_cast<LONG_PTR>(&groups));
    // Exactly two groups must exist, and their enumeration order is checked, not just their
    // presence.
    ASSERT_EQ(2u, groups.size());
    EXPECT_EQ(ULONG_PTR(IDR_MAINFRAME), groups[0]);
    EXPECT_EQ(ULONG_PTR(IDI_DOCUMENT), groups[1]);
}

// --- Dialogs

struct DialogControl {
    // The field is an int so that -1 ids, read from the DWORD id field, compare as in the expected
    // lists.
    int id;
    std::string className;  // lower case
    std::string text;       // "#n" for a resource ordinal
    short x, y, cx, cy;
    DWORD style;
};

// Filled by ReadDialog; the font fields stay zero or empty when the template lacks DS_SETFONT.
struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string font;
    std::vector<DialogControl> controls;
};

// Cursor over a template's bytes. Fits is the only bounds test, and ReadString uses it internally,
// so callers of the other reads must make sure enough bytes remain.
class TemplateReader {
public:
    explicit TemplateReader(Bytes bytes) : m_p(bytes.data), m_end(bytes.data + bytes.size) {}

    bool Fits(size_t n) const { return m_p + n <= m_end; }
    WORD ReadWord() { WORD w = Word(m_p); m_p += 2; return w; }
    DWORD ReadDword() { DWORD d = Dword(m_p); m_p += 4; return d; }
    short ReadShort() { return static_cast<short>(ReadWord()); }
    BYTE ReadByte() { return *m_p++; }
    // Rounds the offset from base up to a multiple of four; offset 26 moves by (4 − 2) % 4 = 2 to
    // 28, and offset 28 stays, since (4 − 0) % 4 = 0.
    void AlignDword(const BYTE* base) { m_p += (4 - (m_p - base) % 4) % 4; }

    // Reads UTF-16 units up to and including the NUL, keeping only the characters before it; at
    // the end of the data it stops without a terminator.
    std::wstring ReadString()
    {
        std::wstring text;
        while (Fits(2)) {
            WORD w = ReadWord();
            if (!w)
                break;
            text += static_cast<wchar_t>(w);
        }
        return text;
    }

    // A name or an ordinal ("#n"); empty when absent.
    std::string ReadNameOrOrdinal()
    {
        // The first WORD chooses the form: 0 means absent, 0xFFFF means an ordinal WORD follows,
        // and anything else starts an inline string. For example, FFFF 0080 reads as "#128".
        WORD first = Word(m_p);
        if (first == 0) {
            m_p += 2;
            return std::string();
        }
        if (first == 0xFFFF) {
            m_p += 2;
            return "#" + std::to_string(ReadWord());
        }
        return Narrow(ReadString());
    }

    const BYTE* Position() const { return m_p; }
    void Skip(size_t n) { m_p += n; }

private:
    const BYTE* m_p;
    const BYTE* m_end;
};

// Ordinals 0x80 to 0x85 map to the predefined class names in table order, so "#130" (0x82) becomes
// "static". Other names are lowercased so that they match the lower-case expected names, such as
// "msctls_updown32".
std::string ClassName(const std::string& name)
{
    static const char* const atoms[] = {"button", "edit", "static", "listbox", "scrollbar", "combobox"};
    // The size check keeps stoi away from a bare "#".
    if (name.size() > 1 && name[0] == '#') {
        int atom = std::stoi(name.substr(1));
        if (atom >= 0x80 && atom <= 0x85)
            return atoms[atom - 0x80];
    }
    std::string lower = name;
    for (char& ch : lower)
        ch = static_cast<char>(::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

// Reads an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items).
bool ReadDialog(UINT id, DialogTemplate& dialog)
{
    // 26 bytes is the fixed header before the menu field: 2 + 2 + 4 + 4 + 4 + 2 + 8.
    Bytes bytes = FindBytes(RT_DIALOG, id);
    if (bytes.size < 26)
        return false;
    TemplateReader r(bytes);
    // Version 1 with signature 0xFFFF marks the extended format; a classic DLGTEMPLATE is rejected
    // here.
    if (r.ReadWord() != 1 || r.ReadWord() != 0xFFFF)
        return false;
    r.ReadDword();  // help id
    dialog.exStyle = r.ReadDword();
    dialog.style = r.ReadDword();
    WORD count = r.ReadWord();
    dialog.x = r.ReadShort();
    dialog.y = r.ReadShort();
    dialog.cx = r.ReadShort();
    dialog.cy = r.ReadShort();
    // The menu and class are read only to move the cursor past them.
    r.ReadNameOrOrdinal();  // menu
    r.ReadNameOrOrdinal();  // class
    dialog.caption = Narrow(r.ReadString());
    // The font block exists only with DS_SETFONT and must be skipped or read before the first
    // item.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = r.ReadWord();
        dialog.weight = r.ReadWord();
        dialog.italic = r.ReadByte();
        dialog.charset = r.ReadByte();
        dialog.font = Narrow(r.ReadString());
    }
    for (WORD i = 0; i < count; ++i) {
        // Each item starts on a DWORD boundary counted from the start of the resource. 24 bytes is
        // its fixed part: help id, extended style and style (12), four shorts (8) and the DWORD id
        // (4).
        r.AlignDword(bytes.data);
        if (!r.Fits(24))
            return false;
        DialogControl control;
        r.ReadDword();  // help id
        r.ReadDword();  // extended style
        control.style = r.ReadDword();
        control.x = r.ReadShort();
        control.y = r.ReadShort();
        control.cx = r.ReadShort();
        control.cy = r.ReadShort();
        control.id = static_cast<int>(r.ReadDword());
        control.className = ClassName(r.ReadNameOrOrdinal());
        control.text = r.ReadNameOrOrdinal();
        // A WORD gives the size of the creation data that follows, and those bytes are skipped
        // unread.
        r.Skip(r.ReadWord());   // creation data
        dialog.controls.push_back(control);
    }
    return true;
}

// Controls are compared in template order, not screen position; messages number them from 1 to
// match that order.
void ExpectControls(UINT dialogId, const std::vector<DialogControl>& expected, const DialogTemplate& dialog)
{
    ASSERT_EQ(expected.size(), dialog.controls.size()) << "dialog " << dialogId;
    for (size_t i = 0; i < expected.size(); ++i) {
        const DialogControl& e = expected[i];
        const DialogControl& a = dialog.controls[i];
        std::string where = "dialog " + std::to_string(dialogId) + ", control " + std::to_string(i + 1);
        EXPECT_EQ(e.id, a.id) << where;
        EXPECT_EQ(e.className, a.className) << where;
        EXPECT_EQ(e.text, a.text) << where;
        EXPECT_EQ(e.x, a.x) << where;
        EXPECT_EQ(e.y, a.y) << where;
        EXPECT_EQ(e.cx, a.cx) << where;
        EXPECT_EQ(e.cy, a.cy) << where;
        EXPECT_EQ(e.style, a.style) << where << " style " << std::hex << a.style;
    }
}

// Base style that every expected control includes.
const DWORD kChild = WS_CHILD | WS_VISIBLE;

TEST(Dialogs, AboutBoxTemplate)
{
    DialogTemplate dialog;
    ASSERT_TRUE(ReadDialog(IDD_ABOUTBOX, dialog));
    EXPECT_EQ(DWORD(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU), dialog.style);
    EXPECT_EQ("关于...", dialog.caption);
    EXPECT_EQ(235, dialog.cx);
    EXPECT_EQ(74, dialog.cy);
    EXPECT_EQ("MS Shell Dlg", dialog.font);
    EXPECT_EQ(8, dialog.pointSize);

    // For the SS_ICON static the text is an ordinal, read as "#n", rather than a caption.
    ExpectControls(IDD_ABOUTBOX, {
        {IDC_STATIC, "static", "#128", 7, 7, 20, 20, kChild | SS_ICON},
        {IDC_STATIC, "static", "OrvanVela图像播放器 v1.0", 40, 11, 119, 8, kChild | WS_GROUP | SS_NOPREFIX},
        {IDC_STATIC, "static", "版权所有 (C) OrvanTech", 40, 29, 111, 8, kChild | WS_GROUP | SS_LEFT},
        {IDOK, "button", "确定", 178, 7, 50, 16, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {IDC_ABOUT_LINK, "button", "http://www.orvantech.com", 40, 45, 119, 14, kChild | WS_TABSTOP},
    }, dialog);
}

// The template is a child dialog, so it has no caption and is checked for its full font
// description. Controls appear in template order, so, for example, the output-directory label at y
// 125 comes after the prefix field at y 143.
TEST(Dialogs, SettingsTemplate)
{
    DialogTemplate dialog;
    ASSERT_TRUE(ReadDialog(IDD_SETTINGS, dialog));
    EXPECT_EQ(DWORD(WS_CHILD | DS_SETFONT), dialog.style);
    EXPECT_EQ(0u, dialog.exStyle);
    EXPECT_EQ(155, dialog.cx);
    EXPECT_EQ(338, dialog.cy);
    EXPECT_EQ("", dialog.caption);
    EXPECT_EQ("宋体", dialog.font);
    EXPECT_EQ(9, dialog.pointSize);
    EXPECT_EQ(400, dialog.weight);
    EXPECT_EQ(0, dialog.italic);
    EXPECT_EQ(134, dialog.charset);

    const DWORD label = kChild | WS_GROUP;
    const DWORD edit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    const DWORD number = edit | ES_NUMBER;
    // The width spin omits UDS_ARROWKEYS and is expected as spin & ~UDS_ARROWKEYS; the resize
    // spins lack UDS_SETBUDDYINT and start disabled.
    const DWORD spin = kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
    const DWORD resizeSpin = kChild | WS_DISABLED | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
    const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
    ExpectControls(IDD_SETTINGS, {
        {-1, "static", "摄像机：", 13, 22, 33, 8, label},
        {IDC_CAMERA_NAME, "edit", "", 55, 20, 88, 14, edit | WS_DISABLED},
        {IDC_CAMERA_GROUP, "button", "摄像机", 7, 7, 141, 92, kChild | BS_GROUPBOX},
        {IDC_RECORD_GROUP, "button", "录制参数", 7, 106, 141, 158, kChild | BS_GROUPBOX},
        {IDC_RECMODE_SEQUENCE, "button", "序列帧", 61, 105, 40, 10, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
        {IDC_RECMODE_AVI, "button", "AVI", 102, 105, 27, 10, kChild | WS_DISABLED | WS_TABSTOP | BS_AUTORADIOBUTTON},
        {-1, "static", "分辨率-宽：", 13, 42, 44, 8, label},
        {-1, "static", "分辨率-高：", 13, 59, 44, 8, label},
        {IDC_CAMERA_WIDTH, "edit", "", 55, 39, 88, 14, number},
        {IDC_CAMERA_HEIGHT, "edit", "", 55, 57, 88, 14, number},
        {IDC_CAMERA_WIDTH_SPIN, "msctls_updown32", "", 131, 39, 9, 13, spin & ~UDS_ARROWKEYS},
        {IDC_CAMERA_HEIGHT_SPIN, "msctls_updown32", "", 131, 57, 9, 13, spin},
        {-1, "static", "增益：", 13, 78, 25, 8, label},
        {IDC_CAMERA_GAIN, "edit", "", 55, 76, 88, 14, number},
        {-1, "static", "文件前缀：", 17, 143, 41, 8, label},
        {IDC_FILE_PREFIX, "edit", "", 55, 141, 88, 14, edit},
        {-1, "static", "输出目录：", 17, 125, 41, 8, label},
        {IDC_RESIZE_GROUP, "button", "", 18, 177, 123, 51, kChild | BS_GROUPBOX},
        {IDC_RESIZE_WIDTH_LABEL, "static", "输出-宽：", 23, 194, 37, 8, label | WS_DISABLED},
        {IDC_RESIZE_WIDTH, "edit", "", 56, 191, 78, 14, number | WS_DISABLED},
        {IDC_RESIZE_WIDTH_SPIN, "msctls_updown32", "", 124, 191, 9, 13, resizeSpin},
        {IDC_RESIZE_HEIGHT_LABEL, "static", "输出-高：", 23, 210, 37, 8, label | WS_DISABLED},
        {IDC_RESIZE_HEIGHT, "edit", "", 56, 208, 78, 14, number | WS_DISABLED},
        {IDC_RESIZE_HEIGHT_SPIN, "msctls_updown32", "", 124, 208, 9, 13, resizeSpin},
        {IDC_OUTPUT_DIR, "edit", "", 55, 123, 88, 14, edit},
        {IDC_OUTPUT_DIR_BROWSE, "button", "...", 131, 123, 12, 13, kChild | WS_TABSTOP | BS_PUSHBUTTON},
        {IDC_NOTES, "edit", "", 7, 280, 141, 51, edit | ES_MULTILINE | ES_WANTRETURN},
        {-1, "static", "备注：", 7, 268, 25, 8, label},
        {IDC_CAMERA_GAIN_SPIN, "msctls_updown32", "", 131, 76, 9, 13, spin},
        {IDC_RECORD_FRAME_RATE, "edit", "", 55, 159, 88, 14, number | WS_DISABLED},
        {-1, "static", "帧率：", 18, 161, 25, 8, label},
        {IDC_AS_JPEG, "button", "压缩为JPEG格式", 30, 247, 72, 10, check},
        {IDC_OPTIMIZE_MONO8, "button", "为Mono8像素格式优化", 30, 234, 92, 10, check},
        {IDC_RESIZE, "button", "重定义输出尺寸", 30, 177, 72, 10, check},
        {IDC_RECORD_FRAME_RATE_SPIN, "msctls_updown32", "", 131, 159, 9, 13, spin},
    }, dialog);
}

// Returning TRUE only for WM_INITDIALOG lets the system set the default focus; every other message
// gets default handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

TEST(Dialogs, CreateWithTheirControls)
{
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_UPDOWN_CLASS;
    // The up-down class must be registered before the settings template, which holds
    // msctls_updown32 controls, is created.
    ASSERT_TRUE(::InitCommonControlsEx(&controls));

    HWND about = ::CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_ABOUTBOX), nullptr, PlainDialogProc, 0);
    ASSERT_NE(nullptr, about);
    char caption[64] = {};
    ::GetWindowTextA(about, caption, sizeof caption);
    EXPECT_STREQ("关于...", caption);
    EXPECT_NE(nullptr, ::GetDlgItem(about, IDOK));
    EXPECT_NE(nullptr, ::GetDlgItem(about, IDC_ABOUT_LINK));
    ::DestroyWindow(about);

    // The settings template is WS_CHILD and needs a parent; a hidden popup serves, and destroying
    // it also destroys the dialog.
    HWND parent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 800, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    HWND settings = ::CreateDialogParamA(Module(), MAKEINTRESOURCEA(IDD_SETTINGS), parent, PlainDialogProc, 0);
    ASSERT_NE(nullptr, settings);
    for (int id : {IDC_CAMERA_NAME, IDC_RECMODE_SEQUENCE, IDC_CAMERA_GAIN_SPIN, IDC_RECORD_FRAME_RATE_SPIN, IDC_NOTES}) {
        EXPECT_NE(nullptr, ::GetDlgItem(settings, id)) << "control " << id;
    }
    char className[64] = {};
    ::GetClassNameA(::GetDlgItem(settings, IDC_CAMERA_WIDTH_SPIN), className, sizeof className);
    // Class names are compared without regard to case.
    EXPECT_EQ(0, ::lstrcmpiA(UPDOWN_CLASSA, className));
    ::DestroyWindow(parent);
}

// --- Manifest, languages and version

TEST(Manifest, AsksForCommonControls6AsInvoker)
{
    // The manifest is looked up under LANG_NEUTRAL, the one language that differs from
    // kChinesePrc. The substring searches ignore attribute order but need the exact double-quoted
    // attribute text.
    Bytes bytes = FindBytes(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID, LANG_NEUTRAL);
    ASSERT_NE(nullptr, bytes.data);
    std::string text(reinterpret_cast<const char*>(bytes.data), bytes.size);
    EXPECT_NE(std::string::npos, text.find("name=\"Microsoft.Windows.Common-Controls\""));
    EXPECT_NE(std::string::npos, text.find("version=\"6.0.0.0\""));
    EXPECT_NE(std::string::npos, text.find("level=\"asInvoker\""));
}

TEST(Manifest, BringsTheVersion6Controls)
{
    // Only the version 6 edit control shows a cue banner.
    ::InitCommonControls();
    // The popup edit is never shown; it exists only to receive the cue banner messages and is
    // destroyed at the end.
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(::SendMessageW(edit, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"cue")));
    wchar_t cue[16] = {};
    EXPECT_TRUE(::SendMessageW(edit, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 16));
    EXPECT_STREQ(L"cue", cue);
    ::DestroyWindow(edit);
}

// Type and name are kept as integers; for ordinals they are the ids, and they are printed as
// numbers in failure messages.
struct ResourceName {
    ULONG_PTR type;
    ULONG_PTR name;
    WORD language;
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR type, LPCSTR name, WORD language, LONG_PTR param)
{
    reinterpret_cast<std::vector<ResourceName>*>(param)->push_back(
        {reinterpret_cast<ULONG_PTR>(type), reinterpret_cast<ULONG_PTR>(name), language});
    return TRUE;
}

// Forwards the same vector pointer down to the language enumeration. Together with CollectTypes
// this records every type, name and language triple.
BOOL CALLBACK CollectNames(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param)
{
    ::EnumResourceLanguagesA(module, type, name, CollectLanguage, param);
    return TRUE;
}

BOOL CALLBACK CollectTypes(HMODULE module, LPSTR type, LONG_PTR param)
{
    ::EnumResourceNamesA(module, type, CollectNames, param);
    return TRUE;
}

TEST(Languages, EverythingButTheManifestIsChinesePrc)
{
    std::vector<ResourceName> all;
    ::EnumResourceTypesA(Module(), CollectTypes, reinterpret_cast<LONG_PTR>(&all));
    // Guards against a failed or empty enumeration passing without checking anything.
    ASSERT_GT(all.size(), 20u);
    for (const ResourceName& r : all) {
        // The manifest is matched by type alone, so any resource of that type is held to
        // LANG_NEUTRAL.
        bool manifest = r.type == ULONG_PTR(RT_MANIFEST);
        EXPECT_EQ(manifest ? WORD(LANG_NEUTRAL) : kChinesePrc, r.language)
            << "type " << r.type << ", name " << r.name;
    }
}

// One node of a version block: key, value bytes and children.
struct VersionNode {
    std::wstring key;
    const BYTE* value = nullptr;
    WORD valueLength = 0;   // bytes for binary values, characters for text
    std::vector<VersionNode> children;

    // Linear search that returns the first child with that key, or null when none matches.
    const VersionNode* Child(const std::wstring& name) const
    {
        for (const VersionNode& child : children)
            if (child.key == name)
                return &child;
        return nullptr;
    }
    // Scans at most valueLength characters and stops at the first NUL, so a counted terminator is
    // not copied.
    std::string Text() const
    {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(value);
        size_t length = 0;
        while (length < valueLength && text[length])
            ++length;
        return Narrow(std::wstring(text, length));
    }
};

// The node layout is wLength, wValueLength and wType, then the key, padding to a DWORD, the value,
// more padding, and children up to wLength. A type 1 (text) value counts WCHARs, so its byte size
// is doubled: eight characters take 16 bytes. A bad length returns end, which stops the parent's
// loop. The return value is nodeEnd so that the caller aligns to the next sibling.
const BYTE* ReadVersionNode(const BYTE* base, const BYTE* p, const BYTE* end, VersionNode& node)
{
    auto align = [base](const BYTE* q) { return q + (4 - (q - base) % 4) % 4; };
    WORD length = Word(p);
    WORD valueLength = Word(p + 2);
    WORD type = Word(p + 4);
    const BYTE* nodeEnd = p + length;
    if (length < 6 || nodeEnd > end)
        return end;
    const BYTE* q = p + 6;
    // The key ends at its NUL or at the node's end; the "+ 2" below steps over that NUL.
    while (q + 2 <= nodeEnd && Word(q)) {
        node.key += static_cast<wchar_t>(Word(q));
        q += 2;
    }
    q = align(q + 2);
    node.value = q;
    node.valueLength = valueLength;
    q = align(q + (type == 1 ? 2 * valueLength : valueLength));
    // A child needs at least its 6-byte header to remain inside this node.
    while (q + 6 <= nodeEnd) {
        node.children.emplace_back();
        q = align(ReadVersionNode(base, q, nodeEnd, node.children.back()));
    }
    return nodeEnd;
}

// The fixed part must be a full VS_FIXEDFILEINFO with the standard signature.
TEST(Version, Is1300InChinesePrc)
{
    Bytes bytes = FindBytes(RT_VERSION, VS_VERSION_INFO);
    ASSERT_NE(nullptr, bytes.data);
    VersionNode root;
    ReadVersionNode(bytes.data, bytes.data, bytes.data + bytes.size, root);
    EXPECT_EQ(L"VS_VERSION_INFO", root.key);
    ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), root.valueLength);
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, root.value, sizeof fixed);
    EXPECT_EQ(0xFEEF04BDu, fixed.dwSignature);
    EXPECT_EQ(0x00010003u, fixed.dwFileVersionMS);     // 1.3
    EXPECT_EQ(0u, fixed.dwFileVersionLS);               // .0.0
    EXPECT_EQ(0x00010003u, fixed.dwProductVersionMS);
    EXPECT_EQ(0u, fixed.dwProductVersionLS);
    EXPECT_EQ(DWORD(VFT_APP), fixed.dwFileType);

    const VersionNode* translation = root.Child(L"VarFileInfo") ? root.Child(L"VarFileInfo")->Child(L"Translation") : nullptr;
    ASSERT_NE(nullptr, translation);
    ASSERT_EQ(4, translation->valueLength);
    // The translation value is a language WORD followed by code page 1200, as in the string table
    // key below.
    EXPECT_EQ(kChinesePrc, Word(translation->value));
    EXPECT_EQ(1200, Word(translation->value + 2));

    const VersionNode* fileInfo = root.Child(L"StringFileInfo");
    ASSERT_NE(nullptr, fileInfo);
    // The key is the language 0x0804, which is kChinesePrc, followed by code page 0x04b0, which is
    // 1200, written as hex digits.
    const VersionNode* table = fileInfo->Child(L"080404b0");
    ASSERT_NE(nullptr, table);
    const VersionNode* fileVersion = table->Child(L"FileVersion");
    const VersionNode* productVersion = table->Child(L"ProductVersion");
    ASSERT_NE(nullptr, fileVersion);
    ASSERT_NE(nullptr, productVersion);
    EXPECT_EQ("1.3.0.0", fileVersion->Text());
    EXPECT_EQ("1.3.0.0", productVersion->Text());
}

} // namespace
