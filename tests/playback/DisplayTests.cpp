// Drawing a frame in the three display modes, result codes, and navigation.
#include <gtest/gtest.h>

#include "harness/PlayerHost.h"

#include <comdef.h>

#include <cstdio>
#include <cstring>

using namespace vela_test;

namespace {

// Pure red written as a Windows colour for reading pixels back; the next line is the same red as
// an opaque ARGB value handed to WriteImage.
const COLORREF kRed = RGB(255, 0, 0);
const DWORD kRedArgb = 0xFFFF0000;

// Compares per channel, with a default slack of 24 per channel so that edge filtering and colour
// rounding from scaling still count as the same colour.
bool SameColour(COLORREF a, COLORREF b, int tolerance = 24)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Loads one generated image and makes it the current item.
ImageItem* ShowOne(PlayerHost& host, const std::string& path)
{
    // Appends the one path, shows the first item and runs PumpFor(20) before reading m_pCurrent,
    // so the caller gets the item the player made current.
    host.Append({path});
    CString strError;
    host.player.ShowFirst(strError);
    PumpFor(20);
    return host.player.m_pCurrent;
}

} // namespace

// W and H are the window size, w and h the generated image size, and cx and cy the extent the
// fitted image is expected to cover from the top-left corner.
struct FitCase
{
    int W, H, w, h, cx, cy;
};

class FitMode : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitMode, ScalesIntoTheWindowKeepingTheAspectAtTheTopLeft)
{
    const FitCase c = GetParam();
    TempFolder folder;
    std::string path = folder.File("fit.bmp");
    ASSERT_TRUE(WriteImage(path, ImageFormat::Bmp, c.w, c.h, kRedArgb));
    PlayerHost host(c.W, c.H);
    // The background is sampled from the bottom-right corner before anything is shown, so later
    // checks compare against the real unpainted colour and not a guessed one.
    COLORREF background = host.Pixel(c.W - 1, c.H - 1);
    host.player.m_nDisplayMode = DISPLAYMODE_FIT_WINDOW;
    ShowOne(host, path);

    // In fit mode the scroll size equals the window, so the view never scrolls whatever the image
    // size.
    EXPECT_EQ(CSize(c.W, c.H), host.view->GetTotalSize());
    EXPECT_TRUE(SameColour(kRed, host.Pixel(0, 0)));
    // Samples three pixels inside the expected corner, so a one-pixel rounding of the scaled
    // extent does not fail the test.
    EXPECT_TRUE(SameColour(kRed, host.Pixel(c.cx - 3, c.cy - 3)));
    // The right-hand gap is checked only when the fitted width is narrower than the window; the
    // next check does the same for a gap below.
    if (c.cx < c.W) {
        EXPECT_EQ(background, host.Pixel(c.cx + 3, c.cy / 2));
    }
    if (c.cy < c.H) {
        EXPECT_EQ(background, host.Pixel(c.cx / 2, c.cy + 3));
    }
}

// Each cy is the image height times min(W/w, H/h). For 400x300 in 1000x500 the factors are 2.5 and
// about 1.667, so 666x500. For 1920x1080 in 800x600 the factor 0.4167 gives 800x450. For 50x100 in
// 300x300 the factor 3 gives 150x300. A square 100x100 fills the square window exactly.
INSTANTIATE_TEST_SUITE_P(Cases, FitMode,
                         ::testing::Values(FitCase{1000, 500, 400, 300, 666, 500},
                                           FitCase{800, 600, 1920, 1080, 800, 450},
                                           FitCase{300, 300, 50, 100, 150, 300},
                                           FitCase{300, 300, 100, 100, 300, 300}));

TEST(DisplayModes, FillStretchesOverTheWholeWindow)
{
    TempFolder folder;
    std::string path = folder.File("fill.bmp");
    ASSERT_TRUE(WriteImage(path, ImageFormat::Bmp, 40, 10, kRedArgb));
    PlayerHost host(400, 300);
    host.player.m_nDisplayMode = DISPLAYMODE_FILL_WINDOW;
    ShowOne(host, path);
    // Fill ignores the aspect: a 40x10 image covers 400x300, so both the far corner and the centre
    // are red.
    EXPECT_EQ(CSize(400, 300), host.view->GetTotalSize());
    EXPECT_TRUE(SameColour(kRed, host.Pixel(399, 299)));
    EXPECT_TRUE(SameColour(kRed, host.Pixel(200, 150)));
}

TEST(DisplayModes, OriginalSizeScrollsOverTheImageAndLeavesTheRest)
{
    TempFolder folder;
    std::string small = folder.File("a_small.bmp");
    std::string large = folder.File("b_large.bmp");
    ASSERT_TRUE(WriteImage(small, ImageFormat::Bmp, 200, 100, kRedArgb));
    ASSERT_TRUE(WriteImage(large, ImageFormat::Bmp, 900, 700, 0xFF0000FF));
    PlayerHost host(400, 300);
    // Sampled where the 200x100 image never reaches, to compare after drawing.
    COLORREF background = host.Pixel(300, 200);
    // Any unknown mode draws like the natural size.
    host.player.m_nDisplayMode = 7;
    host.Append({small, large});
    CString strError;
    host.player.ShowFirst(strError);
    PumpFor(20);
    // With the natural size the scroll size is the image size. A 200x100 image fits in 400x300, so
    // no horizontal scroll bar appears.
    EXPECT_EQ(CSize(200, 100), host.view->GetTotalSize());
    EXPECT_TRUE(SameColour(kRed, host.Pixel(199, 99)));
    EXPECT_EQ(background, host.Pixel(300, 200));
    EXPECT_FALSE(host.view->GetStyle() & WS_HSCROLL);

    host.player.StepForward(1, strError);
    PumpFor(20);
    // The 900x700 image exceeds the window in both directions, so both scroll bars are turned on,
    // and the point (350, 250) still lies inside the blue image.
    EXPECT_EQ(CSize(900, 700), host.view->GetTotalSize());
    EXPECT_TRUE(host.view->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(host.view->GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(SameColour(RGB(0, 0, 255), host.Pixel(350, 250)));
}

TEST(ShowImage, DrawsThenUnloadsAndPostsTheTitleFirst)
{
    TempFolder folder;
    std::string path = folder.File("frame.png");
    ASSERT_TRUE(WriteImage(path, ImageFormat::Png, 30, 20, 0xFF00FF00));
    PlayerHost host(200, 200, false);
    host.Append({path});
    ImageItem* pItem = host.player.m_images.GetHead();
    // Pre-filled so that the empty check below proves success clears the error text.
    CString strError("stale");
    // Success returns 0 and leaves nothing decoded: the item goes to the unloaded state, its image
    // is released and the buffered count drops to 0.
    EXPECT_EQ(0, host.player.ShowImage(pItem, strError));
    EXPECT_TRUE(strError.IsEmpty());
    EXPECT_EQ(IMAGESTATE_UNLOADED, pItem->m_nState);
    EXPECT_TRUE(pItem->m_image.IsNull());
    EXPECT_EQ(0, host.player.m_nBuffered);
    PumpFor(20);
    // The title is read only after PumpFor, so the check covers a post that arrives through the
    // message queue. Exactly one post is expected, carrying the path.
    ASSERT_EQ(1u, host.recorder.posts.size());
    EXPECT_EQ(PLAYERMSG_TITLE, host.recorder.posts[0].kind);
    EXPECT_EQ(path, host.recorder.posts[0].text);
}

TEST(ShowImage, FailuresReturnTheirCodesAndTexts)
{
    TempFolder folder;
    std::string bad = folder.File("bad.jpg");
    ASSERT_TRUE(WriteCorruptFile(bad));
    PlayerHost host(200, 200, false);
    host.Append({bad});
    ImageItem* pItem = host.player.m_images.GetHead();
    CString strError;

    // A null item is rejected first with code -1 and a fixed message.
    EXPECT_EQ(-1, host.player.ShowImage(nullptr, strError));
    EXPECT_STREQ("图片对象不能为空", strError);

    // A corrupt file gives -2. The text begins with the load-failure line, followed by the HRESULT
    // in hex and its COM message.
    int code = host.player.ShowImage(pItem, strError);
    EXPECT_EQ(-2, code);
    ASSERT_EQ(0, std::strncmp(strError, "加载图片失败:\n", std::strlen("加载图片失败:\n")));
    // After a failed load the item is left not loaded, unlike the unloaded state a successful draw
    // leaves.
    EXPECT_EQ(IMAGESTATE_NOT_LOADED, pItem->m_nState);
    // Loading again gives the same HRESULT, from which the exact expected text is built.
    HRESULT hr = pItem->Load();
    CString expected;
    expected.Format("加载图片失败:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
    EXPECT_EQ(expected, strError);

    HWND hVideo = host.player.m_hVideoWnd;
    // The video window handle is swapped for an arbitrary value, and the call must fail with -2
    // and the window text. The real handle is put back so the host keeps working.
    host.player.m_hVideoWnd = reinterpret_cast<HWND>(0x7654);
    EXPECT_EQ(-2, host.player.ShowImage(pItem, strError));
    EXPECT_STREQ("视频窗口尚未创建", strError);
    host.player.m_hVideoWnd = hVideo;

    PumpFor(20);
    // Only the load failure got as far as the title post.
    EXPECT_EQ((std::vector<std::string>{bad}), host.Texts(PLAYERMSG_TITLE));
    // The null item and the missing window fail before any title is posted, so the single post
    // comes from the load failure.
    EXPECT_EQ(1u, host.recorder.posts.size());
}

namespace {

enum class Throw { Memory, File, Other, Unknown };

// A view whose preparation of the device context throws.
class ThrowingView : public PlayerView
{
public:
    ThrowingView(CPlayHelper& player, Throw what) : PlayerView(player), m_what(what) {}
    // Each case throws, so control never leaves the switch normally. This makes every draw through
    // this view fail with one kind of exception.
    void OnPrepareDC(CDC*, CPrintInfo*) override
    {
        switch (m_what) {
        case Throw::Memory: AfxThrowMemoryException();
        case Throw::File: AfxThrowFileException(CFileException::accessDenied, 5, "D:\\帧.jpg");
        case Throw::Other: AfxThrowNotSupportedException();
        case Throw::Unknown: throw 42;
        }
    }

private:
    Throw m_what;
};

// Builds the expected text from a second exception of the same kind and arguments, read through
// GetErrorMessage into a 260-character buffer. The exception is deleted afterwards.
CString MessageOf(CException* e)
{
    char text[260];
    e->GetErrorMessage(text, sizeof text);
    e->Delete();
    return text;
}

} // namespace

TEST(ShowImage, ExceptionsWhileDrawingBecomeCodesAndFreeEverything)
{
    TempFolder folder;
    std::string path = folder.File("x.bmp");
    ASSERT_TRUE(WriteImage(path, ImageFormat::Bmp, 10, 10, kRedArgb));
    struct Case
    {
        Throw what;
        int code;
        CString text;
    };
    // Each exception kind maps to its own code: memory -6, file -8, other MFC exceptions -10 and
    // anything else -12. A non-MFC exception has no message of its own, so it gets a fixed text.
    const Case cases[] = {
        {Throw::Memory, -6, MessageOf(new CMemoryException)},
        {Throw::File, -8, MessageOf(new CFileException(CFileException::accessDenied, 5, "D:\\帧.jpg"))},
        {Throw::Other, -10, MessageOf(new CNotSupportedException)},
        {Throw::Unknown, -12, "未知异常"},
    };
    for (const Case& c : cases) {
        PlayerHost host(100, 100, false);
        ThrowingView* view = new ThrowingView(host.player, c.what);
        // The throwing view becomes the player's view and video window, so ShowImage draws through
        // it.
        view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host.frame, 2);
        host.player.m_pView = view;
        host.player.m_hVideoWnd = view->m_hWnd;
        host.Append({path});
        ImageItem* pItem = host.player.m_images.GetHead();
        CString strError;
        EXPECT_EQ(c.code, host.player.ShowImage(pItem, strError));
        EXPECT_EQ(c.text, strError);
        // Even when drawing throws, the decoded image is released and the item ends unloaded.
        EXPECT_TRUE(pItem->m_image.IsNull());
        EXPECT_EQ(IMAGESTATE_UNLOADED, pItem->m_nState);
        // The host's own view and handle are restored before the throwing view is destroyed, so
        // the player never holds a destroyed window.
        host.player.m_pView = host.view;
        host.player.m_hVideoWnd = host.view->m_hWnd;
        view->DestroyWindow();
    }
}

namespace {

std::vector<std::string> SixFrames(TempFolder& folder)
{
    std::vector<std::string> paths;
    for (int i = 1; i <= 6; ++i) {
        std::string path = folder.File("f" + std::to_string(i) + ".bmp");
        // Each 8x8 frame gets a different blue value, 40 to 240, so no two frames are identical.
        WriteImage(path, ImageFormat::Bmp, 8, 8, 0xFF000000 | DWORD(i * 40));
        paths.push_back(path);
    }
    return paths;
}

// Returns the 1-based position of pItem in the list, or 0 when it is absent or null.
int IndexOf(const CPlayHelper& player, const ImageItem* pItem)
{
    int i = 1;
    for (POSITION pos = player.m_images.GetHeadPosition(); pos; ++i)
        if (player.m_images.GetNext(pos) == pItem)
            return i;
    return 0;
}

} // namespace

TEST(Navigation, MovesNumbersAndReportsEachStep)
{
    TempFolder folder;
    PlayerHost host(100, 100, false);
    host.Append(SixFrames(folder));
    CPlayHelper& p = host.player;
    CString strError;

    struct Step
    {
        const char* op;
        int count;
        int frameShown;
        LONGLONG number;
    };
    // Moves clamp at the ends. From 6, forward 1 stays at 6; from 6, backward 5 reaches 1; from 1,
    // backward 1 stays at 1.
    const Step steps[] = {
        {"first", 0, 1, 1}, {"forward", 2, 3, 3}, {"forward", 5, 6, 6}, {"forward", 1, 6, 6},
        {"backward", 5, 1, 1}, {"backward", 1, 1, 1}, {"forward", 3, 4, 4}, {"backward", 1, 3, 3},
        {"last", 0, 6, 6}, {"backward", 2, 4, 4}, {"first", 0, 1, 1},
    };
    for (const Step& s : steps) {
        host.ClearPosts();
        std::string op = s.op;
        if (op == "first")
            EXPECT_TRUE(p.ShowFirst(strError));
        else if (op == "last")
            EXPECT_TRUE(p.ShowLast(strError));
        else if (op == "forward")
            EXPECT_TRUE(p.StepForward(s.count, strError));
        else
            EXPECT_TRUE(p.StepBackward(s.count, strError));
        SCOPED_TRACE(op + " " + std::to_string(s.count));
        EXPECT_EQ(s.frameShown, IndexOf(p, p.m_pCurrent));
        EXPECT_EQ(s.number, p.m_nCurrentFrame);
        // The cursors designate the item after the one on screen.
        POSITION expected = p.m_images.FindIndex(s.frameShown);
        EXPECT_EQ(expected, p.m_posCursor);
        EXPECT_EQ(expected, p.m_posLoad);
        PumpFor(10);
        // Every move posts exactly two messages, the current path as the title and then the
        // progress log line.
        ASSERT_EQ(2u, host.recorder.posts.size());
        EXPECT_EQ(PLAYERMSG_TITLE, host.recorder.posts[0].kind);
        EXPECT_EQ(p.m_pCurrent.load()->m_strPath.Str(), host.recorder.posts[0].text);
        EXPECT_EQ(PLAYERMSG_LOG, host.recorder.posts[1].kind);
        CString progress;
        progress.Format("共 %lld 帧，第 %lld 帧.", 6LL, s.number);
        EXPECT_EQ(progress.Str(), host.recorder.posts[1].text);
    }
    // Nothing stays decoded after drawing.
    for (POSITION pos = p.m_images.GetHeadPosition(); pos;)
        EXPECT_TRUE(p.m_images.GetNext(pos)->m_image.IsNull());
}

TEST(Navigation, LastOfASingleFrameClearsBothCursors)
{
    TempFolder folder;
    std::string path = folder.File("one.bmp");
    ASSERT_TRUE(WriteImage(path, ImageFormat::Bmp, 4, 4, kRedArgb));
    PlayerHost host(100, 100, false);
    host.Append({path});
    CString strError;
    host.player.ShowLast(strError);
    EXPECT_EQ(1, host.player.m_nCurrentFrame);
    // With one item there is nothing after it, so both cursors are null.
    EXPECT_EQ(nullptr, host.player.m_posCursor);
    EXPECT_EQ(nullptr, host.player.m_posLoad);
    PumpFor(10);
    EXPECT_EQ((std::vector<std::string>{"共 1 帧，第 1 帧."}), host.Texts(PLAYERMSG_LOG));
}

TEST(Navigation, TheNumberNamesTheCurrentItemAlsoWhenItCannotBeDrawn)
{
    // Ten frames; the 4th, 6th and 7th cannot be decoded.
    TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 1; i <= 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%02d.%s", i, (i == 4 || i == 6 || i == 7) ? "jpg" : "bmp");
        paths.push_back(folder.File(name));
        if (i == 4 || i == 6 || i == 7)
            ASSERT_TRUE(WriteCorruptFile(paths.back()));
        else
            ASSERT_TRUE(WriteImage(paths.back(), ImageFormat::Bmp, 8, 8, 0xFF000000 | DWORD(i * 20)));
    }
    PlayerHost host(100, 100, false);
    host.Append(paths);
    CPlayHelper& p = host.player;

    struct Step
    {
        const char* op;
        int count;
        int frame;  // the item current afterwards, and its number
    };
    // Moves land on the undecodable items 4, 6 and 7 like any other. Forward 99 from 7 clamps to
    // 10, and backward 6 from 10 reaches 4.
    const Step steps[] = {
        {"first", 0, 1},    {"forward", 2, 3},  {"forward", 1, 4},  {"forward", 1, 5},  {"forward", 1, 6},
        {"forward", 1, 7},  {"forward", 1, 8},  {"backward", 2, 6}, {"backward", 3, 3}, {"forward", 4, 7},
        {"forward", 99, 10}, {"forward", 1, 10}, {"backward", 4, 6}, {"last", 0, 10},   {"backward", 6, 4},
        {"first", 0, 1},    {"backward", 1, 1}, {"forward", 5, 6},  {"forward", 3, 9},
    };
    for (const Step& s : steps) {
        std::string op = s.op;
        SCOPED_TRACE(op + " " + std::to_string(s.count));
        host.ClearPosts();
        CString strError;
        if (op == "first")
            EXPECT_TRUE(p.ShowFirst(strError));
        else if (op == "last")
            EXPECT_TRUE(p.ShowLast(strError));
        else if (op == "forward")
            EXPECT_TRUE(p.StepForward(s.count, strError));
        else
            EXPECT_TRUE(p.StepBackward(s.count, strError));
        EXPECT_EQ(s.frame, IndexOf(p, p.m_pCurrent));
        EXPECT_EQ(s.frame, p.m_nCurrentFrame);
        // Only m_posLoad is checked here. It must be the item after the current one, even when
        // that current item failed to draw.
        EXPECT_EQ(p.m_images.FindIndex(s.frame), p.m_posLoad);
        PumpPending();
        const std::string& path = paths[size_t(s.frame - 1)];
        ASSERT_EQ(2u, host.recorder.posts.size());
        EXPECT_EQ(PLAYERMSG_TITLE, host.recorder.posts[0].kind);
        EXPECT_EQ(path, host.recorder.posts[0].text);
        // For an undecodable item the second post is a warning that embeds the error text the step
        // returned, in place of the progress line.
        if (s.frame == 4 || s.frame == 6 || s.frame == 7) {
            // The warning stays as it was: the path and the two-line load text.
            CString expected;
            expected.Format("显示 %s 失败：%s.", path.c_str(), strError.GetString());
            EXPECT_EQ(PLAYERMSG_WARNING, host.recorder.posts[1].kind);
            EXPECT_EQ(expected.Str(), host.recorder.posts[1].text);
            EXPECT_NE(std::string::npos, host.recorder.posts[1].text.find("加载图片失败:\n"));
        } else {
            CString progress;
            progress.Format("共 %lld 帧，第 %lld 帧.", 10LL, LONGLONG(s.frame));
            EXPECT_EQ(PLAYERMSG_LOG, host.recorder.posts[1].kind);
            EXPECT_EQ(progress.Str(), host.recorder.posts[1].text);
        }
    }
}

TEST(Notifications, LongTextsAreCutTo259BytesWithoutSplittingACharacter)
{
    // "显示 " is five bytes; a path of 253 ASCII bytes puts a double-byte character
    // across the 259-byte limit, so it must be dropped whole.
    std::string path = "C:\\" + std::string(250, 'p') + "帧帧帧帧帧.jpg";
    PlayerHost host(100, 100, false);
    host.Append({path});
    CString strError;
    host.player.ShowFirst(strError);
    PumpFor(10);
    ASSERT_EQ(1u, host.Texts(PLAYERMSG_WARNING).size());
    std::string warning = host.Texts(PLAYERMSG_WARNING)[0];
    EXPECT_EQ(258u, warning.size());
    EXPECT_EQ(0u, warning.find("显示 C:\\ppp"));
    size_t i = 0;
    // Walks the text by lead bytes. Ending exactly at the size proves that no character was split.
    while (i < warning.size())
        i += ::IsDBCSLeadByte(BYTE(warning[i])) ? 2 : 1;
    EXPECT_EQ(warning.size(), i);
    std::string title = host.Texts(PLAYERMSG_TITLE).at(0);
    EXPECT_EQ(259u, title.size());
    EXPECT_EQ(0u, path.find(title));
}

TEST(Notifications, NothingIsPostedWithoutANotifyWindow)
{
    TempFolder folder;
    PlayerHost host(100, 100, false);
    host.Append(SixFrames(folder));
    host.player.m_hNotifyWnd = nullptr;
    CString strError;
    host.player.ShowFirst(strError);
    host.player.StepForward(2, strError);
    // The current item's path is pointed at a file that does not exist, so redrawing it in place
    // with a zero step fails. That failure would post a warning if a notify window existed.
    host.player.m_pCurrent.load()->m_strPath = folder.File("gone.jpg").c_str();
    host.player.StepForward(0, strError);
    host.player.StepBackward(0, strError);
    PumpFor(10);
    EXPECT_TRUE(host.recorder.posts.empty());
    // Besides posting nothing, the player queues no texts to send later. Zero-length steps leave
    // the frame number at 3.
    EXPECT_EQ(0u, host.player.GetPendingTextCount());
    EXPECT_EQ(3, host.player.m_nCurrentFrame);
}
