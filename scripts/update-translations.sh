#!/usr/bin/env bash
# Brings app/translations/izvestai_mk.ts up to date with the texts in the sources: new texts
# appear unfinished, texts gone from the sources are dropped, translations already made stay.
# Translate the new entries (Qt Linguist, or by hand in the file) and commit the file.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=lupdate
"$lupdate" -silent -locations none -no-obsolete -source-language en -target-language mk_MK \
    -I . -extensions cpp,h app exchange reportdoc reports -ts app/translations/izvestai_mk.ts
