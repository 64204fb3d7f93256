#!/bin/sh
# A game played with --record replays from its recording, in a fresh process and data folder, to
# the very same final state; without its input the same frames end elsewhere, so the match is the
# input's doing. Usage: replay-identity.sh ICERUB WORK_FOLDER
set -eu
icerub=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cat > "$work/play.txt" <<'SCRIPT'
frames 30
drag 200 1100 900 1100 40
touch 1 began 300 1200
touch 0 began 600 1150.5
touch 0 moved 650.25 1150
touch 1 moved 350 1250
touch 0 ended 650 1150
touch 1 ended 350 1250
key Z
frames 60
tap 540 700
key A
drag 900 1000 100 1050 90
frames 120
snapshot
SCRIPT
"$icerub" --headless --seed 5 --data-dir "$work/played" --script "$work/play.txt" --record "$work/rec.txt" \
    > "$work/played.out"
grep -q '^seed 5$' "$work/rec.txt" || { echo "the recording names no seed"; exit 1; }
grep -q '^down 1 ' "$work/rec.txt" || { echo "the recording holds no second finger"; exit 1; }

{ cat "$work/rec.txt"; echo snapshot; } > "$work/replay.txt"
"$icerub" --headless --data-dir "$work/replayed" --script "$work/replay.txt" > "$work/replayed.out"
played=$(tail -n 1 "$work/played.out")
replayed=$(tail -n 1 "$work/replayed.out")
if [ "$played" != "$replayed" ]; then
    printf 'the replay ended elsewhere:\nplayed:   %s\nreplayed: %s\n' "$played" "$replayed"
    exit 1
fi

{ grep -v -E '^(down|move|up|press|cancel) ' "$work/rec.txt"; echo snapshot; } > "$work/idle.txt"
"$icerub" --headless --data-dir "$work/idle" --script "$work/idle.txt" > "$work/idle.out"
if [ "$(tail -n 1 "$work/idle.out")" = "$played" ]; then
    echo "the same frames without input end in the same state: the test proves nothing"
    exit 1
fi
echo "ok: $played"
