# Run by ctest before the tests (see zelvo_test_folder in tests/CMakeLists.txt): lists the tests of one test
# program and writes the ctest file that runs them a group to a process. A group is a suite's tests, ten at
# most (a larger suite is split evenly). Each test still gets its own fixture and database; the group shares
# the process's start, which under the sanitizers costs more than most tests.

cmake_policy(VERSION 3.16)  # ctest reads this file with the oldest policies otherwise

set(zelvo_group_size 10)
# Tests that take minutes under the sanitizers on two cores run alone, within their own time limit, as does
# each instance of a parameterised suite (the dialog driver's shares).
set(zelvo_tests_alone CartasWindowTest.AHundredAndTwentyLettersJoinInTheOrderTheyWereWritten)
# The named ones' limit: the letters' join starts a Java program per letter, and on a machine busy with the rest
# of the suite it has run past the groups' ten minutes.
set(zelvo_alone_timeout 1500)

# The groups are named after their program's folder and their suite ("clients:FrameTest",
# "shell:FrameTest.part2"), as two programs may have a suite of one name.
function(zelvo_write_test_groups executable ctest_file working_dir)
  get_filename_component(program "${executable}" NAME)
  string(REGEX REPLACE "^test_" "" program "${program}")
  execute_process(COMMAND "${executable}" --gtest_list_tests
                  WORKING_DIRECTORY "${working_dir}" TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Cannot list the tests of ${executable} (${status}):\n${listing}\n${errors}")
  endif()

  # "Suite." then "  Test" lines; either may carry a "  # GetParam() = ..." comment.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^  (.+)$")
      list(APPEND zg_tests_${suite} "${CMAKE_MATCH_1}")
    else()
      string(MAKE_C_IDENTIFIER "${line}" suite)
      set(zg_prefix_${suite} "${line}")
      set(zg_tests_${suite} "")
      list(APPEND suites "${suite}")
    endif()
  endforeach()

  # A test named to run alone that its suite no longer has (renamed, say) would quietly join a group again.
  foreach(alone IN LISTS zelvo_tests_alone)
    string(REGEX MATCH "^[^.]+\\." alone_prefix "${alone}")
    string(MAKE_C_IDENTIFIER "${alone_prefix}" alone_suite)
    string(LENGTH "${alone_prefix}" skip)
    string(SUBSTRING "${alone}" ${skip} -1 alone_test)
    if(alone_suite IN_LIST suites AND NOT alone_test IN_LIST zg_tests_${alone_suite})
      message(FATAL_ERROR "${executable} has no test ${alone}, which tests/TestGroups.cmake runs alone")
    endif()
  endforeach()

  set(out "")
  # zelvo_add_test_group(name filter cost skip timeout): one ctest test running the tests the gtest filter names.
  macro(zelvo_add_test_group name filter cost skip timeout)
    string(APPEND out "add_test([=[${name}]=] \"${executable}\" [==[--gtest_filter=${filter}]==] "
                      "--gtest_also_run_disabled_tests)\n"
                      "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY \"${working_dir}\" "
                      "TIMEOUT ${timeout} COST ${cost}")
    # A group passes with a skipped test among the others; a test of its own shows as skipped.
    if(${skip})
      string(APPEND out " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
    endif()
    string(APPEND out ")\n")
  endmacro()

  foreach(suite IN LISTS suites)
    set(prefix "${zg_prefix_${suite}}")
    string(REGEX REPLACE "\\.$" "" shown "${program}:${prefix}")
    set(tests "")
    foreach(test IN LISTS zg_tests_${suite})
      list(FIND zelvo_tests_alone "${prefix}${test}" listed)
      if(listed GREATER -1)
        zelvo_add_test_group("${program}:${prefix}${test}" "${prefix}${test}" 100 TRUE ${zelvo_alone_timeout})
      elseif(prefix MATCHES "/")
        zelvo_add_test_group("${program}:${prefix}${test}" "${prefix}${test}" 100 TRUE 600)
      else()
        list(APPEND tests "${test}")
      endif()
    endforeach()
    list(LENGTH tests count)
    list(LENGTH zg_tests_${suite} all)
    if(count EQUAL 0)
      continue()
    endif()
    math(EXPR parts "(${count} + ${zelvo_group_size} - 1) / ${zelvo_group_size}")
    math(EXPR per_part "(${count} + ${parts} - 1) / ${parts}")
    set(part 0)
    set(index 0)
    set(filter "")
    foreach(test IN LISTS tests)
      if(filter STREQUAL "")
        set(filter "${prefix}${test}")
      else()
        string(APPEND filter ":${prefix}${test}")
      endif()
      math(EXPR index "${index} + 1")
      math(EXPR in_part "${index} - ${part} * ${per_part}")
      if(in_part EQUAL per_part OR index EQUAL count)
        math(EXPR part "${part} + 1")
        set(name "${shown}")
        if(parts GREATER 1)
          set(name "${shown}.part${part}")
        elseif(count EQUAL all)
          set(filter "${prefix}*")
        endif()
        set(one FALSE)
        if(in_part EQUAL 1)
          set(one TRUE)
        endif()
        # The larger groups start first, so that short ones end the run.
        zelvo_add_test_group("${name}" "${filter}" ${in_part} ${one} 600)
        set(filter "")
      endif()
    endforeach()
  endforeach()
  file(WRITE "${ctest_file}" "${out}")
endfunction()
