#!/usr/bin/env bash
# Browser figures of the web build (scripts/web.sh builds it first), at 540 x 960 (ratio 1) and at
# a phone's 412 x 915 (ratio 2.625): first frame on a first visit and on return visits (their
# median, and where the median one's time went), frame time and main-thread share while still
# and while playing, and the download gzipped. One JSON object per viewport.
#   bench/web-measure.sh [SECONDS per sample, default 5] [RETURN VISITS, default 5]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/web.sh" >&2
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error) >&2
for viewport in 540x960@1 412x915@2.625; do
  node "$root/tests/web/measure-in-browser.mjs" --www "${MIRTHBAY_WEB_BUILD:-$root/build-web}/www" \
    --seconds "${1:-5}" --visits "${2:-5}" --viewport "$viewport"
done
