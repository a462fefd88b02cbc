# Sourced by scripts/web-test and scripts/web-bench: serves FOLDER/web on a free loopback port
# until the calling script ends; sets `url`. Logs to FOLDER/web-test/server.log.
start_web_server() {
  local build=$1
  local log=$build/web-test/server.log
  mkdir -p "$build/web-test"
  NIVETTA_SERVE_QUIET=1 python3 scripts/serve-web "$build/web" --port 0 >"$log" 2>&1 &
  web_server=$!
  trap 'kill $web_server 2>/dev/null || true' EXIT
  for _ in $(seq 50); do grep -q "http://" "$log" && break; sleep 0.1; done
  url=$(grep -m1 -o "http://[0-9.:]*/" "$log" || true)
  [ -n "$url" ] || { cat "$log" >&2; return 1; }
}

# Debian's chromium and puppeteer-core from npm, installed when missing.
need_browser_tools() {
  command -v chromium >/dev/null || [ -n "${NIVETTA_CHROMIUM:-}" ] ||
    { source "$(dirname "${BASH_SOURCE[0]}")/apt-wait.sh" && apt_get install -y chromium; }
  [ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm install --no-audit --no-fund --no-package-lock)
}
