// CBCGPCommandManager: the kit's record of the image that each command's button shows,
// filled as toolbars load their resources; buttons made later take their images from it.
#pragma once

#include "framework/Framework.h"

#include <map>

class CBCGPCommandManager
{
public:
    CBCGPCommandManager() = default;
    CBCGPCommandManager(const CBCGPCommandManager&) = delete;
    CBCGPCommandManager& operator=(const CBCGPCommandManager&) = delete;

    // Image index of the command in the toolbars' image set (or in the user images), -1
    // when it has none.
    int GetCmdImage(UINT uiCmd, BOOL bUserImage = FALSE) const;
    void SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage);
    void ClearCmdImage(UINT uiCmd);
    void ClearAllCmdImages();

private:
    std::map<UINT, int> m_images;
    std::map<UINT, int> m_userImages;
};

// The kit's one command manager.
CBCGPCommandManager* GetCmdMgr();
#define CMD_MGR (*GetCmdMgr())
