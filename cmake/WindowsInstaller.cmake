# SPDX-License-Identifier: MIT
# The Windows installer (NSIS, packaging/windows/dizidozivuzude.nsi) as part
# of the Windows build: the target installer makes
# dizidozivuzude-VERSION-setup.exe beside the program with Debian's makensis
# (packaging/windows/MakeInstaller.cmake runs it) and sets
# DIZI_WINDOWS_INSTALLER_FILE. Without makensis there is no installer and
# the build says so.
find_program(DIZI_MAKENSIS makensis)
if(NOT DIZI_MAKENSIS)
  message(STATUS "The installer is left out: makensis is missing (package nsis)")
  return()
endif()
set(DIZI_WINDOWS_INSTALLER_FILE ${PROJECT_BINARY_DIR}/dizidozivuzude-${PROJECT_VERSION}-setup.exe
    CACHE INTERNAL "The Windows installer")
set(nsi ${PROJECT_SOURCE_DIR}/packaging/windows/dizidozivuzude.nsi)
add_custom_command(
  OUTPUT ${DIZI_WINDOWS_INSTALLER_FILE}
  COMMAND ${CMAKE_COMMAND} -DMAKENSIS=${DIZI_MAKENSIS} -DNSI=${nsi} -DEXE=$<TARGET_FILE:dizidozivuzude>
          -DVERSION=${PROJECT_VERSION} -DOUTFILE=${DIZI_WINDOWS_INSTALLER_FILE}
          -P ${PROJECT_SOURCE_DIR}/packaging/windows/MakeInstaller.cmake
  DEPENDS dizidozivuzude ${nsi} ${PROJECT_SOURCE_DIR}/packaging/windows/MakeInstaller.cmake
  COMMENT "Making the installer with NSIS"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${DIZI_WINDOWS_INSTALLER_FILE})
