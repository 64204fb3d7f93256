#!/bin/sh
# Runs a command that must fail: a non-zero exit, and exactly one line on stderr containing PATTERN.
# Usage: expect-failure.sh PATTERN COMMAND [ARGS...]
pattern=$1
shift
err=$("$@" 2>&1 >/dev/null)
status=$?
lines=$(printf '%s\n' "$err" | grep -c .)
if [ "$status" -eq 0 ]; then echo "exited 0; stderr: $err"; exit 1; fi
if [ "$lines" -ne 1 ]; then echo "expected one line on stderr, got $lines:"; printf '%s\n' "$err"; exit 1; fi
case "$err" in *"$pattern"*) echo "ok (exit $status): $err" ;; *) echo "line lacks '$pattern': $err"; exit 1 ;; esac
