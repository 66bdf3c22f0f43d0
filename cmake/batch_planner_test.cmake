# The names the batch planner reads off a file: what the file declares to the
# files after it in a batch, and whether it leaks a using-directive or a
# macro. Run by CTest: cmake -DSOURCE_DIR=... -P batch_planner_test.cmake
set(KELVARA_HAS_LLD ON)
include(${SOURCE_DIR}/cmake/KelvaraModule.cmake)

set(dir "${CMAKE_CURRENT_BINARY_DIR}/batch_planner_test")
file(MAKE_DIRECTORY "${dir}")
set(failures "")
# Each case: the file's text ("|" for a line break, "%" for a semicolon,
# which would split CMake's list), "=>", then the names expected in order.
set(cases
  "namespace {|using KingdomWeekPaint::faded%|} => <faded>"
  "using Model = KingdomRosterModel% => <Model>"
  "using namespace std::chrono_literals% => leaky"
  "#define ROW(x) x => leaky"
  "QString loc(const char* french) { return {}% } => <loc>"
  "QString KingdomRestView::title() const { return {}% } => "
  "constexpr qreal kSpacing = 5% => <kSpacing>"
  "struct Bed {|}% => <Bed>")
foreach(case IN LISTS cases)
  string(REGEX MATCH "^(.*) => (.*)$" _ "${case}")
  set(text "${CMAKE_MATCH_1}")
  set(expected "${CMAKE_MATCH_2}")
  string(REPLACE "|" "\n" content "${text}")
  string(REPLACE "%" ";" content "${content}")
  file(WRITE "${dir}/case.cpp" "${content}\n")
  kelvara_test_file_names("${dir}/case.cpp" names used)
  string(REPLACE ";" "" names "${names}")
  if(NOT names STREQUAL expected)
    string(APPEND failures "\n  ${text}: declares \"${names}\", expected \"${expected}\"")
  endif()
endforeach()
file(REMOVE_RECURSE "${dir}")
if(failures)
  message(FATAL_ERROR "The batch planner misreads:${failures}")
endif()
