// The class library: include this for everything.
#pragma once

#include "framework/App.h"
#include "framework/CmdTarget.h"
#include "framework/Dc.h"
#include "framework/Dialog.h"
#include "framework/Doc.h"
#include "framework/Exception.h"
#include "framework/FileDialog.h"
#include "framework/Frame.h"
#include "framework/List.h"
#include "framework/Lock.h"
#include "framework/Object.h"
#include "framework/ScopedRegKey.h"
#include "framework/String.h"
#include "framework/Types.h"
#include "framework/View.h"
#include "framework/Wnd.h"
