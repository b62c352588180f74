#!/usr/bin/env bash
# The language catalogs stay whole: the template holds exactly the texts of the code, and every
# catalog translates every text of the template (no text missing, untranslated or fuzzy) and
# keeps no entry whose key the template no longer has; each catalog must also compile with its
# own plural rule. The game's own reading of the catalogs (placeholders, plural forms) is tested
# by CatalogFilesTest under ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
locale="$root/data/locale"
template="$locale/mirthbay.pot"
for tool in xgettext msgcmp msgfmt msgcat; do
  command -v "$tool" >/dev/null || { echo "i18n-check: $tool is missing (apt-get install gettext)" >&2; exit 1; }
done
status=0
bash "$root/scripts/i18n-extract.sh" --check "$template" || status=1
for catalog in "$locale"/*.po; do
  name="$(basename "$catalog")"
  # Every text of the template, translated and not fuzzy.
  if ! out="$(msgcmp "$catalog" "$template" 2>&1)"; then
    echo "$out" | sed "s|^|$name: |" >&2
    status=1
  fi
  # No key the template no longer has.
  if ! out="$(msgcmp --use-untranslated --use-fuzzy "$template" "$catalog" 2>&1)"; then
    echo "$out" | sed "s|^|$name (a key the code no longer has): |" >&2
    status=1
  fi
  msgfmt --check -o /dev/null "$catalog" || { echo "i18n: $name does not compile" >&2; status=1; }
done
if [ "$status" = 0 ]; then echo "i18n: template and $(ls "$locale"/*.po | wc -l) catalogs agree with the code"; fi
exit "$status"
