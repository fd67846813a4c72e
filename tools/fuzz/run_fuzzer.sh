#!/usr/bin/env bash
# run_fuzzer.sh FUZZER SEED_CORPUS WORK_DIR SECONDS
# Fuzzes for SECONDS from a scratch copy of the seed corpus and prints libFuzzer's final
# statistics; any finding fails the run and leaves its input in WORK_DIR.
set -uo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="$4"
rm -rf "$work"
mkdir -p "$work/corpus"
cp "$seeds"/* "$work/corpus/"
"$fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$seeds/../scenario.dict" -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1
status=$?
grep -E "^stat::(number_of_executed_units|peak_rss_mb)|DONE" "$work/log"
if ((status != 0)); then
  tail -n 60 "$work/log"
  echo "fuzzer exit status $status; inputs in $work"
fi
exit "$status"
