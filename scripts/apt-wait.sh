# Sourced by the scripts that install Debian packages (not run on its own).
# apt_get ARG...: apt-get as root (through sudo when needed) that, while another package manager holds
# the dpkg or package-list lock, waits for it up to NIVETTA_APT_WAIT seconds (default 600) instead
# of failing at once; any other failure is returned as it is.
apt_get() {
  local limit=${NIVETTA_APT_WAIT:-600} start=$SECONDS sudo="" err rc left
  [ "$(id -u)" = 0 ] || sudo=sudo
  err=$(mktemp)
  while :; do
    left=$(( limit - (SECONDS - start) ))
    [ "$left" -gt 0 ] || left=0
    rc=0
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$err" || rc=$?
    if [ "$rc" -ne 0 ] && [ "$left" -gt 0 ] &&
       grep -qE "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock (the )?(administration )?directory" "$err"; then
      echo "apt-get: another package manager holds the lock; waiting ($(( SECONDS - start )) of $limit s)" >&2
      sleep "${NIVETTA_APT_RETRY:-5}"
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    return "$rc"
  done
}
