#!/usr/bin/env bash
# Gathers every text a player reads into the template po/pairfall.pot (the code's texts through
# xgettext, the libraries', the workbook's and the help texts' through asset_texts.py, and the
# touch-screen versions of those whose English names a click through touch_texts.py) and merges
# it into each translation po/<language>.po: new texts arrive untranslated, changed ones marked
# fuzzy with the old translation as a hint, texts no longer used commented out at the end.
# Usage: tools/i18n/update_po.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 tools/i18n/asset_texts.py "$root" po/pairfall.pot
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/files"
xgettext --join-existing --from-code=UTF-8 --language=C++ --keyword=tr --keyword=N_ \
  --package-name=pairfall --add-comments=TRANSLATORS: --files-from="$work/files" -o po/pairfall.pot
/usr/bin/python3 tools/i18n/touch_texts.py "$root" po/pairfall.pot

shopt -s nullglob
for po in po/*.po; do
  msgmerge --quiet --update --backup=none "$po" po/pairfall.pot
  echo "$po: $(msgfmt --statistics -o /dev/null "$po" 2>&1)"
done
