#!/bin/sh
# Runs the autoplay bot from a fresh data folder to a level and checks it got there: one progress
# line per level in order, a summary, a CSV row per level and an SVG with a bar per level; then
# replays the bot's recorded input and checks the replay ends on the same level and gold.
# Usage: autoplay-check.sh ICERUB WORKDIR SEED UNTIL
icerub=$1 work=$2 seed=$3 until=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
out=$("$icerub" --headless --autoplay --seed "$seed" --until "$until" --data-dir "$work/data" \
    --report "$work/report.csv" --chart "$work/chart.svg" --record "$work/run.txt")
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || { echo "autoplay exited $status"; exit 1; }
fail() { echo "FAIL: $*"; exit 1; }
levels=$(printf '%s\n' "$out" | sed -n 's/^level \([0-9]*\): [0-9.]* s, gold [0-9]*, glove [0-9], items used [0-9]*$/\1/p' | tr '\n' ' ')
[ "$levels" = "$(seq -s ' ' 1 "$until") " ] || fail "progress lines name levels '$levels', not 1 to $until"
printf '%s\n' "$out" | grep -q "^autoplay: $until levels, " || fail "no summary of $until levels"
[ "$(head -n 1 "$work/report.csv")" = "level,seconds,gold,glove,items_used" ] || fail "CSV header"
rows=$(tail -n +2 "$work/report.csv" | grep -cE '^[0-9]+,[0-9]+\.[0-9]{2},[0-9]+,[0-9],[0-9]+$')
[ "$rows" -eq "$until" ] || fail "CSV holds $rows well-formed rows, not $until"
tail -n +2 "$work/report.csv" | awk -F, '$2 <= 0 { bad = 1 } END { exit bad }' || fail "a level took no time"
head -n 1 "$work/chart.svg" | grep -q '^<svg xmlns="http://www.w3.org/2000/svg"' || fail "the chart opens no svg"
[ "$(tail -n 1 "$work/chart.svg")" = "</svg>" ] || fail "the chart is cut short"
bars=$(grep -c '<rect x=' "$work/chart.svg")
[ "$bars" -eq "$until" ] || fail "the chart has $bars bars, not $until"
echo snapshot >> "$work/run.txt"
state=$("$icerub" --headless --data-dir "$work/replay-data" --script "$work/run.txt" | tail -n 1)
gold=$(tail -n 1 "$work/report.csv" | cut -d, -f3)
case "$state" in *"\"level\":$until,"*) ;; *) fail "the replay ends elsewhere: $state" ;; esac
case "$state" in *"\"gold\":$gold,"*) ;; *) fail "the replay ends without the bot's $gold gold: $state" ;; esac
echo "ok: $until levels, replayed alike"
