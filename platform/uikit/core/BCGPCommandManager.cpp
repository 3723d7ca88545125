/*
 * Keeps two maps from command id to image index, one for toolbar images and one for user images. A
 * lookup gives -1 when the command is absent. SetCmdImage ignores command 0 and negative indices.
 * GetCmdMgr hands out one function-local static instance.
 */
#include "uikit/core/BCGPCommandManager.h"

int CBCGPCommandManager::GetCmdImage(UINT uiCmd, BOOL bUserImage) const
{
    const std::map<UINT, int>& images = bUserImage ? m_userImages : m_images;
    auto it = images.find(uiCmd);
    return it == images.end() ? -1 : it->second;
}

void CBCGPCommandManager::SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage)
{
    if (uiCmd == 0 || iImage < 0)
        return;
    (bUserImage ? m_userImages : m_images)[uiCmd] = iImage;
}

void CBCGPCommandManager::ClearCmdImage(UINT uiCmd)
{
    m_images.erase(uiCmd);
    m_userImages.erase(uiCmd);
}

void CBCGPCommandManager::ClearAllCmdImages()
{
    m_images.clear();
    m_userImages.clear();
}

CBCGPCommandManager* GetCmdMgr()
{
    static CBCGPCommandManager manager;
    return &manager;
}
