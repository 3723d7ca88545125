// CBCGPUserToolBar: a toolbar the user makes in the customisation dialog. It starts empty,
// takes one of the control ids that the application reserves for such toolbars, is titled
// with the name the user gave it and lives with its window: the object deletes itself when
// the window is destroyed (with its frame, or when the user deletes it).
#pragma once

#include "uikit/bars/BCGPToolBar.h"

#include <vector>

class CBCGPUserToolBar : public CBCGPToolBar
{
    DECLARE_DYNAMIC(CBCGPUserToolBar)

public:
    CBCGPUserToolBar() = default;

    // --- The reserved control ids
    // The ids of user toolbars, uiFirst to uiLast (0 and 0, or a reversed range: none can
    // be made).
    static void SetIDRange(UINT uiFirst, UINT uiLast);
    static UINT GetFirstID();
    static UINT GetLastID();
    static BOOL IsUserToolbarID(UINT nID);

    // --- The frame's user toolbars
    // Those of pFrame, by id.
    static std::vector<CBCGPUserToolBar*> GetFrameToolbars(CWnd* pFrame);
    static CBCGPUserToolBar* FindFrameToolbar(CWnd* pFrame, UINT nID);
    // The lowest reserved id that no bar of pFrame has, or 0 when all are taken.
    static UINT GetFreeID(CWnd* pFrame);

    // Makes a user toolbar in pFrame: empty, visible, able to dock anywhere, docked at the
    // frame's default place, with the customisation entry that the frame's other toolbars
    // have. nullptr when nID is not reserved or already taken, or the window cannot be made.
    static CBCGPUserToolBar* CreateUserToolBar(CFrameWnd* pFrame, UINT nID, LPCSTR lpszName);
    // Destroys the toolbar, and with it this object; the frame's saved state forgets it.
    void DeleteUserToolBar();

protected:
    void PostNcDestroy() override;

private:
    bool m_bDeleteWithWindow = false;
};
