# Plays the first COUNT levels of the road from a fresh save with --autoplay, and fails unless
# each level was reached the player's way: its road-map button tapped, then knife selection's
# play button, then the level won.
#   cmake -DGAME=<knife-game> -DCOUNT=<levels> -DWORK=<scratch folder> -P AutoplayThroughInterface.cmake
foreach(variable GAME COUNT WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "AutoplayThroughInterface.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${GAME}" --headless --autoplay ${COUNT} --data-dir "${WORK}/data"
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${WORK}")
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "autoplay ${COUNT} failed (exit ${exit_code})\n${output}\n${errors}")
endif()
# The lines of the run in order, without the log's own.
string(REGEX MATCHALL "(tapped [A-Za-z0-9]+|[A-Za-z]+ [0-9]+ \\([A-Za-z0-9_]+\\): [a-z]+)" steps "${output}")
list(FILTER steps EXCLUDE REGEX "^tapped AcceptButton$")
math(EXPR expected_steps "${COUNT} * 3")
list(LENGTH steps step_count)
if(NOT step_count EQUAL expected_steps)
  message(FATAL_ERROR "expected ${COUNT} levels of three steps each (tap the level, tap Play, win), got:\n${steps}\n${output}")
endif()
set(previous_number 0)
math(EXPR last "${COUNT} - 1")
foreach(i RANGE 0 ${last})
  math(EXPR at "${i} * 3")
  math(EXPR at_play "${at} + 1")
  math(EXPR at_level "${at} + 2")
  list(GET steps ${at} level_tap)
  list(GET steps ${at_play} play_tap)
  list(GET steps ${at_level} level_line)
  if(NOT level_line MATCHES "^[A-Za-z]+ ([0-9]+) \\([A-Za-z0-9_]+\\): win$")
    message(FATAL_ERROR "level ${i} was not won: '${level_line}'\n${output}")
  endif()
  set(number "${CMAKE_MATCH_1}")
  if(NOT level_tap STREQUAL "tapped Level${number}" OR NOT play_tap STREQUAL "tapped Play")
    message(FATAL_ERROR "'${level_line}' was not reached through its road-map button and the play button: "
                        "'${level_tap}', '${play_tap}'\n${output}")
  endif()
endforeach()
message(STATUS "${COUNT} levels, each reached through its tapped road-map button")
