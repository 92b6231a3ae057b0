// SPDX-License-Identifier: MIT
// What the application object does with an error that escapes a handler,
// whatever the platform shows it with.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

class Exception;


// The text an error box shows for `message`: a full stop is appended when the
// last byte, compared unsigned, lies above "." (a letter, a digit, ":" or
// any byte above 127); a message ending in ".", "!", ")" or a blank, and the
// empty message, stay as they are.
std::string ApplyFullStopRule(std::string_view message);

// Call from inside a catch block. Hands the error to `show` as an Exception,
// wrapping what is not one (which no path of the program raises) so it is
// shown rather than lost.
void RouteCurrentException(const std::function<void(const Exception&)>& show);
