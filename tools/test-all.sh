#!/usr/bin/env bash
# Sets up a Debian machine and runs every test of every preset: the Windows
# cross build under Wine (its window tests under Xvfb), the native build, the
# AddressSanitizer + UBSan build and the fuzzing build.
# The presets are built one after the other; each preset's tests start as soon
# as it is built and run while the next presets build: first the Windows build,
# whose tests under Wine take longest, then the fuzzing build, whose fuzzers
# run for a fixed time, the native build last. Each preset's test output is
# printed whole at the end; the last line is the total.
set -uo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

bash tools/install-deps.sh || exit 1

logs=$(mktemp -d "${TMPDIR:-/tmp}/velorin-test-all.XXXXXX") || exit 1
trap 'rm -rf "$logs"' EXIT

# A 32-bit Wine prefix of our own, made once, while the Windows build runs.
export WINEDEBUG=-all
. tools/wine-prefix.sh
(velorin_wine_prefix "${WINEPREFIX:-$PWD/build/wineprefix}") &
prefix_job=$!
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wineprefix} WINEARCH=win32

presets=(mingw fuzz asan native)
declare -A test_jobs=()

# test_preset PRESET: runs the preset's tests into $logs/PRESET.log and
# writes ctest's exit status and the time taken to $logs/PRESET.status.
test_preset() {
  local preset=$1 start=$SECONDS status=0
  ctest --preset "$preset" >"$logs/$preset.log" 2>&1 || status=$?
  echo "$status $((SECONDS - start))" >"$logs/$preset.status"
}

for preset in "${presets[@]}"; do
  start=$SECONDS
  if cmake --preset "$preset" >"$logs/$preset.build" 2>&1 &&
     cmake --build --preset "$preset" >>"$logs/$preset.build" 2>&1; then
    echo "--- $preset: built in $((SECONDS - start)) s; its tests run"
    [ "$preset" != mingw ] || wait "$prefix_job"
    test_preset "$preset" &
    test_jobs[$preset]=$!
  else
    echo "--- $preset: the build failed after $((SECONDS - start)) s"
  fi
done
wait

passed=0
failed=0
broken=()
for preset in native asan fuzz mingw; do
  echo
  echo "=== $preset ==="
  if [ -z "${test_jobs[$preset]:-}" ]; then
    cat "$logs/$preset.build"
    broken+=("$preset (build)")
    continue
  fi
  cat "$logs/$preset.log"
  status=1 took=?
  read -r status took <"$logs/$preset.status"
  echo "($preset: tests took $took s)"
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/$preset.log" | tail -n 1)
  if [ -n "$line" ]; then
    bad=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    total=$(echo "$line" | sed -E 's/.* tests failed out of ([0-9]+).*/\1/')
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  [ "$status" -eq 0 ] || broken+=("$preset")
  # Every test belongs to a subset a developer can run alone (README).
  unlabelled=$(ctest --preset "$preset" -N -LE '^(fast|gui|window|release|fuzz)$' 2>/dev/null | grep -E '^ +Test +#')
  [ -z "$unlabelled" ] || printf 'tests without a label (fast, gui, window, release, fuzz):\n%s\n' "$unlabelled"
done

echo
if [ ${#broken[@]} -gt 0 ]; then
  echo "failed suites: ${broken[*]}"
fi
echo "the whole run took $((SECONDS - started)) s"
echo "total: $passed passed, $failed failed"
[ ${#broken[@]} -eq 0 ]
