// SPDX-License-Identifier: MIT
#include "shared/CaptionFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// A figure taken apart: "-1234,5678E-15" -> "-", "1234", "5678", "E-15".
struct Figure {
    std::string_view sign;
    std::string_view whole;
    std::string_view fraction;
    bool hasSeparator = false;
    std::string_view exponent;  // with its "E"
};

std::optional<Figure> FigureOf(std::string_view text, char separator) {
    Figure figure;
    if (!text.empty() && text.front() == '-') {
        figure.sign = text.substr(0, 1);
        text.remove_prefix(1);
    }
    const std::size_t e = text.find_first_of("Ee");
    if (e != std::string_view::npos) {
        figure.exponent = text.substr(e);
        std::string_view digits = figure.exponent.substr(1);
        if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
        // Exponents have at most four digits; a longer one is no figure of ours.
        if (digits.empty() || digits.size() > 6 || !AllDigits(digits)) return std::nullopt;
        text = text.substr(0, e);
    }
    const std::size_t sep = text.find(separator);
    figure.whole = text.substr(0, sep);
    if (sep != std::string_view::npos) {
        figure.hasSeparator = true;
        figure.fraction = text.substr(sep + 1);
    }
    if (figure.whole.empty() || !AllDigits(figure.whole) || !AllDigits(figure.fraction)) return std::nullopt;
    return figure;
}

// Adds one to the last digit of `digits`, carrying; returns whether the carry
// ran out at the front ("99" -> "00", true).
bool Increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The scales a layer draws: 1 - k * step.
class ScaleSteps {
public:
    explicit ScaleSteps(const CaptionScales& scales)
        : step_(scales.step > 1.0 / 1024 && scales.step <= 1.0 ? scales.step : 1.0 / 64) {
        // The smallest drawable scale at or above the floor, with room for
        // the rounding error of 1 - k * step.
        const double floor = scales.floor > 0 && scales.floor <= 1 ? scales.floor : 1.0;
        floorStep_ = static_cast<int>(std::floor((1.0 - floor) / step_ + 1e-9));
    }
    double At(int k) const { return 1.0 - k * step_; }
    int FloorStep() const { return floorStep_; }
    // The last step that still gives a scale above zero.
    int LastStep() const { return static_cast<int>(std::ceil(1.0 / step_ - 1e-9)) - 1; }

private:
    double step_;
    int floorStep_;
};

}  // namespace

std::string RoundedFigure(std::string_view text, int decimals, char separator) {
    const std::optional<Figure> figure = FigureOf(text, separator);
    if (!figure || decimals < 0 || figure->fraction.size() <= static_cast<std::size_t>(decimals)) {
        return std::string(text);
    }
    const auto kept = static_cast<std::size_t>(decimals);
    // The whole and kept decimal digits as one string, rounded on the first
    // dropped digit: half away from zero, whatever the sign.
    std::string digits = std::string(figure->whole) + std::string(figure->fraction.substr(0, kept));
    std::size_t wholeLength = figure->whole.size();
    std::string exponent(figure->exponent);
    if (figure->fraction[kept] >= '5' && Increment(digits)) {
        digits.insert(digits.begin(), '1');
        ++wholeLength;
        // A scientific mantissa stays below ten: 9,99996E15 -> 10,0000E15
        // -> 1,0000E16, with the decimals asked for.
        if (!exponent.empty()) {
            --wholeLength;
            digits.pop_back();
            const bool negative = exponent.size() > 1 && exponent[1] == '-';
            long value = 0;
            for (const char c : std::string_view(exponent).substr(negative ? 2 : 1)) value = value * 10 + (c - '0');
            exponent = exponent.substr(0, 1) + std::to_string((negative ? -value : value) + 1);
        }
    }
    std::string rounded(figure->sign);
    rounded += digits.substr(0, wholeLength);
    if (kept > 0) {
        rounded += separator;
        rounded += digits.substr(wholeLength);
    }
    rounded += exponent;
    return rounded;
}

DrawnCaption FitCaption(std::string_view caption, double labelWidth, char separator, const CaptionWidth& width,
                        CaptionScales scales) {
    const auto fits = [&](std::string_view text, double scale) { return width(text, scale) <= labelWidth; };
    if (labelWidth <= 0 || fits(caption, 1.0)) return {std::string(caption), 1.0, false};

    // The pad spaces go first, one by one, at the design size.
    std::string_view text = caption;
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
        if (fits(text, 1.0)) return {std::string(text), 1.0, false};
    }
    text = WithoutTrailingSpaces(caption);

    const ScaleSteps steps(scales);
    for (int k = 1; k <= steps.FloorStep(); ++k) {
        if (fits(text, steps.At(k))) return {std::string(text), steps.At(k), false};
    }

    // At the floor, as many decimals as fit.
    const double floor = steps.At(steps.FloorStep());
    std::string shown(text);
    if (const std::optional<Figure> figure = FigureOf(text, separator)) {
        for (int decimals = static_cast<int>(figure->fraction.size()); decimals-- > 0;) {
            shown = RoundedFigure(text, decimals, separator);
            if (fits(shown, floor)) return {shown, floor, true};
        }
    }
    const bool shortened = shown != text;

    // The sign and the whole part are drawn whatever it takes.
    int k = steps.FloorStep() + 1;
    for (; k < steps.LastStep(); ++k) {
        if (fits(shown, steps.At(k))) break;
    }
    return {shown, steps.At(std::min(k, steps.LastStep())), shortened};
}
