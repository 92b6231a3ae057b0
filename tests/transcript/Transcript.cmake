# SPDX-License-Identifier: MIT
# calc_transcript: the transcript program (CalcTranscript.cpp), for every
# build that must compute as the native one does. Expects the calc target.
include_guard(GLOBAL)
add_executable(calc_transcript ${CMAKE_CURRENT_LIST_DIR}/CalcTranscript.cpp)
target_link_libraries(calc_transcript PRIVATE calc)
dizi_strict_target(calc_transcript)
