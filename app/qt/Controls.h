// SPDX-License-Identifier: MIT
// The Qt layer as the window code sees it: the controls the form
// description creates, the application object and the neutral types.
#pragma once

#include "qt/Application.h"
#include "qt/Bevel.h"
#include "qt/Edit.h"
#include "qt/Form.h"
#include "qt/Image.h"
#include "qt/Label.h"
#include "qt/Panel.h"
#include "qt/Resources.h"  // the form description draws its pictures from here
#include "qt/StatusBar.h"
#include "qt/Types.h"
#include "qt/XPManifest.h"
