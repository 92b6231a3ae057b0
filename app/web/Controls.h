// SPDX-License-Identifier: MIT
// The web layer as the window code sees it: the controls the form
// description creates, the application object and the neutral types.
#pragma once

#include "web/Application.h"
#include "web/Bevel.h"
#include "shared/Colour.h"
#include "web/Edit.h"
#include "web/Form.h"
#include "web/Image.h"
#include "web/Label.h"
#include "web/Panel.h"
#include "web/StatusBar.h"
#include "base/HandlerTypes.h"
#include "web/XPManifest.h"
