# SPDX-License-Identifier: MIT
# Resources of the Windows program (app/win32/dizidozivuzude.rc): the icon
# MAINICON, the manifest that gives the program its identity, asks for the
# visual styles of Common Controls 6.0.0.0 and declares it DPI aware, and
# the version resource. mingw-w64's windres compiles the script; Linux
# builds never call this.
function(dizi_windows_resources target)
  set(resource_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../app/win32)
  set(script ${resource_dir}/dizidozivuzude.rc)
  target_sources(${target} PRIVATE ${script})
  # The resource compiler reads these files but CMake does not see that.
  set_property(SOURCE ${script} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
               ${resource_dir}/dizidozivuzude.manifest
               ${resource_dir}/../icons/mainicon.ico)
endfunction()
