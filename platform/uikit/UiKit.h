// The user-interface kit: include this for everything.
#pragma once

#include "uikit/BarStyles.h"
#include "uikit/BCGPBaseControlBar.h"
#include "uikit/BCGPCaptionButton.h"
#include "uikit/BCGPDockingControlBar.h"
#include "uikit/BCGPEditCtrl.h"
#include "uikit/BCGPFrameWnd.h"
#include "uikit/BCGPGestureBase.h"
#include "uikit/BCGPMiniFrameWnd.h"
#include "uikit/BCGPTabWnd.h"
#include "uikit/BCGPToolBarImages.h"
#include "uikit/BCGPVisualManager.h"
#include "uikit/BCGPVisualManagerVS2012.h"
#include "uikit/BCGPWnd.h"
