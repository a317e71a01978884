#!/bin/sh
# wine-with-limit.sh SECONDS WINE PROGRAM ARGS...: runs a Windows test program
# under Wine and ends it (SIGTERM, SIGKILL 10 s later) when it has not ended
# after SECONDS, saying so; the exit code is the program's, or timeout's 124.
limit=$1 wine=$2
shift 2
timeout -k 10 "$limit" "$wine" "$@"
status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "wine-with-limit: $1 did not end within $limit s under Wine; ended it" >&2
fi
exit "$status"
