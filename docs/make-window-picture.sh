#!/bin/sh
# Makes docs/window.png, the README's picture: the program on a private X server with openscad's
# example002 loaded, saved by the start-up test hook a second after the window showed.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
openscad -o "$tmp/example002.stl" /usr/share/openscad/examples/Old/example002.scad
# A fresh configuration; the answer "no" declines saving the untitled project at the close.
XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" KELVORA_TEST_HOOK="$tmp/hook.log" \
  KELVORA_TEST_ANSWERS="no;no;no" KELVORA_TEST_SCREENSHOT="$root/docs/window.png" \
  timeout 120 "$root/scripts/with-display" "$root/scripts/run" "$tmp/example002.stl" || true
test -s "$root/docs/window.png"
