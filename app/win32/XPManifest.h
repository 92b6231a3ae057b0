// SPDX-License-Identifier: MIT
// Stands for the visual-styles manifest that the program carries in its
// resources (dizidozivuzude.manifest); it has no behaviour at run time.
#pragma once

#include "win32/Control.h"

class TXPManifest : public TObject {
public:
    TXPManifest(TWinControl*, const TDesign&) {}
};
