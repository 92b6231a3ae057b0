// SPDX-License-Identifier: MIT
// The recalculation as the window runs it: from what the window shows now
// (four input texts, nine captions, three colours) to what it is to show
// after the run, with the error that ended the run, if one did. The window
// then changes only the captions and colours that differ, and reports the
// error; the run itself never touches a control.
#pragma once

#include <exception>

#include "calc/FieldRecord.h"

struct RecalculationOutcome {
    // The captions and colours after the run. After an error, the captions
    // written before it hold their new texts and the rest are empty.
    FieldRecord shown;
    // EConvertError, EZeroDivide, EInvalidOp or EOverflow; null for none.
    std::exception_ptr error;
};

RecalculationOutcome Recalculated(FieldRecord now);
