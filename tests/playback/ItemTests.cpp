// Image items, their order, and the player's record and list operations.
#include <gtest/gtest.h>

#include "harness/PlayerHost.h"

using namespace vela_test;

// A new player starts idle, with no items, positions or worker handles. With nothing listed,
// PrepareImages succeeds without touching the error text, and Stop moves the state from idle to
// stopped.
TEST(PlayerRecord, NewPlayerHasItsDocumentedDefaults)
{
    CPlayHelper player;
    EXPECT_EQ(PLAYSTATE_IDLE, player.GetState());
    EXPECT_EQ(DISPLAYMODE_ORIGINAL_SIZE, player.m_nDisplayMode);
    EXPECT_EQ(15u, player.m_nFrameRate);
    EXPECT_EQ(30, player.m_nBufferLimit);
    EXPECT_EQ(0, player.m_nBuffered);
    EXPECT_FALSE(player.HasImages());
    EXPECT_EQ(nullptr, player.m_pCurrent.load());
    EXPECT_EQ(nullptr, player.m_posCursor);
    EXPECT_EQ(nullptr, player.m_posLoad);
    EXPECT_EQ(0, player.m_nTotalFrames);
    EXPECT_EQ(0, player.m_nCurrentFrame);
    EXPECT_EQ(nullptr, player.m_hPlayThread);
    for (HANDLE h : player.m_hLoaderThreads)
        EXPECT_EQ(nullptr, h);
    // Seeded with a non-empty text so the check after PrepareImages shows that a successful call
    // leaves it unwritten.
    CString strError("kept");
    EXPECT_TRUE(player.PrepareImages(strError));
    EXPECT_STREQ("kept", strError);
    EXPECT_TRUE(player.Stop(strError));
    EXPECT_EQ(PLAYSTATE_STOPPED, player.GetState());
}

TEST(ImageItemTest, LoadAndUnloadMoveThroughTheirStates)
{
    TempFolder folder;
    std::string good = folder.File("good.png");
    std::string bad = folder.File("bad.jpg");
    // An 8 by 6 image gives the width check a known value; bad.jpg feeds the failure cases below.
    ASSERT_TRUE(WriteImage(good, ImageFormat::Png, 8, 6, 0xFF336699));
    ASSERT_TRUE(WriteCorruptFile(bad));

    ImageItem item;
    EXPECT_EQ(IMAGESTATE_NOT_LOADED, item.m_nState);
    item.m_strPath = good.c_str();
    EXPECT_GE(item.Load(), 0);
    EXPECT_EQ(IMAGESTATE_LOADED, item.m_nState);
    EXPECT_EQ(8, item.m_image.GetWidth());
    // Loaded already: nothing is decoded again.
    HBITMAP hFirst = item.m_image;
    EXPECT_EQ(0, item.Load());
    // The same bitmap handle after the second Load proves the first decode was kept.
    EXPECT_EQ(hFirst, HBITMAP(item.m_image));

    // Unload gives a state of its own, distinct from never loaded, and frees the bitmap; the Load
    // after it decodes again.
    item.Unload();
    EXPECT_EQ(IMAGESTATE_UNLOADED, item.m_nState);
    EXPECT_TRUE(item.m_image.IsNull());
    EXPECT_GE(item.Load(), 0);
    EXPECT_FALSE(item.m_image.IsNull());

    // Unloading an item that was never loaded still marks it unloaded, so that state does not mean
    // a bitmap was freed.
    ImageItem never;
    never.Unload();
    EXPECT_EQ(IMAGESTATE_UNLOADED, never.m_nState);

    // A corrupt file and a missing path both make Load return a negative value and leave the item
    // not loaded with no bitmap.
    for (const std::string& path : {bad, folder.File("missing.jpg")}) {
        ImageItem broken;
        broken.m_strPath = path.c_str();
        EXPECT_LT(broken.Load(), 0) << path;
        EXPECT_EQ(IMAGESTATE_NOT_LOADED, broken.m_nState);
        EXPECT_TRUE(broken.m_image.IsNull());
    }
}

TEST(ImageItemTest, PathOrderIgnoresLetterCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        BOOL aBeforeB;
        BOOL bBeforeA;
    };
    // Paths that differ only in letter case are equal, so neither is before the other. "img10"
    // sorts before "img2" because '1' is less than '2', not by number.
    const Case cases[] = {
        {"C:\\a.jpg", "C:\\B.jpg", TRUE, FALSE},
        {"C:\\B.jpg", "C:\\c.jpg", TRUE, FALSE},
        {"C:\\A.jpg", "C:\\a.jpg", FALSE, FALSE},
        {"C:\\img10.jpg", "C:\\img2.jpg", TRUE, FALSE},
        {"C:\\x\\z.jpg", "C:\\X\\Y.jpg", FALSE, TRUE},
    };
    for (const Case& c : cases) {
        ImageItem a, b;
        a.m_strPath = c.a;
        b.m_strPath = c.b;
        EXPECT_EQ(c.aBeforeB, ImageItemPathLess()(&a, &b)) << c.a << " < " << c.b;
        EXPECT_EQ(c.bBeforeA, ImageItemPathLess()(&b, &a)) << c.b << " < " << c.a;
    }
}

TEST(PlayerRecord, ClearImagesDeletesItemsAndResetsTheView)
{
    // Clearing an empty list succeeds and still resets the view's scroll size to 100 by 100.
    PlayerHost host(300, 200, false);
    CString strError;
    EXPECT_TRUE(host.player.ClearImages(strError));
    EXPECT_EQ(CSize(100, 100), host.view->GetTotalSize());

    // The list, scroll size and current item are set away from their defaults so that each reset
    // done by the clear is visible.
    host.Append({"C:\\b.jpg", "C:\\a.jpg"});
    host.view->SetScrollSizes(MM_TEXT, CSize(900, 900));
    host.player.m_nCurrentFrame = 2;
    host.player.m_pCurrent = host.player.m_images.GetHead();
    EXPECT_TRUE(host.player.ClearImages(strError));
    EXPECT_FALSE(host.player.HasImages());
    EXPECT_EQ(nullptr, host.player.m_pCurrent.load());
    EXPECT_EQ(nullptr, host.player.m_posCursor);
    EXPECT_EQ(nullptr, host.player.m_posLoad);
    EXPECT_EQ(CSize(100, 100), host.view->GetTotalSize());
    // The counters are left for the next load to set.
    EXPECT_EQ(2, host.player.m_nTotalFrames);
    EXPECT_EQ(2, host.player.m_nCurrentFrame);
}

TEST(PlayerRecord, ForeignMessageTextsAreIgnored)
{
    PlayerHost host(100, 100, false);
    // A text the player never posted, then a bare value: both must be counted as foreign and
    // neither recorded as a post.
    char foreign[] = "not posted by the player";
    ::PostMessageA(host.recorder.m_hWnd, WM_PLAYER_MESSAGE, PLAYERMSG_LOG, reinterpret_cast<LPARAM>(foreign));
    ::PostMessageA(host.recorder.m_hWnd, WM_PLAYER_MESSAGE, PLAYERMSG_ERROR, 0x1234);
    PumpFor(20);
    EXPECT_EQ(2, host.recorder.foreignPosts);
    EXPECT_TRUE(host.recorder.posts.empty());
    // The recorder neither frees nor alters a foreign text.
    EXPECT_STREQ("not posted by the player", foreign);
}
