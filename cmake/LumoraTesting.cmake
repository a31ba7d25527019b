# Helpers shared by the test, fuzz and benchmark folders.

# lumora_test_suite(NAME LABEL LIBS... ) builds every *_test.cpp of the calling
# folder into one GoogleTest program and registers its cases with CTest.
function(lumora_test_suite name label)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    LUMORA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    LUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()

# lumora_fuzz_target(NAME SOURCE LIBS...) builds a libFuzzer target when
# LUMORA_FUZZ is on (clang), and otherwise a replay program that feeds every
# file of fuzz/corpus/NAME to the same entry point, run as a test.
function(lumora_fuzz_target name source)
  if(LUMORA_FUZZ)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARGN})
  else()
    add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${ARGN})
    add_test(NAME fuzz_replay.${name}
             COMMAND ${name}_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()
