# SPDX-License-Identifier: MIT
# The Debian package, made by `cpack -G DEB` in the build directory after a
# build: dizidozivuzude_<version>_<arch>.deb with everything that
# `cmake --install` puts under /usr, the binary stripped.
include(GNUInstallDirs)

set(packaging_dir ${CMAKE_CURRENT_LIST_DIR}/../packaging)
set(compressed_dir ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${compressed_dir})

# Compresses a file at configure time with gzip -9n (maximum compression, no
# name or time stamp), the form Debian's policy and lintian expect.
function(dizi_gzip source output)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${output}
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

dizi_gzip(${packaging_dir}/dizidozivuzude.1 ${compressed_dir}/dizidozivuzude.1.gz)
dizi_gzip(${packaging_dir}/dizidozivuzude-headless.1 ${compressed_dir}/dizidozivuzude-headless.1.gz)
install(FILES ${compressed_dir}/dizidozivuzude.1.gz ${compressed_dir}/dizidozivuzude-headless.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The run without a display, as a command: dizidozivuzude-headless starts the
# installed program through scripts/run-headless.sh, kept with its library
# in the program's own libexec folder.
set(headless_dir ${CMAKE_INSTALL_LIBEXECDIR}/dizidozivuzude)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/run-headless.sh DESTINATION ${headless_dir})
install(FILES ${PROJECT_SOURCE_DIR}/scripts/lib/x-session.sh DESTINATION ${headless_dir}/lib)
install(PROGRAMS ${packaging_dir}/dizidozivuzude-headless DESTINATION ${CMAKE_INSTALL_BINDIR})

# A stripped install (cpack, cmake --install --strip) also drops the
# compilers' version notes, as Debian's own packages do (dh_strip).
string(CONFIGURE [[
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "@CMAKE_OBJCOPY@" --remove-section=.comment --remove-section=.note
                            "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/dizidozivuzude"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
]] strip_notes @ONLY)
install(CODE "${strip_notes}")

# Debian's policy wants these two in every package: the copyright and, for a
# package without a Debian revision (a native one), changelog.gz.
dizi_gzip(${packaging_dir}/debian/changelog ${compressed_dir}/changelog.gz)
install(FILES ${packaging_dir}/debian/copyright ${compressed_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dizidozivuzude)
# lintian's note on fortification that does not apply (the file says why).
install(FILES ${packaging_dir}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME dizidozivuzude)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dizidozivuzude)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dizidozivuzude developers")
set(CPACK_PACKAGE_CONTACT "Dizidozivuzude developers <dizidozivuzude@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for buying more shares of a stock")
set(CPACK_PACKAGE_DESCRIPTION
"Dizidozivuzude is a small German desktop calculator for an investor who
already holds shares of one stock and thinks about buying more of it at
today's price.

From the number of shares held, their purchase price, today's price and
the number of shares to buy it shows, on every keystroke, the purchase
value, the current value, the gain or loss in per cent and in euro, the
value of the new shares, the shares and the value after the purchase,
the gain or loss after the purchase and the new average price. Gains are
shown in green, losses in red. Nothing is stored.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the install creates get 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# CPack names the build machine's architecture; a cross build (for arm64, say)
# packages for the one its compiler targets, in Debian's name for it.
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE debian_architecture OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_architecture})
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/dizidozivuzude")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries come from dpkg-shlibdeps on the binary. Qt loads its platform
# plugins at run time, so shlibdeps cannot see them: without qt6-qpa-plugins
# (which libqt6gui6 only recommends) the program cannot open a window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The fonts the window is designed in, Arial's metrics: Liberation Sans, or
# Arimo of the Chrome OS fonts (both named so on Debian 12 and 13); Qt's
# German texts for the context menu (English without them); and Qt's Wayland
# platform, used only on a Wayland session without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation | fonts-croscore, qt6-translations-l10n, qt6-wayland")
# dizidozivuzude-headless: the virtual display, its VNC server and the
# window manager on it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb, xauth, x11vnc, openbox")

include(CPack)
