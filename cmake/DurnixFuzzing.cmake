# durnix_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> CORPUS <seed dir>)
#
# One libFuzzer program, built into ${CMAKE_BINARY_DIR}/fuzz/<name>; the seeds of CORPUS start
# its corpus. fuzz/common is on its include path (fuzzcheck.h: check(condition)). Every fuzzer is listed in DURNIX_FUZZ_MANIFEST ("<name> <seed dir>" a line), which
# scripts/run-fuzz reads, and depends the target fuzzers. The whole fuzz build is made with
# clang, every library with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
# coverage (see the root CMakeLists.txt); only the fuzzers link libFuzzer's main.
function(durnix_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_CORPUS OR NOT IS_DIRECTORY ${ARG_CORPUS})
    message(FATAL_ERROR "durnix_add_fuzzer(${name}): CORPUS must name a folder of seeds")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/common)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  add_dependencies(fuzzers ${name})
  file(APPEND ${DURNIX_FUZZ_MANIFEST} "${name} ${ARG_CORPUS}\n")
endfunction()
