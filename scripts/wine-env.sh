# Sourced: the Wine environment the player, its tests and the benchmark run in.
# Expects ROOT (the checkout) and BUILD (the build folder) to be set.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$BUILD/wineprefix}"
export WINEARCH=win64

# Bumped whenever the prepared prefix changes, so copies made from an older one are renewed.
VELA_PREFIX_VERSION=v4

# Prepares WINEPREFIX once: the caption font, and for the tests (the default) crash dialogs off
# and unmanaged windows. wine_make_prefix run prepares the player's own prefix instead: its
# windows stay managed by the desktop's window manager and a crash shows Wine's dialog.
wine_make_prefix() {
  local kind="${1:-test}"
  mkdir -p "$WINEPREFIX"
  [ -f "$WINEPREFIX/.vela-ready-$VELA_PREFIX_VERSION" ] && return 0
  echo "Creating the Wine prefix in $WINEPREFIX ..."
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine wineboot </dev/null >/dev/null 2>&1 || true
  if [ "$kind" = test ]; then
    # A crash must end the process, not open a modal dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
    # Without a window manager Wine waits 2 s for every managed window to be withdrawn.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 || true
  fi
  # Wine draws caption buttons and other glyphs with Marlett (Debian's fonts-wine package).
  local marlett=/usr/share/wine/fonts/marlett.ttf
  if [ -f "$marlett" ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
  else
    echo "wine-env: $marlett is missing (package fonts-wine): captions will show letters" >&2
  fi
  # The registry is written back when the server ends: end it before the prefix is marked ready.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  rm -f "$WINEPREFIX"/.vela-ready-*
  date +%s%N >"$WINEPREFIX/.vela-ready-$VELA_PREFIX_VERSION"
}

# Starts a persistent server for WINEPREFIX (otherwise it lingers after every process holding
# the caller's pipes) and warms it up, so services started by the first program don't inherit
# the caller's pipes.
wine_start_server() {
  wineserver -p </dev/null >/dev/null 2>&1 || true
  wine wineboot </dev/null >/dev/null 2>&1 || true
}

wine_prepare_prefix() {
  wine_make_prefix
  wine_start_server
}

# Keeps Wine's desktop process alive between programs: a message-only window and a message
# loop. Waits until the helper says it is up (it writes a file into its working folder).
wine_start_resident() {
  local resident="$BUILD/tests/vela_resident.exe" dir="$WINEPREFIX/.vela-resident"
  [ -f "$resident" ] || { echo "wine-env: $resident is missing" >&2; return 1; }
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && exec wine "$resident" </dev/null >/dev/null 2>&1) &
  local waited=0
  until [ -f "$dir/ready" ]; do
    if [ $waited -ge 600 ]; then echo "wine-env: the resident helper did not start" >&2; return 1; fi
    sleep 0.1; waited=$((waited + 1))
  done
}

wine_stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}

# Starts an X server of our own and sets DISPLAY; its number is the first one free.
# The server is ended by x_stop.
x_start() {
  local size="${1:-1600x1000x24}" fifo waited=0
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 7 -screen 0 "$size" -nolisten tcp -noreset 7>"$fifo" </dev/null >/dev/null 2>&1 &
  VELA_XVFB_PID=$!
  local number=""
  # The server writes its number when it accepts connections; the read waits for it.
  read -r -t 60 number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    echo "wine-env: Xvfb did not start" >&2
    kill "$VELA_XVFB_PID" 2>/dev/null || true
    return 1
  fi
  export DISPLAY=":$number"
}

x_stop() {
  if [ -n "${VELA_XVFB_PID:-}" ]; then
    kill "$VELA_XVFB_PID" 2>/dev/null || true
    wait "$VELA_XVFB_PID" 2>/dev/null || true
    VELA_XVFB_PID=""
  fi
}

# A prefix of one test program's own: a copy of the prepared prefix, renewed when that changes.
wine_suite_prefix() {
  local name="$1" template="$BUILD/wineprefix"
  local stamp="$template/.vela-ready-$VELA_PREFIX_VERSION"
  [ -f "$stamp" ] || { echo "wine-env: $template is not prepared" >&2; return 1; }
  local prefix="$BUILD/wineprefix-$name"
  if ! cmp -s "$stamp" "$prefix/.vela-ready-$VELA_PREFIX_VERSION" 2>/dev/null; then
    rm -rf "$prefix" "$prefix.new"
    cp -a "$template" "$prefix.new"
    mv "$prefix.new" "$prefix"
  fi
  export WINEPREFIX="$prefix"
}
