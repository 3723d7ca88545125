#include "mainframe/ImageSources.h"

#include <comdef.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

int ParseLeadingInt(LPCSTR pszText)
{
    if (!pszText)
        return 0;
    const char* p = pszText;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1;
    }
    if (negative)
        value = -value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

CString MakeJpegPattern(const CString& strFolder)
{
    bool endsWithSeparator = false;
    for (int i = 0; i < strFolder.GetLength(); ++i) {
        if (::IsDBCSLeadByte(BYTE(strFolder[i])) && i + 1 < strFolder.GetLength()) {
            ++i;
            endsWithSeparator = false;
        } else {
            endsWithSeparator = strFolder[i] == '\\';
        }
    }
    return strFolder + (endsWithSeparator ? "" : "\\") + "*.jpg";
}

BOOL HasJpegExtension(LPCSTR pszFileName)
{
    size_t n = pszFileName ? std::strlen(pszFileName) : 0;
    return n >= 4 && ::lstrcmpiA(pszFileName + n - 4, ".jpg") == 0;
}

BOOL CollectFolderJpegs(const CString& strFolder, CList<ImageItem*, ImageItem* const&>& batch, CString& strError)
{
    strError.Empty();
    CFileFind finder;
    BOOL bWorking = finder.FindFile(MakeJpegPattern(strFolder));
    if (!bWorking) {
        DWORD err = ::GetLastError();
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_NO_MORE_FILES)
            return TRUE;
        HRESULT hr = HRESULT_FROM_WIN32(err);
        strError.Format("搜索文件夹失败:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
        return FALSE;
    }
    while (bWorking) {
        bWorking = finder.FindNextFile();
        if (finder.IsDirectory() || finder.IsDots() || !HasJpegExtension(finder.GetFileName()))
            continue;
        ImageItem* pItem = new ImageItem;
        pItem->m_strPath = finder.GetFilePath();
        try {
            batch.AddTail(pItem);
        } catch (...) {
            delete pItem;
            throw;
        }
    }
    return TRUE;
}

void SortBatch(CList<ImageItem*, ImageItem* const&>& batch)
{
    std::vector<ImageItem*> items;
    items.reserve(size_t(batch.GetCount()));
    for (POSITION pos = batch.GetHeadPosition(); pos;)
        items.push_back(batch.GetNext(pos));
    std::stable_sort(items.begin(), items.end(), ImageItemPathLess());
    POSITION pos = batch.GetHeadPosition();
    for (ImageItem* pItem : items) {
        batch.SetAt(pos, pItem);
        batch.GetNext(pos);
    }
}

void DeleteBatch(CList<ImageItem*, ImageItem* const&>& batch)
{
    for (POSITION pos = batch.GetHeadPosition(); pos;)
        delete batch.GetNext(pos);
    batch.RemoveAll();
}
