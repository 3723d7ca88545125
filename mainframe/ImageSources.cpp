/*
 * Reads the inputs of the load commands: integers from box texts, and ".jpg" files found in a
 * folder, which become ImageItems in a batch. SortBatch orders a batch by locale-aware,
 * case-insensitive sort keys built once per path, falling back to ImageItemPathLess when any key
 * cannot be built. DeleteBatch frees a batch's items.
 */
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
    // Skips spaces and the control characters tab through carriage return.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // The magnitude stops at INT_MAX + 1, so long digit strings cannot overflow and
        // "-2147483648" still gives INT_MIN; "99999999999" gives INT_MAX after the clamp.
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
        // A lead byte takes its trail byte with it, and the trail byte never counts as a separator
        // even when it has the backslash's value.
        if (::IsDBCSLeadByte(BYTE(strFolder[i])) && i + 1 < strFolder.GetLength()) {
            ++i;
            endsWithSeparator = false;
        } else {
            endsWithSeparator = strFolder[i] == '\\';
        }
    }
    // "C:\pics" gives "C:\pics\*.jpg", "C:\" gives "C:\*.jpg", and an empty folder gives "\*.jpg".
    return strFolder + (endsWithSeparator ? "" : "\\") + "*.jpg";
}

BOOL HasJpegExtension(LPCSTR pszFileName)
{
    size_t n = pszFileName ? std::strlen(pszFileName) : 0;
    // Names shorter than 4 characters, and a null name, give FALSE.
    return n >= 4 && ::lstrcmpiA(pszFileName + n - 4, ".jpg") == 0;
}

BOOL CollectFolderJpegs(const CString& strFolder, CList<ImageItem*, ImageItem* const&>& batch, CString& strError)
{
    strError.Empty();
    CFileFind finder;
    // CFileFind needs FindNextFile before the first entry can be read, so the loop below advances
    // first and then reads the current entry.
    BOOL bWorking = finder.FindFile(MakeJpegPattern(strFolder));
    if (!bWorking) {
        DWORD err = ::GetLastError();
        // Nothing to find is not an error: TRUE with no items added.
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_NO_MORE_FILES)
            return TRUE;
        HRESULT hr = HRESULT_FROM_WIN32(err);
        strError.Format("搜索文件夹失败:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
        return FALSE;
    }
    while (bWorking) {
        bWorking = finder.FindNextFile();
        // When FindNextFile returns FALSE with ERROR_NO_MORE_FILES, the current entry is still the
        // last match and is handled below before the loop ends.
        if (!bWorking) {
            // The search ends at its last entry, or fails on the way.
            DWORD err = ::GetLastError();
            if (err != ERROR_NO_MORE_FILES) {
                HRESULT hr = HRESULT_FROM_WIN32(err);
                strError.Format("搜索文件夹失败:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
                return FALSE;
            }
        }
        // The pattern also matches generated short names, so the long name is checked again;
        // directories and the dot entries are left out.
        if (finder.IsDirectory() || finder.IsDots() || !HasJpegExtension(finder.GetFileName()))
            continue;
        ImageItem* pItem = new ImageItem;
        pItem->m_strPath = finder.GetFilePath();
        // If the list cannot take the item, it is deleted before the exception goes on, so it is
        // not lost; items added earlier stay in batch.
        try {
            batch.AddTail(pItem);
        } catch (...) {
            delete pItem;
            throw;
        }
    }
    return TRUE;
}

namespace {

// The item's path as a sort key of the thread's locale, ignoring case: comparing two keys
// byte by byte gives what lstrcmpiA gives for the two paths, without converting them again
// for every comparison. Empty when the platform cannot make one.
std::vector<unsigned char> CaseInsensitiveSortKey(const CString& strPath)
{
    std::vector<unsigned char> key;
    // The first call gets the length in wide characters including the terminating null; 0 means
    // the path cannot be converted and gives an empty key.
    int nWide = ::MultiByteToWideChar(CP_ACP, 0, strPath, -1, nullptr, 0);
    if (nWide <= 0)
        return key;
    std::vector<wchar_t> wide(static_cast<size_t>(nWide));
    ::MultiByteToWideChar(CP_ACP, 0, strPath, -1, wide.data(), nWide);
    const LCID lcid = ::GetThreadLocale();
    // The first call returns the key's size in bytes; LCMAP_SORTKEY writes bytes through the
    // LPWSTR parameter, hence the cast on the second call.
    int nKey = ::LCMapStringW(lcid, LCMAP_SORTKEY | NORM_IGNORECASE, wide.data(), -1, nullptr, 0);
    if (nKey <= 0)
        return key;
    key.resize(size_t(nKey));
    if (::LCMapStringW(lcid, LCMAP_SORTKEY | NORM_IGNORECASE, wide.data(), -1,
                       reinterpret_cast<LPWSTR>(key.data()), nKey) <= 0)
        key.clear();
    return key;
}

} // namespace

void SortBatch(CList<ImageItem*, ImageItem* const&>& batch)
{
    struct Entry
    {
        std::vector<unsigned char> key;
        ImageItem* pItem;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(batch.GetCount()));
    bool bKeys = true;
    for (POSITION pos = batch.GetHeadPosition(); pos;) {
        ImageItem* pItem = batch.GetNext(pos);
        // After the first empty key no more keys are built, and the whole batch is sorted with
        // ImageItemPathLess.
        entries.push_back({bKeys ? CaseInsensitiveSortKey(pItem->m_strPath) : std::vector<unsigned char>(), pItem});
        bKeys = bKeys && !entries.back().key.empty();
    }
    if (bKeys) {
        // Stable: items with equal keys keep the order the search returned them in.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return std::lexicographical_compare(a.key.begin(), a.key.end(), b.key.begin(), b.key.end());
        });
    } else {
        const ImageItemPathLess less;
        std::stable_sort(entries.begin(), entries.end(),
                         [&less](const Entry& a, const Entry& b) { return less(a.pItem, b.pItem) != FALSE; });
    }
    // The sorted pointers are written back into the existing positions, so the list keeps its
    // count and nodes.
    POSITION pos = batch.GetHeadPosition();
    for (const Entry& e : entries) {
        batch.SetAt(pos, e.pItem);
        batch.GetNext(pos);
    }
}

// Every item is deleted and the list emptied, so no pointer from it may be used afterwards.
void DeleteBatch(CList<ImageItem*, ImageItem* const&>& batch)
{
    for (POSITION pos = batch.GetHeadPosition(); pos;)
        delete batch.GetNext(pos);
    batch.RemoveAll();
}
