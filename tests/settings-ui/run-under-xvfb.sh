#!/bin/sh
# run-under-xvfb.sh [--png-in FOLDER] SCREEN PROGRAM ARGS...: runs a Windows
# program under Wine on an X server of its own with the given screen
# ("1280x1024x24"), then turns the BMP screenshots it left in FOLDER into PNG.
# Wine does not pick up the Tahoma of Debian's fonts-wine from its data folder
# here, so the face is put into the prefix's font folder first, once.
set -eu
shots=
if [ "$1" = "--png-in" ]; then
    shots=$2
    shift 2
fi
screen=$1
shift
# A Wine prefix of the window tests' own (VELORIN_WINDOW_PREFIX): Wine's
# desktop belongs to the X display of the first program of a prefix's
# session, so window programs must not share a session with the other tests,
# and each run ends its session before its X server goes away.
prefix=${VELORIN_WINDOW_PREFIX:-${WINEPREFIX:-$HOME/.wine}}
. "$(dirname "$0")/../../tools/wine-prefix.sh"
velorin_wine_prefix "$prefix"
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
for face in tahoma.ttf tahomabd.ttf; do
    if [ -f "/usr/share/wine/fonts/$face" ] && [ ! -f "$fonts/$face" ]; then
        cp "/usr/share/wine/fonts/$face" "$fonts/$face"
    fi
done
if [ -n "$shots" ]; then
    rm -f "$shots"/*.bmp "$shots"/*.png
fi
status=0
xvfb-run -a -s "-screen 0 $screen" sh -c 'wine "$@"; status=$?; wineserver -k; exit $status' \
    wine "$@" || status=$?
if [ -n "$shots" ]; then
    for shot in "$shots"/*.bmp; do
        [ -f "$shot" ] || continue
        convert "$shot" "${shot%.bmp}.png" && rm -f "$shot"
        echo "screenshot: ${shot%.bmp}.png"
    done
fi
exit $status
