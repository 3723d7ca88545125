/*
 * Builds a real window setup for playback tests. A top-level frame hosts a PlayerView child that
 * the player draws into, and a message-only PostRecorder receives the player's WM_PLAYER_MESSAGE
 * posts. The constructor hands the player both windows before any image is appended. The
 * destructor stops the player and clears its images before destroying those windows. Tests drive
 * the player through Append, PlayAt and WaitForState, and pump messages so that posts land in
 * recorder.posts.
 */
#include "harness/PlayerHost.h"

#include <algorithm>

namespace vela_test {

BEGIN_MESSAGE_MAP(PostRecorder, CWnd)
    ON_MESSAGE(WM_PLAYER_MESSAGE, &PostRecorder::OnPlayerMessage)
END_MESSAGE_MAP()

PostRecorder::PostRecorder(CPlayHelper& player) : m_player(player)
{
    // HWND_MESSAGE makes the recorder a message-only window: it is never shown, yet it still
    // receives posted messages.
    CreateEx(0, AfxDefaultWndClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
}

LRESULT PostRecorder::OnPlayerMessage(WPARAM wParam, LPARAM lParam)
{
    // The player returns the text behind lParam as an owned buffer; a null result is counted in
    // foreignPosts instead of being recorded.
    std::unique_ptr<char[]> text = m_player.TakeMessageText(lParam);
    if (!text) {
        ++foreignPosts;
        return 0;
    }
    posts.push_back({int(wParam), text.get()});
    return 0;
}

void PlayerView::OnDraw(CDC*)
{
    ++paints;
    // Outside playback the view redraws the current image itself on each repaint; while playing,
    // it leaves drawing to the player.
    if (m_player.GetState() != PLAYSTATE_PLAYING) {
        CString strError;
        m_player.ShowImage(m_player.m_pCurrent, strError);
    }
}

PlayerHost::PlayerHost(int width, int height, bool bVisible) : recorder(player)
{
    // AdjustWindowRect grows the rectangle by the borders and caption, so the client area, where
    // the view sits at (0, 0), is exactly width x height.
    RECT rc = {0, 0, width, height};
    ::AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
    frame.CreateEx(0, AfxDefaultWndClass(), "Vela test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20,
                   rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr);
    view = new PlayerView(player);
    view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &frame, 1);
    if (bVisible) {
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        frame.UpdateWindow();
    }
    player.m_pView = view;
    player.m_hVideoWnd = view->m_hWnd;
    player.m_hNotifyWnd = recorder.m_hWnd;
    // A short pump lets the creation and show messages be handled before a test begins.
    PumpFor(20);
}

PlayerHost::~PlayerHost()
{
    CString strError;
    player.Stop(strError);
    player.ClearImages(strError);
    frame.DestroyWindow();
    recorder.DestroyWindow();
    PumpFor(0);
}

void PlayerHost::Append(const std::vector<std::string>& paths)
{
    std::vector<ImageItem*> items;
    for (const std::string& path : paths) {
        ImageItem* pItem = new ImageItem;
        pItem->m_strPath = path.c_str();
        items.push_back(pItem);
    }
    std::sort(items.begin(), items.end(), ImageItemPathLess());
    CList<ImageItem*, ImageItem* const&> batch;
    for (ImageItem* pItem : items)
        batch.AddTail(pItem);
    player.AppendImages(batch);
    // The frame total is taken from the whole image list after appending, so it also counts items
    // from earlier batches.
    player.m_nTotalFrames = player.m_images.GetCount();
}

void PlayerHost::AppendAndShowFirst(const std::vector<std::string>& paths)
{
    Append(paths);
    CString strError;
    player.ShowFirst(strError);
}

BOOL PlayerHost::PlayAt(unsigned int rate)
{
    player.m_nFrameRate = rate;
    CString strError;
    return player.Play(view->m_hWnd, strError);
}

COLORREF PlayerHost::Pixel(int x, int y) const
{
    HDC hdc = ::GetDC(view->m_hWnd);
    COLORREF c = ::GetPixel(hdc, x, y);
    ::ReleaseDC(view->m_hWnd, hdc);
    return c;
}

std::vector<std::string> PlayerHost::Texts(int kind) const
{
    std::vector<std::string> out;
    for (const PlayerPost& post : recorder.posts)
        if (post.kind == kind)
            out.push_back(post.text);
    return out;
}

bool PlayerHost::WaitForState(int state, DWORD timeoutMs)
{
    return PumpUntil([&] { return player.GetState() == state; }, timeoutMs);
}

} // namespace vela_test
