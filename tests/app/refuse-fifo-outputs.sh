#!/bin/sh
# Every file the game writes is refused, with exit 1, when its path is a FIFO: the FIFO stays a
# FIFO (a rename would have swapped it for a regular file, an open would have hung for a reader).
# Usage: refuse-fifo-outputs.sh ICERUB WORKDIR
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fifo=$work/out.fifo
mkfifo "$fifo" || exit 1
printf 'frames 2\nscreenshot %s\n' "$fifo" > "$work/shot.txt"
failed=0
# check WHAT MOST-LINES COMMAND...: a script's failure adds its own line to the logged reason.
check() {
  what=$1
  most=$2
  shift 2
  err=$(timeout 60 "$@" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ "$status" -ne 1 ]; then echo "$what: exit $status, not 1: $err"; failed=1; fi
  if [ "$lines" -gt "$most" ]; then echo "$what: $lines lines on stderr, over $most: $err"; failed=1; fi
  case "$err" in *"is a FIFO"*) ;; *) echo "$what: the line does not say why: $err"; failed=1 ;; esac
  if [ ! -p "$fifo" ]; then echo "$what: the FIFO was replaced"; failed=1; rm -rf "$fifo"; mkfifo "$fifo"; fi
}
check "--screenshot" 1 "$game" --headless --frames 2 --scene Play --data-dir "$work/data" --screenshot "$fifo"
check "--record" 1 "$game" --headless --frames 2 --scene Play --data-dir "$work/data" --record "$fifo"
check "the script's screenshot" 2 "$game" --headless --scene Play --data-dir "$work/data" --script "$work/shot.txt"
[ "$failed" -eq 0 ] && echo "ok: every output refused the FIFO"
exit "$failed"
