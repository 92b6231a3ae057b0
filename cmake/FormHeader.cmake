# SPDX-License-Identifier: MIT
# The header the Win32 and the web layer build the window from, generated
# at build time from the one form description (app/window/Unit_Tarvanel.ui) by
# the layer's generator (scripts/ui-to-win32.py, scripts/ui-to-web.py).
#
#   dizi_form_header(<generator> <layer name>)
#
# sets form_header (the header, to list among the sources) and
# form_header_dir (to put on the include path) in the caller's scope.
set(DIZI_FORM_HEADER_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

function(dizi_form_header generator layer)
  find_program(DIZI_PYTHON3 python3 REQUIRED)
  set(description ${DIZI_FORM_HEADER_ROOT}/app/window/Unit_Tarvanel.ui)
  set(scripts ${DIZI_FORM_HEADER_ROOT}/scripts)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(header ${dir}/ui_Unit_Tarvanel.h)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${DIZI_PYTHON3} ${scripts}/${generator} ${description} ${header}
    DEPENDS ${description} ${scripts}/${generator} ${scripts}/form_description.py
    COMMENT "Generating the ${layer} window from Unit_Tarvanel.ui"
    VERBATIM)
  set(form_header ${header} PARENT_SCOPE)
  set(form_header_dir ${dir} PARENT_SCOPE)
endfunction()
