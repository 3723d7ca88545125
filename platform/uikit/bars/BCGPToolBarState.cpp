// CBCGPToolBar's saved state: its buttons written into and read back from the registry.
#include "uikit/bars/BCGPToolBar.h"

#include "framework/ScopedRegKey.h"
#include "uikit/core/BCGPButtonArchive.h"

#include <memory>
#include <vector>

namespace {

// Limits checked while reading saved data: number of buttons, length of a class name, and size of
// the registry value in bytes.
const int kMaxSavedButtons = 1000;
const int kMaxClassName = 64;
const DWORD kMaxSavedBytes = 1024 * 1024;
const DWORD kStateVersion = 1;

// An empty profile name falls back to the application's registry key and profile. If neither is
// available, the empty result tells the caller there is nowhere to save. With uiID 100 and nIndex
// 2 the key ends in ToolBar-100-2; with a negative index it ends in ToolBar-100.
CString StateKeyPath(LPCSTR lpszProfileName, int nIndex, UINT uiID)
{
    CString strProfile = lpszProfileName;
    if (strProfile.IsEmpty()) {
        CWinApp* pApp = AfxGetApp();
        if (!pApp || !pApp->m_pszRegistryKey || !pApp->m_pszProfileName)
            return CString();
        strProfile.Format("Software\\%s\\%s", pApp->m_pszRegistryKey, pApp->m_pszProfileName);
    }
    CString strKey;
    if (nIndex >= 0)
        strKey.Format("%s\\ToolBar-%u-%d", strProfile.GetString(), uiID, nIndex);
    else
        strKey.Format("%s\\ToolBar-%u", strProfile.GetString(), uiID);
    return strKey;
}

} // namespace

// Layout: version, button count, then for each button its run-time class name followed by the
// fields its own Serialize writes. LoadButtons reads the same sequence.
std::vector<BYTE> CBCGPToolBar::SaveButtons() const
{
    CBCGPButtonArchive ar;
    ar.WriteUInt(kStateVersion);
    ar.WriteUInt(DWORD(m_buttons.size()));
    for (auto& pButton : m_buttons) {
        ar.WriteString(pButton->GetRuntimeClass()->m_lpszClassName);
        pButton->Serialize(ar);
    }
    return ar.GetData();
}

BOOL CBCGPToolBar::LoadButtons(const BYTE* pData, size_t nBytes)
{
    // Buttons are built into a local list, and the toolbar is replaced only after the whole
    // archive has parsed.
    std::vector<std::unique_ptr<CBCGPToolbarButton>> buttons;
    try {
        CBCGPButtonArchive ar(pData, nBytes);
        // Any data that does not match throws CBCGPArchiveError, and the single catch below
        // handles every such case.
        if (ar.ReadUInt() != kStateVersion)
            throw CBCGPArchiveError();
        // The count is bounded by kMaxSavedButtons before any button is created.
        int nCount = ar.ReadCount(kMaxSavedButtons);
        for (int i = 0; i < nCount; ++i) {
            CString strClass = ar.ReadString(kMaxClassName);
            // Only a button class of the run-time class list may be made from saved data.
            CRuntimeClass* pClass = CRuntimeClass::FromName(strClass);
            // The class name is looked up among registered run-time classes and must derive from
            // CBCGPToolbarButton, so saved data can only create button objects.
            if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CBCGPToolbarButton)))
                throw CBCGPArchiveError();
            // CreateObject may return an object that is not a button; it is deleted here so
            // nothing is leaked before throwing.
            CObject* pObject = pClass->CreateObject();
            std::unique_ptr<CBCGPToolbarButton> pButton(DYNAMIC_DOWNCAST(CBCGPToolbarButton, pObject));
            if (!pButton) {
                delete pObject;
                throw CBCGPArchiveError();
            }
            pButton->Serialize(ar);
            buttons.push_back(std::move(pButton));
        }
        // Trailing bytes after the last button also reject the whole archive.
        if (!ar.AtEnd())
            throw CBCGPArchiveError();
    } catch (const CBCGPArchiveError&) {
        // On failure the bar is left empty and LoadButtons returns FALSE; LoadState then restores
        // the original buttons.
        RemoveAllButtons();
        return FALSE;
    }
    RemoveAllButtons();
    for (auto& pButton : buttons)
        AddButton(std::move(pButton), -1);
    AdjustLayout();
    Invalidate();
    RecalcFrameLayout();
    return TRUE;
}

BOOL CBCGPToolBar::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID)
{
    // UINT(-1) means the toolbar's own control id, or 0 when there is no window yet.
    if (uiID == UINT(-1))
        uiID = m_hWnd ? UINT(GetDlgCtrlID()) : 0;
    CString strKey = StateKeyPath(lpszProfileName, nIndex, uiID);
    if (strKey.IsEmpty())
        return FALSE;
    CScopedRegKey key;
    // Creates the key path if it does not exist yet; KEY_WRITE is enough to set the value.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, strKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return FALSE;
    std::vector<BYTE> data = SaveButtons();
    return ::RegSetValueExA(key, "Buttons", 0, REG_BINARY, data.data(), DWORD(data.size())) == ERROR_SUCCESS;
}

BOOL CBCGPToolBar::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID)
{
    if (uiID == UINT(-1))
        uiID = m_hWnd ? UINT(GetDlgCtrlID()) : 0;
    CString strKey = StateKeyPath(lpszProfileName, nIndex, uiID);
    if (strKey.IsEmpty())
        return FALSE;
    CScopedRegKey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    DWORD dwType = 0, cbData = 0;
    // The first query only reads the type and size, so the buffer can be checked against the limit
    // before anything is read.
    if (::RegQueryValueExA(key, "Buttons", nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS)
        return FALSE;
    std::vector<BYTE> data;
    bool bValid = dwType == REG_BINARY && cbData <= kMaxSavedBytes;
    if (bValid) {
        data.resize(cbData);
        // The second read must return exactly the size from the first query; if the value changed
        // in between, it is treated as damaged.
        bValid = ::RegQueryValueExA(key, "Buttons", nullptr, &dwType, data.data(), &cbData) == ERROR_SUCCESS &&
                 cbData == data.size();
    }
    if (bValid && LoadButtons(data.data(), data.size()))
        return TRUE;
    // Damaged saved buttons: start again from the resource.
    RemoveAllButtons();
    // Returns FALSE even after the original buttons are restored, so the caller can tell the saved
    // state was not used.
    RestoreOriginalState();
    return FALSE;
}

BOOL CBCGPToolBar::RemoveStateFromRegistry(LPCSTR lpszProfileName, UINT uiID, int nIndex)
{
    // The parameter order here is uiID then nIndex, unlike SaveState and LoadState. RegDeleteTreeA
    // removes the key and all its subkeys.
    CString strKey = StateKeyPath(lpszProfileName, nIndex, uiID);
    return !strKey.IsEmpty() && ::RegDeleteTreeA(HKEY_CURRENT_USER, strKey) == ERROR_SUCCESS;
}
