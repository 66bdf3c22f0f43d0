// In a build whose benchmarks, or the code they measure, are compiled
// unoptimised (CI's, which only checks that they build), every report says
// so in its context, so that no figure of it is taken for a measure.
#include <benchmark/benchmark.h>

namespace {

// Before main: the library keeps its context behind a pointer that starts
// out null, so this runs safely whatever the order of initialisation.
const bool noticed = [] {
  benchmark::AddCustomContext("kelvara_build", "compiled unoptimised (CI): these figures measure nothing");
  return true;
}();

}  // namespace
