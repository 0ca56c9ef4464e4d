# A crash in a module's callback ends the run, but first names the module, gauge, element and
# callback on standard error.
#   cmake -DHOST=... -DGAUGES=... -DSCRIPT=... -P names_the_gauge.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env PANEL_GAUGES=${GAUGES} ${HOST} script ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
set(expected "panel-host: Test_Watched_Crashing crashed (segmentation fault: a bad pointer): gauge Watched, element 1 (needle), its value callback\n")
string(FIND "${err}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the crash was not named as expected; standard error:\n${err}")
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "a run whose gauge crashed ended with status 0")
endif()
