#!/usr/bin/env bash
# scripts/second-runs on a ctest log of a run with --repeat until-pass:2
# (secondruns.log: a test that passed at once, two that passed only when run
# again, one with a name too long for its dots, two that failed twice, and
# a GoogleTest suite whose output names the two of its tests that failed
# before it passed): it names the two and the suite's two, and says nothing
# of a log where none needed it.
#   secondruns_test.sh path/to/second-runs
set -euo pipefail
script="$1"
here="$(cd "$(dirname "$0")" && pwd)"
got="$("$script" "$here/secondruns.log")"
want="
4 test(s) passed only on a second run; each is a fault to find and mend:
    Languages/PurchaseScreenTest.Fits/1
    PurchaseDialogsTest.TheLabelDialogsPrintTheTickedLinesAndRefuseACountThatIsNoNumberAndMoreText
    PurchaseScreenTest.KeepsTheFocus
    flaky"
if [ "$got" != "$want" ]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$want" "$got"
    exit 1
fi
clean="$(grep -v -e flaky -e TheLabel -e 'Test #6' "$here/secondruns.log")"
if [ -n "$("$script" <(echo "$clean"))" ]; then
    echo "named a test in a log where none passed on a second run"
    exit 1
fi
echo "second-runs: ok"
