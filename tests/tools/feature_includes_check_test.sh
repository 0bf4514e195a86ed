#!/usr/bin/env bash
# The build's check of the features' edges, run on small trees of its own: a declared include
# passes and marks the check done, an include of an undeclared feature or a lower layer's include
# of a feature or of the composition root fails naming the file, the line and the edge, and
# declarations that close a circle stop the configure naming the circle.
#
#   feature_includes_check_test.sh <cmake> <the project's cmake folder>
set -uo pipefail

cmake=${1:?cmake}
modules=${2:?cmake folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree: reader may include lexicon; lexicon includes nothing; bootstrap/ may include every feature.
tree() {
  rm -rf "$work/src" "$work/checked"
  mkdir -p "$work/src/features/reader/screens" "$work/src/features/lexicon" "$work/src/shared" "$work/src/bootstrap"
  echo "lexicon" >"$work/src/features/reader/DEPENDS"
  echo "" >"$work/src/features/lexicon/DEPENDS"
  printf '#include "features/lexicon/word.h"\n#include "features/reader/page.h"\n' >"$work/src/features/reader/screens/page.cpp"
  printf '#pragma once\n' >"$work/src/features/lexicon/word.h"
  printf '#include "shared/kit.h"\n' >"$work/src/shared/kit.cpp"
  printf '#include "features/reader/page.h"\n' >"$work/src/bootstrap/boot.cpp"
}
check() {
  "$cmake" -DLECTORIO_SOURCE_DIR="$work/src" -DLECTORIO_STAMP="$work/checked" \
    -P "$modules/CheckFeatureIncludes.cmake" >"$work/out" 2>&1
}

tree
check || fail "a tree whose includes are all declared failed: $(cat "$work/out")"
[ -e "$work/checked" ] || fail "a passing check left no mark"

tree
printf '#pragma once\n\n  # include "features/reader/page.h"\n' >"$work/src/features/lexicon/word.h"
check && fail "an include of an undeclared feature passed"
grep -qF "src/features/lexicon/word.h:3: features/lexicon includes features/reader, which features/lexicon/DEPENDS does not name" \
  "$work/out" || fail "the undeclared include was reported as: $(cat "$work/out")"
[ -e "$work/checked" ] && fail "a failing check left its mark"

tree
printf '#include "shared/kit.h"\n#include "features/lexicon/word.h"\n' >"$work/src/shared/kit.cpp"
check && fail "a lower layer's include of a feature passed"
grep -qF "src/shared/kit.cpp:2: shared/ lies below the features and includes features/lexicon" "$work/out" ||
  fail "the lower layer's include was reported as: $(cat "$work/out")"

# Below the composition root nothing includes bootstrap/ or routes/; bootstrap/ itself may.
tree
printf '#include "bootstrap/boot.h"\n' >>"$work/src/bootstrap/boot.cpp"
printf '#include "features/lexicon/word.h"\n#include "bootstrap/app_composition.h"\n' \
  >"$work/src/features/reader/screens/page.cpp"
printf '#include "shared/kit.h"\n  #  include "routes/app_router.h"\n' >"$work/src/shared/kit.cpp"
check && fail "an include of the composition root from below it passed"
grep -qF "src/features/reader/screens/page.cpp:2: features/reader/ lies below the composition root and includes bootstrap/app_composition.h" \
  "$work/out" || fail "the feature's include of bootstrap/ was reported as: $(cat "$work/out")"
grep -qF "src/shared/kit.cpp:2: shared/ lies below the composition root and includes routes/app_router.h" "$work/out" ||
  fail "the kit's include of routes/ was reported as: $(cat "$work/out")"
grep -qF "src/bootstrap/boot.cpp" "$work/out" && fail "bootstrap/'s own include was reported: $(cat "$work/out")"

tree
echo "nothing_here" >"$work/src/features/lexicon/DEPENDS"
check && fail "a DEPENDS file naming no feature passed"
grep -qF 'features/lexicon/DEPENDS names "nothing_here", which is no feature' "$work/out" ||
  fail "the unknown name was reported as: $(cat "$work/out")"

# The configure's reading of the declarations refuses a circle, naming it.
tree
mkdir -p "$work/src/features/study"
echo "lexicon" >"$work/src/features/study/DEPENDS"
echo "study" >"$work/src/features/reader/DEPENDS"
cat >"$work/configure.cmake" <<CONFIGURE
cmake_minimum_required(VERSION 3.25)
include("$modules/FeatureGraph.cmake")
lectorio_write_feature_edges("$work/src" "$work/edges.txt")
CONFIGURE
"$cmake" -P "$work/configure.cmake" >"$work/out" 2>&1 || fail "declarations without a circle stopped the configure: $(cat "$work/out")"
grep -qxF "reader: study" "$work/edges.txt" || fail "the edges were written as: $(cat "$work/edges.txt")"
echo "reader" >"$work/src/features/lexicon/DEPENDS"
"$cmake" -P "$work/configure.cmake" >"$work/out" 2>&1 && fail "a circle of declarations passed the configure"
tr -s ' \n' ' ' <"$work/out" | grep -qF "close a circle: lexicon -> reader -> study -> lexicon." ||
  fail "the circle was reported as: $(cat "$work/out")"

[ "$failures" -eq 0 ] && echo "all feature include checks held"
exit $((failures > 0))
