#!/usr/bin/env bash
# run-under-xvfb.sh [--png-in FOLDER] LIMIT SCREEN PROGRAM ARGS...: runs a
# Windows program under Wine on an X server of its own with the given screen
# ("1280x1024x24"), ends it when it has not ended after LIMIT seconds, then
# turns the BMP screenshots it left in FOLDER into PNG.
# Wine does not pick up the Tahoma of Debian's fonts-wine from its data folder
# here, so the face is put into the prefix's font folder first, once.
set -u
shots=
if [ "$1" = "--png-in" ]; then
    shots=$2
    shift 2
fi
limit=$1 screen=$2
shift 2
# A Wine prefix of the test's own (VELORIN_WINDOW_PREFIX): Wine's desktop
# belongs to the X display of the first program of a prefix's session, so a
# window program must not share a session with other tests, and each run ends
# its session before its X server goes away.
prefix=${VELORIN_WINDOW_PREFIX:-${WINEPREFIX:-$HOME/.wine}}
timeout 120 bash -c '. "$1"; velorin_wine_prefix "$2"' sh "$(dirname "$0")/../../tools/wine-prefix.sh" "$prefix" ||
    { echo "run-under-xvfb: the Wine prefix $prefix was not made within 120 s" >&2; exit 1; }
export WINEPREFIX=$prefix WINEARCH=win32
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

# Xvfb picks a free display itself and reports its number (no race with
# other X servers starting at the same time).
log=$(mktemp "${TMPDIR:-/tmp}/run-under-xvfb.XXXXXX") || exit 1
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
    rm -f "$log"
}
trap cleanup EXIT
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 "$screen" -nolisten tcp >"$log" 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 50); do
    if read -r -t 0.2 -u "$displayfd" display && [ -n "$display" ]; then break; fi
done
if [ -z "$display" ]; then
    echo "run-under-xvfb: Xvfb did not start within 10 s" >&2
    cat "$log" >&2
    exit 1
fi
export DISPLAY=":$display"

status=0
timeout -k 10 "$limit" wine "$@" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "run-under-xvfb: $1 did not end within $limit s under Wine; ended it" >&2
fi
# The prefix's session ends before its X server.
timeout 30 wineserver -k 2>/dev/null
timeout 30 wineserver -w ||
    echo "run-under-xvfb: the Wine session of $prefix did not end within 30 s" >&2
if [ -n "$shots" ]; then
    for shot in "$shots"/*.bmp; do
        [ -f "$shot" ] || continue
        convert "$shot" "${shot%.bmp}.png" && rm -f "$shot"
        echo "screenshot: ${shot%.bmp}.png"
    done
fi
exit $status
