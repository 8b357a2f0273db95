# Sourced by the scripts: a display and a Wine prefix for the Windows program.
# zandrel_session_start PREFIX [fresh] starts Xvfb and a persistent wineserver;
# both are stopped when the calling script exits.

zandrel_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "${zandrel_xvfb_pid:-}" ]; then kill "$zandrel_xvfb_pid" 2>/dev/null || true; fi
}

zandrel_start_display() {
  # Xvfb picks a free display itself and takes its lock atomically, so runs
  # started at the same moment never share one; it writes the number when
  # it is ready.
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  zandrel_xvfb_pid=$!
  local n=
  for _ in $(seq 200); do
    n=$(tr -dc 0-9 <"$numberFile")
    [ -n "$n" ] && break
    kill -0 "$zandrel_xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$numberFile"
  [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$n"
}

zandrel_session_start() {
  local prefix=$1 fresh=${2:-}
  trap zandrel_session_stop EXIT
  export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
  export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
  if [ -z "${DISPLAY:-}" ] || [ -n "${CI:-}" ]; then zandrel_start_display; fi
  if [ -n "$fresh" ]; then wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"; fi
  mkdir -p "$prefix"
  local made=
  [ -f "$prefix/system.reg" ] || made=1
  # One persistent server for the whole run, so each program starts in milliseconds.
  wineserver -p
  if [ -n "$made" ]; then
    wine wineboot -i >/dev/null 2>&1
    # Wine has no Arial; its metric twin keeps text where the built-in metrics put it.
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Arial Bold' /t REG_SZ /d 'Liberation Sans Bold' /f >/dev/null 2>&1
    # Debian's Wine does not find its own fonts where it ships them; the
    # prefix's font folder is always searched. Marlett draws the caption
    # buttons. (Its Tahoma is left out: the dialog manager's character width
    # for it differs from the one the layouts are measured in.)
    if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
      cp -n /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
    fi
  fi
  # Start Wine's background services now, detached from any test's output,
  # so that no test run waits on a pipe that a service inherited.
  wine cmd /c exit >/dev/null 2>&1 </dev/null
}
