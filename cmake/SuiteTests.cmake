# Registers a GoogleTest program with ctest one suite at a time instead of one test at a
# time. Starting the game is the slow part of a scene test and a suite's fixture starts it
# once for all its tests, so a suite runs as one entry (a large one split into a few
# shards with gtest's own sharding, so `ctest -j` still has work to spread). Suites named
# in ONE_EACH (long tests with nothing to share, the play scripts) keep one entry a test.
# The tests are listed when ctest starts (the program is asked with --gtest_list_tests
# whenever it is newer than the last list).
#
#   mc_add_suites(test_game ONE_EACH "Scripts/PlayScript" ENVIRONMENT "SDL_VIDEODRIVER=dummy")
#
# A suite named in SETUP runs before the suites named in USERS (a ctest fixture): it writes
# what they read.
function(mc_add_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARD;SETUP" "ONE_EACH;ENVIRONMENT;USERS")
  if(NOT arg_SHARD)
    set(arg_SHARD 12)
  endif()
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_list.cmake")
  file(GENERATE OUTPUT "${ctest_file}" CONTENT
"set(MC_SUITES_EXE \"$<TARGET_FILE:${target}>\")
set(MC_SUITES_LIST \"${list_file}\")
set(MC_SUITES_SHARD \"${arg_SHARD}\")
set(MC_SUITES_ONE_EACH \"${arg_ONE_EACH}\")
set(MC_SUITES_ENV \"${arg_ENVIRONMENT}\")
set(MC_SUITES_SETUP \"${arg_SETUP}\")
set(MC_SUITES_USERS \"${arg_USERS}\")
set(MC_SUITES_WORKDIR \"${CMAKE_CURRENT_BINARY_DIR}\")
set(MC_SUITES_SCRIPT \"${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SuiteTestsList.cmake\")
include(\"\${MC_SUITES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${ctest_file}")
endfunction()
