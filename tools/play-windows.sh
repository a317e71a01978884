#!/usr/bin/env bash
# Builds the Windows programs (the game Velorin.exe, the engine Corvane.dll and
# the preferences program VelorinSettings.exe) with the mingw preset, puts
# them with language.ini into build/play-windows and starts the game there
# under Wine, on the X display of the session. player.ini is kept there
# between games, so Game > Preferences takes effect at the next start too.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
    echo "play-windows.sh: the game is a window program and needs an X display (DISPLAY is not set)" >&2
    exit 1
fi
bash tools/install-deps.sh >&2
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target Velorin corvane VelorinSettings >/dev/null
folder=build/play-windows
mkdir -p "$folder"
for file in build/mingw/bin/Velorin.exe build/mingw/bin/Corvane.dll build/mingw/bin/VelorinSettings.exe \
    settings/resources/language.ini; do
    cp "$file" "$folder/"
done
export WINEDEBUG="${WINEDEBUG:--all}"
. tools/wine-prefix.sh
velorin_wine_prefix "${WINEPREFIX:-$PWD/build/wineprefix-play}"
cd "$folder"
exec wine Velorin.exe
