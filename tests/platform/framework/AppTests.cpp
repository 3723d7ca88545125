// The application's registry profile, command line, documents and templates.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "harness/Fixtures.h"
#include "harness/Pump.h"
#include "harness/MessageBoxes.h"

#include <string>
#include <vector>

namespace {

// Every test program owns its registry root under Software\VelaTests; this one owns "platform".
const char kTestKey[] = "VelaTests\\platform";

// Deletes the whole subtree this program owns, so each test starts and ends with no profile left
// over. The path is "Software\" followed by kTestKey, which is where SetRegistryKey puts the
// profile. The result is not checked, so an absent key is no error.
void DeleteTestKey()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\VelaTests\\platform");
}

// A bare application whose name is set before SetRegistryKey runs, so that name becomes the
// profile's subkey.
class ProfileApp : public CWinApp
{
public:
    ProfileApp() { SetAppName("测试程序"); }
};

} // namespace

TEST(Profile, ValuesRoundTripUnderTheApplicationsKey)
{
    // Clears values a test that stopped early may have left behind.
    DeleteTestKey();
    ProfileApp app;
    // The profile name is taken from the application name at this call, not looked up later.
    app.SetRegistryKey(kTestKey);
    EXPECT_STREQ("测试程序", app.m_pszProfileName);
    // Renaming the application afterwards does not move the profile.
    app.SetAppName("测试程序 v2");
    EXPECT_STREQ("测试程序", app.m_pszProfileName);

    // Nothing is stored under "Missing", so the given default of 7 comes back.
    EXPECT_EQ(7u, app.GetProfileInt("设置", "Missing", 7));
    EXPECT_TRUE(app.WriteProfileInt("设置", "Number", 25));
    EXPECT_EQ(25u, app.GetProfileInt("设置", "Number", 7));
    EXPECT_TRUE(app.WriteProfileString("设置", "Text", "帧率"));
    EXPECT_STREQ("帧率", app.GetProfileString("设置", "Text"));
    // A value of another type reads as missing.
    EXPECT_EQ(3u, app.GetProfileInt("设置", "Text", 3));
    // "Number" holds an integer, so reading it as a string falls back to the default.
    EXPECT_STREQ("fallback", app.GetProfileString("设置", "Number", "fallback"));
    // The zero in the middle checks that the length comes from the stored size, not from the first
    // zero byte.
    BYTE blob[] = {1, 2, 0, 4};
    EXPECT_TRUE(app.WriteProfileBinary("设置", "Blob", blob, sizeof blob));
    LPBYTE data = nullptr;
    UINT bytes = 0;
    // The buffer is allocated by the call and owned by the caller, who frees it with delete[].
    ASSERT_TRUE(app.GetProfileBinary("设置", "Blob", &data, &bytes));
    EXPECT_EQ(4u, bytes);
    EXPECT_EQ(0, std::memcmp(blob, data, bytes));
    delete[] data;

    // Each section becomes a subkey under Software\<registry key>\<profile name>.
    HKEY hKey = nullptr;
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\VelaTests\\platform\\测试程序\\设置", 0, KEY_READ, &hKey));
    ::RegCloseKey(hKey);
    // Removes what this test wrote.
    DeleteTestKey();
}

TEST(Profile, RecentFilesKeepTheNewestFourAcrossRuns)
{
    DeleteTestKey();
    {
        ProfileApp app;
        app.SetRegistryKey(kTestKey);
        // Sets the recent-file list to hold four entries and loads whatever is stored.
        app.LoadStdProfileSettings(4);
        EXPECT_TRUE(app.GetRecentFiles().empty());
        for (const char* path : {"C:\\a.vela", "C:\\b.vela", "C:\\c.vela", "C:\\d.vela", "C:\\e.vela", "C:\\B.vela"})
            app.AddToRecentFileList(path);
        // Writes the list to the profile; the next application object reads it back from there.
        app.ExitInstance();
    }
    ProfileApp again;
    again.SetRegistryKey(kTestKey);
    again.LoadStdProfileSettings(4);
    std::vector<std::string> files;
    for (const CString& f : again.GetRecentFiles())
        files.push_back(f.GetString());
    // Trace: after a, b, c and d the list is d, c, b, a. Adding e drops a, giving e, d, c, b.
    // "B.vela" matches b without regard to case, so b moves to the front under the new spelling,
    // giving B, e, d, c.
    EXPECT_EQ((std::vector<std::string>{"C:\\B.vela", "C:\\e.vela", "C:\\d.vela", "C:\\c.vela"}), files);
    DeleteTestKey();
}

TEST(CommandLine, ParametersSelectTheShellCommand)
{
    struct Case
    {
        // Each parameter's text, and whether it was given as a switch rather than as a file name.
        std::vector<std::pair<const char*, BOOL>> params;
        CCommandLineInfo::ShellCommand command;
        const char* file;
    };
    // An empty line means a new file and a bare name means open. "p" followed by a file means
    // print, and the "Register" and "unregserver" switches register or unregister. An unknown
    // switch is ignored, leaving FileNew.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{{"C:\\片.vela", FALSE}}, CCommandLineInfo::FileOpen, "C:\\片.vela"},
        {{{"p", TRUE}, {"x.vela", FALSE}}, CCommandLineInfo::FilePrint, "x.vela"},
        {{{"Register", TRUE}}, CCommandLineInfo::AppRegister, ""},
        {{{"unregserver", TRUE}}, CCommandLineInfo::AppUnregister, ""},
        {{{"unknown", TRUE}}, CCommandLineInfo::FileNew, ""},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        for (size_t i = 0; i < c.params.size(); ++i)
            info.ParseParam(c.params[i].first, c.params[i].second, i + 1 == c.params.size());
        EXPECT_EQ(c.command, info.m_nShellCommand);
        // The file name stays empty when no file was given.
        EXPECT_STREQ(c.file, info.m_strFileName);
    }
}

namespace {

// A document whose Serialize reads nothing and only records how it was called, so any file content
// will do.
class TestDoc : public CDocument
{
    DECLARE_DYNCREATE(TestDoc)

public:
    void Serialize(CArchive& ar) override
    {
        ++serializeCalls;
        lastWasLoading = ar.IsLoading();
    }
    // Static, so shared across tests; each test that checks it resets it first.
    static int serializeCalls;
    static bool lastWasLoading;
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)
int TestDoc::serializeCalls = 0;
bool TestDoc::lastWasLoading = false;

// A view that counts initial updates and sets the document title that the frame caption shows.
class TestView : public CView
{
    DECLARE_DYNCREATE(TestView)

public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        GetDocument()->SetTitle("空文件");
    }
    static int initialUpdates;
};
IMPLEMENT_DYNCREATE(TestView, CView)
int TestView::initialUpdates = 0;

// An empty frame, dynamically creatable so the template can build it.
class TestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(TestFrame)
};
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

CString WindowText(CWnd* pWnd)
{
    CString text;
    pWnd->GetWindowText(text);
    return text;
}

} // namespace

TEST(DocTemplates, OneDocumentAndFrameServeNewAndOpenedFiles)
{
    vela_test::TempFolder folder;
    std::string existing = folder.File("clip.vela");
    ASSERT_TRUE(vela_test::WriteBytes(existing, "anything"));
    // Collects the texts of message boxes shown while it exists; the failed open below is checked
    // through them.
    vela_test::RecordedMessageBoxes boxes;
    {
        ProfileApp app;
        auto* pTemplate =
            new CSingleDocTemplate(9999, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView));
        // The doc strings are fields separated by newlines. The first field is the caption text,
        // the fifth the extension, and the sixth and seventh the shell type id and its
        // description.
        pTemplate->m_strDocStrings = "播放器 v1.0\n\nVelaCamera\nVelaCamera Files (*.vela)\n.vela\nVela.Doc\nVela.Doc";
        app.AddDocTemplate(pTemplate);
        // Both counters are static, so values left by earlier tests are cleared here.
        TestView::initialUpdates = 0;
        TestDoc::serializeCalls = 0;

        CCommandLineInfo info;
        // A default CCommandLineInfo asks for FileNew, which creates the document, the frame and
        // the view.
        ASSERT_TRUE(app.ProcessShellCommand(info));
        auto* pFrame = DYNAMIC_DOWNCAST(TestFrame, app.m_pMainWnd);
        ASSERT_NE(nullptr, pFrame);
        CDocument* pDoc = pFrame->GetActiveDocument();
        ASSERT_NE(nullptr, pDoc);
        // A single update, from creating the new document.
        EXPECT_EQ(1, TestView::initialUpdates);
        // The caption is the title the view set, then " - ", then the first doc-string field.
        EXPECT_STREQ("空文件 - 播放器 v1.0", WindowText(pFrame));

        // Opening a file reuses the document, reads it through Serialize, and updates the view again.
        EXPECT_EQ(pDoc, app.OpenDocumentFile(existing.c_str()));
        EXPECT_EQ(1, TestDoc::serializeCalls);
        EXPECT_TRUE(TestDoc::lastWasLoading);
        EXPECT_EQ(2, TestView::initialUpdates);
        // The document now holds the opened file's full path.
        EXPECT_STREQ(existing.c_str(), pDoc->GetPathName());

        // A file that cannot be opened is reported and changes nothing.
        EXPECT_EQ(nullptr, app.OpenDocumentFile(folder.File("missing.vela").c_str()));
        // Exactly one box, and it names the file that failed.
        ASSERT_EQ(1u, boxes.texts.size());
        EXPECT_NE(std::string::npos, boxes.texts[0].find("missing.vela"));
        // The view is not updated again after the failure.
        EXPECT_EQ(2, TestView::initialUpdates);

        // Destroying the main frame clears m_pMainWnd and posts WM_QUIT.
        pFrame->DestroyWindow();
        EXPECT_EQ(nullptr, app.m_pMainWnd);
        MSG msg;
        // PM_REMOVE takes the quit message off the queue, so a later message loop does not end on
        // it.
        EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    }
}

TEST(DocTemplates, OpenedDocumentsAreKeptAsRecentFilesNewestFirst)
{
    DeleteTestKey();
    vela_test::TempFolder folder;
    std::vector<std::string> files;
    // Five files, so the four-entry list must drop the oldest; the last one has a non-ASCII name.
    for (const char* name : {"a.vela", "b.vela", "c.vela", "d.vela", "片段.vela"}) {
        files.push_back(folder.File(name));
        ASSERT_TRUE(vela_test::WriteBytes(files.back(), "anything"));
    }
    // Saved so the current folder can be restored after the relative open below.
    char current[MAX_PATH] = "";
    ::GetCurrentDirectoryA(sizeof current, current);
    vela_test::RecordedMessageBoxes boxes;
    {
        ProfileApp app;
        app.SetRegistryKey(kTestKey);
        app.LoadStdProfileSettings(4);
        auto* pTemplate =
            new CSingleDocTemplate(9999, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView));
        pTemplate->m_strDocStrings = "播放器 v1.0\n\nVelaCamera\nVelaCamera Files (*.vela)\n.vela\nVela.Doc\nVela.Doc";
        app.AddDocTemplate(pTemplate);
        CCommandLineInfo info;
        ASSERT_TRUE(app.ProcessShellCommand(info));
        // A new document is no recent file.
        EXPECT_TRUE(app.GetRecentFiles().empty());
        for (const std::string& file : files)
            ASSERT_NE(nullptr, app.OpenDocumentFile(file.c_str()));
        // The same file again, named relative to the current folder and in other case.
        ASSERT_TRUE(::SetCurrentDirectoryA(folder.Path().c_str()));
        // The relative name resolves against the current folder and matches b.vela without regard
        // to case.
        CDocument* pDoc = app.OpenDocumentFile("B.VELA");
        ::SetCurrentDirectoryA(current);
        ASSERT_NE(nullptr, pDoc);
        // The path keeps the spelling it was opened with, made absolute.
        EXPECT_STREQ(folder.File("B.VELA").c_str(), pDoc->GetPathName());
        // A file that cannot be opened is not kept.
        EXPECT_EQ(nullptr, app.OpenDocumentFile(folder.File("missing.vela").c_str()));
        // Only the one box, from the failed open.
        EXPECT_EQ(1u, boxes.texts.size());
        app.m_pMainWnd->DestroyWindow();
        MSG msg;
        EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        // Writes the recent-file list to the profile.
        app.ExitInstance();
    }
    auto entry = [](const char* name) {
        char value[MAX_PATH * 2] = "";
        // The size goes in as the buffer's size in bytes and comes back as the bytes written.
        DWORD size = sizeof value;
        if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\VelaTests\\platform\\测试程序\\Recent File List", name,
                           RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
            return std::string("<none>");
        return std::string(value);
    };
    // Trace: the five opens leave 片段, d, c, b. "B.VELA" matches b, so b moves to the front under
    // that spelling, giving B.VELA, 片段, d, c.
    const std::vector<std::string> expected = {folder.File("B.VELA"), files[4], files[3], files[2]};
    EXPECT_EQ(expected, (std::vector<std::string>{entry("File1"), entry("File2"), entry("File3"), entry("File4")}));
    // With room for four, no fifth entry is written.
    EXPECT_EQ("<none>", entry("File5"));
    // The next start reads them back in that order.
    ProfileApp again;
    again.SetRegistryKey(kTestKey);
    again.LoadStdProfileSettings(4);
    std::vector<std::string> loaded;
    for (const CString& f : again.GetRecentFiles())
        loaded.push_back(f.GetString());
    EXPECT_EQ(expected, loaded);
    DeleteTestKey();
}

TEST(DocTemplates, ShellRegistrationIsPerUser)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\VelaTest.Document");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\.velatest");
    ProfileApp app;
    auto* pTemplate =
        new CSingleDocTemplate(9999, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView));
    // The fifth, sixth and seventh fields give the extension, the type id and the type's
    // description.
    pTemplate->m_strDocStrings = "t\n\nn\nf\n.velatest\nVelaTest.Document\nVela 测试文档";
    app.AddDocTemplate(pTemplate);
    app.EnableShellOpen();
    // Type registration goes under HKEY_CURRENT_USER\Software\Classes, which the reads below
    // check.
    app.RegisterShellFileTypes(TRUE);

    // RegQueryValueA reads a key's default value; the size is in bytes.
    auto read = [](LPCSTR key) {
        char value[MAX_PATH * 2] = {};
        LONG size = sizeof value;
        return ::RegQueryValueA(HKEY_CURRENT_USER, key, value, &size) == ERROR_SUCCESS ? std::string(value)
                                                                                       : std::string("<none>");
    };
    // The extension key names the type id as its default value.
    EXPECT_EQ("VelaTest.Document", read("Software\\Classes\\.velatest"));
    EXPECT_EQ("Vela 测试文档", read("Software\\Classes\\VelaTest.Document"));
    std::string open = read("Software\\Classes\\VelaTest.Document\\shell\\open\\command");
    // The open command quotes the program's path and the "%1" placeholder.
    EXPECT_NE(std::string::npos, open.find("platform_tests.exe\" \"%1\""));
    std::string icon = read("Software\\Classes\\VelaTest.Document\\DefaultIcon");
    // The icon entry ends with the icon index after a comma.
    EXPECT_EQ(",1", icon.substr(icon.size() - 2));
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\VelaTest.Document");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\.velatest");
}
