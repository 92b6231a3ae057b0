# SPDX-License-Identifier: MIT
# The exact model of the number texts, the oracle that the calc tests and the
# StrToFloat fuzz target compare the library against. It must never link the
# calc library: it is the independent oracle for it. GMP gives its exact
# arithmetic (Debian: libgmp-dev). Of the library it takes only the Number
# type's header, as the container of sign, exponent and significand.
include_guard(GLOBAL)

find_path(GMP_INCLUDE_DIR gmpxx.h REQUIRED)
find_library(GMP_LIBRARY gmp REQUIRED)
find_library(GMPXX_LIBRARY gmpxx REQUIRED)

add_library(exact_number_model STATIC ${CMAKE_CURRENT_LIST_DIR}/ExactNumberModel.cpp)
target_include_directories(exact_number_model PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${GMP_INCLUDE_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/../../calc/include)
target_link_libraries(exact_number_model PUBLIC ${GMPXX_LIBRARY} ${GMP_LIBRARY})
dizi_strict_target(exact_number_model)
