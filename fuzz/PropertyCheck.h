// SPDX-License-Identifier: MIT
// What the fuzz targets do when a property fails: say which one, show the
// texts involved with every byte visible, and abort, so that libFuzzer (or
// the corpus replay in the tests) reports the input as a crash and keeps it.
#pragma once

#include <string>
#include <string_view>

namespace fuzzing {

// The text in double quotes, with bytes outside printable ASCII as \xNN.
std::string Quoted(std::string_view text);

// The message StrToFloat must raise for a rejected text.
std::string RejectionMessage(std::string_view text);

[[noreturn]] void PropertyFailed(std::string_view property, std::string_view details);

}  // namespace fuzzing
