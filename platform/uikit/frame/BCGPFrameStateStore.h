// CBCGPFrameStateStore: what a frame of the kit asks of the saved state (its placement before
// it is created, the state of its bars and panes once loaded and when it closes). The
// application's workspace is the store; the frame knows it only through this.
#pragma once

#include "framework/Framework.h"

class CBCGPFrameWnd;

class CBCGPFrameStateStore
{
public:
    CBCGPFrameStateStore() = default;
    virtual ~CBCGPFrameStateStore() = default;
    CBCGPFrameStateStore(const CBCGPFrameStateStore&) = delete;
    CBCGPFrameStateStore& operator=(const CBCGPFrameStateStore&) = delete;

    virtual BOOL ApplyWindowPlacement(CFrameWnd* pFrame, CREATESTRUCTA& cs) = 0;
    virtual BOOL LoadState(CBCGPFrameWnd* pFrame) = 0;
    virtual BOOL SaveState(CBCGPFrameWnd* pFrame) = 0;
    // The frame's bar with control id nID is gone for good (a toolbar the user deleted):
    // whatever is saved of it goes too.
    virtual void ForgetBarState(CBCGPFrameWnd* pFrame, UINT nID) = 0;

    // Whether the state of this frame is the workspace's: the application's main frame,
    // or a frame made while there is none yet.
    static BOOL IsWorkspaceFrame(const CFrameWnd* pFrame);
};

// The store the kit's frames use (the application's workspace), or nullptr.
CBCGPFrameStateStore* BCGPGetFrameStateStore();
void BCGPSetFrameStateStore(CBCGPFrameStateStore* pStore);
