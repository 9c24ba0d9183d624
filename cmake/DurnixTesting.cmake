# durnix_add_test_suite(<name> SOURCES <files...> LIBS <targets...> [GUI] [FIXTURES <dir>])
# One GoogleTest executable per folder. GUI suites get the shared main() that creates the
# QApplication (offscreen unless a platform is set); plain suites use gtest's own main().
# DURNIX_TEST_FIXTURES names the folder's fixtures/, or the FIXTURES folder when given.
function(durnix_add_test_suite name)
  cmake_parse_arguments(ARG "GUI" "FIXTURES" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_FIXTURES)
    set(ARG_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE durnix_gui_test_main Qt6::Test)
    set(env "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(env "")
  endif()
  target_compile_definitions(${name} PRIVATE
    DURNIX_TEST_FIXTURES="${ARG_FIXTURES}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 60 ENVIRONMENT "${env}")
endfunction()
