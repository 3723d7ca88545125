/*
 * Implements message lookup, message display and the throw helpers for the exception classes.
 * GetErrorMessage and ReportError both read the virtual GetMessageText, which subclasses override
 * to supply their text. The throw helpers allocate with new and throw the pointer, so a catcher
 * ends its use with Delete. AfxCopyTextBounded does the bounded, double-byte-aware copy for
 * GetErrorMessage.
 */
#include "framework/Exception.h"
#include "framework/App.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

size_t AfxCopyTextBounded(LPSTR dest, size_t nMax, LPCSTR src) noexcept
{
    // A null buffer or zero size has no room even for the terminator, so nothing is written and 0
    // is returned.
    if (!dest || nMax == 0)
        return 0;
    size_t n = 0;
    if (src) {
        size_t len = std::strlen(src);
        // Counts whole characters, so a cut never splits a lead/trail pair. Example with nMax 4
        // and src made of a single-byte character, a pair and another single byte: n goes 0→1→3,
        // then 3+1 > 3 stops it at 3.
        while (n < len) {
            // A lead byte that is the last byte of src counts as a single byte.
            size_t step = (::IsDBCSLeadByte(static_cast<BYTE>(src[n])) && n + 1 < len) ? 2 : 1;
            if (n + step > nMax - 1)
                break;
            n += step;
        }
        std::memcpy(dest, src, n);
    }
    // Also reached for a null src, which gives an empty string and returns 0.
    dest[n] = '\0';
    return n;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    CString text = GetMessageText();
    AfxCopyTextBounded(lpszError, nMaxError, text);
    // The result reflects the full text, not what fitted, so a message cut to nothing by nMaxError
    // 1 still returns TRUE.
    return !text.IsEmpty();
}

int CException::ReportError(UINT nType, UINT nMessageID) const
{
    CString text = GetMessageText();
    // Falls back from the object's own text to string resource nMessageID, then to a fixed text,
    // so the box is never empty.
    if (text.IsEmpty() && nMessageID)
        text.LoadString(nMessageID);
    if (text.IsEmpty())
        text = "未知错误。";
    CWinApp* pApp = AfxGetApp();
    return AfxShowMessageBox(::GetActiveWindow(), text, pApp ? pApp->m_pszAppName : nullptr, nType);
}

void CException::Delete() noexcept
{
    // Objects made with bAutoDelete FALSE, such as a CMemoryException not on the heap, outlive
    // Delete.
    if (m_bAutoDelete)
        delete this;
}

CString CFileException::GetMessageText() const
{
    static const char* const kCauses[] = {
        "没有出现错误。",
        "访问 %s 时发生未知错误。",
        "未找到 %s。",
        "%s 包含无效路径。",
        "无法访问 %s，因为打开的文件太多。",
        "拒绝访问 %s。",
        "文件句柄无效。",
        "无法删除当前工作目录。",
        "无法创建 %s，因为目录已满。",
        "在 %s 上查找失败。",
        "访问 %s 时出现硬件 I/O 错误。",
        "访问 %s 时出现共享冲突。",
        "访问 %s 时出现锁定冲突。",
        "访问 %s 时磁盘已满。",
        "试图越过 %s 的结尾访问。",
    };
    // The table follows the cause enum's order; any out-of-range cause, negative ones included,
    // uses the genericException entry.
    int cause = (m_cause >= 0 && m_cause < int(sizeof kCauses / sizeof kCauses[0])) ? m_cause : genericException;
    CString name = m_strFileName.IsEmpty() ? CString("未命名文件") : m_strFileName;
    CString text;
    text.Format(kCauses[cause], name.GetString());
    return text;
}

void AfxThrowMemoryException()
{
    // Thrown as a pointer; the catcher calls Delete.
    throw new CMemoryException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}
