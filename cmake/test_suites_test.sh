#!/bin/sh
# CTest's view of a test binary (cmake/KelvaraTestSuites.cmake): one test per
# suite, a suite whose every test skips reported as skipped, a suite that
# runs beside one that skips as passed, parameterised suites by their prefix.
# Usage: test_suites_test.sh CMAKE CTEST SOURCE_DIR PLATFORM_TEST_BINARY
set -eu
cmake=$1 ctest=$2 source=$3 binary=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; cat "$work/out" 2>/dev/null; exit 1; }

cat > "$work/write.cmake" <<END
include("$source/cmake/KelvaraTestSuites.cmake")
kelvara_write_test_suites("$binary" "$work/CTestTestfile.cmake" "$work" "TZ=Europe/Paris;LC_ALL=C.UTF-8")
END
"$cmake" -P "$work/write.cmake"
list=$work/CTestTestfile.cmake
grep -q '^add_test(\[==\[StoredValue\.\*\]==\] .*\[==\[--gtest_filter=StoredValue\.\*\]==\])$' "$list" ||
  fail "no test for the suite StoredValue"
grep -q '^add_test(\[==\[Resolution/CalDavConflict\.\*\]==\]' "$list" ||
  fail "no test for the parameterised suite"
[ "$(grep -c '^add_test(\[==\[StoredValue\.' "$list")" = 1 ] || fail "StoredValue listed more than once"
grep -q 'ENVIRONMENT \[==\[TZ=Europe/Paris;LC_ALL=C.UTF-8\]==\]' "$list" || fail "environment not kept whole"

# The workers' child test skips unless a parent starts it.
(cd "$work" && QT_QPA_PLATFORM=offscreen "$ctest" -R '^(StoredValue|WorkerPoolEndChild)\.' > "$work/out" 2>&1) ||
  fail "ctest"
grep -q 'StoredValue\.\* .*Passed' "$work/out" || fail "StoredValue did not pass"
grep -q 'WorkerPoolEndChild\.\* .*Skipped' "$work/out" || fail "WorkerPoolEndChild was not reported skipped"
QT_QPA_PLATFORM=offscreen "$binary" '--gtest_filter=StoredValue.*:WorkerPoolEndChild.*' > "$work/out" 2>&1 ||
  fail "a run with passed and skipped tests did not end with 0"
echo "test suites: ok"
