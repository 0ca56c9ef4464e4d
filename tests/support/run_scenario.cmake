# Runs one scenario script; the exit status must be 0, or the one its first line announces
# ("# expect-exit: N"), and a script that must fail must also say why on standard error.
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(want 0)
if(first MATCHES "^# expect-exit: ([0-9]+)")
  set(want ${CMAKE_MATCH_1})
endif()
execute_process(COMMAND ${HOST} --gauges ${GAUGES} script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL want)
  message(FATAL_ERROR "exit status ${rc}, expected ${want}\n${err}")
endif()
if(NOT want EQUAL 0 AND err STREQUAL "")
  message(FATAL_ERROR "the script failed without a message")
endif()
if(want EQUAL 0 AND NOT err STREQUAL "")
  message(FATAL_ERROR "unexpected messages:\n${err}")
endif()
