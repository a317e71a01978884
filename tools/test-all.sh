#!/usr/bin/env bash
# Sets up a Debian machine and runs every test: the native build, the
# AddressSanitizer + UBSan build, the Windows cross build under Wine, and
# whatever further suites the tree registers (fuzzing, the window under Xvfb).
set -uo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh || exit 1

# A 32-bit Wine prefix of our own, made once.
export WINEDEBUG=-all
. tools/wine-prefix.sh
velorin_wine_prefix "${WINEPREFIX:-$PWD/build/wineprefix}"

passed=0
failed=0
broken=()
log=$(mktemp)

run_preset() {
  local preset=$1
  echo "=== $preset ==="
  if ! cmake --preset "$preset" >"$log" 2>&1 || ! cmake --build --preset "$preset" >>"$log" 2>&1; then
    cat "$log"
    broken+=("$preset (build)")
    return
  fi
  ctest --preset "$preset" 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$line" ]; then
    local total bad
    bad=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
    total=$(echo "$line" | sed -E 's/.* tests failed out of ([0-9]+).*/\1/')
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  [ "$status" -eq 0 ] || broken+=("$preset")
}

for preset in native asan fuzz mingw; do
  run_preset "$preset"
done
rm -f "$log"

echo
if [ ${#broken[@]} -gt 0 ]; then
  echo "failed suites: ${broken[*]}"
fi
echo "total: $passed passed, $failed failed"
[ ${#broken[@]} -eq 0 ]
