# Build speed, for every library and test program made through these helpers: the headers
# most files include (the C++ library, GoogleTest, the common Qt widgets) are parsed once as a
# precompiled header instead of once per file. TZ_PRECOMPILED_HEADERS off builds without
# (say, to find a missing include). TZ_UNITY_BUILD compiles the files of each library and test
# program in batches of TZ_UNITY_BATCH: the headers, the templates and (in a test program) the
# fixtures that the files share are then compiled once per batch instead of once per file,
# which takes the compile time of the test programs to about half and of the program to about
# two thirds. It is off by default, so that an edit rebuilds one file; the scripted build
# (tools/build.sh, which CI and the start command run) turns it on. A batch is one translation
# unit: file-local names (helpers, constants, fixtures in an anonymous namespace) must be
# unique across the files of a target, which the test file_local_names checks for every
# library and test program (tz_write_batched_sources), and a macro a file defines is undefined
# at its end.
option(TZ_PRECOMPILED_HEADERS "Precompile the common headers of each target" ON)
option(TZ_UNITY_BUILD "Compile the files of each library and test program in batches (needs names unique across its files)" OFF)
set(TZ_UNITY_BATCH 16 CACHE STRING "Files compiled together in a unity build")
function(tz_speed_up_build target qt)
  set(test OFF)
  if("TEST" IN_LIST ARGN)
    set(test ON)
  endif()
  if(TZ_PRECOMPILED_HEADERS)
    # Targets of one kind (library or test, with Qt or without) share the first one's
    # precompiled header: it holds the same headers and is made with the same flags. A test
    # support library is built position independent, a test program not, so they are kinds
    # of their own.
    set(kind "TZ_PCH_OF")
    if(test)
      string(APPEND kind "_TEST")
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        string(APPEND kind "_LIBRARY")
      endif()
    endif()
    if(qt)
      string(APPEND kind "_QT")
    endif()
    get_property(owner GLOBAL PROPERTY ${kind})
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
      set(headers <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <span> <string>
                  <string_view> <vector>)
      if(test)
        list(APPEND headers <gtest/gtest.h> <filesystem>)
      endif()
      if(qt)
        # The Qt headers most window files include, not all of <QtWidgets>: a header of all
        # of Qt is slower to load into every file than these are to read.
        list(APPEND headers <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QLabel> <QLineEdit>
                            <QPushButton>)
      endif()
      target_precompile_headers(${target} PRIVATE ${headers})
      set_property(GLOBAL PROPERTY ${kind} ${target})
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY TZ_BATCHABLE_TARGETS ${target})
  if(TZ_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TZ_UNITY_BATCH})
    # In a batch every file is an included one, and GCC then warns of a class of the file whose
    # members use its own anonymous namespace, which it rightly leaves alone in the file
    # compiled by itself: the class is in no header, so it has no other definition.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# tz_add_library(<name> SOURCES ... [DEPS ...] [QT])
# One static library per layer; QT links Qt Widgets and turns on moc.
function(tz_add_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
  endif()
  tz_speed_up_build(${name} ${ARG_QT})
endfunction()

# tz_add_test(<name> LABEL <layer> SOURCES ... DEPS ... [GUI] [COMMA_LOCALE] [SHARDS <n>]
#             [SECONDS <s>] [TIME_LIMIT <s>] [CPU_LIMIT <s>] [WAITING]
#             [SCREENS <width>x<height>[@<scale factor>] ...])
# GUI tests get a main that creates a QApplication on the offscreen platform.
# COMMA_LOCALE runs the tests a second time under de_DE.UTF-8 (comma decimal separator), and
# with the plain text scans where the 16-byte ones are built (TZ_TEST_PLAIN_SCANS=1,
# platform/text_scans.h): the layers whose scans have both forms (core, files, lists, import)
# run every test on each form at no cost of a run of their own.
# SCREENS runs a GUI program once per screen instead, each on a desktop of its own
# (tests/screens/on_desktop.sh: a virtual X screen of that size with a window manager and a
# panel, the program drawn at that scale factor, 1 when none is given); the program finds the
# screen it was meant to get in TZ_SCREEN and TZ_SCALE.
# CTest runs the program whole in random order, split into SHARDS parts (default
# TZ_TEST_SHARDS) that run in parallel; each part prints its seed and the command that
# repeats its order, so a test that leans on another's leftovers fails and can be replayed.
# Every part pays the program's start (loading the program and its libraries), so a program
# whose tests take no longer than that runs as one part.
# SECONDS is about how long one whole run of the program takes on one core: CTest starts the
# longest parts first (each part costs SECONDS / SHARDS) until it has timings of its own from
# an earlier run in the build folder. Each part keeps a CPU busy (tz_test_takes_a_cpu), except
# the parts of a WAITING program, whose tests would spend their time waiting on a line in real
# time: those run beside the others. (None is today: the transfer tests answer on the
# emulator's line inside the process, where a transfer costs its CPU.)
# TIME_LIMIT is how long a part may run before CTest ends it as failed (tz_limit_test_time).
# CPU_LIMIT is how much CPU time the process of a part may spend before it ends itself as failed,
# naming the test under way (TZ_TEST_CPU_LIMIT, tests/common/test_support.cpp): the process's own
# measure of its work, which a loaded machine does not stretch, where a wall clock is met by a
# working run that waits for a CPU. The part's TIMEOUT is then only a last resort against a test
# that waits for ever without spending CPU, far beyond any loaded run: TZ_TEST_LAST_RESORT_LIMIT,
# unless TIME_LIMIT says otherwise.
# Every part ends a test stuck without spending CPU (a poll without a time-out, an answer that
# never comes, a join of a thread that never ends) once the program spent almost no CPU for
# TZ_TEST_IDLE_LIMIT seconds of it, naming it (tests/common/test_support.cpp): a test that runs,
# however slowly on a loaded machine, spends CPU all along, so the watch is no wall clock that a
# busy machine meets.
set(TZ_TEST_SHARDS 4 CACHE STRING "Parts each test program is split into under CTest")
set(TZ_TEST_LAST_RESORT_LIMIT 7200 CACHE STRING "Seconds a test part with a CPU limit may run before CTest ends it as failed")
set(TZ_TEST_IDLE_LIMIT 180 CACHE STRING "Seconds a test may run without the program spending CPU before it ends as failed")
function(tz_add_test name)
  cmake_parse_arguments(ARG "GUI;COMMA_LOCALE;WAITING" "LABEL;SHARDS;SECONDS;TIME_LIMIT;CPU_LIMIT" "SOURCES;DEPS;SCREENS" ${ARGN})
  if(ARG_CPU_LIMIT AND NOT ARG_TIME_LIMIT)
    set(ARG_TIME_LIMIT ${TZ_TEST_LAST_RESORT_LIMIT})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ARG_GUI)
    # No test file declares a class of its own with Q_OBJECT, so the program runs no moc
    # (which would still compile an empty file of its output).
    target_link_libraries(${name} PRIVATE tz_test_main_gui ${ARG_DEPS} Qt6::Widgets)
  else()
    target_link_libraries(${name} PRIVATE tz_test_main ${ARG_DEPS})
  endif()
  tz_speed_up_build(${name} ${ARG_GUI} TEST)
  add_dependencies(tz_test_programs ${name})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS ${TZ_TEST_SHARDS})
  endif()
  set(cost 0)
  if(ARG_SECONDS)
    math(EXPR tenths "${ARG_SECONDS} * 10 / ${ARG_SHARDS}")
    math(EXPR whole "${tenths} / 10")
    math(EXPR tenth "${tenths} % 10")
    set(cost "${whole}.${tenth}")  # seconds, as CTest keeps the times it measured
  endif()
  set(runs "")
  if(ARG_COMMA_LOCALE)
    set(runs ".de_DE")
  endif()
  set(first "")
  if(ARG_SCREENS)
    list(TRANSFORM ARG_SCREENS PREPEND ".")
    list(POP_FRONT ARG_SCREENS first)
    set(runs ${ARG_SCREENS})
  endif()
  foreach(suffix "${first}" ${runs})
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      set(env "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i};TZ_TEST_IDLE_LIMIT=${TZ_TEST_IDLE_LIMIT}")
      set(command ${name} --gtest_shuffle)
      if(suffix MATCHES "^\\.([0-9]+x[0-9]+)(@([0-9.]+))?$")
        set(scale 1)
        if(CMAKE_MATCH_3)
          set(scale ${CMAKE_MATCH_3})
        endif()
        set(command ${CMAKE_SOURCE_DIR}/tests/screens/on_desktop.sh ${CMAKE_MATCH_1} ${scale} $<TARGET_FILE:${name}>
                    --gtest_shuffle)
      else()
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
      endif()
      if(suffix STREQUAL ".de_DE")
        list(APPEND env "LC_ALL=de_DE.UTF-8" "TZ_TEST_PLAIN_SCANS=1")
      endif()
      if(ARG_CPU_LIMIT)
        list(APPEND env "TZ_TEST_CPU_LIMIT=${ARG_CPU_LIMIT}")
      endif()
      add_test(NAME ${name}${suffix}.${i} COMMAND ${command})
      set_tests_properties(${name}${suffix}.${i} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}" COST ${cost})
      tz_limit_test_time(${name}${suffix}.${i} ${ARG_TIME_LIMIT})
      if(ARG_WAITING)
        set_property(GLOBAL APPEND PROPERTY TZ_WAITING_TESTS ${name}${suffix}.${i})
      else()
        tz_test_takes_a_cpu(${name}${suffix}.${i})
      endif()
    endforeach()
  endforeach()
endfunction()

# tz_test_takes_a_cpu(<test>): the test keeps a CPU busy while it runs, so it takes
# TZ_TEST_CPU_SLOTS of CTest's parallel slots (PROCESSORS). tools/test.sh sets 16 and runs
# ctest -j <16 x CPUs + 15>: such tests then run one per CPU, and the tests that wait on the
# serial line in real time, one slot each and fewer than 16 in all (checked in
# tests/CMakeLists.txt), always find room beside them. A build configured by hand keeps 1, so
# that ctest -j N runs any N tests at a time, as usual.
# Such a test also gets the time limit of every test, when it has none yet.
set(TZ_TEST_CPU_SLOTS 1 CACHE STRING "CTest slots a test that keeps a CPU busy takes")
function(tz_test_takes_a_cpu test)
  if(TZ_TEST_CPU_SLOTS GREATER 1)
    set_tests_properties(${test} PROPERTIES PROCESSORS ${TZ_TEST_CPU_SLOTS})
  endif()
  get_test_property(${test} TIMEOUT limit)
  if(NOT limit)
    tz_limit_test_time(${test})
  endif()
endfunction()

# tz_limit_test_time(<test> [<seconds>]): CTest ends the test as failed once it has run that
# long (TIMEOUT), TZ_TEST_TIME_LIMIT when no time is given, so that a test that loops for ever
# fails there instead of holding the run. The limits stand well above what a part takes on a
# busy machine: measured beside the other work of the machine (load about 7), the longest part
# took 106 s (files_tests.3); five CPU-bound parts sharing one core (load 40 on eight), 63 s at
# most. A program that waits on a line in real time, which a loaded machine stretches little, may
# state a lower one; one whose parts a load of 70 stretches past it states a CPU_LIMIT instead
# (the link program), which leaves this as a last resort.
set(TZ_TEST_TIME_LIMIT 1800 CACHE STRING "Seconds a test part may run before CTest ends it as failed")
function(tz_limit_test_time test)
  set(limit ${TZ_TEST_TIME_LIMIT})
  if(ARGC GREATER 1 AND ARGV1)
    set(limit ${ARGV1})
  endif()
  set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
endfunction()

# tz_add_layer(<name> [QT] DEPS ...): a layer library of every .cpp under the current folder.
function(tz_add_layer name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_QT)
    tz_add_library(${name} QT SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    tz_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  endif()
endfunction()

# tz_add_layer_tests(<name> LABEL <layer> DEPS ... [GUI] [COMMA_LOCALE] [SHARDS <n>] [SECONDS <s>]
#                    [TIME_LIMIT <s>] [CPU_LIMIT <s>] [WAITING]): one test program of every
#                    *_test.cpp under the current folder.
function(tz_add_layer_tests name)
  cmake_parse_arguments(ARG "GUI;COMMA_LOCALE;WAITING" "LABEL;SHARDS;SECONDS;TIME_LIMIT;CPU_LIMIT" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  set(flags)
  if(ARG_GUI)
    list(APPEND flags GUI)
  endif()
  if(ARG_COMMA_LOCALE)
    list(APPEND flags COMMA_LOCALE)
  endif()
  if(ARG_WAITING)
    list(APPEND flags WAITING)
  endif()
  if(ARG_SHARDS)
    list(APPEND flags SHARDS ${ARG_SHARDS})
  endif()
  if(ARG_SECONDS)
    list(APPEND flags SECONDS ${ARG_SECONDS})
  endif()
  if(ARG_TIME_LIMIT)
    list(APPEND flags TIME_LIMIT ${ARG_TIME_LIMIT})
  endif()
  if(ARG_CPU_LIMIT)
    list(APPEND flags CPU_LIMIT ${ARG_CPU_LIMIT})
  endif()
  tz_add_test(${name} LABEL ${ARG_LABEL} ${flags} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# tz_write_batched_sources(<file>): after every target is made, writes "<target> <source>" for
# each source of each target that a unity build compiles in batches (every target of these
# helpers unless it turns UNITY_BUILD off itself; in a build without batches too, so that the
# check of file-local names sees the same targets there), for tools/check_file_local_names.py.
function(tz_write_batched_sources file)
  get_property(targets GLOBAL PROPERTY TZ_BATCHABLE_TARGETS)
  set(lines "")
  foreach(target ${targets})
    get_property(set TARGET ${target} PROPERTY UNITY_BUILD SET)
    get_target_property(batched ${target} UNITY_BUILD)
    if(set AND NOT batched)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
      string(APPEND lines "${target} ${source}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${lines}")
endfunction()
