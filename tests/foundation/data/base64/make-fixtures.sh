#!/bin/sh
# Rebuilds the byte files and their Base64 text (one line, no wrapping) with coreutils.
# The byte counts leave 1, 2 and 0 bytes in the last group; trailing-zeros.bin ends in NULs.
set -eu
cd "$(dirname "$0")"
i=0; while [ $i -lt 256 ]; do printf "\\$(printf '%03o' $i)"; i=$((i + 1)); done > all-bytes.bin
printf 'settings\000\376\000\000\000\000' > trailing-zeros.bin
printf 'Kelvora 8.1 exported\n' > text.bin
for f in all-bytes.bin trailing-zeros.bin text.bin; do
    base64 -w0 "$f" > "${f%.bin}.b64"
done
