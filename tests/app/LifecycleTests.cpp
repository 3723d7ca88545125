// The built program as its own process: each command-line form, the exit command in each
// player state, and a whole session driven from the menu.
#include <gtest/gtest.h>

#include "AppHost.h"
#include "ChildApp.h"
#include "resource.h"

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vela_test;

namespace {

// Upper bound on how long the child may take to exit after ID_APP_EXIT. It is passed only where a
// window was shown; starts that end on their own use WaitForExit's default.
const DWORD kExitLimitMs = 30000;

// Reports only whether the key under HKEY_CURRENT_USER opens for reading, closing it at once. Any
// open failure, access denial included, counts as absent.
bool KeyExists(const char* path)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

// With PD_RETURNDEFAULT, PrintDlgA shows nothing and only fills in the default printer's DEVMODE
// and DEVNAMES handles. A FALSE return is taken as "no default printer". Both handles then belong
// to the caller, so they are freed here.
bool HasDefaultPrinter()
{
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgA(&pd))
        return false;
    if (pd.hDevMode)
        ::GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        ::GlobalFree(pd.hDevNames);
    return true;
}

// A folder of count small JPEG frames, named f01.jpg, f02.jpg, ...
void WriteFrames(const TempFolder& folder, int count)
{
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%02d.jpg", i);
        // ASSERT_TRUE in a void helper returns only from this helper, so the calling test carries
        // on after a failed write. Frame i's colour is 0xFF000000 plus i*20, e.g. frame 3 gives
        // 0xFF00003C, so the frames differ from one another.
        ASSERT_TRUE(WriteImage(folder.File(name), ImageFormat::Jpeg, 64, 48, 0xFF000000 | DWORD(i * 20)));
    }
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    // compare(0, n, prefix) sets the first n characters of s against prefix. A string shorter than
    // the prefix compares unequal, so it gives false.
    return s.compare(0, prefix.size(), prefix) == 0;
}

enum class Outcome { Window, Exit };

// One command-line form, how its run must end and how many message boxes it may show on the way.
struct StartCase
{
    const char* name;
    std::string args;
    Outcome outcome;
    long exitCode;     // for Outcome::Exit
    int boxes;         // message boxes the start opens
};

} // namespace

TEST(StartUp, EveryCommandLineFormEndsInTheWindowOrACleanExit)
{
    TempFolder folder;
    const std::string doc = folder.File("clip.vela");
    ASSERT_TRUE(WriteBytes(doc, "not read"));
    const std::string missing = folder.File("missing.vela");
    // "/p with a file" must exit 0 when a default printer exists and 1 when none does.
    const long printed = HasDefaultPrinter() ? 0 : 1;

    // Window cases are closed with ID_APP_EXIT and must exit 0. Exit cases must end by themselves
    // with exitCode and leave no frame behind. Every case checks its box count.
    const StartCase cases[] = {
        {"no arguments", "", Outcome::Window, 0, 0},
        {"a file name", "\"" + doc + "\"", Outcome::Window, 0, 0},
        {"a missing file", "\"" + missing + "\"", Outcome::Exit, 1, 1},
        {"/dde", "/dde", Outcome::Exit, 1, 0},
        {"/p with a file", "/p \"" + doc + "\"", Outcome::Exit, printed, 0},
        {"/p without a file", "/p", Outcome::Exit, 1, 0},
        {"/pt to an unknown printer", "/pt \"" + doc + "\" \"No such printer\" winspool nul:", Outcome::Exit, 1, 0},
        {"/Automation", "/Automation", Outcome::Window, 0, 0},
        {"/Embedding", "-Embedding", Outcome::Window, 0, 0},
        {"/Register", "/Register", Outcome::Exit, 0, 0},
        {"/Regserver", "/Regserver", Outcome::Exit, 0, 0},
        {"/Unregister", "/Unregister", Outcome::Exit, 0, 0},
        {"/Unregserver", "/Unregserver", Outcome::Exit, 0, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each launch keeps one case's registration from deciding the next case's
        // outcome.
        ClearVelaRegistry();
        ChildApp child;
        ASSERT_TRUE(child.Launch(c.args));
        if (c.outcome == Outcome::Window) {
            ASSERT_TRUE(child.WaitForFrame());
            child.PostCommand(ID_APP_EXIT);
            EXPECT_EQ(0, child.WaitForExit(kExitLimitMs));
        } else {
            EXPECT_EQ(c.exitCode, child.WaitForExit());
            // Frame() is null here when the child ended without ever showing a main window.
            EXPECT_EQ(nullptr, child.Frame());
        }
        EXPECT_EQ(size_t(c.boxes), child.BoxTexts().size());
    }
    // The last two took the registration away again; the document type is registered by every
    // start and by /Register.
    EXPECT_FALSE(KeyExists("Software\\Classes\\VelaPlayer.Document"));
    EXPECT_FALSE(KeyExists("Software\\Classes\\.vela"));
    // No registration is left behind for later tests.
    ClearVelaRegistry();
}

TEST(StartUp, RegisterLeavesTheDocumentTypeRegistered)
{
    // Unregistering first means any keys found afterwards can only come from the /Register run.
    ClearVelaRegistry();
    ChildApp child;
    ASSERT_TRUE(child.Launch("/Unregister"));
    ASSERT_EQ(0, child.WaitForExit());
    ASSERT_FALSE(KeyExists("Software\\Classes\\VelaPlayer.Document"));
    ChildApp again;
    ASSERT_TRUE(again.Launch("/Register"));
    EXPECT_EQ(0, again.WaitForExit());
    // The open verb's command key is checked as well, not just the ProgID key above it.
    EXPECT_TRUE(KeyExists("Software\\Classes\\VelaPlayer.Document\\shell\\open\\command"));
    EXPECT_TRUE(KeyExists("Software\\Classes\\.vela"));
    ClearVelaRegistry();
}

TEST(ExitCommand, ClosesTheProgramInEveryPlayerState)
{
    TempFolder folder("vela-exit");
    WriteFrames(folder, 10);
    enum class State { Idle, Playing, Paused, Stopped };
    const struct
    {
        const char* name;
        State state;
    } cases[] = {{"idle", State::Idle}, {"playing", State::Playing}, {"paused", State::Paused},
                 {"stopped", State::Stopped}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearVelaRegistry();
        ChildApp child;
        ASSERT_TRUE(child.Launch());
        ASSERT_TRUE(child.WaitForFrame());
        ASSERT_TRUE(child.OpenFolder(folder.Path()));
        // The load line must arrive before the rate and play commands, so that those commands act
        // on a loaded list.
        ASSERT_TRUE(child.WaitForLine("已成功加载 10 张图像."));
        // One frame a second: the run outlasts the commands below.
        child.SetRate("1");
        // Each state is reached by chaining commands: playing needs ID_PLAY, and paused and
        // stopped both follow a play. Each step is confirmed by its log line before the next
        // command is posted.
        if (c.state != State::Idle) {
            child.PostCommand(ID_PLAY);
            ASSERT_TRUE(child.WaitForLine("开始播放图像..."));
        }
        if (c.state == State::Paused) {
            child.PostCommand(ID_PAUSE);
            ASSERT_TRUE(child.WaitForLine("暂停播放图像！"));
        }
        if (c.state == State::Stopped) {
            child.PostCommand(ID_STOP);
            ASSERT_TRUE(child.WaitForLine("停止播放图像！"));
        }
        child.PostCommand(ID_APP_EXIT);
        EXPECT_EQ(0, child.WaitForExit(kExitLimitMs));
        // Exiting from any state must not open a message box.
        EXPECT_TRUE(child.BoxTexts().empty());
    }
    ClearVelaRegistry();
}

TEST(EndToEnd, LoadPlayPauseStepStopClearAndQuitFromTheMenu)
{
    TempFolder folder("vela-e2e");
    WriteFrames(folder, 6);
    ClearVelaRegistry();
    ChildApp child;
    ASSERT_TRUE(child.Launch());
    ASSERT_TRUE(child.WaitForFrame());

    ASSERT_TRUE(child.OpenFolder(folder.Path()));
    ASSERT_TRUE(child.WaitForLine("已成功加载 6 张图像."));
    // This second line reports the position, 6 frames with frame 1 shown, right after the load.
    ASSERT_TRUE(child.WaitForLine("共 6 帧，第 1 帧."));
    child.SetRate("1");

    child.PostCommand(ID_PLAY);
    ASSERT_TRUE(child.WaitForLine("开始播放图像..."));
    child.PostCommand(ID_PAUSE);
    ASSERT_TRUE(child.WaitForLine("暂停播放图像！"));

    // Paused on some frame before the last: one step forward reports the frame after it.
    const size_t nBeforeStep = child.LogLines().size();
    child.PostCommand(ID_STEP_FORWARD);
    // "共 6 帧，第 n 帧." (the statistics lines of the run also name the rate).
    auto stepped = [&] {
        auto lines = child.LogLines();
        for (size_t i = nBeforeStep; i < lines.size(); ++i) {
            if (StartsWith(lines[i], "共 6 帧，第 ") && lines[i].find("帧率") == std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(child.WaitUntil(stepped));

    child.PostCommand(ID_STOP);
    ASSERT_TRUE(child.WaitForLine("停止播放图像！"));
    // The stop shows the first frame again.
    ASSERT_TRUE(child.WaitForLine("共 6 帧，第 1 帧.", 2));
    child.PostCommand(ID_CLEAR_IMAGES);
    ASSERT_TRUE(child.WaitForLine("清除图像成功！"));

    // The session's lines, in order.
    std::vector<std::string> lines = child.LogLines();
    const char* const expected[] = {"已成功加载 6 张图像.", "开始播放图像...", "暂停播放图像！",
                                    "停止播放图像！", "清除图像成功！"};
    // Each search starts at the previous match, so the expected lines must appear in this order.
    // If one is missing, it is left at end(), and every later line is then reported missing too.
    auto it = lines.begin();
    for (const char* line : expected) {
        it = std::find(it, lines.end(), std::string(line));
        // After the ordered check, no session line may contain "失败".
        EXPECT_NE(lines.end(), it) << line;
    }
    for (const std::string& line : lines)
        EXPECT_EQ(std::string::npos, line.find("失败")) << line;

    child.PostCommand(ID_APP_EXIT);
    EXPECT_EQ(0, child.WaitForExit(kExitLimitMs));
    EXPECT_TRUE(child.BoxTexts().empty());
    ClearVelaRegistry();
}
