#!/bin/sh
# A newcomer's opening: the casual bot plays the first fifteen levels from a fresh data folder on
# each seed given, with one finger only, and clears levels 1, 2 and 3 within 15, 20 and 25 s of
# play and every one of the fifteen within 45 s.
# Usage: casual-opening-check.sh ICERUB WORKDIR SEED...
icerub=$1 work=$2
shift 2
fail() { echo "FAIL: $*"; exit 1; }
for seed in "$@"; do
    dir=$work/seed-$seed
    rm -rf "$dir" && mkdir -p "$dir" || exit 1
    "$icerub" --headless --autoplay --profile casual --seed "$seed" --until 15 --data-dir "$dir/data" \
        --report "$dir/report.csv" --record "$dir/run.txt" > "$dir/out.txt" || fail "seed $seed: autoplay exited $?"
    # Touches other than the first finger's are named by a finger id other than 0.
    grep -qE '^(down|move|up) [1-9]' "$dir/run.txt" && fail "seed $seed: a second finger touched the screen"
    rows=$(tail -n +2 "$dir/report.csv" | wc -l)
    [ "$rows" -eq 15 ] || fail "seed $seed: $rows levels cleared, not 15"
    slow=$(tail -n +2 "$dir/report.csv" | awk -F, '
        { limit = $1 <= 3 ? 10 + 5 * $1 : 45 }
        $2 > limit { printf "level %s took %s s (at most %s); ", $1, $2, limit }')
    [ -z "$slow" ] || fail "seed $seed: $slow"
    echo "ok: seed $seed, $(cut -d, -f2 "$dir/report.csv" | tail -n +2 | tr '\n' ' ')"
done
