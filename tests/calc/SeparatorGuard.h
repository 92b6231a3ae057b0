// SPDX-License-Identifier: MIT
// Sets the decimal separator for the lifetime of a test and puts the old
// one back, so that one test's separator never leaks into the next.
#pragma once

#include "calc/NumberText.h"

class SeparatorGuard {
public:
    explicit SeparatorGuard(char separator) : saved_(DecimalSeparator()) { SetDecimalSeparator(separator); }
    ~SeparatorGuard() { SetDecimalSeparator(saved_); }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

private:
    char saved_;
};
