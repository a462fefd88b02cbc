# Sourced by scripts/web-test and scripts/web-bench: serves FOLDER/web on a free loopback port
# until the calling script ends; sets `url`. Logs to FOLDER/web-test/server.log.
stop_helpers() {
  [ -n "${web_server:-}" ] && kill "$web_server" 2>/dev/null
  [ -n "${display_server:-}" ] && kill "$display_server" 2>/dev/null
  return 0
}
trap stop_helpers EXIT

start_web_server() {
  local build=$1
  local log=$build/web-test/server.log
  mkdir -p "$build/web-test"
  NIVETTA_SERVE_QUIET=1 python3 scripts/serve-web "$build/web" --port 0 >"$log" 2>&1 &
  web_server=$!
  for _ in $(seq 50); do grep -q "http://" "$log" && break; sleep 0.1; done
  url=$(grep -m1 -o "http://[0-9.:]*/" "$log" || true)
  [ -n "$url" ] || { cat "$log" >&2; return 1; }
}

# An X display of its own for Firefox (Xvfb, software GL), unless DISPLAY names one already.
start_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local number
  for number in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
  done
  Xvfb ":$number" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  display_server=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
  export DISPLAY=":$number"
}

# Debian's browsers (chromium, firefox-esr when asked for) and Xvfb, and puppeteer-core from npm
# at the version tests/web/package.json names, installed when missing.
need_browser_tools() {
  local packages=()
  command -v chromium >/dev/null || [ -n "${NIVETTA_CHROMIUM:-}" ] || packages+=(chromium)
  if [[ " $* " == *" firefox "* ]]; then
    command -v firefox-esr >/dev/null || [ -n "${NIVETTA_FIREFOX:-}" ] || packages+=(firefox-esr)
    command -v Xvfb >/dev/null || packages+=(xvfb)
  fi
  if [ ${#packages[@]} -gt 0 ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/apt-wait.sh" && apt_get install -y "${packages[@]}"
  fi
  local wanted installed
  wanted=$(node -p "require('./tests/web/package.json').dependencies['puppeteer-core']")
  installed=$(node -p "try { require('./tests/web/node_modules/puppeteer-core/package.json').version } catch (e) { '' }")
  [ "$wanted" = "$installed" ] || (cd tests/web && npm install --no-audit --no-fund --no-package-lock)
}
