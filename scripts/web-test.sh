#!/usr/bin/env bash
# The browser job: builds the web version (scripts/web.sh; its libraries come from a cache kept
# outside the clone) and plays it in Debian's headless Chromium through puppeteer-core, by touch
# on a phone-sized page: home, map, level 1, a win, the page closed, the map again with the win
# and the lives kept. Screenshots and the page's console go to build-web/browser-test/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
started=$SECONDS
# Node.js and npm come with the machine (the Node.js of these machines carries its own npm).
bash "$root/scripts/setup.sh" chromium
for tool in chromium node npm; do
  command -v "$tool" >/dev/null || { echo "web-test: $tool is missing after set-up" >&2; exit 1; }
done
bash "$root/scripts/web.sh"
# puppeteer-core brings no browser of its own: the lock file pins it and its few dependencies.
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
out="${MIRTHBAY_WEB_BUILD:-$root/build-web}/browser-test"
rm -rf "$out"
node "$root/tests/web/play-in-browser.mjs" --www "${MIRTHBAY_WEB_BUILD:-$root/build-web}/www" --out "$out"
echo "web-test: done in $((SECONDS - started)) s; screenshots in $out"
