// The toolkit as one include, for the code that uses most of it.
#pragma once

#include "CBitmap.h"
#include "CButtonState.h"
#include "CColor.h"
#include "CControl.h"
#include "CDrawContext.h"
#include "CFontDesc.h"
#include "CFrame.h"
#include "CGeometry.h"
#include "CGraphicsTransform.h"
#include "COffscreenContext.h"
#include "CVSTGUITimer.h"
#include "CView.h"
#include "CViewContainer.h"
#include "IPlatformFrame.h"
