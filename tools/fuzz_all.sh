#!/usr/bin/env bash
# Builds every fuzz target as a libFuzzer program under clang with AddressSanitizer and UBSan
# (undefined behaviour fatal), then runs each one for the given time, several at once, each
# pinned to a CPU of its own, and prints what each did: executions, coverage, and the inputs
# that made it fail.
#   tools/fuzz_all.sh [seconds per target (300)] [target ...]   (every target when none named)
# TZ_BUILD_DIR  build folder (build-fuzz); TZ_JOBS compilers at once, as tools/build.sh.
# TZ_FUZZ_CPUS  the CPUs to run on, as taskset takes them ("2-7", "0,2,4"); every CPU when unset.
#               One target runs on each at a time; the rest wait for a free one.
# TZ_FUZZ_WORK  where each target's corpus copy, log and failing inputs go (build folder/fuzz-runs).
# TZ_FUZZ_BUILD=0 skips the build.  Further libFuzzer flags: TZ_FUZZ_FLAGS="-rss_limit_mb=4096".
# The targets in fresh_runs run in libFuzzer's fork mode: a process of its own for every job.
# The corpus in tests/fuzz/corpus/ is copied, never written: an input worth keeping (one that
# found a fault) is put there by hand with its fix, and then runs as a test in every build.
# Exit status: 0 when no target failed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${1:-300}"
shift || true

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^tz_add_fuzz_target(\([a-z_0-9]*\).*/\1/p' "$here/tests/fuzz/CMakeLists.txt")
fi

if [ "${TZ_FUZZ_BUILD:-1}" != 0 ]; then
  names=""
  for t in "${targets[@]}"; do names="$names ${t}_fuzzer"; done
  CC=clang CXX=clang++ TZ_BUILD_DIR="$build" TZ_BUILD_TARGETS="$names" \
    "$here/tools/build.sh" -DTZ_FUZZ=ON -DTZ_SANITIZE=ON
fi

# The CPUs, one a line, from taskset's list form.
cpu_list() {
  local cpus_given="${TZ_FUZZ_CPUS:-0-$(($(nproc) - 1))}" part
  IFS=, read -ra parts <<<"$cpus_given"
  for part in "${parts[@]}"; do
    if [[ "$part" == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}
mapfile -t cpus < <(cpu_list)

work="${TZ_FUZZ_WORK:-$build/fuzz-runs}"
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
# Sanitizer faults end the run at once, with the stack; libFuzzer then writes the input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

# The targets whose faults hang on what the process did before its input: the stores a run joins
# to give memory back join once, so a fault in their joining is met only in the first loads of a
# run. Each job of the fork mode is a run of its own, from a sample of the corpus.
fresh_runs=" open_in_turn "

run_target() {  # <target> <cpu>
  local t="$1" cpu="$2" dir="$work/$1"
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/found"
  cp -r "$here/tests/fuzz/corpus/$t/." "$dir/corpus/"
  local status=0 mode=""
  if [[ "$fresh_runs" == *" $t "* ]]; then mode="-fork=1"; fi
  # shellcheck disable=SC2086
  taskset -c "$cpu" "$build/tests/fuzz/${t}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$dir/found/" $mode ${TZ_FUZZ_FLAGS:-} "$dir/corpus" >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

# One queue per CPU: target i goes to CPU i mod n, and each queue runs its targets in turn.
echo "fuzzing ${#targets[@]} targets for ${seconds} s each on CPUs ${cpus[*]}; logs in $work"
pids=()
for ((q = 0; q < ${#cpus[@]} && q < ${#targets[@]}; q++)); do
  (
    for ((i = q; i < ${#targets[@]}; i += ${#cpus[@]})); do run_target "${targets[$i]}" "${cpus[$q]}"; done
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

failed=0
printf '%-18s %12s %8s %8s %8s  %s\n' target executions cov ft corpus result
for t in "${targets[@]}"; do
  dir="$work/$t"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)"
  last="$(grep -E '^#[0-9]+.*cov: ' "$dir/log" | tail -1 || true)"
  # The fork mode prints no final statistics: its last line counts the executions.
  execs="${execs:-$(sed -n 's/^#\([0-9]*\).*/\1/p' <<<"$last")}"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
  corp="$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")"
  status="$(cat "$dir/status" 2>/dev/null || echo none)"
  # libFuzzer also keeps inputs that merely ran long (slow-unit-*); on a loaded machine those
  # are the machine's, and only crashes, leaks, time-outs and memory limits fail a target.
  found="$(find "$dir/found" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) |
    sort | tr '\n' ' ')"
  result=ok
  if [ "$status" != 0 ] || [ -n "$found" ]; then
    result="FAILED (exit $status) ${found:-}"
    failed=1
  fi
  printf '%-18s %12s %8s %8s %8s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
exit $failed
