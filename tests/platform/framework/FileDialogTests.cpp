// The open dialog's results and the file search.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "harness/Fixtures.h"
#include "harness/ScopedSeam.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Collects every chosen path in order; nothing is chosen when there is no start position.
std::vector<std::string> Chosen(CFileDialog& dlg)
{
    std::vector<std::string> out;
    for (POSITION pos = dlg.GetStartPosition(); pos;)
        out.push_back(dlg.GetNextPathName(pos).GetString());
    return out;
}

// Installs a choice function that answers DoModal with fixed wide paths instead of showing a
// dialog. ScopedSeam puts back the function that was set before when it goes away.
struct SeamScope
{
    // The lambda captures the paths by value, so it does not depend on the argument outliving the
    // constructor.
    explicit SeamScope(std::vector<std::wstring> paths)
        : seam(&CFileDialog::SetChoiceSeam, [paths](const CFileDialog&) { return paths; })
    {
    }
    ScopedSeam<CFileDialog::ChoiceSeam> seam;
};

} // namespace

TEST(FileDialogTest, ChoicesComeBackAsFullPathsThroughTheNameBuffer)
{
    struct Case
    {
        std::vector<std::wstring> chosen;
        INT_PTR result;
        std::vector<std::string> paths;
    };
    // Three chosen files, one file, nothing chosen (a cancel), and a name the code page cannot
    // hold.
    const Case cases[] = {
        {{L"C:\\pics\\b.jpg", L"C:\\pics\\A.png", L"C:\\pics\\\u5e27.bmp"},
         IDOK,
         {"C:\\pics\\b.jpg", "C:\\pics\\A.png", "C:\\pics\\帧.bmp"}},
        {{L"D:\\one.jpg"}, IDOK, {"D:\\one.jpg"}},
        {{}, IDCANCEL, {}},
        // A name the code page cannot hold is not replaced by a look-alike that names another file.
        {{L"C:\\x\\caf\u0e01.jpg"}, IDOK, {"C:\\x\\caf?.jpg"}},
    };
    for (const Case& c : cases) {
        SeamScope seam(c.chosen);
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "所有图片文件|*.BMP;*.JPG|JPEG|*.JPG|", nullptr, 0, TRUE);
        // The dialog writes its results into the caller's lpstrFile buffer, which is sized here
        // with nMaxFile.
        std::vector<char> buffer(4096, '\0');
        dlg.m_ofn.lpstrFile = buffer.data();
        dlg.m_ofn.nMaxFile = DWORD(buffer.size());
        EXPECT_EQ(c.result, dlg.DoModal());
        std::vector<std::string> got = Chosen(dlg);
        // For the name the code page cannot hold, the exact replacement text is not pinned down.
        // The check is only that no "cafe" spelling appears and that a '?' does.
        if (c.paths.size() == 1 && c.paths[0].find("caf") != std::string::npos) {
            ASSERT_EQ(1u, got.size());
            EXPECT_EQ(std::string::npos, got[0].find("cafe")) << got[0];
            EXPECT_NE(std::string::npos, got[0].find('?')) << got[0];
        } else {
            EXPECT_EQ(c.paths, got);
        }
    }
}

TEST(FileDialogTest, FilterPairsAndTooSmallBuffers)
{
    // The filter text alternates names and patterns, separated by '|'; the trailing '|' adds no
    // pair.
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, "所有图片文件|*.BMP;*.JPG|JPEG|*.JPG|");
    auto specs = dlg.GetFilterSpecs();
    ASSERT_EQ(2u, specs.size());
    EXPECT_EQ(L"*.BMP;*.JPG", specs[0].second);
    EXPECT_EQ(L"JPEG", specs[1].first);
    // The filter index counts from one.
    EXPECT_EQ(1u, dlg.m_ofn.nFilterIndex);

    // Either path alone is longer than the 16-character buffer below.
    SeamScope seam({L"C:\\a\\long-name-one.jpg", L"C:\\a\\long-name-two.jpg"});
    char small[16] = {};
    dlg.m_ofn.lpstrFile = small;
    dlg.m_ofn.nMaxFile = sizeof small;
    // When the names do not fit, DoModal reports a cancel and no paths are chosen.
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.GetStartPosition());
}

TEST(FileFindTest, ReturnsEveryMatchWithItsFullPath)
{
    vela_test::TempFolder folder;
    // "B.JPG" matches *.jpg without regard to case; "c.png" does not match.
    for (const char* name : {"a.jpg", "B.JPG", "帧.jpg", "c.png"})
        ASSERT_TRUE(vela_test::WriteBytes(folder.File(name), "x"));
    // A folder whose name fits the pattern is found too, and is reported as a directory.
    ASSERT_TRUE(::CreateDirectoryA(folder.File("sub.jpg").c_str(), nullptr));

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((folder.Path() + "\\*.jpg").c_str()));
    std::set<std::string> files, dirs;
    BOOL more = TRUE;
    while (more) {
        // FindNextFile has to run before each entry is read. It returns FALSE on the last entry,
        // which is still read before the loop ends.
        more = finder.FindNextFile();
        (finder.IsDirectory() ? dirs : files).insert(finder.GetFilePath().GetString());
    }
    finder.Close();
    EXPECT_EQ((std::set<std::string>{folder.File("a.jpg"), folder.File("B.JPG"), folder.File("帧.jpg")}), files);
    EXPECT_EQ((std::set<std::string>{folder.File("sub.jpg")}), dirs);

    // The same finder is reused after Close. A pattern with no match fails with
    // ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(finder.FindFile((folder.Path() + "\\*.gif").c_str()));
    EXPECT_EQ(DWORD(ERROR_FILE_NOT_FOUND), ::GetLastError());
    // A folder that does not exist fails with ERROR_PATH_NOT_FOUND instead.
    EXPECT_FALSE(finder.FindFile((folder.Path() + "\\missing\\*.jpg").c_str()));
    EXPECT_EQ(DWORD(ERROR_PATH_NOT_FOUND), ::GetLastError());
}

TEST(FileDialogTest, NestedSeamsAnswerInTurnAndPutTheOneBeforeBack)
{
    // Builds a choice function that answers with a single path.
    auto answer = [](const wchar_t* path) {
        return [path](const CFileDialog&) { return std::vector<std::wstring>{path}; };
    };
    CFileDialog dlg(TRUE);
    std::vector<char> buffer(MAX_PATH, '\0');
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = DWORD(buffer.size());
    {
        ScopedSeam outer(&CFileDialog::SetChoiceSeam, CFileDialog::ChoiceSeam(answer(L"C:\\outer.jpg")));
        {
            // The inner function replaces the outer one while it is in scope.
            ScopedSeam inner(&CFileDialog::SetChoiceSeam, CFileDialog::ChoiceSeam(answer(L"C:\\inner.jpg")));
            ASSERT_EQ(IDOK, dlg.DoModal());
            EXPECT_EQ(std::vector<std::string>{"C:\\inner.jpg"}, Chosen(dlg));
        }
        // Once the inner scope ends, the outer function answers again.
        ASSERT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(std::vector<std::string>{"C:\\outer.jpg"}, Chosen(dlg));
        // The setter hands back what it replaces.
        CFileDialog::ChoiceSeam previous = CFileDialog::SetChoiceSeam(nullptr);
        ASSERT_TRUE(previous);
        // The function handed back can be called directly.
        EXPECT_EQ(std::vector<std::wstring>{L"C:\\outer.jpg"}, previous(dlg));
        // Put back, so the outer scope's destructor finds the state it set.
        CFileDialog::SetChoiceSeam(previous);
    }
    // None is left set.
    EXPECT_FALSE(CFileDialog::SetChoiceSeam(nullptr));
}
