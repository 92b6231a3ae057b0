// SPDX-License-Identifier: MIT
#include "calc/NumberText.h"

namespace {
// One thread reads and writes it: the window's, between two events.
char g_decimalSeparator = ',';
}  // namespace

char DecimalSeparator() noexcept { return g_decimalSeparator; }

void SetDecimalSeparator(char separator) noexcept { g_decimalSeparator = separator; }

char DecimalSeparatorFromLocaleSymbol(std::string_view symbol) noexcept {
    return symbol.size() == 1 ? symbol.front() : '.';
}
