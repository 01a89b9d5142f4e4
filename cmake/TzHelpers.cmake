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
endfunction()

# tz_add_test(<name> LABEL <layer> SOURCES ... DEPS ... [GUI] [COMMA_LOCALE])
# GUI tests get a main that creates a QApplication on the offscreen platform.
# COMMA_LOCALE runs the tests a second time under de_DE.UTF-8 (comma decimal separator).
function(tz_add_test name)
  cmake_parse_arguments(ARG "GUI;COMMA_LOCALE" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ARG_GUI)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE tz_test_main_gui ${ARG_DEPS} Qt6::Widgets)
  else()
    target_link_libraries(${name} PRIVATE tz_test_main ${ARG_DEPS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_COMMA_LOCALE)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      TEST_SUFFIX ".de_DE"
      PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=de_DE.UTF-8")
  endif()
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

# tz_add_layer_tests(<name> LABEL <layer> DEPS ... [GUI] [COMMA_LOCALE]): one test program of
# every *_test.cpp under the current folder.
function(tz_add_layer_tests name)
  cmake_parse_arguments(ARG "GUI;COMMA_LOCALE" "LABEL" "DEPS" ${ARGN})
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
  tz_add_test(${name} LABEL ${ARG_LABEL} ${flags} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()
