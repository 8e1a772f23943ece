# Plays the whole road headless with the automatic thrower from a fresh data folder, and fails
# unless every level is won and the per-level transcript matches the committed one.
#   cmake -DGAME=<knife-game> -DEXPECTED=<transcript file> -DWORK=<scratch folder> -P AutoplayTranscript.cmake
foreach(variable GAME EXPECTED WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "AutoplayTranscript.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${GAME}" --headless --autoplay all --data-dir "${WORK}/data" --transcript "${WORK}/transcript.txt"
  RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(actual "")
if(EXISTS "${WORK}/transcript.txt")
  file(READ "${WORK}/transcript.txt" actual)
endif()
file(REMOVE_RECURSE "${WORK}")

set(update "To accept a change on purpose, write the transcript anew:\n  ${GAME} --headless --autoplay all --data-dir \"$(mktemp -d)\" --transcript ${EXPECTED}")
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "autoplay failed (exit ${exit_code}): a level was lost, stalled or did not load\n${actual}\n${errors}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "the autoplay transcript differs from ${EXPECTED}\n--- committed\n${expected}--- played\n${actual}\n${update}")
endif()
message(STATUS "every level won; the transcript matches ${EXPECTED}")
