# Run by ctest before the tests (see SuiteTests.cmake): lists the program's tests when the
# program (or this file) is newer than the last list, writes one add_test per suite (or
# shard, or test of a ONE_EACH suite) and reads them in.
if(NOT EXISTS "${MC_SUITES_EXE}")
  add_test("${MC_SUITES_EXE}_NOT_BUILT" "${MC_SUITES_EXE}")
  return()
endif()

string(REPLACE "\\;" ";" MC_SUITES_ENV "${MC_SUITES_ENV}")

# One entry: `name` runs the tests that `filter` names, `cost` of them; the entries of the
# suite `suite` are the setup, or among the users, of the fixture MC_SUITES_SETUP names.
macro(mc_suites_entry name filter cost)
  string(APPEND out "add_test([=[${name}]=] [=[${MC_SUITES_EXE}]=] [=[--gtest_filter=${filter}]=])\n"
                    "set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT \"${MC_SUITES_ENV}\" "
                    "COST ${cost} WORKING_DIRECTORY [=[${MC_SUITES_WORKDIR}]=])\n")
  if(MC_SUITES_SETUP AND suite STREQUAL MC_SUITES_SETUP)
    string(APPEND out "set_tests_properties([=[${name}]=] PROPERTIES FIXTURES_SETUP [=[${MC_SUITES_SETUP}]=])\n")
  endif()
  list(FIND MC_SUITES_USERS "${suite}" user)
  if(MC_SUITES_SETUP AND user GREATER -1)
    string(APPEND out "set_tests_properties([=[${name}]=] PROPERTIES FIXTURES_REQUIRED [=[${MC_SUITES_SETUP}]=])\n")
  endif()
endmacro()

if("${MC_SUITES_EXE}" IS_NEWER_THAN "${MC_SUITES_LIST}" OR
   "${MC_SUITES_SCRIPT}" IS_NEWER_THAN "${MC_SUITES_LIST}")
  execute_process(COMMAND "${MC_SUITES_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${MC_SUITES_WORKDIR}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${MC_SUITES_EXE} --gtest_list_tests failed: ${listed}")
  endif()

  # Suites in the order the program runs them, with the names of their tests.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      string(MAKE_C_IDENTIFIER "${suite}" key)
      set(tests_${key} "")
    elseif(line MATCHES "^  ([^ ]+)" AND suite)
      set(test "${CMAKE_MATCH_1}")
      if(NOT test MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
        list(APPEND tests_${key} "${test}")
      endif()
    endif()
  endforeach()

  set(out "")
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" key)
    list(LENGTH tests_${key} count)
    if(count EQUAL 0)
      continue()
    endif()
    list(FIND MC_SUITES_ONE_EACH "${suite}" one_each)
    if(one_each GREATER -1)
      foreach(test IN LISTS tests_${key})
        mc_suites_entry("${suite}.${test}" "${suite}.${test}" 10)
      endforeach()
    elseif(count LESS_EQUAL MC_SUITES_SHARD)
      mc_suites_entry("${suite}" "${suite}.*" ${count})
    else()
      # Shards of consecutive tests, each test named in the filter (no sharding variables:
      # a test's own child processes would inherit them).
      math(EXPR shards "(${count} + ${MC_SUITES_SHARD} - 1) / ${MC_SUITES_SHARD}")
      math(EXPR size "(${count} + ${shards} - 1) / ${shards}")
      set(part 1)
      set(taken 0)
      set(filter "")
      foreach(test IN LISTS tests_${key})
        if(filter)
          string(APPEND filter ":")
        endif()
        string(APPEND filter "${suite}.${test}")
        math(EXPR taken "${taken} + 1")
        math(EXPR left "${count} - ${taken}")
        math(EXPR inPart "${taken} - (${part} - 1) * ${size}")
        if(inPart EQUAL size OR left EQUAL 0)
          mc_suites_entry("${suite}:${part}/${shards}" "${filter}" ${inPart})
          math(EXPR part "${part} + 1")
          set(filter "")
        endif()
      endforeach()
    endif()
  endforeach()
  file(WRITE "${MC_SUITES_LIST}" "${out}")
endif()
include("${MC_SUITES_LIST}")
