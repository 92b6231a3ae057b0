// SPDX-License-Identifier: MIT
// The web layer as the window code sees it: the controls the form
// description creates, the application object and the neutral types.
#pragma once

#include "Application.h"
#include "Bevel.h"
#include "Colour.h"
#include "Edit.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "StatusBar.h"
#include "HandlerTypes.h"
#include "XPManifest.h"
