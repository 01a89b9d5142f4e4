# Build speed, for every library and test program made through these helpers: the headers
# most files include (the C++ library, GoogleTest, the common Qt widgets) are parsed once as a
# precompiled header instead of once per file. TZ_PRECOMPILED_HEADERS off builds without
# (say, to find a missing include). TZ_UNITY_BUILD compiles a test program's files in
# batches; it is off because two test files of a program may use the same file-local names.
option(TZ_PRECOMPILED_HEADERS "Precompile the common headers of each target" ON)
option(TZ_UNITY_BUILD "Compile the files of each test program in batches (needs names unique across its files)" OFF)
set(TZ_UNITY_BATCH 8 CACHE STRING "Test files compiled together in a unity build")
function(tz_speed_up_build target qt)
  set(test OFF)
  if("TEST" IN_LIST ARGN)
    set(test ON)
  endif()
  if(TZ_PRECOMPILED_HEADERS)
    # Targets of one kind (library or test, with Qt or without) share the first one's
    # precompiled header: it holds the same headers and is made with the same flags.
    set(kind "TZ_PCH_OF")
    if(test)
      string(APPEND kind "_TEST")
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
  if(test AND TZ_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TZ_UNITY_BATCH})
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
#             [SCREENS <width>x<height>[@<scale factor>] ...])
# GUI tests get a main that creates a QApplication on the offscreen platform.
# COMMA_LOCALE runs the tests a second time under de_DE.UTF-8 (comma decimal separator).
# SCREENS runs a GUI program once per screen instead, each on a desktop of its own
# (tests/screens/on_desktop.sh: a virtual X screen of that size with a window manager and a
# panel, the program drawn at that scale factor, 1 when none is given); the program finds the
# screen it was meant to get in TZ_SCREEN and TZ_SCALE.
# CTest runs the program whole in random order, split into SHARDS parts (default
# TZ_TEST_SHARDS) that run in parallel; each part prints its seed and the command that
# repeats its order, so a test that leans on another's leftovers fails and can be replayed.
# Every part pays the program's start (the first reset makes the start codeplugs: about 3 s
# of CPU and 430 MB), so a program whose tests take no longer than that runs as one part.
set(TZ_TEST_SHARDS 4 CACHE STRING "Parts each test program is split into under CTest")
function(tz_add_test name)
  cmake_parse_arguments(ARG "GUI;COMMA_LOCALE" "LABEL;SHARDS" "SOURCES;DEPS;SCREENS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ARG_GUI)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE tz_test_main_gui ${ARG_DEPS} Qt6::Widgets)
  else()
    target_link_libraries(${name} PRIVATE tz_test_main ${ARG_DEPS})
  endif()
  tz_speed_up_build(${name} ${ARG_GUI} TEST)
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS ${TZ_TEST_SHARDS})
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
      set(env "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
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
        list(APPEND env "LC_ALL=de_DE.UTF-8")
      endif()
      add_test(NAME ${name}${suffix}.${i} COMMAND ${command})
      set_tests_properties(${name}${suffix}.${i} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}")
    endforeach()
  endforeach()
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

# tz_add_layer_tests(<name> LABEL <layer> DEPS ... [GUI] [COMMA_LOCALE] [SHARDS <n>]): one test
# program of every *_test.cpp under the current folder.
function(tz_add_layer_tests name)
  cmake_parse_arguments(ARG "GUI;COMMA_LOCALE" "LABEL;SHARDS" "DEPS" ${ARGN})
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
  if(ARG_SHARDS)
    list(APPEND flags SHARDS ${ARG_SHARDS})
  endif()
  tz_add_test(${name} LABEL ${ARG_LABEL} ${flags} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()
