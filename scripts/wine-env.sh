# Sourced: the Wine environment the player and its tests run in.
# Expects ROOT (the checkout) and BUILD (the build folder) to be set.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$BUILD/wineprefix}"
export WINEARCH=win64

wine_prepare_prefix() {
  mkdir -p "$WINEPREFIX"
  # A persistent server: otherwise it lingers after every process holding the caller's pipes.
  wineserver -p </dev/null >/dev/null 2>&1 || true
  if [ ! -f "$WINEPREFIX/.vela-ready-v2" ]; then
    echo "Creating the Wine prefix in $WINEPREFIX ..."
    wine wineboot </dev/null >/dev/null 2>&1 || true
    # A crash must end the process, not open a modal dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
    # Without a window manager Wine waits 2 s for every managed window to be withdrawn.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 || true
    local marlett=/usr/share/fonts/truetype/wine/marlett.ttf
    [ -f "$marlett" ] && cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    touch "$WINEPREFIX/.vela-ready-v2"
  else
    wine wineboot </dev/null >/dev/null 2>&1 || true
  fi
}

# Keeps Wine's desktop process alive between test processes.
wine_start_resident() {
  local resident="$BUILD/tests/vela_resident.exe"
  if [ -f "$resident" ]; then
    wine "$resident" </dev/null >/dev/null 2>&1 &
    sleep 0.5
  fi
}

wine_stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}
