// Box texts, folder patterns and the files a folder contributes.
#include <gtest/gtest.h>

#include "mainframe/ImageSources.h"
#include "harness/Fixtures.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

TEST(BoxValues, LeadingIntegersAreReadAndSaturate)
{
    struct Case
    {
        const char* text;
        int value;
    };
    // Each case pins one rule: leading blanks are skipped, a sign counts only when a digit follows
    // it directly, reading stops at the first non-digit, and values beyond int clamp; 4294967311
    // is 2^32 + 15, so a wrapped result would show as 15 instead of INT_MAX.
    const Case cases[] = {
        {"15", 15}, {"  25", 25}, {"\t30fps", 30}, {"7.9", 7}, {"+4", 4}, {"-5", -5}, {"", 0},
        {"abc", 0}, {"- 3", 0}, {"4294967311", INT_MAX}, {"-99999999999", INT_MIN}, {"0030", 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, ParseLeadingInt(c.text)) << "'" << c.text << "'";
    // A null text must read as 0.
    EXPECT_EQ(0, ParseLeadingInt(nullptr));
}

TEST(FolderPattern, AddsASeparatorOnlyWhenThePathLacksOne)
{
    struct Case
    {
        const char* folder;
        const char* pattern;
    };
    // Covers a folder with and without a trailing backslash, and a double-byte folder name.
    const Case cases[] = {
        {"C:\\pics", "C:\\pics\\*.jpg"},
        {"C:\\", "C:\\*.jpg"},
        {"D:\\照片\\", "D:\\照片\\*.jpg"},
        // "功" is 0xB9 0xA6 and "表" 0xB1 0xED; "\x95\x5C" ends in a trail byte equal to '\'.
        {"C:\\\x95\x5C", "C:\\\x95\x5C\\*.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.pattern, MakeJpegPattern(c.folder)) << c.folder;
}

TEST(FolderFiles, OnlyLongNamesEndingInJpgDirectlyInTheFolder)
{
    vela_test::TempFolder folder;
    for (const char* name : {"b.jpg", "A.JPG", "c.jpgx", "d.jpeg", "e.png", "帧.jpg"})
        ASSERT_TRUE(vela_test::WriteBytes(folder.File(name), "x"));
    ASSERT_TRUE(::CreateDirectoryA(folder.File("sub.jpg").c_str(), nullptr));
    ASSERT_TRUE(vela_test::WriteBytes(folder.File("sub.jpg") + "\\inner.jpg", "x"));

    CList<ImageItem*, ImageItem* const&> batch;
    CString strError;
    ASSERT_TRUE(CollectFolderJpegs(folder.Path().c_str(), batch, strError));
    EXPECT_TRUE(strError.IsEmpty());
    // The collected order is not asserted, so the batch is sorted first; A.JPG precedes b.jpg
    // because the comparison ignores case.
    SortBatch(batch);
    std::vector<std::string> paths;
    for (POSITION pos = batch.GetHeadPosition(); pos;)
        paths.push_back(batch.GetNext(pos)->m_strPath.GetString());
    EXPECT_EQ((std::vector<std::string>{folder.File("A.JPG"), folder.File("b.jpg"), folder.File("帧.jpg")}), paths);
    DeleteBatch(batch);

    vela_test::TempFolder empty;
    // The batch is reused here, so this check relies on DeleteBatch leaving it empty.
    EXPECT_TRUE(CollectFolderJpegs(empty.Path().c_str(), batch, strError));
    EXPECT_TRUE(batch.IsEmpty());

    // A folder that cannot be searched is an error, not an empty folder.
    EXPECT_FALSE(CollectFolderJpegs((empty.Path() + "\\gone").c_str(), batch, strError));
    // The error text must begin with the search-failure prefix, at index 0.
    EXPECT_EQ(0, strError.Find("搜索文件夹失败:\n")) << strError.GetString();
    EXPECT_TRUE(batch.IsEmpty());
}

TEST(BatchOrder, IsTheOrderOfTheCaseInsensitiveComparison)
{
    // Fixed names cover case pairs, digit runs, punctuation, nested folders and double-byte names;
    // random names are added below.
    std::vector<std::string> names = {"C:\\a.jpg",     "C:\\B.jpg",    "C:\\c.jpg",      "C:\\A.jpg",
                                      "C:\\img10.jpg", "C:\\img2.jpg", "C:\\a-c.jpg",    "C:\\ab.jpg",
                                      "C:\\帧2.jpg",   "C:\\帧10.jpg", "C:\\照片\\x.jpg", "C:\\Z\\y.jpg",
                                      "C:\\_u.jpg",    "C:\\~t.jpg",   "C:\\1.jpg"};
    // A fixed seed and a linear congruential step make the 300 generated names the same on every
    // run.
    unsigned seed = 7;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        std::string name = "C:\\";
        for (int k = 0; k < 6; ++k) {
            static const char kChars[] = "aAbBzZ09-_. ";
            // Each of the six characters uses three bits of the seed modulo the 12-character
            // alphabet, mixing case, digits, punctuation and a space, so duplicate names are
            // likely.
            name += kChars[(seed >> (k * 3)) % (sizeof kChars - 1)];
        }
        names.push_back(name + ".jpg");
    }
    CList<ImageItem*, ImageItem* const&> batch;
    std::vector<ImageItem*> expected;
    for (const std::string& n : names) {
        ImageItem* pItem = new ImageItem;
        pItem->m_strPath = n.c_str();
        batch.AddTail(pItem);
        expected.push_back(pItem);
    }
    // stable_sort with the same comparator gives the reference order, so SortBatch must also keep
    // items that compare equal, such as a.jpg and A.jpg, in their input order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const ImageItem* a, const ImageItem* b) { return ImageItemPathLess()(a, b) != FALSE; });
    SortBatch(batch);
    std::vector<ImageItem*> got;
    for (POSITION pos = batch.GetHeadPosition(); pos;)
        got.push_back(batch.GetNext(pos));
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(expected[i]->m_strPath.Str(), got[i]->m_strPath.Str()) << i;
    DeleteBatch(batch);
}
