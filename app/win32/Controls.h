// SPDX-License-Identifier: MIT
// The Win32 layer as the window code sees it: the controls the form
// description creates, the application object and the neutral types.
#pragma once

#include "win32/Application.h"
#include "win32/Bevel.h"
#include "shared/Colour.h"
#include "win32/Edit.h"
#include "win32/Form.h"
#include "win32/Image.h"
#include "win32/Label.h"
#include "win32/Panel.h"
#include "win32/StatusBar.h"
#include "win32/Types.h"
#include "win32/XPManifest.h"
