#!/usr/bin/env bash
# The design survives a kill: paint a nail, undo, redo, back to the hand; kill -9 the program while
# it waits; start it again and go on. The nail must show the same pixels as before the kill.
# Arguments: the program, the output folder, the folder of the two scripts.
set -u
nivetta=$1 out=$2 scripts=$3
rm -rf "$out" && mkdir -p "$out/data"
for script in paint_undo_redo go_on; do sed "s|OUTDIR|$out|g" "$scripts/$script.txt" >"$out/$script.txt"; done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$nivetta" --headless --script "$out/paint_undo_redo.txt" --data-dir "$out/data" --start-scene GamePlay >"$out/first.log" 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  [ -f "$out/before_kill.png" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the first run ended before the kill:"; cat "$out/first.log"; exit 1; }
  sleep 0.5
done
[ -f "$out/before_kill.png" ] || { kill -9 "$pid"; echo "the first run never reached the hand"; exit 1; }
sleep 1  # the last step's background write has long finished; the kill comes in the middle of play
kill -9 "$pid"
wait "$pid" 2>/dev/null
ls "$out"/data/designs/GamePlay.design >/dev/null || { echo "no kept design after the kill"; exit 1; }
cmp -s "$out/painted.png" "$out/undone.png" && { echo "undo changed nothing on screen"; exit 1; }
"$nivetta" --headless --script "$out/go_on.txt" --data-dir "$out/data" --start-scene GamePlay >"$out/second.log" 2>&1 \
  || { echo "the second run failed:"; cat "$out/second.log"; exit 1; }
cmp "$out/before_kill.png" "$out/after_restart.png" || { echo "going on shows other pixels than before the kill"; exit 1; }
echo "the same nail after kill -9 and going on"
