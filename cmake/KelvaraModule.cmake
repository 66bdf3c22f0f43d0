# One folder = one library target. Sources are globbed so that adding a file
# never means touching a CMakeLists; *_test.cpp files form the folder's test
# executable, registered with CTest.
set(KELVARA_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Test code is compiled apart from the code it tests: the libraries keep the
# build type's flags, while each folder's test files are compiled a few at a
# time in one translation unit (a batch), less optimised. A test file costs
# mostly what it includes and the templates it instantiates (GoogleTest, Qt
# containers, coroutines), paid once per batch rather than once per file, and
# optimising the test bodies themselves buys nothing a test run would notice.
option(KELVARA_TEST_BATCHES "Compile the test files of each folder in batches" ON)
set(KELVARA_TEST_BATCH_SIZE 8 CACHE STRING "Test files per batch at most")
# The libraries' own files are batched the same way (a unity build whose
# batches keep apart the files that could see each other's local names).
# A program links a library's object files whole: each function in a section
# of its own lets lld drop the parts of a batch a program never calls, and
# the shared libraries that only they need (a command-line tool must not
# load the widgets because a store shares a batch with a view). Without lld
# the files are compiled one by one.
option(KELVARA_LIBRARY_BATCHES "Compile the library files of each folder in batches (with lld)" ON)
if(KELVARA_LIBRARY_BATCHES AND NOT KELVARA_HAS_LLD)
  message(WARNING "lld not found: the library files are compiled one by one (scripts/install-deps installs it)")
  set(KELVARA_LIBRARY_BATCHES OFF)
endif()
set(KELVARA_LIBRARY_BATCH_SIZE 8 CACHE STRING "Library files per batch at most")
# Unoptimised: at -O1 a batch of test files took 15 to 35 % more CPU time to
# compile, for a test run an eighth quicker (65 s against 79 s with three
# jobs). A folder configured with the former -O1 moves along.
set(KELVARA_TEST_OPTIMIZATION -O0 CACHE STRING "Optimisation level of the test code")
if(KELVARA_TEST_OPTIMIZATION STREQUAL "-O1")
  set(KELVARA_TEST_OPTIMIZATION -O0 CACHE STRING "Optimisation level of the test code" FORCE)
endif()

# True when SRC includes GLib's headers, which cannot follow the precompiled
# Qt headers (see below) nor share a batch with files that include them.
function(kelvara_includes_glib src out)
  set(${out} FALSE PARENT_SCOPE)
  if(src MATCHES "\\.cpp$" AND EXISTS "${src}")
    file(STRINGS "${src}" glib_includes REGEX "^#include <(glib|gio|libsecret)")
    if(glib_includes)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The names a test file declares at its top level (helpers of its anonymous
# namespace, fixtures, cases), as "<name>" entries in OUT; "leaky" is among
# them when the file has a using-directive or a macro, which would reach the
# files after it in a batch. Declarations start at the line's first column
# (the repository's style); a line of test data that happens to look like one
# only keeps the file out of a batch it could have shared.
function(kelvara_test_file_names src out used_out)
  file(STRINGS "${src}" lines REGEX "^[A-Za-z_#]")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(using namespace |#define )")
      list(APPEND names leaky)
    elseif(line MATCHES "^using +[A-Za-z_][A-Za-z0-9_:]*::([A-Za-z_][A-Za-z0-9_]*) *;")
      # A using-declaration declares the name it brings in, not its scope's.
      list(APPEND names "<${CMAKE_MATCH_1}>")
    elseif(line MATCHES "^(class|struct|union|enum|enum class|enum struct|using) +([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names "<${CMAKE_MATCH_2}>")
    elseif(line MATCHES "^(namespace|template|TEST|INSTANTIATE|#)")
    elseif(line MATCHES "^[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&](operator[^ (]+|[A-Za-z_][A-Za-z0-9_]*) *([({=;[]|:$|:[^:])")
      # Not "Class::member(...)": a member's definition declares no new name.
      list(APPEND names "<${CMAKE_MATCH_1}>")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  file(READ "${src}" text)
  # Brackets, semicolons and backslashes would bend CMake's lists.
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  # The names it uses that another file's declaration could capture: not
  # those after ".", "->" or "::", which name members and scoped names.
  string(REGEX MATCHALL "(^|[^.>:A-Za-z0-9_])[A-Za-z_][A-Za-z0-9_]*" used "${text}")
  list(TRANSFORM used REPLACE "^[^A-Za-z_]" "")
  list(REMOVE_DUPLICATES used)
  list(TRANSFORM used PREPEND "<")
  list(TRANSFORM used APPEND ">")
  set(${out} "${names}" PARENT_SCOPE)
  set(${used_out} "${used}" PARENT_SCOPE)
endfunction()

# Compiles the source files of TARGET (a folder's library or test files, the
# benchmarks) in batches of at most BATCH_SIZE files, each batch
# one generated file that includes them, so that the headers and templates
# they share are compiled once per batch. A batch holds files of one subfolder only (the subfolders of one or
# two files share theirs), so a new file changes the batches of its own
# subfolder alone. Files that declare a name in common
# (two helpers "at" in their anonymous namespaces, say) go to different
# batches, so that no file ever sees another's helpers in place of its own;
# a file with a using-directive or a macro comes last in its batch, the only
# one of its kind there. The generated files name the files relative to
# the checkout (found through its include path), so that another clone hits
# the same ccache entries. A file with compile definitions of its own, or
# with SKIP_UNITY_BUILD_INCLUSION set, stays alone. -DKELVARA_TEST_BATCHES=OFF
# and -DKELVARA_LIBRARY_BATCHES=OFF compile each file alone.
function(kelvara_batch_sources target batch_size)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(groups "")
  foreach(src IN LISTS sources)
    get_filename_component(src "${src}" ABSOLUTE BASE_DIR "${target_dir}")
    kelvara_includes_glib("${src}" glib)
    if(NOT src MATCHES "\\.cpp$" OR glib)
      continue()
    endif()
    # A file built with definitions or options of its own stays alone.
    get_source_file_property(own_definitions "${src}" COMPILE_DEFINITIONS)
    get_source_file_property(alone "${src}" SKIP_UNITY_BUILD_INCLUSION)
    if(own_definitions OR alone)
      continue()
    endif()
    file(RELATIVE_PATH in_target "${target_dir}" "${src}")
    string(REGEX REPLACE "/.*" "" group "${in_target}")
    if(group STREQUAL in_target)
      set(group "top")
    endif()
    string(MAKE_C_IDENTIFIER "${group}" group)
    list(APPEND groups ${group})
    list(APPEND group_${group} "${src}")
  endforeach()
  list(REMOVE_DUPLICATES groups)
  # The subfolders with only a file or two share batches of their own.
  foreach(group IN LISTS groups)
    list(LENGTH group_${group} count)
    if(count LESS 3)
      list(APPEND group_small_folders ${group_${group}})
      list(REMOVE_ITEM groups ${group})
    endif()
  endforeach()
  list(APPEND groups small_folders)
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  file(GLOB stale_batches "${batch_dir}/*.cpp")
  set(batch_files "")
  foreach(group IN LISTS groups)
    list(SORT group_${group})
    list(LENGTH group_${group} count)
    if(count LESS 2)
      continue()
    endif()
    # First fit: each file into the first batch with room and no name in
    # common with it.
    set(batches 0)
    foreach(src IN LISTS group_${group})
      kelvara_test_file_names("${src}" names used)
      set(placed 0)
      foreach(batch RANGE 1 ${batches})
        if(batches EQUAL 0)
          break()
        endif()
        list(LENGTH files_${batch} size)
        if(NOT size LESS batch_size)
          continue()
        endif()
        set(clash FALSE)
        if("leaky" IN_LIST names AND "leaky" IN_LIST names_${batch})
          set(clash TRUE)
        endif()
        foreach(name IN LISTS names)
          if(name IN_LIST used_${batch})
            set(clash TRUE)
            break()
          endif()
        endforeach()
        foreach(name IN LISTS names_${batch})
          if(clash OR name IN_LIST used)
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(placed ${batch})
          break()
        endif()
      endforeach()
      if(placed EQUAL 0)
        math(EXPR batches "${batches} + 1")
        set(placed ${batches})
        set(files_${placed} "")
        set(last_${placed} "")
        set(names_${placed} "")
        set(used_${placed} "")
      endif()
      if("leaky" IN_LIST names)
        list(APPEND last_${placed} "${src}")
      else()
        list(APPEND files_${placed} "${src}")
      endif()
      list(APPEND names_${placed} ${names})
      list(APPEND used_${placed} ${used})
    endforeach()
    foreach(batch RANGE 1 ${batches})
      set(content "// Generated by the build: source files compiled as one.\n")
      set(members ${files_${batch}} ${last_${batch}})
      # QTest's own toString overloads must come before the rules' generic
      # one, as in the files that include it.
      foreach(src IN LISTS members)
        file(STRINGS "${src}" qtest REGEX "^#include <QTest>")
        if(qtest)
          string(APPEND content "#include <QTest>\n")
          break()
        endif()
      endforeach()
      foreach(src IN LISTS members)
        file(RELATIVE_PATH from_root "${CMAKE_SOURCE_DIR}" "${src}")
        string(APPEND content "#include \"${from_root}\"\n")
      endforeach()
      list(LENGTH members size)
      if(size LESS 2)
        continue()
      endif()
      set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
      set(batch_file "${batch_dir}/${group}_${batch}.cpp")
      file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}")
      list(APPEND batch_files "${batch_file}")
      list(REMOVE_ITEM stale_batches "${batch_file}")
    endforeach()
  endforeach()
  if(stale_batches)
    file(REMOVE ${stale_batches})
  endif()
  target_sources(${target} PRIVATE ${batch_files})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  # Included, a test file counts as a header to GCC, which then warns of
  # test classes derived from the fixtures of its anonymous namespace.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# The test files of TARGET: less optimised than the code they test, and in
# batches.
function(kelvara_batch_test_sources target)
  target_compile_options(${target} PRIVATE ${KELVARA_TEST_OPTIMIZATION})
  if(KELVARA_TEST_BATCHES)
    kelvara_batch_sources(${target} ${KELVARA_TEST_BATCH_SIZE})
  endif()
endfunction()

# Precompiled headers (cmake/pch/): Qt, the standard library and the most
# included of the project's headers are parsed once for the whole build
# instead of once per file. There are four kinds (core.h and rules.h, or
# core.h, gui.h, rules.h and screens.h; each with test.h before rules.h or
# without it), each built once by a holder target of its own below and reused
# by every target of its kind: one precompiled header weighs 40 to 60 MB with
# clang (120 to 190 MB with GCC) and takes 4 to 25 s to build.
# GCC takes a precompiled header only where each macro it was built with is
# defined alike, so a holder has the fewest definitions (Qt Core, or Qt
# Widgets; Qt Test and GoogleTest for the tests) and the same optimisation as
# the code that uses it, and every user defines _REENTRANT (-pthread) as the
# holder does. A user with more definitions of its own (Qt Network, its
# settings) still uses it: GCC checks that the headers never look at them, and
# -Winvalid-pch would say where it does not. Named with <> so that the
# generated cmake_pch.hxx holds no absolute path and ccache hits across clones.
function(kelvara_pch_holder name)
  cmake_parse_arguments(PCH "GUI;TEST" "" "" ${ARGN})
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_compile_options(${name} PRIVATE ${KELVARA_WARNINGS} -pthread)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set(headers <cmake/pch/core.h>)
  if(PCH_GUI)
    list(APPEND headers <cmake/pch/gui.h>)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  else()
    target_link_libraries(${name} PRIVATE Qt6::Core)
  endif()
  if(PCH_TEST)
    list(APPEND headers <cmake/pch/test.h>)
    target_link_libraries(${name} PRIVATE Qt6::Test GTest::gtest)
    target_compile_options(${name} PRIVATE ${KELVARA_TEST_OPTIMIZATION})
  endif()
  list(APPEND headers <cmake/pch/rules.h>)
  if(PCH_GUI)
    list(APPEND headers <cmake/pch/screens.h>)
    # The stores' headers include QCoro's.
    if(NOT TARGET QCoro6::Core)
      find_package(QCoro6 0.8 REQUIRED COMPONENTS Core)
    endif()
    target_link_libraries(${name} PRIVATE QCoro6::Core)
  endif()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# TARGET compiles with the precompiled headers of its kind (GUI: with Qt
# Widgets; TEST: a test binary, compiled at the test code's optimisation).
function(kelvara_precompile_headers target)
  cmake_parse_arguments(PCH "GUI;TEST" "" "" ${ARGN})
  if(NOT KELVARA_PCH)
    return()
  endif()
  set(holder kelvara_pch_core)
  if(PCH_GUI)
    set(holder kelvara_pch_gui)
  endif()
  if(PCH_TEST)
    set(holder ${holder}_tests)
  endif()
  if(NOT TARGET ${holder})
    if(PCH_TEST)
      set(test TEST)
    endif()
    if(PCH_GUI)
      set(gui GUI)
    endif()
    kelvara_pch_holder(${holder} ${gui} ${test})
  endif()
  target_compile_options(${target} PRIVATE -pthread)
  # The tests' kinds include <QTest>: a target that borrows one without Qt
  # Test's folder on its include path compiles only while clang takes the
  # header from the precompiled one, and any reading of the header's text
  # (GCC refusing the precompiled header, a preprocessor run) fails.
  if(PCH_TEST)
    target_link_libraries(${target} PRIVATE Qt6::Test)
  endif()
  # Reused once the folder is read: a target given headers of its own
  # meanwhile builds its own instead.
  set_property(TARGET ${target} PROPERTY KELVARA_PCH_HOLDER ${holder})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL kelvara_reuse_precompiled_headers [[${target}]])")
  # GLib's headers (libsecret) name members "signals", which Qt's keywords
  # turn into "public": a file that includes them first builds without the
  # precompiled Qt in front.
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    kelvara_includes_glib("${src}" glib)
    if(glib)
      set_source_files_properties("${src}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

function(kelvara_reuse_precompiled_headers target)
  get_target_property(own ${target} PRECOMPILE_HEADERS)
  if(NOT own)
    get_target_property(holder ${target} KELVARA_PCH_HOLDER)
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

# Defines NAME, in each source file of TARGET, as the QString of PATH (a
# folder of test data, a program the tests run). A path inside the checkout
# or the build folder differs from clone to clone, and ccache would miss on
# every file whose text holds it. So the definition names the path relative
# to its root only, and one small generated file of the target's own holds
# the two roots: only that file differs between clones, and it includes
# nothing (cmake/kelvara_paths.cpp joins a root and a path).
# The definition goes on the command line rather than into a header of the
# target's precompiled headers: such a target can then borrow the shared
# precompiled headers of its kind (which declare KelvaraPaths, core.h)
# instead of building its own, a step of 10 to 20 s in every clone. Its files
# built without them have the declarations forced in.
function(kelvara_path_define target name path)
  file(RELATIVE_PATH in_build "${CMAKE_BINARY_DIR}" "${path}")
  file(RELATIVE_PATH in_source "${CMAKE_SOURCE_DIR}" "${path}")
  if(NOT in_build MATCHES "^\\.\\.")
    set(value "KelvaraPaths::inBuild(\"${in_build}\")")
  elseif(NOT in_source MATCHES "^\\.\\.")
    set(value "KelvaraPaths::inSource(\"${in_source}\")")
  else()
    message(FATAL_ERROR "kelvara_path_define: ${path} lies outside the checkout and the build folder")
  endif()
  target_compile_definitions(${target} PRIVATE "${name}=${value}")
  set(header "${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.h")
  file(CONFIGURE OUTPUT "${header}" CONTENT
    "#pragma once\nclass QString;\nnamespace KelvaraPaths {\nQString inSource(const char* relative);\nQString inBuild(const char* relative);\n}\n")
  set(roots "${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp")
  set(join "${CMAKE_SOURCE_DIR}/cmake/kelvara_paths.cpp")
  get_target_property(sources ${target} SOURCES)
  if(NOT "${roots}" IN_LIST sources)
    file(CONFIGURE OUTPUT "${roots}" CONTENT
"namespace KelvaraPaths {
const char* sourceRoot() { return \"${CMAKE_SOURCE_DIR}\"; }
const char* buildRoot() { return \"${CMAKE_BINARY_DIR}\"; }
}  // namespace KelvaraPaths
")
    target_sources(${target} PRIVATE "${roots}" "${join}")
    set_source_files_properties("${roots}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
    set_source_files_properties("${join}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    list(APPEND sources "${roots}" "${join}")
  endif()
  # GCC takes a precompiled header only before the first token: the header is
  # forced only into the files built without one.
  get_target_property(holder ${target} KELVARA_PCH_HOLDER)
  foreach(src IN LISTS sources)
    get_source_file_property(options "${src}" COMPILE_OPTIONS)
    get_source_file_property(alone "${src}" SKIP_PRECOMPILE_HEADERS)
    if(holder AND NOT alone)
      continue()
    endif()
    if(src MATCHES "\\.cpp$" AND NOT "${header}" IN_LIST options)
      set_property(SOURCE "${src}" APPEND PROPERTY COMPILE_OPTIONS -include "${header}")
    endif()
  endforeach()
endfunction()

# moc over all the headers of TARGET that need it, in one run
# (cmake/moc_together.py) instead of automoc's run per header: each run
# reads the Qt headers the header includes again, most of moc's time. The
# headers whose moc output a source file includes itself stay with automoc,
# and so do a target's source files. KELVARA_MOC_TOGETHER=OFF leaves every
# header to automoc.
option(KELVARA_MOC_TOGETHER "Run moc once over all the headers of a target" ON)
function(kelvara_moc_together target)
  if(NOT KELVARA_MOC_TOGETHER OR NOT KELVARA_PYTHON3)
    return()
  endif()
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(headers "")
  set(included "")
  foreach(src IN LISTS sources)
    get_filename_component(src "${src}" ABSOLUTE BASE_DIR "${target_dir}")
    if(src MATCHES "\\.h$")
      file(STRINGS "${src}" macros REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)([^A-Za-z0-9_]|$)")
      if(macros)
        list(APPEND headers "${src}")
      endif()
    elseif(src MATCHES "\\.cpp$" AND EXISTS "${src}")
      file(STRINGS "${src}" own REGEX "^#include \"moc_[A-Za-z0-9_]+\\.cpp\"")
      foreach(line IN LISTS own)
        string(REGEX REPLACE "^#include \"moc_([A-Za-z0-9_]+)\\.cpp\".*" "\\1" name "${line}")
        list(APPEND included "${name}")
      endforeach()
    endif()
  endforeach()
  set(together "")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME_WE)
    if(NOT name IN_LIST included)
      list(APPEND together "${header}")
    endif()
  endforeach()
  list(LENGTH together count)
  if(count LESS 2)
    return()
  endif()
  list(SORT together)
  set_source_files_properties(${together} PROPERTIES SKIP_AUTOMOC ON)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
  set(output "${folder}/moc_together.inc")
  set(unit "${folder}/together.cpp")
  set(content "// Generated by the build: the meta-object code of the headers below.\n")
  foreach(header IN LISTS together)
    file(RELATIVE_PATH from_root "${CMAKE_SOURCE_DIR}" "${header}")
    string(APPEND content "#include \"${from_root}\"\n")
  endforeach()
  # Beside it, named as such: the same text in every clone, for ccache.
  string(APPEND content "#include \"moc_together.inc\"\n")
  file(CONFIGURE OUTPUT "${unit}" CONTENT "${content}")
  set(moc "$<TARGET_FILE:Qt6::moc>")
  if(KELVARA_CACHE_MOC)
    set(moc "${CMAKE_BINARY_DIR}/moc-cached")
  endif()
  set(info "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_autogen.dir/AutogenInfo.json")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${KELVARA_PYTHON3} ${CMAKE_SOURCE_DIR}/cmake/moc_together.py ${moc} ${info}
            ${folder}/together.h ${output} ${together}
    DEPENDS ${together} ${CMAKE_SOURCE_DIR}/cmake/moc_together.py
            ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp
    DEPFILE "${output}.d"
    COMMENT "moc over the ${count} headers of ${target}"
    VERBATIM)
  set_source_files_properties("${output}" PROPERTIES HEADER_FILE_ONLY ON GENERATED ON)
  set_source_files_properties("${unit}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_AUTOMOC ON)
  target_sources(${target} PRIVATE "${unit}" "${output}")
endfunction()

function(kelvara_module target)
  # EXCLUDE: paths under the folder, without their extension, of files built
  # elsewhere (a module loaded at run time).
  cmake_parse_arguments(KM "GUI" "DIR" "LINK;TEST_LINK;EXCLUDE" ${ARGN})
  if(NOT KM_DIR)
    set(KM_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       ${KM_DIR}/*.cpp ${KM_DIR}/*.h)
  set(lib_sources "")
  set(test_sources "")
  foreach(excluded IN LISTS KM_EXCLUDE)
    list(REMOVE_ITEM all_sources ${KM_DIR}/${excluded}.cpp ${KM_DIR}/${excluded}.h)
  endforeach()
  foreach(src IN LISTS all_sources)
    if(src MATCHES "_test\\.cpp$" OR src MATCHES "/testing/")
      list(APPEND test_sources ${src})
    elseif(src MATCHES "/main\\.cpp$")
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  if(NOT lib_sources)
    set(lib_sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${lib_sources})
  # With Ninja, automoc (CMake 3.25) misses a header added after its first run:
  # when the glob finds other files than last time, make it run again.
  string(SHA1 sources_digest "${all_sources}")
  if(DEFINED KELVARA_SOURCES_${target} AND NOT KELVARA_SOURCES_${target} STREQUAL sources_digest)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp
                ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests_autogen/timestamp)
  endif()
  set(KELVARA_SOURCES_${target} "${sources_digest}" CACHE INTERNAL "")
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${KELVARA_WARNINGS})
  target_link_libraries(${target} PUBLIC ${KM_LINK})
  if(KELVARA_LIBRARY_BATCHES)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    # At the end of the folder's CMakeLists, once it has given its files
    # their own definitions.
    cmake_language(EVAL CODE
      "cmake_language(DEFER CALL kelvara_batch_sources [[${target}]] [[${KELVARA_LIBRARY_BATCH_SIZE}]])")
  endif()
  if(KM_GUI)
    kelvara_precompile_headers(${target} GUI)
  else()
    kelvara_precompile_headers(${target})
  endif()
  kelvara_moc_together(${target})

  if(KELVARA_BUILD_TESTS AND test_sources)
    set(test_target ${target}_tests)
    add_executable(${test_target} ${test_sources})
    target_compile_options(${test_target} PRIVATE ${KELVARA_WARNINGS})
    kelvara_batch_test_sources(${test_target})
    kelvara_moc_together(${test_target})
    target_link_libraries(${test_target} PRIVATE ${target} ${KM_TEST_LINK}
                          GTest::gtest Qt6::Test)
    if(KM_GUI)
      target_link_libraries(${test_target} PRIVATE kelvara_test_main_gui)
      kelvara_precompile_headers(${test_target} GUI TEST)
    else()
      target_link_libraries(${test_target} PRIVATE kelvara_test_main)
      kelvara_precompile_headers(${test_target} TEST)
    endif()
    kelvara_add_test_suites(${test_target}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Paris;LC_ALL=C.UTF-8")
  endif()
endfunction()

if(KELVARA_BUILD_TESTS)
  add_library(kelvara_test_main STATIC ${CMAKE_SOURCE_DIR}/cmake/test_main/test_main.cpp)
  target_link_libraries(kelvara_test_main PUBLIC Qt6::Core GTest::gtest)
  add_library(kelvara_test_main_gui STATIC ${CMAKE_SOURCE_DIR}/cmake/test_main/test_main.cpp)
  target_compile_definitions(kelvara_test_main_gui PRIVATE KELVARA_TEST_WITH_GUI)
  target_link_libraries(kelvara_test_main_gui PUBLIC Qt6::Widgets GTest::gtest)
endif()
