// A real window holding a scroll view that the player draws into, and a message-only
// window recording what the player posts.
#pragma once

#include "playback/PlayHelper.h"
#include "harness/Fixtures.h"
#include "harness/Pump.h"

#include <string>
#include <vector>

namespace vela_test {

struct PlayerPost
{
    int kind;
    std::string text;
};

class PostRecorder : public CWnd
{
public:
    explicit PostRecorder(CPlayHelper& player);
    std::vector<PlayerPost> posts;
    int foreignPosts = 0;

protected:
    LRESULT OnPlayerMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CPlayHelper& m_player;
};

// Draws the current frame again on every repaint while the player is not playing.
class PlayerView : public CScrollView
{
public:
    explicit PlayerView(CPlayHelper& player) : m_player(player) {}
    void OnDraw(CDC* pDC) override;
    int paints = 0;

private:
    CPlayHelper& m_player;
};

class PlayerHost
{
public:
    // A top-level window whose client area is width x height, shown when bVisible.
    PlayerHost(int width = 640, int height = 480, bool bVisible = true);
    ~PlayerHost();

    // Creates items for the paths, sorts them as a batch and appends them.
    void Append(const std::vector<std::string>& paths);
    // Appends the paths and shows the first frame.
    void AppendAndShowFirst(const std::vector<std::string>& paths);
    // Plays (or resumes) at the given rate.
    BOOL PlayAt(unsigned int rate);
    // Colour of a pixel of the view's client area (visible hosts only).
    COLORREF Pixel(int x, int y) const;
    // Texts posted of a kind, in order.
    std::vector<std::string> Texts(int kind) const;
    // Drops what was recorded so far.
    void ClearPosts() { recorder.posts.clear(); }
    bool WaitForState(int state, DWORD timeoutMs = 20000);

    CPlayHelper player;
    CWnd frame;
    PlayerView* view = nullptr;
    PostRecorder recorder;
};

} // namespace vela_test
