/*
 * Implements file access, documents, and the single-document template that ties a document to its
 * frame and views. CFile wraps one Win32 file handle; CDocument::OnOpenDocument opens it, wraps it
 * in a loading CArchive and passes that to Serialize. A document keeps a list of its views and
 * sets each view's back-pointer, and a new path flows to SetTitle and on to each frame holding one
 * of those views. CSingleDocTemplate::OpenDocumentFile creates the one document and its frame on
 * first use, from the template's runtime classes and document string, then reuses them. Each call
 * runs OnNewDocument or OnOpenDocument, followed by InitialUpdateFrame.
 */
#include "framework/Doc.h"

#include <algorithm>

// --- CFile

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Any file already open is closed first, so a failed open leaves the object with no file.
    Close();
    // The low two bits choose access as a value: 0 reads, 1 writes, and 2 or 3 read and write.
    // typeBinary has no effect here.
    DWORD access = (nOpenFlags & 3) == modeRead ? GENERIC_READ
                   : (nOpenFlags & 3) == modeWrite ? GENERIC_WRITE
                                                   : GENERIC_READ | GENERIC_WRITE;
    // With shareDenyWrite, others may open the file only for reading while it is held.
    DWORD share = (nOpenFlags & shareDenyWrite) ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    // modeCreate creates the file or empties an existing one; without it, the file must already
    // exist.
    DWORD create = (nOpenFlags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
    m_hFile = ::CreateFileA(lpszFileName, access, share, nullptr, create, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) {
        if (pError) {
            DWORD err = ::GetLastError();
            pError->m_lOsError = LONG(err);
            // Maps the common system errors to causes. Any other code becomes genericException,
            // with the raw code kept in m_lOsError.
            pError->m_cause = err == ERROR_FILE_NOT_FOUND   ? CFileException::fileNotFound
                              : err == ERROR_PATH_NOT_FOUND ? CFileException::badPath
                              : err == ERROR_ACCESS_DENIED  ? CFileException::accessDenied
                              : err == ERROR_SHARING_VIOLATION ? CFileException::sharingViolation
                                                               : CFileException::genericException;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    // The name is set only on success and is reused in the exceptions thrown by Read and Write.
    m_strFileName = lpszFileName;
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    DWORD n = 0;
    // A failed read throws, but a short read does not, so a return below nCount (down to 0) marks
    // the end of the file.
    if (!::ReadFile(m_hFile, lpBuf, nCount, &n, nullptr))
        AfxThrowFileException(CFileException::genericException, LONG(::GetLastError()), m_strFileName);
    return n;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    DWORD n = 0;
    // Writing fewer bytes than asked counts as failure and is reported as diskFull.
    if (!::WriteFile(m_hFile, lpBuf, nCount, &n, nullptr) || n != nCount)
        AfxThrowFileException(CFileException::diskFull, LONG(::GetLastError()), m_strFileName);
}

ULONGLONG CFile::GetLength() const
{
    // If the size cannot be read, the zeroed value makes the result 0.
    LARGE_INTEGER size = {};
    ::GetFileSizeEx(m_hFile, &size);
    return ULONGLONG(size.QuadPart);
}

// --- CDocument

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // The views are not deleted here; only their back-pointers are cleared, so none keeps pointing
    // at this document.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
        m_viewList.GetNext(pos)->m_pDocument = nullptr;
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* pView = GetNextView(pos);
        // The root window above each view is taken as its frame. Only a window already bound to a
        // CFrameWnd object gets its caption refreshed.
        HWND hFrame = pView->m_hWnd ? ::GetAncestor(pView->m_hWnd, GA_ROOT) : nullptr;
        if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hFrame)))
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU)
{
    // The stored path is made absolute before the title is derived from it.
    m_strPathName = AfxGetFullPath(lpszPathName);
    CString name = m_strPathName;
    // Either separator may end the folder part. For "C:\docs\a.txt" the last backslash is at 7, so
    // the title is "a.txt"; with no separator both searches give -1 and the whole name is used.
    int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    SetTitle(name.Mid(slash + 1));
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

BOOL CDocument::OnNewDocument()
{
    // Clears the contents, path and modified flag, so the document is empty and unsaved when this
    // returns TRUE.
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName)
{
    CFileException fe;
    CFile file;
    // The file is opened before DeleteContents, so a failed open leaves the current contents
    // intact.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        fe.ReportError(MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    CArchive ar(&file, CArchive::load);
    // Only CException pointers are caught. After the exception is reported and deleted, the partly
    // loaded contents are dropped and FALSE is returned; other exceptions propagate.
    try {
        Serialize(ar);
    } catch (CException* e) {
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
        DeleteContents();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    DeleteContents();
}

void CDocument::Serialize(CArchive&)
{
}

void CDocument::AddView(CView* pView)
{
    // A view already in the list is not added again, but its back-pointer is set every time.
    if (!m_viewList.Find(pView))
        m_viewList.AddTail(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    // The view's back-pointer is cleared even when the view was not in the list.
    if (POSITION pos = m_viewList.Find(pView))
        m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* pView = GetNextView(pos);
        // The sender, which made the change, is skipped; a null pSender reaches every view.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

// --- CDocTemplate

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // Loads the newline-separated field string once; GetDocString splits it on each call.
    m_strDocStrings.LoadString(nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    // Skips one '\n' per index step. For "App\nDoc\nNew" and fileNewName (2), start moves 0, 4, 8;
    // no further '\n' follows, so the field runs to the end and is "New".
    for (int i = 0; i < int(index); ++i) {
        int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = m_strDocStrings.Mid(start, (end < 0 ? m_strDocStrings.GetLength() : end) - start);
    // A missing or empty field returns FALSE.
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    // The created object is used only when it is a CDocument. Its template back-pointer is set so
    // the document can reach the template.
    CDocument* pDoc = m_pDocClass ? DYNAMIC_DOWNCAST(CDocument, m_pDocClass->CreateObject()) : nullptr;
    if (pDoc)
        pDoc->m_pDocTemplate = this;
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    // The context carries the document, the view class and this template into LoadFrame for the
    // frame's creation.
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pObject);
    if (!pFrame) {
        // An object of the wrong class is deleted here; deleting a null pointer does nothing.
        delete pObject;
        return nullptr;
    }
    // A frame whose creation fails deletes itself with its window.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | CFrameWnd::FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    // The frame's title is the first field of the document string.
    GetDocString(pFrame->m_strTitle, windowTitle);
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, fileNewName) || title.IsEmpty())
        title = "无标题";
    pDocument->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The template owns its only document and deletes it along with itself.
    delete m_pOnlyDoc;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // Position 1 is only a non-null marker. GetNextDoc ignores it and ends the walk after the one
    // document.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(1) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    rPos = nullptr;
    return m_pOnlyDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    bool bCreated = false;
    if (pDocument) {
        // An existing document may refuse through SaveModified to discard its contents. The frame
        // that is reused is the application's main window.
        if (!pDocument->SaveModified())
            return nullptr;
        if (CWinApp* pApp = AfxGetApp())
            pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pApp->m_pMainWnd);
    } else {
        pDocument = CreateNewDocument();
        if (!pDocument)
            return nullptr;
        // Stored before the frame is created, so the template already holds the document while the
        // frame and its views are built.
        m_pOnlyDoc = pDocument;
        bCreated = true;
        pFrame = CreateNewFrame(pDocument, nullptr);
        if (!pFrame) {
            // Without a frame, the new document is deleted and the template goes back to having
            // none.
            delete pDocument;
            m_pOnlyDoc = nullptr;
            return nullptr;
        }
        CWinApp* pApp = AfxGetApp();
        // The first frame becomes the application's main window when none is set yet.
        if (pApp && !pApp->m_pMainWnd)
            pApp->m_pMainWnd = pFrame;
    }

    if (!lpszPathName) {
        // The default title is set before OnNewDocument runs.
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // Only a frame created by this call is destroyed; a reused main window stays.
            if (bCreated && pFrame)
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated && pFrame)
                pFrame->DestroyWindow();
            return nullptr;
        }
        // The path is set only after a successful load, so the title and the recent-file list
        // change only then.
        pDocument->SetPathName(lpszPathName);
    }
    if (pFrame)
        InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
