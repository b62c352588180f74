#!/usr/bin/env bash
# Finds every text of the game in the code (the keys given to engine::Tr, TrPlural and TrNoop)
# and writes the catalog template, data/locale/mirthbay.pot, in the form translators' tools
# read. With --check it writes nothing and fails when the template misses a text of the code
# or keeps one the code no longer has. Usage: i18n-extract.sh [--check] [TEMPLATE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
template="${1:-$root/data/locale/mirthbay.pot}"
command -v xgettext >/dev/null || { echo "i18n-extract: xgettext is missing (apt-get install gettext)" >&2; exit 1; }

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
cd "$root"
# Sorted, with file names but no line numbers, so that moving code does not change the template.
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=TrPlural:1,2 --keyword=TrNoop \
    --sort-by-file --add-location=file --no-wrap --package-name=Mirthbay --msgid-bugs-address= \
    --copyright-holder= -o "$out" 2> >(grep -v -e "msgid-bugs-address" -e "Makevars" -e "MSGID_BUGS_ADDRESS" -e "specify an --msgid" >&2)
# The creation date would make every run differ; the charset is always UTF-8.
sed -i -e '/^"POT-Creation-Date:/d' -e 's/charset=CHARSET/charset=UTF-8/' "$out"

if [ "$check" = 0 ]; then
  cp "$out" "$template"
  echo "wrote $template ($(grep -c '^msgid ' "$template") entries with the header)"
  exit 0
fi
keys() { msgcat --no-location --no-wrap --sort-output "$1" | awk '/^msgid /{print}' | sort -u; }
missing="$(comm -13 <(keys "$template") <(keys "$out"))"
stale="$(comm -23 <(keys "$template") <(keys "$out"))"
status=0
if [ -n "$missing" ]; then
  echo "i18n: texts in the code that the template lacks (run scripts/i18n-extract.sh, then translate them):" >&2
  echo "$missing" >&2
  status=1
fi
if [ -n "$stale" ]; then
  echo "i18n: texts in the template that the code no longer has (run scripts/i18n-extract.sh):" >&2
  echo "$stale" >&2
  status=1
fi
exit "$status"
