// SPDX-License-Identifier: MIT
#include "PropertyCheck.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

std::string Quoted(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    out += '"';
    return out;
}

std::string RejectionMessage(std::string_view text) {
    // Appended in order: a literal put before a string makes GCC 12 at -O3
    // see a false overlap (-Wrestrict).
    std::string message = "'";
    message += text;
    message += "' ist kein gültiger Gleitkommawert";
    return message;
}

void PropertyFailed(std::string_view property, std::string_view details) {
    std::fprintf(stderr, "\n*** Property failed: %.*s\n%.*s\n", static_cast<int>(property.size()),
                 property.data(), static_cast<int>(details.size()), details.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzzing
