// SPDX-License-Identifier: MIT
// The controls of the platform layer the window is built on: the controls,
// the application object and the neutral types the handlers take (TObject,
// Word, TShiftState). The window's code is the same on every layer; the
// build names the layer with one definition (app/CMakeLists.txt,
// app/win32/CMakeLists.txt, app/web/CMakeLists.txt), and this is the one
// place that turns it into the layer's folder.
#pragma once

#if defined(DIZI_LAYER_QT)
#include "qt/Controls.h"
#elif defined(DIZI_LAYER_WIN32)
#include "win32/Controls.h"
#elif defined(DIZI_LAYER_WEB)
#include "web/Controls.h"
#else
#error "The build names the window's layer: DIZI_LAYER_QT, DIZI_LAYER_WIN32 or DIZI_LAYER_WEB"
#endif
