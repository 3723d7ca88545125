// The player's commands on the real main frame: enabling, boxes, reports, loading, playing.
#include <gtest/gtest.h>

#include "AppHost.h"
#include "playback/WaitProbes.h"
#include "resource.h"
#include "harness/ScopedSeam.h"

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vela_test;

namespace {

// Each test starts from a running main frame with the player reset. The two seams let a test
// answer the file dialog and the folder browser with lambdas instead of a user.
class Commands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_NE(nullptr, StartApp());
        ResetPlayer();
    }
    ScopedSeam<CFileDialog::ChoiceSeam> m_choice{&CFileDialog::SetChoiceSeam};
    ScopedSeam<AFX_BROWSEFOLDERSEAM> m_browse{&AfxSetBrowseForFolderSeam};
    CPlayHelper& Player() { return Frame()->m_player; }

    // Loads the files through the load command, the dialog answered with these paths.
    void LoadFiles(const std::vector<std::string>& paths)
    {
        // Paths are converted from the ANSI code page. The lambda captures the converted list by
        // value, so it outlives this call.
        std::vector<std::wstring> wide;
        for (const std::string& p : paths) {
            wchar_t w[MAX_PATH * 2];
            ::MultiByteToWideChar(CP_ACP, 0, p.c_str(), -1, w, MAX_PATH * 2);
            wide.push_back(w);
        }
        m_choice.Set([wide](const CFileDialog&) { return wide; });
        // The load runs inside SendCommand. The short pump afterwards lets the reports the load
        // posted reach the log.
        SendCommand(ID_LOAD_IMAGES);
        PumpFor(30);
    }
    void OpenFolder(const std::string& folder)
    {
        wchar_t w[MAX_PATH * 2];
        ::MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, w, MAX_PATH * 2);
        std::wstring chosen = w;
        m_browse.Set([chosen](const BROWSEINFOA&) { return chosen; });
        SendCommand(ID_OPEN_FOLDER);
        PumpFor(30);
    }
    // Writes count 8x8 BMPs named prefix01.bmp, prefix02.bmp and so on, each with its own colour
    // value 0xFF000000 | i*40, and returns their paths in order. Two-digit numbers keep name order
    // equal to number order up to 99.
    std::vector<std::string> Frames(TempFolder& folder, int count, const char* prefix = "f")
    {
        std::vector<std::string> paths;
        for (int i = 1; i <= count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%02d.bmp", prefix, i);
            paths.push_back(folder.File(name));
            WriteImage(paths.back(), ImageFormat::Bmp, 8, 8, 0xFF000000 | DWORD(i * 40));
        }
        return paths;
    }
    // Paths in the player's list order, which is the playing order.
    std::vector<std::string> SequencePaths()
    {
        std::vector<std::string> paths;
        for (POSITION pos = Player().m_images.GetHeadPosition(); pos;)
            paths.push_back(Player().m_images.GetNext(pos)->m_strPath.Str());
        return paths;
    }
    bool HasLine(const std::string& line)
    {
        auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int CountLines(const std::string& line)
    {
        auto lines = LogLines();
        return int(std::count(lines.begin(), lines.end(), line));
    }
    // index is zero-based, so Item(0) is frame 1.
    ImageItem* Item(int index) { return Player().m_images.GetAt(Player().m_images.FindIndex(index)); }
    std::vector<ImageItem*> Items()
    {
        std::vector<ImageItem*> items;
        for (POSITION pos = Player().m_images.GetHeadPosition(); pos;)
            items.push_back(Player().m_images.GetNext(pos));
        return items;
    }
    // Takes off the queue the close that a wait held back and posted again; true when there was exactly one.
    bool TakeDeferredClose()
    {
        // Removes one WM_CLOSE for the frame from this thread's queue, then requires that no
        // second one is left. Removing it also keeps the close from running at a later pump.
        MSG msg;
        if (!::PeekMessageA(&msg, Frame()->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE))
            return false;
        return !::PeekMessageA(&msg, Frame()->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE);
    }
};

// Every player command, and whether a player wait's dispatching finds it enabled.
const UINT kPlayerCommands[] = {ID_PLAY, ID_PAUSE, ID_STOP, ID_FIRST_FRAME, ID_STEP_BACKWARD, ID_STEP_FORWARD,
                                ID_LAST_FRAME, ID_LOAD_IMAGES, ID_OPEN_FOLDER, ID_CLEAR_IMAGES, ID_FRAME_RATE_EDIT,
                                ID_OFFSET_EDIT, ID_VIEW_ORIGINAL_SIZE, ID_VIEW_FIT_WINDOW, ID_VIEW_FILL_WINDOW};

// Called from inside a player wait; the tests expect it to find no command enabled there.
std::vector<UINT> EnabledPlayerCommands()
{
    std::vector<UINT> enabled;
    for (UINT id : kPlayerCommands)
        if (IsEnabled(id))
            enabled.push_back(id);
    return enabled;
}

// What a user does while the player waits: a command, or closing the window by its close
// button (a sent WM_CLOSE) or by a posted one.
struct Interjection
{
    const char* name;
    std::function<void()> act;
    bool bCloses;
};

// Each entry is run inside a player wait. bCloses marks the two whose WM_CLOSE is expected to be
// held back and posted again, which TakeDeferredClose checks.
std::vector<Interjection> Interjections()
{
    // command(nID) returns a closure that sends nID to the frame when called.
    auto command = [](UINT nID) { return [nID] { SendCommand(nID); }; };
    return {
        {"clear", command(ID_CLEAR_IMAGES), false},
        {"play", command(ID_PLAY), false},
        {"stop", command(ID_STOP), false},
        {"step forward", command(ID_STEP_FORWARD), false},
        {"first frame", command(ID_FIRST_FRAME), false},
        {"fill window", command(ID_VIEW_FILL_WINDOW), false},
        {"close sent", [] { Frame()->SendMessage(WM_CLOSE); }, true},
        {"close posted", [] { Frame()->PostMessage(WM_CLOSE); }, true},
    };
}

} // namespace

// current is reached by stepping current - 1 times from frame 1. The state is then written
// directly. towardsStart covers first and back, towardsEnd covers forward and last, load covers
// both load commands, and boxes covers both edit boxes.
TEST_F(Commands, EachCommandIsEnabledExactlyWhenItsRuleSays)
{
    TempFolder folder;
    // Rows: play, pause, stop, first, back, forward, last, load, clear, boxes, display modes.
    struct Case
    {
        const char* name;
        int frames;       // sequence length
        int current;      // 1-based, 0 none
        int state;
        bool play, pause, stop, towardsStart, towardsEnd, load, clear, boxes, modes;
    };
    const Case cases[] = {
        {"idle empty", 0, 0, PLAYSTATE_IDLE, false, false, false, false, false, true, false, false, true},
        {"idle one", 1, 1, PLAYSTATE_IDLE, true, false, false, false, false, true, true, true, true},
        {"idle head", 3, 1, PLAYSTATE_IDLE, true, false, false, false, true, true, true, true, true},
        {"idle middle", 3, 2, PLAYSTATE_IDLE, true, false, false, true, true, true, true, true, true},
        {"idle tail", 3, 3, PLAYSTATE_IDLE, true, false, false, true, false, true, true, true, true},
        {"playing", 3, 2, PLAYSTATE_PLAYING, false, true, true, false, false, false, true, false, false},
        {"paused middle", 3, 2, PLAYSTATE_PAUSED, true, false, true, true, true, true, true, true, true},
        {"stopped tail", 3, 3, PLAYSTATE_STOPPED, true, false, false, true, false, true, true, true, true},
        {"stopped empty", 0, 0, PLAYSTATE_STOPPED, false, false, false, false, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlayer();
        if (c.frames)
            LoadFiles(Frames(folder, c.frames));
        if (c.current > 1) {
            CString strError;
            Player().StepForward(c.current - 1, strError);
        }
        // The state is set directly: no threads run in these checks.
        Player().m_nState = c.state;
        EXPECT_EQ(c.play, IsEnabled(ID_PLAY));
        EXPECT_EQ(c.pause, IsEnabled(ID_PAUSE));
        EXPECT_EQ(c.stop, IsEnabled(ID_STOP));
        EXPECT_EQ(c.towardsStart, IsEnabled(ID_FIRST_FRAME));
        EXPECT_EQ(c.towardsStart, IsEnabled(ID_STEP_BACKWARD));
        EXPECT_EQ(c.towardsEnd, IsEnabled(ID_STEP_FORWARD));
        EXPECT_EQ(c.towardsEnd, IsEnabled(ID_LAST_FRAME));
        EXPECT_EQ(c.load, IsEnabled(ID_LOAD_IMAGES));
        EXPECT_EQ(c.load, IsEnabled(ID_OPEN_FOLDER));
        EXPECT_EQ(c.clear, IsEnabled(ID_CLEAR_IMAGES));
        EXPECT_EQ(c.boxes, IsEnabled(ID_FRAME_RATE_EDIT));
        EXPECT_EQ(c.boxes, IsEnabled(ID_OFFSET_EDIT));
        for (UINT id : {ID_VIEW_ORIGINAL_SIZE, ID_VIEW_FIT_WINDOW, ID_VIEW_FILL_WINDOW}) {
            int check = -1;
            EXPECT_EQ(c.modes, IsEnabled(id, &check));
            // In every row, original size is the checked mode and the other two are unchecked.
            EXPECT_EQ(id == ID_VIEW_ORIGINAL_SIZE ? 1 : 0, check);
        }
        Player().m_nState = PLAYSTATE_IDLE;
    }
    // The display-mode check follows the mode.
    SendCommand(ID_VIEW_FILL_WINDOW);
    int check = -1;
    IsEnabled(ID_VIEW_FILL_WINDOW, &check);
    EXPECT_EQ(1, check);
    IsEnabled(ID_VIEW_ORIGINAL_SIZE, &check);
    EXPECT_EQ(0, check);
    EXPECT_EQ(DISPLAYMODE_FILL_WINDOW, Player().m_nDisplayMode);
}

// With nothing loaded, play, stop and step are disabled. Sending them anyway must leave the log,
// the boxes and the state untouched.
TEST_F(Commands, ADisabledCommandSentAnywayDoesNothing)
{
    int nState = Player().GetState();
    SendCommand(ID_PLAY);
    SendCommand(ID_STOP);
    SendCommand(ID_STEP_FORWARD);
    PumpFor(20);
    EXPECT_TRUE(LogText().empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(nState, Player().GetState());
}

TEST_F(Commands, TheRateAndOffsetBoxesAreParsedAsTheySay)
{
    TempFolder folder;
    LoadFiles(Frames(folder, 12));
    struct Case
    {
        const char* text;
        bool accepted;
        int value;
    };
    // A leading integer after spaces is read and the rest ignored, so "12fps" gives 12 and "3.9"
    // gives 3; only 1 to 30 is accepted. "4294967311" is 2^32 + 15 and must be rejected, not
    // wrapped to 15.
    const Case rates[] = {
        {"1", true, 1}, {"30", true, 30}, {"  7", true, 7}, {"12fps", true, 12}, {"3.9", true, 3},
        {"0", false, 0}, {"31", false, 0}, {"-5", false, 0}, {"", false, 0}, {"abc", false, 0},
        {"4294967311", false, 0},
    };
    for (const Case& c : rates) {
        SCOPED_TRACE(c.text);
        // Reset to 15 each time, so a rejected text can be seen leaving the rate unchanged.
        Player().m_nFrameRate = 15;
        ClearLog();
        SetBoxText(ID_FRAME_RATE_EDIT, c.text);
        // Play then stop at once: only the stored rate and the log matter here.
        SendCommand(ID_PLAY);
        if (c.accepted) {
            EXPECT_EQ(unsigned(c.value), Player().m_nFrameRate.load());
            EXPECT_TRUE(HasLine("开始播放图像..."));
            SendCommand(ID_STOP);
        } else {
            EXPECT_EQ(15u, Player().m_nFrameRate.load());
            EXPECT_TRUE(HasLine("请输入正确的帧率，应为1~30间的整数。"));
            EXPECT_NE(PLAYSTATE_PLAYING, Player().GetState());
        }
        // The box keeps the text as typed, whether it was accepted or rejected.
        EXPECT_EQ(c.text, BoxText(ID_FRAME_RATE_EDIT));
    }
    EXPECT_TRUE(Boxes().empty());

    // The offset range is 1 to 10000. "4294967297" is 2^32 + 1 and must not wrap to 1.
    const Case offsets[] = {
        {"1", true, 1}, {"10000", true, 10000}, {" 3x", true, 3},
        {"0", false, 0}, {"10001", false, 0}, {"-3", false, 0}, {"", false, 0}, {"zz", false, 0},
        {"4294967297", false, 0},
    };
    for (const Case& c : offsets) {
        SCOPED_TRACE(c.text);
        CString strError;
        Player().ShowFirst(strError);
        PumpFor(10);
        ClearLog();
        SetBoxText(ID_OFFSET_EDIT, c.text);
        SendCommand(ID_STEP_FORWARD);
        PumpFor(20);
        // From frame 1 an accepted offset lands on 1 + value, capped at 12: offset 3 gives 4, and
        // 10000 gives 12. A rejected offset stays on 1.
        LONGLONG expected = c.accepted ? std::min(1 + c.value, 12) : 1;
        EXPECT_EQ(expected, Player().m_nCurrentFrame.load());
        EXPECT_EQ(!c.accepted, HasLine("请输入正确的偏移值，应为1~10000间的整数。"));
    }
}

TEST_F(Commands, ReportsGoToTheLogAndBoxesAndTextsAreNeverFormats)
{
    CMainFrame* pFrame = Frame();
    // Each text carries printf specifiers, which must come out literally. A text with a newline
    // becomes two log lines, and the unknown kind 9 is still logged.
    pFrame->ShowMessage("普通 %s%n 100%", PLAYERMSG_LOG);
    pFrame->ShowMessage("警告 %d", PLAYERMSG_WARNING);
    pFrame->ShowMessage("错误\n第二行", PLAYERMSG_ERROR);
    pFrame->ShowMessage("标题", PLAYERMSG_TITLE);
    pFrame->ShowMessage("未知", 9);
    auto lines = LogLines();
    EXPECT_EQ((std::vector<std::string>{"普通 %s%n 100%", "警告 %d", "错误", "第二行", "标题", "未知"}), lines);
    // Only the warning and the error open boxes; the caption and icon follow the kind.
    ASSERT_EQ(2u, Boxes().size());
    EXPECT_EQ("警告 %d", Boxes()[0].text);
    EXPECT_EQ("警告", Boxes()[0].caption);
    EXPECT_EQ(UINT(MB_OK | MB_ICONEXCLAMATION), Boxes()[0].style);
    EXPECT_EQ("错误", Boxes()[1].caption);
    EXPECT_EQ(UINT(MB_OK | MB_ICONHAND), Boxes()[1].style);
    // The line stands in the log before its box opens.
    EXPECT_NE(std::string::npos, Boxes()[0].logAtShow.find("警告 %d"));

    // Posts from anyone but the player are ignored, whatever the pointer.
    char foreign[] = "不是播放器的文字";
    // One call passes a pointer the player never posted and the other an arbitrary address;
    // neither may add a box or a log line.
    pFrame->SendMessage(WM_PLAYER_MESSAGE, PLAYERMSG_WARNING, reinterpret_cast<LPARAM>(foreign));
    pFrame->SendMessage(WM_PLAYER_MESSAGE, PLAYERMSG_LOG, 0x12345678);
    EXPECT_EQ(2u, Boxes().size());
    EXPECT_EQ(lines, LogLines());
}

TEST_F(Commands, PlayerPostsBecomeLinesBoxesAndTitles)
{
    TempFolder folder;
    // A file name containing %s%n checks that paths reach the caption and reports as text, not as
    // formats.
    std::string odd = folder.File("a%s%n.bmp");
    ASSERT_TRUE(WriteImage(odd, ImageFormat::Bmp, 8, 8, 0xFF336699));
    LoadFiles({odd});
    PumpFor(30);
    CString caption;
    Frame()->GetWindowText(caption);
    EXPECT_NE(-1, caption.Find(odd.c_str())) << caption.GetString();
    EXPECT_TRUE(HasLine("已成功加载 1 张图像."));
    EXPECT_TRUE(HasLine("共 1 帧，第 1 帧."));

    // A frame that cannot be shown: the player's warning opens a box.
    TempFolder other;
    // A corrupt file is appended and then jumped to. The warning box text must begin with its
    // path, and no posted texts may be left pending.
    std::string bad = other.File("z.jpg");
    ASSERT_TRUE(WriteCorruptFile(bad));
    LoadFiles({bad});
    SendCommand(ID_LAST_FRAME);
    PumpFor(30);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(0u, Boxes()[0].text.find("显示 " + bad + " 失败：加载图片失败:\n"));
    EXPECT_EQ(0u, Player().GetPendingTextCount());
}

TEST_F(Commands, LoadingSortsEachBatchAndAppendsIt)
{
    TempFolder folder;
    for (const char* name : {"b.jpg", "A.png", "c.bmp"})
        ASSERT_TRUE(WriteImage(folder.File(name), std::string(name).find(".png") != std::string::npos
                                                      ? ImageFormat::Png
                                                      : std::string(name).find(".bmp") != std::string::npos
                                                            ? ImageFormat::Bmp
                                                            : ImageFormat::Jpeg,
                               16, 16, 0xFF884422));
    // Sorting within a batch ignores case: A.png, then b.jpg, then c.bmp.
    LoadFiles({folder.File("b.jpg"), folder.File("A.png"), folder.File("c.bmp")});
    EXPECT_EQ((std::vector<std::string>{folder.File("A.png"), folder.File("b.jpg"), folder.File("c.bmp")}),
              SequencePaths());
    EXPECT_EQ(folder.File("A.png"), Player().m_pCurrent.load()->m_strPath.Str());
    EXPECT_EQ(3, Player().m_nTotalFrames);
    EXPECT_EQ(Frame()->m_hWnd, Player().m_hNotifyWnd);
    EXPECT_EQ(Frame()->GetActiveView()->m_hWnd, Player().m_hVideoWnd);

    TempFolder second;
    auto more = Frames(second, 2, "x");
    // The second batch is sorted on its own and appended after the first three, so x01 lands at
    // index 3 and x02 at index 4.
    LoadFiles({more[1], more[0]});
    auto paths = SequencePaths();
    ASSERT_EQ(5u, paths.size());
    EXPECT_EQ(more[0], paths[3]);
    EXPECT_EQ(more[1], paths[4]);
    EXPECT_EQ(5, Player().m_nTotalFrames);
    EXPECT_EQ(1, Player().m_nCurrentFrame);  // the frame on screen stays
    EXPECT_TRUE(HasLine("已成功加载 2 张图像."));

    // A cancelled dialog changes nothing and reports nothing.
    m_choice.Set([](const CFileDialog&) { return std::vector<std::wstring>(); });
    ClearLog();
    SendCommand(ID_LOAD_IMAGES);
    EXPECT_TRUE(LogText().empty());
    EXPECT_EQ(5u, SequencePaths().size());
}

TEST_F(Commands, OpeningAFolderTakesItsJpegFilesOnly)
{
    TempFolder folder;
    // d.png holds JPEG data, so the file name decides what is taken, not the content. c.jpgx,
    // d.png and the directory named x.jpg are all left out. A.JPG sorts before b.jpg.
    for (const char* name : {"b.jpg", "A.JPG", "c.jpgx", "d.png"})
        ASSERT_TRUE(WriteImage(folder.File(name), ImageFormat::Jpeg, 8, 8, 0xFF224488));
    ASSERT_TRUE(::CreateDirectoryA(folder.File("x.jpg").c_str(), nullptr));
    ASSERT_TRUE(WriteImage(folder.File("x.jpg") + "\\in.jpg", ImageFormat::Jpeg, 8, 8, 0xFF224488));
    OpenFolder(folder.Path());
    EXPECT_EQ((std::vector<std::string>{folder.File("A.JPG"), folder.File("b.jpg")}), SequencePaths());
    EXPECT_TRUE(HasLine("已成功加载 2 张图像."));

    // A folder whose name ends in a double-byte character with a 0x5C trail byte.
    std::string trail = folder.File("\x95\x5C");
    ASSERT_TRUE(::CreateDirectoryA(trail.c_str(), nullptr));
    ASSERT_TRUE(WriteImage(trail + "\\q.jpg", ImageFormat::Jpeg, 8, 8, 0xFF224488));
    ResetPlayer();
    OpenFolder(trail);
    // Nothing from inside the x.jpg directory of the first folder may appear here.
    EXPECT_EQ((std::vector<std::string>{trail + "\\q.jpg"}), SequencePaths());

    // An empty folder: zero images, nothing shown.
    TempFolder empty;
    ResetPlayer();
    OpenFolder(empty.Path());
    EXPECT_TRUE(HasLine("已成功加载 0 张图像."));
    EXPECT_FALSE(Player().HasImages());
    EXPECT_TRUE(Boxes().empty());
}

// Clearing during a 10 fps run must stop it, close the play thread (its handle becomes null), and
// reset the document title.
TEST_F(Commands, ClearingStopsThePlayerAndEmptiesTheSequence)
{
    // With nothing loaded: no line, no title change.
    SendCommand(ID_CLEAR_IMAGES);
    EXPECT_TRUE(LogText().empty());

    TempFolder folder;
    LoadFiles(Frames(folder, 40));
    SetBoxText(ID_FRAME_RATE_EDIT, "10");
    SendCommand(ID_PLAY);
    ASSERT_TRUE(PumpUntil([&] { return Player().m_nCurrentFrame >= 2; }));
    ASSERT_EQ(PLAYSTATE_PLAYING, Player().GetState());
    SendCommand(ID_CLEAR_IMAGES);
    EXPECT_EQ(PLAYSTATE_STOPPED, Player().GetState());
    EXPECT_FALSE(Player().HasImages());
    EXPECT_EQ(nullptr, Player().m_hPlayThread);
    EXPECT_TRUE(HasLine("清除图像成功！"));
    EXPECT_STREQ("空文件", Frame()->GetActiveDocument()->GetTitle());
}

TEST_F(Commands, PlayPauseStepBackAndResume)
{
    TempFolder folder;
    LoadFiles(Frames(folder, 10));
    CString strError;
    Player().StepForward(5, strError);  // frame 6
    SetBoxText(ID_FRAME_RATE_EDIT, "1");
    {
        // The play thread takes frame 7 and waits at its lock: the pause comes before it is counted.
        HeldItem seventh(Item(6));
        // The 7th item (index 6) is held, so the play thread blocks on it and the pause arrives
        // before frame 7 is counted. The count reaches 7 only after the release at the end of the
        // block.
        SendCommand(ID_PLAY);
        ASSERT_TRUE(PumpUntil([&] { return Player().m_pCurrent.load() == Item(6); }));
        SendCommand(ID_PAUSE);
    }
    EXPECT_EQ(PLAYSTATE_PAUSED, Player().GetState());
    EXPECT_TRUE(HasLine("暂停播放图像！"));
    ASSERT_TRUE(PumpUntil([&] { return Player().m_nCurrentFrame == 7; }));
    // This pause outlasts one period at 1 fps; the paused player must stay on frame 7.
    PumpFor(1100);
    SetBoxText(ID_OFFSET_EDIT, "3");
    SendCommand(ID_STEP_BACKWARD);
    // 7 - 3 = 4.
    EXPECT_EQ(4, Player().m_nCurrentFrame);
    ClearLog();
    SetBoxText(ID_FRAME_RATE_EDIT, "30");
    // A resume from frame 4 at 30 fps plays to frame 10, then stops back on frame 1.
    SendCommand(ID_PLAY);  // resumes, without a line
    EXPECT_EQ(PLAYSTATE_PLAYING, Player().GetState());
    EXPECT_EQ(30u, Player().m_nFrameRate.load());
    ASSERT_TRUE(PumpUntil([&] { return Player().m_nCurrentFrame >= 5; }));
    EXPECT_FALSE(HasLine("开始播放图像..."));
    ASSERT_TRUE(PumpUntil([&] { return HasLine("播放完毕！") && HasLine("共 10 帧，第 1 帧."); }, 20000));
    EXPECT_EQ(PLAYSTATE_STOPPED, Player().GetState());
    EXPECT_FALSE(IsEnabled(ID_STOP));
}

TEST_F(Commands, StopShowsTheFirstFrame)
{
    TempFolder folder;
    LoadFiles(Frames(folder, 30));
    SetBoxText(ID_FRAME_RATE_EDIT, "20");
    SendCommand(ID_PLAY);
    ASSERT_TRUE(PumpUntil([&] { return Player().m_nCurrentFrame >= 3; }));
    SendCommand(ID_STOP);
    EXPECT_EQ(PLAYSTATE_STOPPED, Player().GetState());
    // Stopping from frame 3 or later goes straight back to frame 1. The frame report must come
    // after the stop line.
    EXPECT_EQ(1, Player().m_nCurrentFrame);
    ASSERT_TRUE(PumpUntil([&] { return HasLine("共 30 帧，第 1 帧."); }));
    auto lines = LogLines();
    auto stop = std::find(lines.begin(), lines.end(), "停止播放图像！");
    ASSERT_NE(lines.end(), stop);
    EXPECT_NE(lines.end(), std::find(stop, lines.end(), "共 30 帧，第 1 帧."));
}

TEST_F(Commands, CommandsThatArriveDuringAStopWaitAreNotRun)
{
    TempFolder folder;
    LoadFiles(Frames(folder, 40));
    const std::vector<ImageItem*> items = Items();
    for (const Interjection& c : Interjections()) {
        SCOPED_TRACE(c.name);
        CString strError;
        Player().ShowFirst(strError);
        SetBoxText(ID_FRAME_RATE_EDIT, "10");
        std::vector<UINT> enabledInWait;
        // Inside the stop's wait, the posted actions run in order: snapshot the enabled commands,
        // do what the user did, then release the held frame so the play thread can end.
        PostedActions actions;
        {
            // The play thread takes the second frame and waits at its lock until the stop's
            // wait has dispatched what the user did.
            HeldItem second(items[1]);
            SendCommand(ID_PLAY);
            ASSERT_TRUE(PumpUntil([&] { return Player().m_pCurrent.load() == items[1]; }));
            ClearLog();
            actions.Post([&] { enabledInWait = EnabledPlayerCommands(); });
            actions.Post(c.act);
            actions.Post([&] { second.Release(); });
            SendCommand(ID_STOP);
            // All three actions ran inside SendCommand, so the stop's wait dispatched them.
            EXPECT_EQ(3, actions.Ran());
        }
        EXPECT_EQ(std::vector<UINT>(), enabledInWait);
        EXPECT_EQ(PLAYSTATE_STOPPED, Player().GetState());
        EXPECT_EQ(items, Items());
        EXPECT_EQ(nullptr, Player().m_hPlayThread);
        EXPECT_EQ(1, CountLines("停止播放图像！"));
        EXPECT_FALSE(HasLine("开始播放图像..."));
        EXPECT_FALSE(HasLine("清除图像成功！"));
        // Only the two close interjections leave exactly one reposted WM_CLOSE.
        EXPECT_EQ(c.bCloses, TakeDeferredClose());
        ASSERT_NE(nullptr, Frame());
        EXPECT_TRUE(::IsWindow(Frame()->m_hWnd));
        EXPECT_TRUE(Boxes().empty());
    }
}

// With the first item held and 4 frames at 30 fps, the run plays out, stops, and blocks while
// showing frame 1 again. The second play must reap that thread, dispatching the interjections
// without running them.
TEST_F(Commands, CommandsAndClosingWhilePlayReapsTheLastRunAreNotRun)
{
    TempFolder folder;
    LoadFiles(Frames(folder, 4));
    const std::vector<ImageItem*> items = Items();
    for (const Interjection& c : Interjections()) {
        SCOPED_TRACE(c.name);
        CString strError;
        Player().ShowFirst(strError);
        SetBoxText(ID_FRAME_RATE_EDIT, "30");
        std::vector<UINT> enabledInWait;
        PostedActions actions;
        {
            // The run ends and then waits at the first frame, which it shows again. Its last
            // line, posted before it stopped, is handled before the log is cleared.
            ClearLog();
            HeldItem first(items[0]);
            SendCommand(ID_PLAY);
            ASSERT_TRUE(PumpUntil(
                [&] {
                    // The run has ended but its thread is still alive, blocked on the held first
                    // frame.
                    return Player().GetState() == PLAYSTATE_STOPPED && Player().m_hPlayThread &&
                           ::WaitForSingleObject(Player().m_hPlayThread, 0) == WAIT_TIMEOUT &&
                           HasLine("播放完毕！");
                },
                30000));
            ClearLog();
            actions.Post([&] { enabledInWait = EnabledPlayerCommands(); });
            actions.Post(c.act);
            actions.Post([&] { first.Release(); });
            // Playing again reaps the ended run first, dispatching meanwhile.
            SendCommand(ID_PLAY);
            EXPECT_EQ(3, actions.Ran());
        }
        EXPECT_EQ(std::vector<UINT>(), enabledInWait);
        EXPECT_EQ(items, Items());
        // One new run, started once.
        EXPECT_EQ(1, CountLines("开始播放图像..."));
        EXPECT_NE(nullptr, Player().m_hPlayThread);
        EXPECT_FALSE(HasLine("停止播放图像！"));
        EXPECT_FALSE(HasLine("清除图像成功！"));
        EXPECT_EQ(c.bCloses, TakeDeferredClose());
        ASSERT_NE(nullptr, Frame());
        EXPECT_TRUE(::IsWindow(Frame()->m_hWnd));
        // The fill-window interjection did not run, so the display mode stays original size.
        EXPECT_EQ(DISPLAYMODE_ORIGINAL_SIZE, Player().m_nDisplayMode);
        ASSERT_TRUE(PumpUntil([&] { return HasLine("播放完毕！") && HasLine("共 4 帧，第 1 帧."); }, 20000));
        for (const std::string& line : LogLines())
            EXPECT_EQ(std::string::npos, line.find("失败")) << line;
        EXPECT_TRUE(Boxes().empty());
    }
}

// ItemHeldElsewhere makes an item look as if a loader is decoding it. The act must wait for it
// while dispatching, and a posted WM_CLOSE and the release both run inside that wait.
TEST_F(Commands, TheWindowKeepsDispatchingWhileAFrameItNeedsIsBeingDecoded)
{
    TempFolder folder;
    LoadFiles(Frames(folder, 4));
    struct Case
    {
        const char* name;
        int current;   // 1-based item on screen before
        int busy;      // 1-based item a loader is decoding
        std::function<void()> act;
        int expected;  // 1-based item and number after
    };
    const Case cases[] = {
        {"repaint of the frame on screen", 2, 2,
         [] {
             CView* pView = Frame()->GetActiveView();
             pView->Invalidate(FALSE);
             pView->UpdateWindow();
         },
         2},
        {"step onto the frame", 1, 2, [] { SendCommand(ID_STEP_FORWARD); }, 2},
        {"first frame while another decodes", 3, 4, [] { SendCommand(ID_FIRST_FRAME); }, 1},
        {"step back while another decodes", 3, 4, [] { SendCommand(ID_STEP_BACKWARD); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString strError;
        Player().ShowFirst(strError);
        if (c.current > 1)
            Player().StepForward(c.current - 1, strError);
        // Paused, as when the user pauses while the loaders decode ahead.
        Player().m_nState = PLAYSTATE_PAUSED;
        // Handles what the setup steps posted, before the log is cleared.
        PumpFor(0);
        ClearLog();
        bool bReleasedInTime;
        PostedActions actions;
        {
            ItemHeldElsewhere decoding(Item(c.busy - 1));
            // The user also closes the window meanwhile: carried out only after the wait.
            actions.Post([] { Frame()->SendMessage(WM_CLOSE); });
            actions.Post([&] { decoding.Release(); });
            c.act();
            // Read inside the block, before the held item's destructor runs.
            bReleasedInTime = decoding.ReleasedInTime();
        }
        Player().m_nState = PLAYSTATE_STOPPED;
        EXPECT_TRUE(bReleasedInTime);
        EXPECT_EQ(2, actions.Ran());
        // The close sent during the wait was deferred, so the frame still exists.
        EXPECT_TRUE(TakeDeferredClose());
        ASSERT_TRUE(::IsWindow(Frame()->m_hWnd));
        EXPECT_EQ(Item(c.expected - 1), Player().m_pCurrent.load());
        EXPECT_EQ(c.expected, Player().m_nCurrentFrame);
        PumpFor(0);
        CString caption;
        Frame()->GetWindowText(caption);
        EXPECT_EQ(0, caption.Find(Item(c.expected - 1)->m_strPath)) << caption.GetString();
        EXPECT_TRUE(Boxes().empty());
    }
}

// Files 1, 5 and 6 are corrupt. Each step gives an offset and a target: forward 2 from 2 reaches
// 4, back 9 from 6 stops at 1, and forward 20 from 1 stops at 10. A corrupt frame still becomes
// current and names the caption, but reports a warning box instead of the frame line.
TEST_F(Commands, TheFrameNumberNamesTheFileOnScreenAcrossFilesThatCannotBeShown)
{
    // Ten files; the 1st, 5th and 6th cannot be decoded.
    TempFolder folder;
    auto paths = Frames(folder, 10);
    auto isBad = [](int frame) { return frame == 1 || frame == 5 || frame == 6; };
    for (int frame : {1, 5, 6})
        ASSERT_TRUE(WriteCorruptFile(paths[size_t(frame - 1)]));

    // After each step: the number, the item, the caption, and the one report of the step.
    size_t nBoxes = 0;
    // nBoxes counts the boxes seen so far. A bad frame must add exactly one box; a good frame adds
    // none and ends the log with its frame line.
    auto expectShown = [&](int frame) {
        PumpPending();
        EXPECT_EQ(frame, Player().m_nCurrentFrame);
        EXPECT_EQ(Item(frame - 1), Player().m_pCurrent.load());
        const std::string& path = paths[size_t(frame - 1)];
        CString caption;
        Frame()->GetWindowText(caption);
        EXPECT_EQ(0, caption.Find(path.c_str())) << caption.GetString();
        auto lines = LogLines();
        ASSERT_FALSE(lines.empty());
        if (isBad(frame)) {
            ASSERT_EQ(nBoxes + 1, Boxes().size());
            EXPECT_EQ("警告", Boxes().back().caption);
            EXPECT_EQ(0u, Boxes().back().text.find("显示 " + path + " 失败：加载图片失败:\n"));
            nBoxes = Boxes().size();
        } else {
            EXPECT_EQ("共 10 帧，第 " + std::to_string(frame) + " 帧.", lines.back());
            EXPECT_EQ(nBoxes, Boxes().size());
        }
    };

    // Loading shows the first file, which cannot be shown: it is frame 1 all the same.
    LoadFiles(paths);
    expectShown(1);

    struct Step
    {
        UINT nCmd;
        const char* offset;
        int frame;
    };
    const Step steps[] = {
        {ID_STEP_FORWARD, "1", 2},  {ID_STEP_FORWARD, "2", 4},  {ID_STEP_FORWARD, "1", 5},
        {ID_STEP_FORWARD, "1", 6},  {ID_STEP_FORWARD, "1", 7},  {ID_STEP_FORWARD, "1", 8},
        {ID_STEP_BACKWARD, "3", 5}, {ID_STEP_BACKWARD, "2", 3}, {ID_STEP_FORWARD, "3", 6},
        {ID_LAST_FRAME, "1", 10},   {ID_STEP_BACKWARD, "4", 6}, {ID_STEP_BACKWARD, "9", 1},
        {ID_STEP_FORWARD, "4", 5},  {ID_FIRST_FRAME, "1", 1},   {ID_STEP_FORWARD, "20", 10},
        {ID_STEP_BACKWARD, "1", 9},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.nCmd) + " by " + s.offset + " to " + std::to_string(s.frame));
        SetBoxText(ID_OFFSET_EDIT, s.offset);
        // Each command must be enabled at that point, so these steps test moving rather than
        // disabling.
        ASSERT_TRUE(IsEnabled(s.nCmd));
        SendCommand(s.nCmd);
        expectShown(s.frame);
    }

    // Stopping shows the first file again: frame 1, and a later step counts from there. The
    // run starts on frame 1, presents frame 2 and waits out its period of a second.
    SendCommand(ID_FIRST_FRAME);
    expectShown(1);
    SetBoxText(ID_FRAME_RATE_EDIT, "1");
    SendCommand(ID_PLAY);
    ASSERT_EQ(PLAYSTATE_PLAYING, Player().GetState());
    SendCommand(ID_STOP);
    expectShown(1);
    SetBoxText(ID_OFFSET_EDIT, "2");
    SendCommand(ID_STEP_FORWARD);
    expectShown(3);
}

// In both kinds of dispatching wait, the wait cursor must survive the view's own WM_SETCURSOR
// handling. After each wait the wait-cursor count must be back to 0 and the cursor no longer the
// wait cursor.
TEST_F(Commands, TheWaitCursorHoldsThroughMouseMovesWhileAHandlerWaits)
{
    TempFolder folder;
    LoadFiles(Frames(folder, 6));
    const HCURSOR hWait = ::LoadCursor(nullptr, IDC_WAIT);
    // What the system sends the view when the mouse moves over it; the cursor it leaves.
    auto moveOverView = [] {
        // Sends the two messages a mouse move brings and returns the cursor left afterwards.
        HWND hView = Frame()->GetActiveView()->m_hWnd;
        ::SendMessageA(hView, WM_SETCURSOR, reinterpret_cast<WPARAM>(hView), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        ::SendMessageA(hView, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
        return ::GetCursor();
    };

    // Stop waits, dispatching, for the play thread, held at the lock of the second frame.
    {
        CString strError;
        Player().ShowFirst(strError);
        HCURSOR hInWait = nullptr;
        PostedActions actions;
        HeldItem second(Item(1));
        SetBoxText(ID_FRAME_RATE_EDIT, "10");
        SendCommand(ID_PLAY);
        ASSERT_TRUE(PumpUntil([&] { return Player().m_pCurrent.load() == Item(1); }));
        actions.Post([&] { hInWait = moveOverView(); });
        actions.Post([&] { second.Release(); });
        SendCommand(ID_STOP);
        EXPECT_EQ(2, actions.Ran());
        EXPECT_EQ(hWait, hInWait);
    }
    EXPECT_EQ(0, AfxGetWaitCursorCount());
    EXPECT_NE(hWait, moveOverView());

    // A jump waits, dispatching, for a loader that is decoding the frame it lands on.
    {
        CString strError;
        Player().ShowFirst(strError);
        // Paused, so the step must wait for the decoding loader rather than being refused.
        Player().m_nState = PLAYSTATE_PAUSED;
        HCURSOR hInWait = nullptr;
        PostedActions actions;
        ItemHeldElsewhere decoding(Item(2));
        actions.Post([&] { hInWait = moveOverView(); });
        actions.Post([&] { decoding.Release(); });
        // An offset of 2 from frame 1 lands on item index 2, the one being decoded.
        SetBoxText(ID_OFFSET_EDIT, "2");
        SendCommand(ID_STEP_FORWARD);
        EXPECT_TRUE(decoding.ReleasedInTime());
        EXPECT_EQ(2, actions.Ran());
        EXPECT_EQ(hWait, hInWait);
        EXPECT_EQ(Item(2), Player().m_pCurrent.load());
        Player().m_nState = PLAYSTATE_STOPPED;
    }
    EXPECT_EQ(0, AfxGetWaitCursorCount());
    EXPECT_NE(hWait, moveOverView());
}

TEST_F(Commands, AnAppendOnTheLastFrameThenPlayShowsTheNewFrames)
{
    TempFolder folder;
    auto first = Frames(folder, 3, "a");
    auto second = Frames(folder, 3, "b");
    LoadFiles(first);
    SendCommand(ID_LAST_FRAME);
    // The 3 new frames are appended after frame 3, giving 6. The run then ends back on frame 1,
    // whose path is first[0].
    EXPECT_EQ(3, Player().m_nCurrentFrame);
    LoadFiles(second);
    EXPECT_EQ(6, Player().m_nTotalFrames);
    ClearLog();
    SetBoxText(ID_FRAME_RATE_EDIT, "30");
    SendCommand(ID_PLAY);
    ASSERT_TRUE(PumpUntil([&] { return HasLine("播放完毕！") && HasLine("共 6 帧，第 1 帧."); }, 20000));
    CString caption;
    Frame()->GetWindowText(caption);
    EXPECT_NE(-1, caption.Find(first[0].c_str()));
}

#include <psapi.h>

TEST_F(Commands, CancellingTheFileDialogLeavesMemoryFlat)
{
    m_choice.Set([](const CFileDialog&) { return std::vector<std::wstring>(); });
    auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS_EX pmc = {};
        pmc.cb = sizeof pmc;
        ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc);
        return pmc.PrivateUsage;
    };
    // One call before the baseline, so one-time allocations are already counted in it. Twenty more
    // cancelled dialogs may then add less than 16 MiB.
    SendCommand(ID_LOAD_IMAGES);
    SIZE_T before = privateBytes();
    for (int i = 0; i < 20; ++i)
        SendCommand(ID_LOAD_IMAGES);
    SIZE_T after = privateBytes();
    // Each use allocates a 260,000,000-byte name buffer: none of it may stay behind.
    EXPECT_LT(after, before + 16 * 1024 * 1024) << before << " -> " << after;
    EXPECT_FALSE(Player().HasImages());
}

// A width of 0 forces both toolbar edit boxes into overflow with their controls hidden. Play and
// step must still read 25 and 3 from them. WidthBack's destructor restores the width even when an
// ASSERT returns early.
TEST_F(Commands, BoxesLeftOutOfANarrowToolbarAreStillReadByPlayAndStep)
{
    CMainFrame* pFrame = Frame();
    CRect rectWide;
    pFrame->GetWindowRect(&rectWide);
    struct WidthBack
    {
        CMainFrame* pFrame;
        CRect rect;
        ~WidthBack() { pFrame->SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER); }
    } widthBack{pFrame, rectWide};
    // As narrow as the frame goes: both boxes are left out and their controls hidden.
    pFrame->SetWindowPos(nullptr, 0, 0, 0, rectWide.Height(), SWP_NOMOVE | SWP_NOZORDER);
    for (UINT nID : {UINT(ID_FRAME_RATE_EDIT), UINT(ID_OFFSET_EDIT)}) {
        CObList buttons;
        CBCGPToolBar::GetCommandButtons(nID, buttons);
        ASSERT_FALSE(buttons.IsEmpty());
        auto* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, buttons.GetHead());
        ASSERT_NE(nullptr, pBox);
        ASSERT_TRUE(pBox->IsOverflowed()) << nID;
        EXPECT_FALSE(::IsWindowVisible(pBox->GetEditBox()->m_hWnd)) << nID;
    }

    TempFolder folder;
    LoadFiles(Frames(folder, 12));
    SetBoxText(ID_FRAME_RATE_EDIT, "25");
    SendCommand(ID_PLAY);
    EXPECT_EQ(25u, Player().m_nFrameRate.load());
    EXPECT_TRUE(HasLine("开始播放图像..."));
    SendCommand(ID_STOP);
    CString strError;
    Player().ShowFirst(strError);
    PumpFor(10);
    SetBoxText(ID_OFFSET_EDIT, "3");
    SendCommand(ID_STEP_FORWARD);
    PumpFor(20);
    // Offset 3 from frame 1 gives frame 4.
    EXPECT_EQ(4, Player().m_nCurrentFrame.load());
    EXPECT_EQ("25", BoxText(ID_FRAME_RATE_EDIT));
    EXPECT_EQ("3", BoxText(ID_OFFSET_EDIT));
}
