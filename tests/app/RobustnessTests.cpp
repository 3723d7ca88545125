// The real frame with what goes wrong around it: bad image files, a folder search that fails
// on the way, printing without a printer; and the pane icons against their artwork.
#include <gtest/gtest.h>

#include "AppHost.h"
#include "app/VelaPlayerView.h"
#include "resource.h"
#include "harness/ScopedSeam.h"

#include <comdef.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace vela_test;

namespace {

// Each test gets the running frame with an empty player. It also gets its own folder-browser and
// print-dialog seams, which the test answers through Set.
class RealFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, StartApp());
        ResetPlayer();
    }
    void TearDown() override { ResetPlayer(); }
    ScopedSeam<AFX_BROWSEFOLDERSEAM> m_browse{&AfxSetBrowseForFolderSeam};
    ScopedSeam<AFX_PRINTDIALOGSEAM> m_print{&AfxSetPrintDialogSeam};
};

// --- Pane icons

std::vector<DWORD> IconPixels(HICON hIcon)
{
    std::vector<DWORD> pixels;
    ICONINFO info = {};
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return pixels;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = 16;
    bmi.bmiHeader.biHeight = -16;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    pixels.resize(16 * 16);
    HDC hdc = ::GetDC(nullptr);
    ::GetDIBits(hdc, info.hbmColor, 0, 16, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return pixels;
}

} // namespace

TEST_F(RealFrame, EachPaneCarriesItsOwnPictureOfTheIconStrip)
{
    CBCGPToolBarImages strip;
    strip.SetImageSize(CSize(16, 16));
    // Magenta pixels of the strip become transparent in the extracted icons.
    strip.SetTransparentColor(RGB(255, 0, 255));
    ASSERT_TRUE(strip.Load(IDB_PANE_ICONS));
    // The artwork: settings, log, properties, tree, camera.
    std::vector<std::vector<DWORD>> pictures;
    for (int i = 0; i < 5; ++i) {
        // Each extracted icon is a new handle owned here, so it is destroyed once its pixels are
        // copied.
        HICON hIcon = strip.ExtractIcon(i);
        pictures.push_back(IconPixels(hIcon));
        ::DestroyIcon(hIcon);
    }
    CMainFrame* pFrame = Frame();
    // GetIcon(FALSE) gives the pane's small icon. The settings bar must match the strip's first
    // picture and the output bar its second.
    EXPECT_EQ(pictures[0], IconPixels(pFrame->m_wndSettingBar.GetIcon(FALSE)));
    EXPECT_EQ(pictures[1], IconPixels(pFrame->GetOutputBar()->GetIcon(FALSE)));
}

// --- A folder search that fails on the way

namespace {

typedef BOOL(WINAPI* FindNextFileAProc)(HANDLE, LPWIN32_FIND_DATAA);
FindNextFileAProc g_realFindNext = nullptr;
// Counts every call that goes through the replacement; the first call makes it 1.
int g_findNextCalls = 0;
// The 1-based call number that fails; 0 never matches, because the count starts at 1.
int g_failOnCall = 0;

// On the chosen call it returns FALSE with ERROR_ACCESS_DENIED as the last error and never touches
// the real search. Every other call is forwarded unchanged.
BOOL WINAPI FailingFindNextFileA(HANDLE hFind, LPWIN32_FIND_DATAA pData)
{
    if (++g_findNextCalls == g_failOnCall) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return g_realFindNext(hFind, pData);
}

// Replaces an import of this executable (all its entries for the function) while alive.
class ImportPatch
{
public:
    // Walks this executable's import descriptors and picks those whose DLL name matches pszDll,
    // ignoring case. Within each, the name thunks (OriginalFirstThunk) are walked in step with the
    // address slots (FirstThunk). Ordinal imports are skipped. Each slot imported by the exact
    // name pszFunction has its old value saved and is then overwritten. If nothing matches,
    // nothing is patched and Original() gives nullptr.
    ImportPatch(const char* pszDll, const char* pszFunction, void* pReplacement)
    {
        auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleA(nullptr));
        auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); desc->Name; ++desc) {
            if (::lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), pszDll) != 0)
                continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), pszFunction) != 0)
                    continue;
                void** slot = reinterpret_cast<void**>(&slots->u1.Function);
                m_patched.push_back({slot, *slot});
                Write(slot, pReplacement);
            }
        }
    }
    ~ImportPatch()
    {
        // Puts back every saved address, so calls go to the real function again once the patch
        // object dies.
        for (auto& p : m_patched)
            Write(p.first, p.second);
    }
    // A copy would restore the same slots a second time.
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // The first slot's value before patching, i.e. the real function that calls are forwarded to.
    void* Original() const { return m_patched.empty() ? nullptr : m_patched.front().second; }

private:
    // Import slots may lie in protected memory. Write lifts protection for just this pointer and
    // then sets the previous protection back.
    static void Write(void** slot, void* value)
    {
        DWORD old = 0;
        ::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
        *slot = value;
        ::VirtualProtect(slot, sizeof *slot, old, &old);
    }
    std::vector<std::pair<void**, void*>> m_patched;
};

} // namespace

TEST_F(RealFrame, AFolderSearchThatFailsOnTheWayIsReportedAndLoadsNothing)
{
    TempFolder folder("vela-search");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        ASSERT_TRUE(WriteImage(folder.File(name), ImageFormat::Jpeg, 8, 8, 0xFF336699));
    ImportPatch patch("kernel32.dll", "FindNextFileA", reinterpret_cast<void*>(&FailingFindNextFileA));
    ASSERT_NE(nullptr, patch.Original());
    // The real function must be stored before the search starts, or forwarded calls would go
    // through a null pointer.
    g_realFindNext = reinterpret_cast<FindNextFileAProc>(patch.Original());
    g_findNextCalls = 0;
    // Failing the second call lets the first FindNextFileA succeed and then stops the search among
    // the four files.
    g_failOnCall = 2;
    const std::string path = folder.Path();
    m_browse.Set([&](const BROWSEINFOA&) {
        std::wstring w(path.begin(), path.end());
        return w;
    });
    SendCommand(ID_OPEN_FOLDER);
    // At least two calls shows the failing call was actually reached.
    EXPECT_GE(g_findNextCalls, 2);

    // ERROR_ACCESS_DENIED is 5, so hr is 0x80070005. The box must read the search-failure text, a
    // newline, "80070005 - " and the system's message for that code.
    HRESULT hr = HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    char expected[512];
    std::snprintf(expected, sizeof expected, "搜索文件夹失败:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(expected, Boxes()[0].text);
    EXPECT_EQ("错误", Boxes()[0].caption);
    // A search that fails partway must not load the files it had already found.
    EXPECT_TRUE(Frame()->m_player.m_images.IsEmpty());
    for (const std::string& line : LogLines())
        EXPECT_EQ(std::string::npos, line.find("已成功加载")) << line;
}

// --- Printing

namespace {

struct PrintDialogRecord
{
    int calls = 0;
    DWORD flags = 0;
};

} // namespace

TEST_F(RealFrame, PrintingAsksThePrintDialogAndLeavesThePageEmpty)
{
    TempFolder folder("vela-print");
    ASSERT_TRUE(WriteImage(folder.File("a.jpg"), ImageFormat::Jpeg, 32, 32, 0xFFCC2200));
    const std::string path = folder.Path();
    m_browse.Set([&](const BROWSEINFOA&) { return std::wstring(path.begin(), path.end()); });
    SendCommand(ID_OPEN_FOLDER);
    ASSERT_FALSE(Frame()->m_player.m_images.IsEmpty());

    // The page: a memory context over a green bitmap that the dialog hands back.
    HDC hScreen = ::GetDC(nullptr);
    // The screen context serves both for the page bitmap and for the memory contexts made from it.
    HBITMAP hPage = ::CreateCompatibleBitmap(hScreen, 20, 20);
    PrintDialogRecord record;
    HDC hGiven = nullptr;
    // Stands in for PrintDlg. It records the call and its flags, paints the page green, and hands
    // back a memory context over it as the printer context.
    m_print.Set([&](PRINTDLGA& pd) {
        ++record.calls;
        record.flags = pd.Flags;
        hGiven = ::CreateCompatibleDC(hScreen);
        ::SelectObject(hGiven, hPage);
        RECT r = {0, 0, 20, 20};
        HBRUSH green = ::CreateSolidBrush(RGB(0, 200, 0));
        ::FillRect(hGiven, &r, green);
        ::DeleteObject(green);
        pd.hDC = hGiven;
        return TRUE;
    });
    // Without a printer no context accepts a document (StartDoc gives 0), so the job ends
    // before its first page; what is checked is the way there and back.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(1, record.calls);
    // PD_RETURNDC must be requested, so the dialog is expected to hand back a context.
    EXPECT_TRUE(record.flags & PD_RETURNDC);
    // The job is over and its context gone; the page it drew on is untouched.
    EXPECT_EQ(0u, ::GetObjectType(hGiven));
    HDC hCheck = ::CreateCompatibleDC(hScreen);
    HGDIOBJ old = ::SelectObject(hCheck, hPage);
    // The centre pixel still being green shows nothing was drawn on the page.
    EXPECT_EQ(RGB(0, 200, 0), ::GetPixel(hCheck, 10, 10));
    ::SelectObject(hCheck, old);
    ::DeleteDC(hCheck);

    // A cancelled dialog prints nothing.
    m_print.Set([&](PRINTDLGA&) {
        ++record.calls;
        // FALSE stands for a cancelled dialog, so the count rises to 2 and no job follows.
        return FALSE;
    });
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(2, record.calls);
    // Direct printing asks no dialog: the default printer, if there is one.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    // The direct print command must not go through the dialog seam, so the count stays 2, and it
    // must not open a box.
    EXPECT_EQ(2, record.calls);
    EXPECT_TRUE(Boxes().empty());

    ::DeleteObject(hPage);
    ::ReleaseDC(nullptr, hScreen);
}

// --- Bad input

namespace {

// How each case file is made. The AfterLoad kinds are valid JPEGs while the folder is read and are
// changed before playback starts.
enum class Make { Good, Empty, Truncated, Garbage, PngRenamed, DeletedAfterLoad, FolderAfterLoad, LockedAfterLoad };

struct BadInputCase
{
    std::string name;
    Make make;
    int reports;  // "显示 ... 失败" lines expected for this file in one run
};

// The first call measures the path including its terminator. The string is sized for that, filled,
// and then shortened by one to drop the terminator; an empty path gives an empty string.
std::wstring WidePath(const std::string& path)
{
    int n = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &w[0], n);
    w.resize(size_t(n - 1));
    return w;
}

// Written through the long-path prefix: the path may exceed MAX_PATH.
bool WriteLong(const std::string& path, const std::string& bytes)
{
    // The "\\?\" prefix lifts the MAX_PATH limit but needs a full path. The file is opened with no
    // sharing and overwritten if it exists.
    HANDLE h = ::CreateFileW((L"\\\\?\\" + WidePath(path)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    return ok && written == bytes.size();
}

std::string ReadAll(const std::string& path)
{
    // Reads the whole file as raw bytes; gives an empty string if it cannot be opened.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(RealFrame, EachBadFileIsReportedOnceAndPlaybackGoesOnToTheEnd)
{
    TempFolder folder("vela-bad");
    // A name that takes the full path beyond MAX_PATH.
    std::string longName = std::string(250 - folder.Path().size() % 10, 'l') + ".jpg";
    const std::vector<BadInputCase> cases = {
        {"a00.jpg", Make::Good, 0},
        {"b_empty.jpg", Make::Empty, 1},
        {"c_truncated.jpg", Make::Truncated, 1},
        {"d_garbage.jpg", Make::Garbage, 1},
        {"e_png.jpg", Make::PngRenamed, 0},  // decoded by its content
        {"f_deleted.jpg", Make::DeletedAfterLoad, 1},
        {"g_folder.jpg", Make::FolderAfterLoad, 1},
        {"g_locked.jpg", Make::LockedAfterLoad, 1},
        {"h图像.jpg", Make::Good, 0},
        {"i图像坏.jpg", Make::Garbage, 1},
        {longName, Make::Good, 0},
        {"z99.jpg", Make::Good, 0},
    };
    const std::string whole = folder.File("whole.tmp");
    // One JPEG is written once and its bytes reused for every good file. The temporary file is
    // then deleted, so the folder holds only the cases.
    ASSERT_TRUE(WriteImage(whole, ImageFormat::Jpeg, 64, 64, 0xFF2040C0, true));
    const std::string jpeg = ReadAll(whole);
    ::DeleteFileA(whole.c_str());
    for (const BadInputCase& c : cases) {
        const std::string file = folder.File(c.name);
        switch (c.make) {
        case Make::Good:
        case Make::DeletedAfterLoad:
        case Make::FolderAfterLoad:
        // These kinds all start as the good JPEG bytes and are written through the long-path
        // route, which the long name needs.
        case Make::LockedAfterLoad: ASSERT_TRUE(WriteLong(file, jpeg)) << c.name; break;
        case Make::Empty: ASSERT_TRUE(WriteBytes(file, "")); break;
        // Keeps the first half of the JPEG's bytes.
        case Make::Truncated: ASSERT_TRUE(WriteBytes(file, jpeg.substr(0, jpeg.size() / 2))); break;
        case Make::Garbage: ASSERT_TRUE(WriteCorruptFile(file)); break;
        case Make::PngRenamed: ASSERT_TRUE(WriteImage(file, ImageFormat::Png, 16, 16, 0xFF00FF00)); break;
        }
    }
    const std::string path = folder.Path();
    m_browse.Set([&](const BROWSEINFOA&) {
        std::wstring w;
        int n = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
        w.resize(size_t(n));
        ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &w[0], n);
        w.resize(size_t(n - 1));
        return w;
    });
    SendCommand(ID_OPEN_FOLDER);
    // Every file, the bad ones included, must be in the loaded list, one entry per case.
    ASSERT_EQ(cases.size(), size_t(Frame()->m_player.m_images.GetCount()));

    for (const BadInputCase& c : cases) {
        const std::string file = folder.File(c.name);
        // Only once the list is loaded are these files taken away. The folder case is then given a
        // directory with the same name.
        if (c.make == Make::DeletedAfterLoad || c.make == Make::FolderAfterLoad) {
            ASSERT_TRUE(::DeleteFileA(file.c_str())) << c.name;
        }
        if (c.make == Make::FolderAfterLoad) {
            ASSERT_TRUE(::CreateDirectoryA(file.c_str(), nullptr)) << c.name;
        }
    }
    // Held open without sharing for the whole run.
    HANDLE hLocked = ::CreateFileA(folder.File("g_locked.jpg").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Opened with share mode 0, so the player's own opens of this file fail for as long as the
    // handle is held.
    ASSERT_NE(INVALID_HANDLE_VALUE, hLocked);
    // The guard closes the handle even when a later ASSERT leaves the test early.
    std::unique_ptr<void, decltype(&::CloseHandle)> lockGuard(hLocked, &::CloseHandle);
    // Thirty frames a second keeps the twelve-frame run short.
    SetBoxText(ID_FRAME_RATE_EDIT, "30");
    SendCommand(ID_PLAY);
    // Waits up to 120 seconds for the end-of-playback line, then waits until the player has left
    // the playing state.
    ASSERT_TRUE(PumpUntil(
        [] {
            auto lines = LogLines();
            return std::find(lines.begin(), lines.end(), "播放完毕！") != lines.end();
        },
        120000));
    PumpUntil([] { return Frame()->m_player.GetState() != PLAYSTATE_PLAYING; }, 30000);

    // The lock is released before checking, so the file is free for later cleanup.
    lockGuard.reset();
    auto lines = LogLines();
    for (const BadInputCase& c : cases) {
        // The prefix holds the case's full path, so each bad file's report lines are counted apart
        // from those of every other file.
        const std::string prefix = "显示 " + folder.File(c.name) + " 失败：";
        int n = 0;
        for (const std::string& line : lines)
            n += line.compare(0, prefix.size(), prefix) == 0;
        EXPECT_EQ(c.reports, n) << c.name;
    }
    EXPECT_TRUE(Boxes().empty());
    // Bad frames must neither restart nor end the run: playback starts exactly once.
    EXPECT_EQ(1, int(std::count(lines.begin(), lines.end(), std::string("开始播放图像..."))));
}
