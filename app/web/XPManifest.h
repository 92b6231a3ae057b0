// SPDX-License-Identifier: MIT
// Stands for the desktop's visual-styles manifest; a page has no such
// thing, so it has no element and no behaviour.
#pragma once

#include "web/Control.h"

class TXPManifest : public TObject {
public:
    TXPManifest(TWinControl*, const TDesign&) {}
};
