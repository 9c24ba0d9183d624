# durnix_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> CORPUS <seed dir>)
#
# One fuzz target. fuzz/common is on its include path (fuzzcheck.h: check(condition)).
# - In the fuzz build (DURNIX_FUZZ, clang, every library with AddressSanitizer,
#   UndefinedBehaviorSanitizer and libFuzzer's coverage; see the root CMakeLists.txt) it is a
#   libFuzzer program in ${CMAKE_BINARY_DIR}/fuzz/<name>, listed in DURNIX_FUZZ_MANIFEST
#   ("<name> <seed dir>" a line) for scripts/run-fuzz, and the target fuzzers depends on it.
# - In every other build it links fuzz/common/replaymain.cpp instead and is the test
#   fuzzreplay.<name>, which runs the target once over each of its seeds: the targets keep
#   compiling against today's code, and the seeds keep passing their checks.
# Targets that take their input apart with libFuzzer's FuzzedDataProvider.h (package
# libclang-rt-14-dev) find it in the ordinary build too: the header alone is copied into the
# build tree, since clang's other headers would hide the compiler's own.
if(NOT DURNIX_FUZZ)
  file(GLOB DURNIX_CLANG_HEADERS LIST_DIRECTORIES true /usr/lib/llvm-*/lib/clang/*/include)
  find_file(DURNIX_FUZZED_DATA_PROVIDER_HEADER fuzzer/FuzzedDataProvider.h HINTS ${DURNIX_CLANG_HEADERS})
  if(DURNIX_FUZZED_DATA_PROVIDER_HEADER)
    file(COPY ${DURNIX_FUZZED_DATA_PROVIDER_HEADER} DESTINATION ${CMAKE_BINARY_DIR}/fuzz/include/fuzzer)
  endif()
endif()

function(durnix_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_CORPUS OR NOT IS_DIRECTORY ${ARG_CORPUS})
    message(FATAL_ERROR "durnix_add_fuzzer(${name}): CORPUS must name a folder of seeds")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/common)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(DURNIX_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name})
    file(APPEND ${DURNIX_FUZZ_MANIFEST} "${name} ${ARG_CORPUS}\n")
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/common/replaymain.cpp)
    target_include_directories(${name} SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/fuzz/include)
    add_test(NAME fuzzreplay.${name} COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(fuzzreplay.${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
