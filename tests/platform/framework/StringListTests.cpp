/*
 * Checks the framework's string, list and exception helpers: formatting longer than any fixed
 * buffer, searches that treat the byte after a double-byte lead byte as a trail byte, bounded
 * copies that stop before a split character, list positions kept across appends and removals, and
 * error text cut to the caller's buffer.
 */
#include <gtest/gtest.h>

#include "framework/Framework.h"

#include <vector>

TEST(CStringTest, FormatsLongTextsWhole)
{
    CString s;
    s.Format("%s-%d", std::string(1000, 'x').c_str(), 42);
    // 1000 'x', a '-' and "42" give 1003 characters.
    EXPECT_EQ(1003, s.GetLength());
    EXPECT_STREQ("-42", s.Right(3));
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, SearchesSkipDoubleByteTrailBytes)
{
    // "表" is 0xB1 0xED and "\\" is 0x5C: the trail byte of "功" (0xB9 0xA6) is not a '\'.
    CString s("a\xB9\x5C" "b\\c");
    // The bytes are a, B9, 5C, b, backslash, c: the 5C at index 2 follows a lead byte, so both
    // searches land on index 4.
    EXPECT_EQ(4, s.Find('\\'));
    EXPECT_EQ(4, s.ReverseFind('\\'));
    EXPECT_EQ(-1, CString("\xB9\x5C").Find('\\'));
}

TEST(CStringTest, BoundedCopyNeverSplitsADoubleByteCharacter)
{
    char buf[6];
    // "中文字" is six bytes; five fit, so the third character is dropped whole.
    EXPECT_EQ(4u, AfxCopyTextBounded(buf, sizeof buf, "中文字"));
    EXPECT_STREQ("中文", buf);
    // Eight single-byte characters into six bytes: five are copied, plus the terminator.
    EXPECT_EQ(5u, AfxCopyTextBounded(buf, sizeof buf, "abcdefgh"));
    EXPECT_STREQ("abcde", buf);
}

TEST(CListTest, PositionsSurviveAppendsAndMoveBothWays)
{
    CList<int, const int&> list(10);
    POSITION first = list.AddTail(1);
    list.AddTail(2);
    POSITION last = list.AddTail(3);
    for (int i = 4; i <= 100; ++i)
        list.AddTail(i);
    EXPECT_EQ(100, list.GetCount());
    EXPECT_EQ(1, list.GetAt(first));
    EXPECT_EQ(3, list.GetAt(last));

    POSITION pos = first;
    EXPECT_EQ(1, list.GetNext(pos));
    EXPECT_EQ(2, list.GetAt(pos));
    pos = list.GetHeadPosition();
    list.GetPrev(pos);
    EXPECT_EQ(nullptr, pos);
    pos = list.GetTailPosition();
    EXPECT_EQ(100, list.GetNext(pos));
    EXPECT_EQ(nullptr, pos);

    // Removing the element 3 leaves 1, 2, 4 at the head.
    list.RemoveAt(last);
    EXPECT_EQ(99, list.GetCount());
    std::vector<int> head;
    for (POSITION p = list.GetHeadPosition(); p && head.size() < 3;)
        head.push_back(list.GetNext(p));
    EXPECT_EQ((std::vector<int>{1, 2, 4}), head);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
}

TEST(CExceptionTest, MessagesAreCutAtTheBufferSize)
{
    CException* e = new CFileException(CFileException::fileNotFound, 2, "C:\\不存在.jpg");
    char text[260];
    ASSERT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_NE(nullptr, std::strstr(text, "C:\\不存在.jpg"));
    char small[5];
    e->GetErrorMessage(small, sizeof small);
    // Only the length is checked: at most four characters and a terminator fit.
    EXPECT_LE(std::strlen(small), 4u);
    e->Delete();
}
