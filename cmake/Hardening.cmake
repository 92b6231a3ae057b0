# SPDX-License-Identifier: MIT
# Debian's hardening flags, as dpkg-buildflags gives them to every package
# Debian builds (all its hardening features on): the fortified C library
# functions, the stack protector and stack clash protection, control-flow
# protection (-fcf-protection on x86-64, -mbranch-protection on arm64), and
# a read-only relocation table bound at start-up (relro, bind now), and the
# format string warnings. Every
# Linux build on a machine with dpkg-buildflags gets them, a distributor's
# plain one too, for the machine the compiler builds for (a cross build for
# arm64 gets arm64's).
#
# Taken from dpkg-buildflags are only these: its optimisation and debug
# flags stay the build type's, its -Werror=... stays out (warnings become
# errors only on request), and the fortification is defined only where the
# build type optimises, which it needs. The sanitizer builds go without the
# fortification alone: AddressSanitizer replaces the very functions that it
# checks. DIZI_FORTIFIED tells whether the build has it.
option(DIZI_HARDENING "Build with Debian's hardening flags, where dpkg-buildflags is found" ON)

find_program(DIZI_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(DIZI_DPKG_BUILDFLAGS)
set(DIZI_FORTIFIED OFF)
if(NOT DIZI_HARDENING OR NOT DIZI_DPKG_BUILDFLAGS OR NOT CMAKE_SYSTEM_NAME STREQUAL Linux)
  return()
endif()

set(hardening_environment DEB_BUILD_MAINT_OPTIONS=hardening=+all)
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE host_architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  list(APPEND hardening_environment DEB_HOST_ARCH=${host_architecture})
endif()

set(hardening_compile_flags "")
set(hardening_link_flags "")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${hardening_environment}
                          ${DIZI_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(STATUS "dpkg-buildflags --get ${kind} failed: building without Debian's hardening flags")
    return()
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE=")
      # A distributor's own (debhelper passes them in CXXFLAGS) stays as it
      # is; a second, other level would only be redefined.
      if(CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE" OR DIZI_SANITIZE OR DIZI_BUILD_FUZZERS)
        continue()
      endif()
      list(APPEND hardening_compile_flags "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${flag}>")
      if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
        set(DIZI_FORTIFIED ON)
      endif()
    elseif(flag MATCHES "^-f(stack-protector|stack-clash-protection|cf-protection)|^-mbranch-protection=|^-Wformat(-security)?$")
      list(APPEND hardening_compile_flags ${flag})
    elseif(flag MATCHES "^-Werror=(format-security)$")
      list(APPEND hardening_compile_flags -W${CMAKE_MATCH_1})  # a warning, not an error
    elseif(flag MATCHES "^-Wl,-z,")
      list(APPEND hardening_link_flags ${flag})
    endif()
  endforeach()
endforeach()

add_compile_options(${hardening_compile_flags})
add_link_options(${hardening_link_flags})
list(JOIN hardening_compile_flags " " shown_compile)
list(JOIN hardening_link_flags " " shown_link)
message(STATUS "Debian's hardening flags: ${shown_compile} ${shown_link}")
