#!/bin/sh
# run-under-xvfb.sh SCREEN PROGRAM ARGS...: runs a Windows program under Wine
# on an X server of its own with the given screen ("1280x1024x24").
# Wine does not pick up the Tahoma of Debian's fonts-wine from its data folder
# here, so the face is put into the prefix's font folder first, once.
set -eu
screen=$1
shift
prefix=${WINEPREFIX:-$HOME/.wine}
if [ ! -f "$prefix/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi
fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
for face in tahoma.ttf tahomabd.ttf; do
    if [ -f "/usr/share/wine/fonts/$face" ] && [ ! -f "$fonts/$face" ]; then
        cp "/usr/share/wine/fonts/$face" "$fonts/$face"
    fi
done
exec xvfb-run -a -s "-screen 0 $screen" wine "$@"
