#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lighthouse's four scores for the web page, on a phone (its mobile
# emulation) and on a desktop: performance, accessibility, best practices
# and SEO. A benchmark, not a test: the site is served on 127.0.0.1 and
# Lighthouse (npm lighthouse 12.2.3, which runs on Node 20; installed into
# build-web/lighthouse once) runs Debian's Chromium, headless, with the
# flags the browser tests give it. Goals: performance at least 0.95, best
# practices and SEO 1.0, accessibility as high as the design's colours
# allow. Optional argument: a folder for the JSON reports (by default
# build-web/lighthouse/reports).
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(bash scripts/build-web.sh)
source scripts/lib/tools.sh
skip_unless_installed web node:nodejs chromium
source scripts/lib/npm-tools.sh
npm_tools build-web/lighthouse lighthouse@12.2.3 || exit 77
reports=${1:-build-web/lighthouse/reports}
mkdir -p "$reports"
reports=$(cd "$reports" && pwd)

# The site for hosting (the page with its manifest, icons and service
# worker) where it was built, else the one page, on a port of its own, on
# 127.0.0.1 only.
served=$(mktemp -d)
if [ -f build-web/site/index.html ]; then
  cp -r build-web/site/. "$served"
else
  cp "$page" "$served/index.html"
fi
python3 -m http.server --bind 127.0.0.1 --directory "$served" 0 >"$served.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -rf "$served" "$served.log"' EXIT
port=
for _ in $(seq 50); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$served.log" | head -n1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the web server did not start" >&2; cat "$served.log" >&2; exit 1; }

flags="--headless=new --disable-gpu --disable-quic --no-first-run --disable-background-networking"
flags+=" --disable-component-update --disable-sync --disable-extensions"
[ "$(id -u)" -ne 0 ] || flags+=" --no-sandbox"
lighthouse=build-web/lighthouse/node_modules/lighthouse/cli/index.js
for form in mobile desktop; do
  preset=()
  [ "$form" = mobile ] || preset=(--preset=desktop)
  CHROME_PATH=$(command -v chromium) node "$lighthouse" "http://127.0.0.1:$port/" "${preset[@]}" \
    --chrome-flags="$flags" --output=json --output-path="$reports/lighthouse-$form.json" --quiet
  # The scores, and every scored audit that fell short.
  node -e '
    const report = require(process.argv[1]);
    const scores = Object.values(report.categories).map((c) => `${c.title} ${c.score.toFixed(2)}`);
    console.log(process.argv[2].padEnd(8), scores.join(", "));
    for (const category of Object.values(report.categories)) {
      for (const ref of category.auditRefs) {
        const audit = report.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
          console.log(`  ${category.title}: ${audit.title} (${audit.score})`);
        }
      }
    }' "$reports/lighthouse-$form.json" "$form"
done
echo "reports: $reports"
