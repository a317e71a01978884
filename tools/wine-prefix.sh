# Sourced by the scripts that run Windows programs under Wine.
# velorin_wine_prefix PREFIX: uses PREFIX as a 32-bit Wine prefix
# (WINEPREFIX, WINEARCH) and makes it once, when it does not exist yet.
velorin_wine_prefix() {
  export WINEPREFIX="$1"
  export WINEARCH=win32
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
}
