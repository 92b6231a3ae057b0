# SPDX-License-Identifier: MIT
# Makes the installer: cmake -DMAKENSIS=... -DNSI=... -DEXE=... -DVERSION=...
# -DOUTFILE=... -P MakeInstaller.cmake (cmake/WindowsInstaller.cmake runs it).
# Twice: the folder page asks for the space of the program and the
# uninstaller, and the uninstaller is only there once makensis has made it.
set(measure ${OUTFILE}.measure)
file(REMOVE_RECURSE ${measure})
file(MAKE_DIRECTORY ${measure})
set(nsis ${MAKENSIS} -V2 -NOCD -DEXE=${EXE} -DVERSION=${VERSION})
execute_process(COMMAND ${nsis} -DOUTFILE=${measure}/first-pass.exe -DINSTALLED_KB=0
                        -DUNINSTALLER_COPY=${measure}/uninstall.exe ${NSI}
                COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${EXE} exe_bytes)
file(SIZE ${measure}/uninstall.exe uninstaller_bytes)
math(EXPR installed_kb "(${exe_bytes} + ${uninstaller_bytes} + 1023) / 1024")
execute_process(COMMAND ${nsis} -DOUTFILE=${OUTFILE} -DINSTALLED_KB=${installed_kb} ${NSI}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${measure})
file(SIZE ${OUTFILE} setup_bytes)
message(STATUS "Installer: ${OUTFILE} (${setup_bytes} bytes; installs ${installed_kb} KiB)")
