// What becomes of an exception that escapes a message handler.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "harness/MessageBoxes.h"

#include <new>
#include <string>
#include <vector>

namespace {

// Two private application messages, each mapped below to a handler that throws a different kind of
// exception.
const UINT kThrowBadAlloc = WM_APP + 41;
const UINT kThrowFile = WM_APP + 42;

class Thrower : public CWnd
{
public:
    // Incremented before each throw, so the final count of 3 shows that every send reached its
    // handler.
    int calls = 0;

protected:
    LRESULT OnBadAlloc(WPARAM, LPARAM)
    {
        ++calls;
        throw std::bad_alloc();
    }
    LRESULT OnFile(WPARAM, LPARAM)
    {
        ++calls;
        AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "x.jpg");
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Thrower, CWnd)
    ON_MESSAGE(kThrowBadAlloc, &Thrower::OnBadAlloc)
    ON_MESSAGE(kThrowFile, &Thrower::OnFile)
END_MESSAGE_MAP()

} // namespace

TEST(HandlerExceptions, AnAllocationFailureIsReportedAsTheMemoryExceptionAndTheWindowGoesOn)
{
    Thrower wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "thrower", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    vela_test::RecordedMessageBoxes boxes;
    const struct
    {
        UINT message;
        const char* text;
    } cases[] = {
        {kThrowBadAlloc, "内存不足。"},
        {kThrowFile, "未找到 x.jpg。"},
        {kThrowBadAlloc, "内存不足。"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that exactly one message box is expected per send; the third
        // case repeats the allocation failure after a file exception, to show the window still
        // handles messages.
        boxes.texts.clear();
        EXPECT_EQ(0, wnd.SendMessage(c.message));
        ASSERT_EQ(1u, boxes.texts.size()) << c.text;
        EXPECT_EQ(c.text, boxes.texts[0]);
    }
    EXPECT_EQ(3, wnd.calls);
    wnd.DestroyWindow();
}
