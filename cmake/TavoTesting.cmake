include(GoogleTest)

# tavo_add_test(name [GUI] [CORE] SOURCES ... LIBS ... [ENVIRONMENT var=value ...])
# One GoogleTest binary per call; each of its cases is a test of its own
# for CTest (tavo_discover_tests). GUI tests get a QApplication
# (offscreen); the others a QCoreApplication. CORE marks the unit tests of
# a core library that the clang build runs again.
function(tavo_add_test name)
  cmake_parse_arguments(T "GUI;CORE" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE tavo_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE tavo_test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Qt6::Test)
  target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/qt_printers.h)
  set(core)
  if(T_CORE)
    set(core CORE)
  endif()
  tavo_discover_tests(${name} ${core} ENVIRONMENT QT_QPA_PLATFORM=offscreen ${T_ENVIRONMENT})
endfunction()

# tavo_discover_tests(target [CORE] [NAME name] [ENVIRONMENT var=value ...])
# Registers every case of a GoogleTest binary with CTest as
# "<name>.<Suite>.<Case>" (name defaults to the target's), so a failing case
# is named and run again alone, and cases run in parallel as processes of
# their own. Each case gets the suite's folder and the sources' folder, a
# generous time-out, and the labels of its program (the first folder under
# tests/) and, with CORE, "core". The cases are listed when ctest starts
# (--gtest_list_tests, which starts neither a session bus nor a desktop), so
# a slow sanitizer build cannot time the listing out at build time.
function(tavo_discover_tests target)
  cmake_parse_arguments(T "CORE" "NAME" "ENVIRONMENT" ${ARGN})
  if(NOT T_NAME)
    set(T_NAME ${target})
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" program "${folder}")
  set(labelOf_monitor monitor)
  set(labelOf_Stats stats)
  set(labelOf_LogViewer logviewer)
  set(labelOf_installer installer)
  set(labelOf_Chooser chooser)
  set(labelOf_Update update)
  set(labelOf_UnInstaller_FR uninstall)
  set(labelOf_common common)
  set(labelOf_desktop desktop)
  set(labelOf_faults faults)
  set(labelOf_suite suite)
  set(labels ${labelOf_${program}})
  if(NOT labels)
    message(FATAL_ERROR "tests/${folder}: no label for the tests of '${program}' (cmake/TavoTesting.cmake)")
  endif()
  if(T_CORE)
    list(APPEND labels core)
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${T_NAME}."
    TEST_LIST ${T_NAME}_CASES
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 300)
  # The properties are set on the list of cases once it is known: a list
  # of several variables or labels does not survive gtest_discover_tests'
  # PROPERTIES.
  set(environment ${T_ENVIRONMENT} "TAVO_SUITE_DIR=${TAVO_SUITE_DIR}" "TAVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake)
  file(WRITE ${file}
    "if(${T_NAME}_CASES)\n"
    "  set_tests_properties(\${${T_NAME}_CASES} PROPERTIES\n"
    "    ENVIRONMENT [==[${environment}]==]\n"
    "    LABELS [==[${labels}]==]\n"
    "    TIMEOUT 600)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
