# SPDX-License-Identifier: MIT
# Sourced by the scripts and tests that need programs from outside the build.
#
#   skip_unless_installed GROUP TOOL[:PACKAGE]...
#       Ends the caller with CTest's skip code, 77, where a tool is missing:
#       a machine without it says nothing about the program. The line names
#       each missing tool, its Debian package where that is named otherwise,
#       and the group of scripts/install-deps.sh that installs it.

skip_unless_installed() {
  local group=$1 tool missing=()
  shift
  for tool in "$@"; do
    if ! command -v "${tool%%:*}" >/dev/null; then
      if [[ $tool == *:* ]]; then
        missing+=("${tool%%:*} (package ${tool#*:})")
      else
        missing+=("$tool")
      fi
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local list
    list=$(printf '%s, ' "${missing[@]}")
    echo "SKIP: not installed: ${list%, }; scripts/install-deps.sh $group installs it"
    exit 77
  fi
}
