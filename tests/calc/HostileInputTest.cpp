// SPDX-License-Identifier: MIT
// Whatever lands in an input field (pasted, not typed) must either convert or
// raise EConvertError quoting the whole text, never another exception, a
// crash or a hang: the error box is the only way the user learns what was
// wrong with the text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/Errors.h"
#include "SeparatorGuard.h"
#include "calc/NumberText.h"

namespace {

class HostileInput : public ::testing::Test {
protected:
    // Converts or fails as the text promises; returns whether it converted.
    static bool ConvertsOrQuotesTheWholeText(const std::string& text) {
        try {
            StrToFloat(text);
            return true;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + text + "' ist kein gültiger Gleitkommawert")
                << "text of " << text.size() << " characters";
            return false;
        }
    }

private:
    SeparatorGuard comma_{','};
};

TEST_F(HostileInput, AnyBytesOfAnyLengthConvertOrQuoteTheText) {
    std::mt19937_64 rng(31337);
    // Mostly characters of the grammar, so that many texts get far into it.
    const std::string alphabet = std::string("0123456789,,..  +-eE") + std::string("\0\t\xFF\x80\xC3\xA4x'%", 9);
    for (int i = 0; i < 20000; ++i) {
        const std::size_t length = rng() % (i % 100 == 0 ? 2000 : 30);
        std::string text;
        for (std::size_t j = 0; j < length; ++j) {
            text += i % 3 == 0 ? static_cast<char>(rng() & 0xFF) : alphabet[rng() % alphabet.size()];
        }
        ConvertsOrQuotesTheWholeText(text);
    }
}

TEST_F(HostileInput, TextsOfAMillionCharacters) {
    const std::size_t million = 1000000;
    const std::string digits(million, '7');
    const std::string zeros(million, '0');
    const std::string spaces(million / 2, ' ');

    struct Case {
        std::string name;
        std::string text;
        bool converts;
        Number value;  // when it converts
    };
    const Case cases[] = {
        {"digits", digits, false, 0},  // beyond the largest Number
        {"zeros", zeros, true, 0},
        {"one and zeros after the comma", "1," + zeros, false, 0},  // v itself overflows
        {"digits after the comma", "0," + digits, false, 0},  // the accumulator overflows first
        {"zeros then a one after the comma", "0," + zeros + "1", true, 0},  // 10^-1000001 is 0
        {"spaces around a number", spaces + "5" + spaces, true, 5},
        {"junk", std::string(million, 'x'), false, 0},
        {"NUL bytes", std::string(million, '\0'), false, 0},
        {"non-ASCII bytes", std::string(million, '\xE4'), false, 0},
        {"digits with a NUL at the end", zeros + std::string(1, '\0'), false, 0},
        {"exponent digits", "1E" + digits, false, 0},  // the fourth digit is left over
        {"separators", std::string(million, ','), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool converted = ConvertsOrQuotesTheWholeText(c.text);
        EXPECT_EQ(converted, c.converts);
        if (converted && c.converts) {
            EXPECT_EQ(StrToFloat(c.text), c.value);
        }
    }
}

}  // namespace
