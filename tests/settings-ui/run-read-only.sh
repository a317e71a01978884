#!/bin/sh
# run-read-only.sh WORK PROGRAM FIXTURES COMMAND...: puts PROGRAM and the
# fixture files into WORK/folder, binds that folder read-only onto itself in
# a mount namespace of its own (so that even root may not write it) and runs
# COMMAND there. Without a mount namespace the test is skipped (exit 77).
# Wine opens files in its server, so the server must start inside the
# namespace: a server of the prefix still running is waited for first.
set -eu
work=$1
program=$2
fixtures=$3
shift 3
folder="$work/folder"
rm -rf "$folder"
mkdir -p "$folder"
cp "$program" "$fixtures/player.ini" "$fixtures/language.ini" "$folder/"
if ! unshare -m sh -c "mount --bind '$folder' '$folder' && mount -o remount,bind,ro '$folder'" \
    2>/dev/null; then
    echo "no mount namespace for a read-only folder: skipped"
    exit 77
fi
prefix=${VELORIN_WINDOW_PREFIX:-${WINEPREFIX:-$HOME/.wine}}
if [ -f "$prefix/system.reg" ]; then
    WINEPREFIX=$prefix timeout 60 wineserver -w || true
fi
exec unshare -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"' \
    "$folder" "$@"
