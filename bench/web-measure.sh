#!/usr/bin/env bash
# Browser figures of the web build (scripts/web.sh builds it first): first frame on a first and a
# return visit, frame time and main-thread share while still and while playing at 540 x 960,
# and the download gzipped. Usage: bench/web-measure.sh [SECONDS per sample, default 5]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/web.sh" >&2
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error) >&2
node "$root/tests/web/measure-in-browser.mjs" --www "${MIRTHBAY_WEB_BUILD:-$root/build-web}/www" --seconds "${1:-5}"
