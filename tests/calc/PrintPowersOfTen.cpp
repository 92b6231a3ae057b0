// SPDX-License-Identifier: MIT
// Prints the power-of-ten tables of calc/src/PowerOfTenScaling.cpp: each
// entry the Number nearest to its power of ten, computed exactly with GMP,
// written as bits so that no compiler's reading of a decimal literal and no
// CPU's long double takes part. Run it and paste its output into the file
// when the tables' layout changes; calc_tests checks every entry anyway.
//
//   print_powers_of_ten > tables.txt
#include <cinttypes>
#include <cstdio>

#include "ExactNumberModel.h"

namespace {

void PrintTable(const char* name, int count, int step) {
    std::printf("const Number %s[%d] = {\n", name, count);
    for (int i = 0; i < count; ++i) {
        const model::NumberBits bits = model::Decode(model::NearestPowerOfTen(i * step));
        std::printf("    Number::FromParts(false, 0x%04x, 0x%016" PRIx64 "),  // 1e%d\n", bits.biasedExponent,
                    bits.significand, i * step);
    }
    std::printf("};\n\n");
}

}  // namespace

int main() {
    PrintTable("kPowersOfTenUnits", 32, 1);
    PrintTable("kPowersOfTenThirtyTwos", 16, 32);
    PrintTable("kPowersOfTenFiveTwelves", 10, 512);
}
