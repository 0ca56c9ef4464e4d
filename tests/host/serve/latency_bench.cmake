# `panel-host bench --latency`, a couple of changes a path: every path prints its line with the
# changes it timed (the page's path says why it was skipped where no Chromium runs). The
# figures themselves are not judged here: they depend on the machine (README, figures table).
execute_process(COMMAND ${HOST} --gauges ${GAUGES} bench --latency --samples 2 --page-samples 2
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\n${err}")
endif()
foreach(path "FlightGear datagram to the window's pixels" "X-Plane RREF answer to the window's pixels"
             "click on the battery breaker to its command" "tap on the battery breaker to its command"
             "click on the pitot heat breaker to its command")
  string(REGEX MATCH "${path} +median [0-9.]+, worst [0-9.]+ ms of [0-9]+   goal: under [0-9.]+ ms[^\n]*\n" line "${out}")
  if(line STREQUAL "")
    message(FATAL_ERROR "no figures for: ${path}")
  endif()
  if(line MATCHES "never seen")
    message(FATAL_ERROR "a change was not seen: ${line}")
  endif()
  string(REGEX MATCH "${path} +median [0-9.]+, worst [0-9.]+ ms of ([0-9]+)" _ "${out}")
  if(NOT CMAKE_MATCH_1 EQUAL 2)
    message(FATAL_ERROR "${path}: ${CMAKE_MATCH_1} changes timed, 2 asked for")
  endif()
endforeach()
# Where Chromium runs, the page's path must be timed: the page's stamps are read from its console.
find_program(CHROMIUM NAMES chromium chromium-browser)
if(CHROMIUM OR DEFINED ENV{PANEL_CHROMIUM})
  if(NOT out MATCHES "FlightGear datagram to a page's pixels +median [0-9.]+, worst [0-9.]+ ms of 2 ")
    message(FATAL_ERROR "the page's path was not timed, though Chromium is here")
  endif()
elseif(NOT out MATCHES "FlightGear datagram to a page's pixels: skipped, [^\n]+")
  message(FATAL_ERROR "no line for the page's path")
endif()
