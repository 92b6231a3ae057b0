# SPDX-License-Identifier: MIT
# Resources of a Windows build of the program (app/windows/dizidozivuzude.rc):
# the icon MAINICON, the manifest that gives the program its identity and asks
# for the visual styles of Common Controls 6.0.0.0, and the version resource.
# A Windows toolchain compiles the script with its resource compiler (rc.exe
# or windres); Linux builds never call this.
function(dizi_windows_resources target)
  set(windows_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../app/windows)
  set(script ${windows_dir}/dizidozivuzude.rc)
  target_sources(${target} PRIVATE ${script})
  # The resource compiler reads these files but CMake does not see that.
  set_property(SOURCE ${script} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
               ${windows_dir}/dizidozivuzude.manifest
               ${windows_dir}/../icons/mainicon.ico)
  if(MSVC)
    # The manifest comes from the resource script; a second one from the
    # linker would clash with it.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
