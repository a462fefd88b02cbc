#!/usr/bin/env bash
# scripts/apt-wait.sh against a planted apt-get: it waits while the lock is held, gives up at its
# time limit, and passes any other failure straight back.
set -uo pipefail
helper=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Fails with dpkg's lock message while $work/locked-calls is above zero, counting every call.
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$WORK/calls"
left=$(cat "$WORK/locked-calls")
if [ "$left" != 0 ]; then
  [ "$left" = forever ] || echo $((left - 1)) >"$WORK/locked-calls"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
[ "${FAIL:-}" = 1 ] && { echo "E: Unable to locate package nothing-of-the-kind" >&2; exit 100; }
exit 0
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/apt-get" "$work/bin/sudo"
export PATH="$work/bin:$PATH" WORK="$work" NIVETTA_APT_RETRY=0
source "$helper"
fail() { echo "FAIL: $*" >&2; exit 1; }
calls() { wc -l <"$work/calls"; }

echo 2 >"$work/locked-calls"; : >"$work/calls"
apt_get install -y something 2>/dev/null || fail "a lock held for two tries was not waited for"
[ "$(calls)" = 3 ] || fail "expected 3 tries, got $(calls)"
grep -q "DPkg::Lock::Timeout=.* install -y something" "$work/calls" || fail "the arguments were not passed on: $(cat "$work/calls")"

echo forever >"$work/locked-calls"; : >"$work/calls"
start=$SECONDS
NIVETTA_APT_WAIT=2 apt_get install -y something 2>"$work/err" && fail "a lock never released was reported as success"
[ $((SECONDS - start)) -le 10 ] || fail "the time limit was not kept"
grep -q "Could not get lock" "$work/err" || fail "the last lock message was not shown"

echo 0 >"$work/locked-calls"; : >"$work/calls"
FAIL=1 apt_get install -y nothing-of-the-kind 2>"$work/err"
rc=$?
[ "$rc" = 100 ] || fail "another failure gave $rc, not apt-get's 100"
[ "$(calls)" = 1 ] || fail "another failure was retried"
grep -q "Unable to locate package" "$work/err" || fail "apt-get's message was lost"
echo "apt-wait: all cases pass"
