#!/bin/sh
# Runs the autoplay bot from a fresh data folder and checks where it got: one progress line per
# level in order, a summary, a CSV row per level and an SVG with a bar per level. UNTIL "end" plays
# the whole game and expects the return to the title after level 90. With REPLAY "replay" the bot's
# recorded input is played back and must end in the same place with the same gold.
# Usage: autoplay-check.sh ICERUB WORKDIR SEED UNTIL [replay]
icerub=$1 work=$2 seed=$3 until=$4 replay=$5
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
if [ "$until" = end ]; then
    levels=90 untilFlag=""
else
    levels=$until untilFlag="--until $until"
fi
# shellcheck disable=SC2086 # untilFlag is two words or none
out=$("$icerub" --headless --autoplay --seed "$seed" $untilFlag --data-dir "$work/data" \
    --report "$work/report.csv" --chart "$work/chart.svg" --record "$work/run.txt")
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || fail "autoplay exited $status"
seen=$(printf '%s\n' "$out" | sed -n 's/^level \([0-9]*\): [0-9.]* s, gold [0-9]*, glove [0-9], items used [0-9]*$/\1/p' | tr '\n' ' ')
[ "$seen" = "$(seq -s ' ' 1 "$levels") " ] || fail "progress lines name levels '$seen', not 1 to $levels"
summary=$(printf '%s\n' "$out" | grep "^autoplay: $levels levels, ") || fail "no summary of $levels levels"
if [ "$until" = end ]; then
    case "$summary" in *"back at the title") ;; *) fail "the whole game did not end at the title: $summary" ;; esac
fi
[ "$(head -n 1 "$work/report.csv")" = "level,seconds,gold,glove,items_used" ] || fail "CSV header"
rows=$(tail -n +2 "$work/report.csv" | grep -cE '^[0-9]+,[0-9]+\.[0-9]{2},[0-9]+,[0-9],[0-9]+$')
[ "$rows" -eq "$levels" ] || fail "CSV holds $rows well-formed rows, not $levels"
tail -n +2 "$work/report.csv" | awk -F, '$2 <= 0 { bad = 1 } END { exit bad }' || fail "a level took no time"
head -n 1 "$work/chart.svg" | grep -q '^<svg xmlns="http://www.w3.org/2000/svg"' || fail "the chart opens no svg"
[ "$(tail -n 1 "$work/chart.svg")" = "</svg>" ] || fail "the chart is cut short"
bars=$(grep -c '<rect x=' "$work/chart.svg")
[ "$bars" -eq "$levels" ] || fail "the chart has $bars bars, not $levels"
# The store holds the last level cleared, so the next start goes on from the level after it (from
# the first after the whole game).
printf 'frames 2\nsnapshot\n' > "$work/next-start.txt"
next=$("$icerub" --headless --scene Play --data-dir "$work/data" --script "$work/next-start.txt" | tail -n 1)
if [ "$until" = end ]; then nextLevel=0; else nextLevel=$until; fi
case "$next" in *'"stored":{'*"\"level\":$nextLevel,"*) ;; *) fail "the store does not hold level index $nextLevel: $next" ;; esac
[ "$replay" = replay ] || { echo "ok: $levels levels"; exit 0; }
echo snapshot >> "$work/run.txt"
state=$("$icerub" --headless --data-dir "$work/replay-data" --script "$work/run.txt" | tail -n 1)
gold=$(tail -n 1 "$work/report.csv" | cut -d, -f3)
# After the last level the title shows and the stored level starts again from the first.
if [ "$until" = end ]; then
    case "$state" in *'"scene":"Title"'*'"level":0,'*) ;; *) fail "the replay does not end at the title: $state" ;; esac
else
    case "$state" in *"\"level\":$until,"*) ;; *) fail "the replay ends elsewhere: $state" ;; esac
fi
case "$state" in *"\"gold\":$gold,"*) ;; *) fail "the replay ends without the bot's $gold gold: $state" ;; esac
echo "ok: $levels levels, replayed alike"
