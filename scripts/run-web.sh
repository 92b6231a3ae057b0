#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web program and serves its site on this machine only
# (127.0.0.1, never another address), printing the address to open; stop
# with Ctrl+C. DIZI_WEB_PORT sets the first port tried (default 8000).
# The page needs no server of its own: build-web/dizidozivuzude.html also
# opens straight from the disk, and any static web server can serve it.
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(bash scripts/build-web.sh)

# The site for hosting, beside the page: the page as index.html with its
# manifest, icons and service worker (127.0.0.1 counts as secure, so the
# browser installs it and keeps it for use offline).
site=$(dirname "$page")/site

port=${DIZI_WEB_PORT:-8000}
python=$(command -v /usr/bin/python3 || command -v python3)
for _ in $(seq 20); do
  if ! "$python" -c "import socket, sys; s = socket.socket(); s.bind(('127.0.0.1', int(sys.argv[1])))" "$port" \
      2>/dev/null; then
    port=$((port + 1))
    continue
  fi
  echo "dizidozivuzude runs at http://127.0.0.1:$port/ (this machine only); stop with Ctrl+C."
  exec "$python" -m http.server "$port" --bind 127.0.0.1 --directory "$site" 2>/dev/null
done
echo "no free port from ${DIZI_WEB_PORT:-8000} on" >&2
exit 1
