#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests, in stages:
#   gcc       GCC build and the whole suite (build-test/), with the web site
#             and its page tests in chromium
#   sanitize  clang build with AddressSanitizer, UndefinedBehaviorSanitizer and
#             LeakSanitizer (build-sanitize/): the whole suite under them (its
#             autoplay tests play every level); any report fails the stage
#   fuzz      each libFuzzer target of tests/fuzz for FUZZ_SECONDS (default 60)
#             on the sanitizer build; a crash fails the stage
# A developer's run does the gcc stage; CI=true runs all three. SNAKEGRID_STAGES
# picks stages by name, e.g. SNAKEGRID_STAGES="gcc fuzz" tools/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tools/install-deps.sh test
# The page tests' puppeteer-core, exactly as tests/web/package-lock.json has
# it; it never downloads a browser (the tests drive Debian's chromium).
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-60}
if [ -n "${SNAKEGRID_STAGES:-}" ]; then
  stages=$SNAKEGRID_STAGES
elif [ "${CI:-}" = true ]; then
  stages="gcc sanitize fuzz"
else
  stages="gcc"
fi

# In CI a test that fails for want of time on a slow shared machine gets a
# second run (its first failure stays in the log); a developer's run does not
# retry.
retry=""
[ "${CI:-}" = true ] && retry="--repeat until-pass:2"

step() { echo "== test.sh: $* ($(date -u +%H:%M:%S))"; }

# The names of the tests whose result line in a ctest log matches a pattern.
suite_names() {
  grep -E "Test +#[0-9]+: .*$1" "$2" | sed -E 's/.*Test +#[0-9]+: ([^ ]+).*/\1/' | sort -u
}

# The suite of one build folder. A retry must not hide a test that fails only
# sometimes: every test that failed before it passed is named at the end.
run_suite() {
  local folder=$1 log=$1/suite.log status=0
  ctest --test-dir "$folder" --output-on-failure -j "$jobs" $retry 2>&1 | tee "$log" || status=$?
  local retried
  retried=$(comm -12 <(suite_names '\*\*\*(Failed|Timeout|Exception)' "$log") \
                     <(suite_names ' Passed ' "$log"))
  if [ -n "$retried" ]; then
    echo "test.sh: these tests failed and then passed on their retry (fix the cause):"
    printf '  %s\n' $retried
  fi
  return "$status"
}

# Stages run as `stage || failed`, where set -e does not apply: every step
# that must stop its stage says so with `|| return`.
stage_gcc() {
  step "gcc: build"
  CC=gcc CXX=g++ cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSNAKEGRID_WERROR=ON || return
  cmake --build build-test -j "$jobs" || return
  step "gcc: suite"
  run_suite build-test
}

sanitized=build-sanitize
reports=$root/$sanitized/sanitizer-reports

# One clang build serves both stages: sanitizers on, and the libraries
# instrumented for libFuzzer (which leaves the suite's programs as they are).
build_sanitized() {
  step "sanitize: clang build"
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$sanitized" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNAKEGRID_WERROR=ON -DSNAKEGRID_SANITIZE=ON -DSNAKEGRID_FUZZ=ON \
    -DSNAKEGRID_BENCH=OFF -DSNAKEGRID_WEB=OFF || return
  cmake --build "$sanitized" -j "$jobs"
}

# With an argument, reports also go to files there: a report in a child whose
# exit status a test does not look at still fails the stage.
sanitizer_environment() {
  local common="halt_on_error=1:exitcode=86"
  if [ $# -gt 0 ]; then
    mkdir -p "$1"
    common="$common:log_path=$1/report"
  fi
  export ASAN_OPTIONS="$common:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
  export UBSAN_OPTIONS="$common:print_stacktrace=1"
  export LSAN_OPTIONS="exitcode=86:suppressions=$root/tools/lsan.supp:print_suppressions=0"
}

# A report is a file with an error or a UBSan finding in it; a file that holds
# only a sanitizer's note (e.g. LeakSanitizer could not read a thread that was
# exiting) is shown but does not fail the stage.
check_reports() {
  local file status=0
  for file in "$reports"/report.*; do
    [ -e "$file" ] || continue
    if grep -qE 'ERROR: |runtime error: |SUMMARY: ' "$file"; then
      echo "test.sh: sanitizer report $file:"
      status=1
    else
      echo "test.sh: sanitizer note $file:"
    fi
    cat "$file"
  done
  [ "$status" -eq 0 ] && echo "test.sh: no sanitizer report"
  return "$status"
}

stage_sanitize() {
  build_sanitized || return
  sanitizer_environment "$reports"
  rm -f "$reports"/report.*
  step "sanitize: suite"
  local status=0
  # A sanitizer report is never retried away: its file fails the stage below.
  run_suite "$sanitized" || status=$?
  check_reports || status=1
  return "$status"
}

# One target: a fresh working corpus beside the seeds, crashes kept as
# build-sanitize/fuzz/NAME/crash-* to be copied into tests/fuzz/regressions/NAME.
fuzz_target() {
  local program=$1 name=${1##*/fuzz_}
  local work=$sanitized/fuzz/$name seeds=(tests/fuzz/corpus/"$name")
  [ -d "tests/fuzz/regressions/$name" ] && seeds+=("tests/fuzz/regressions/$name")
  [ "$name" = level ] && seeds+=(levels)
  rm -rf "$work" && mkdir -p "$work/corpus"
  local status=0
  "$program" -max_total_time="$fuzz_seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "${seeds[@]}" \
    > "$work/log.txt" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" | grep -o '[0-9]*$' || echo 0)
  echo "fuzz $name: status $status, $runs executions in ${fuzz_seconds} s" | tee "$work/summary.txt"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/log.txt"
    return 1
  fi
}

# Targets with a known open crash (tests/fuzz/open/README.md): built and
# replayed by the suite, not fuzzed until the fault is fixed.
paused_fuzz_targets=()

stage_fuzz() {
  build_sanitized || return
  sanitizer_environment  # libFuzzer prints the report with the crashing input
  step "fuzz: ${fuzz_seconds} s per target, $jobs at a time"
  local failed=0 running=0 program
  for program in "$sanitized"/tests/fuzz/fuzz_*; do
    if [[ " ${paused_fuzz_targets[*]} " == *" ${program##*/fuzz_} "* ]]; then
      echo "fuzz ${program##*/fuzz_}: paused, see tests/fuzz/open/README.md"
      continue
    fi
    fuzz_target "$program" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  return "$failed"
}

failed=()
for stage in $stages; do
  case $stage in
    gcc | sanitize | fuzz) ;;
    *) echo "test.sh: unknown stage $stage (gcc, sanitize, fuzz)" >&2; exit 2 ;;
  esac
  "stage_$stage" || failed+=("$stage")
done
step "done"
if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: failed stages: ${failed[*]}" >&2
  exit 1
fi
