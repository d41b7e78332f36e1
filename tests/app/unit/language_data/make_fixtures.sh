#!/bin/sh
# Makes the translation files of the language tests with Qt's lrelease. Codes that no real
# language uses, so that Qt's own installed translations never stand in for a missing file:
#   xa  program, Qt and wizard files      xb  program file only      xc  Qt file only
set -e
cd "$(dirname "$0")"
LRELEASE=${LRELEASE:-/usr/lib/qt6/bin/lrelease}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

program() { # code, translation of "Untitled"
  cat > "$tmp/Kelvora_$1.ts" <<TS
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context><name>Txt</name>
<message><source>Untitled</source><translation>$2</translation></message>
<message><source>Part</source><translation>Onderdeel</translation></message>
<message><source>inch</source><comment>distance units</comment><translation>duim</translation></message>
</context>
</TS>
TS
  "$LRELEASE" -silent "$tmp/Kelvora_$1.ts" -qm "$1/Kelvora_$1.qm"
}
qt() {
  cat > "$tmp/qtbase_$1.ts" <<TS
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context><name>QPlatformTheme</name>
<message><source>OK</source><translation>Oké</translation></message>
</context>
</TS>
TS
  "$LRELEASE" -silent "$tmp/qtbase_$1.ts" -qm "$1/qtbase_$1.qm"
}
wizard() {
  cat > "$tmp/Kelvora_Wizards_$1.ts" <<TS
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context><name>Wizard</name>
<message><source>Next</source><translation>Volgende</translation></message>
</context>
</TS>
TS
  "$LRELEASE" -silent "$tmp/Kelvora_Wizards_$1.ts" -qm "$1/Kelvora_Wizards_$1.qm"
}

mkdir -p xa xb xc
program xa Naamloos
qt xa
wizard xa
program xb Unbenannt
qt xc
