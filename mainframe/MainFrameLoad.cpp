// CMainFrame's load commands: the file dialog, the folder browser, the batch appended to the
// player, and clearing.
#include "mainframe/MainFrame.h"

#include "mainframe/ImageSources.h"
#include "resource.h"

#include <comdef.h>
#include <shlobj.h>

#include <memory>

namespace {

// Frees the items of a batch that never reached the player.
class BatchGuard
{
public:
    // The guard holds a reference, not a copy. Its destructor passes whatever the list holds at
    // that moment to DeleteBatch, whether the scope ends normally, by an early return or through
    // an exception.
    explicit BatchGuard(CList<ImageItem*, ImageItem* const&>& batch) : m_batch(batch) {}
    ~BatchGuard() { DeleteBatch(m_batch); }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    CList<ImageItem*, ImageItem* const&>& m_batch;
};

} // namespace

// The folder browser starts at the folder given as the callback's data.
int CALLBACK BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    // BFFM_INITIALIZED arrives once the dialog is ready. TRUE tells BFFM_SETSELECTIONA that lpData
    // is a path string, not an item ID list.
    if (uMsg == BFFM_INITIALIZED)
        ::SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, lpData);
    return 0;
}

// --- Loading and clearing

void CMainFrame::AppendBatch(CList<ImageItem*, ImageItem* const&>& batch, BOOL bWasEmpty)
{
    SortBatch(batch);
    // The count reported is the batch's own, taken before the player receives the batch; the
    // sequence total is set from m_images further down.
    UINT nCount = UINT(batch.GetCount());
    m_player.AppendImages(batch);

    CString strMessage;
    strMessage.Format("已成功加载 %u 张图像.", nCount);
    ShowMessage(strMessage, PLAYERMSG_LOG);

    m_player.m_nTotalFrames = m_player.m_images.GetCount();
    // The frame and view handles are set again on every load, so the player uses the windows that
    // exist now; with no active view, the video handle is nullptr.
    m_player.m_hNotifyWnd = m_hWnd;
    CView* pView = GetActiveView();
    m_player.m_hVideoWnd = pView ? pView->m_hWnd : nullptr;

    CString strError;
    m_player.PrepareImages(strError);
    // Only a load into an empty sequence changes the display. Loading 3 images into none shows
    // image 1, while adding to 5 loaded images leaves the current frame as it was.
    if (bWasEmpty && m_player.HasImages())
        m_player.ShowFirst(strError);
}

void CMainFrame::OnLoadImages()
{
    if (IsPlayerWaiting())
        return;
    CString strFilter;
    ATL::CSimpleArray<GUID> aguidFileTypes;
    HRESULT hr = ATL::CImage::GetImporterFilterString(strFilter, aguidFileTypes, "所有图片文件", 0, '|');
    if (FAILED(hr)) {
        CString strError;
        strError.Format("获取图片格式列表失败:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
        ShowMessage(strError, PLAYERMSG_ERROR);
        return;
    }

    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter,
                    nullptr, 0, TRUE);
    // The filter index is 1-based, so 1 selects the first entry. That entry is the combined one,
    // which GetImporterFilterString puts first because an all-images description was passed.
    dlg.m_ofn.nFilterIndex = 1;
    const DWORD kNameBufferSize = 260000000;
    std::unique_ptr<char[]> names(new char[kNameBufferSize]());
    dlg.m_ofn.lpstrFile = names.get();
    dlg.m_ofn.nMaxFile = kNameBufferSize;
    if (dlg.DoModal() != IDOK)
        return;

    CWaitCursor wait;
    BOOL bWasEmpty = m_player.m_images.IsEmpty();
    CList<ImageItem*, ImageItem* const&> batch;
    BatchGuard guard(batch);
    for (POSITION pos = dlg.GetStartPosition(); pos;) {
        ImageItem* pItem = new ImageItem;
        // The item goes into the list before its path is set, so the guard still frees it if
        // reading the next name throws.
        batch.AddTail(pItem);
        pItem->m_strPath = dlg.GetNextPathName(pos);
    }
    // The name buffer is freed once every path has been copied into the items, before the batch is
    // appended.
    names.reset();
    AppendBatch(batch, bWasEmpty);
}

void CMainFrame::OnOpenFolder()
{
    if (IsPlayerWaiting())
        return;
    char szDisplayName[MAX_PATH] = {};
    char szTitle[MAX_PATH] = "选择文件夹";
    char szPath[MAX_PATH] = {};
    char szInitial[MAX_PATH] = {};

    BROWSEINFOA bi = {};
    bi.hwndOwner = m_hWnd;
    bi.pidlRoot = nullptr;
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = szTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;
    bi.lpfn = &BrowseCallbackProc;
    bi.lParam = reinterpret_cast<LPARAM>(szInitial);

    IMalloc* pMalloc = nullptr;
    // The shell allocator is needed to free the ID list that the browser returns; without it, no
    // dialog is shown.
    if (FAILED(::SHGetMalloc(&pMalloc)) || !pMalloc)
        return;
    BOOL bChosen = FALSE;
    if (LPITEMIDLIST pidl = AfxBrowseForFolder(&bi)) {
        bChosen = ::SHGetPathFromIDListA(pidl, szPath);
        pMalloc->Free(pidl);
    }
    pMalloc->Release();
    // A cancelled dialog, a choice with no file-system path, or an empty path ends here with
    // nothing loaded.
    if (!bChosen || !szPath[0])
        return;

    CWaitCursor wait;
    BOOL bWasEmpty = m_player.m_images.IsEmpty();
    CList<ImageItem*, ImageItem* const&> batch;
    BatchGuard guard(batch);
    CString strError;
    // On failure, the error is reported and the guard frees any items the list holds.
    if (!CollectFolderJpegs(szPath, batch, strError)) {
        ShowMessage(strError, PLAYERMSG_ERROR);
        return;
    }
    AppendBatch(batch, bWasEmpty);
}

void CMainFrame::OnClearImages()
{
    if (IsPlayerWaiting())
        return;
    CWaitCursor wait;
    CString strError;
    // Playback is stopped first, even when the sequence is already empty.
    m_player.Stop(strError);
    if (!m_player.HasImages())
        return;
    m_player.ClearImages(strError);
    ShowMessage("清除图像成功！", PLAYERMSG_LOG);
    if (CDocument* pDoc = GetActiveDocument())
        pDoc->SetTitle("空文件");
    // Repainting makes the view redraw from the now empty sequence.
    RepaintView();
}

void CMainFrame::OnUpdateNotPlaying(CCmdUI* pCmdUI)
{
    // The command is enabled while the player is stopped or paused, and not while it is playing or
    // waiting.
    pCmdUI->Enable(m_player.GetState() != PLAYSTATE_PLAYING && !IsPlayerWaiting());
}

void CMainFrame::OnUpdateClearImages(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_player.HasImages() && !IsPlayerWaiting());
}

void CMainFrame::RepaintView()
{
    if (CView* pView = GetActiveView())
        pView->Invalidate(TRUE);
}
