# SPDX-License-Identifier: MIT
# npm packages for the browser tests and benchmarks, installed into a
# folder of the build, never into the sources. Sourced, not run.
#
#   npm_tools FOLDER PACKAGE@VERSION...
#       Installs the packages into FOLDER/node_modules, once: only where one
#       of them is missing there. Says so and returns non-zero where npm is
#       missing or cannot fetch them; the callers' tests then skip.

npm_tools() {
  local folder=$1 package name missing=false
  shift
  for package in "$@"; do
    name=${package%@*}
    [ -f "$folder/node_modules/$name/package.json" ] || missing=true
  done
  $missing || return 0
  if ! command -v npm >/dev/null; then
    echo "npm is missing (package npm); $* not installed"
    return 1
  fi
  # One command for all of them: npm prunes what an earlier --no-save
  # installed into the same folder.
  npm install --prefix "$folder" --no-audit --no-fund --no-save --loglevel=error "$@" >/dev/null || {
    echo "$* could not be installed from npm"
    return 1
  }
}
