# What panel-host says to a command line it cannot run: exit status 2 and a message that names
# what is wrong. Each case: arguments separated by '|', then the message expected.
set(CLOSED_PANEL ${WORK}/closed.cfg)
file(WRITE ${CLOSED_PANEL} "[Window00]\nsize_mm=100,100\nvisible=0\ngauge00=Orv_BrakesInd!Orv_BrakesInd, 0, 0\n")
set(EMPTY_PANEL ${WORK}/empty.cfg)
file(WRITE ${EMPTY_PANEL} "")
set(COMMENTS_PANEL ${WORK}/comments.cfg)
file(WRITE ${COMMENTS_PANEL} "; a panel still to be written\n# nothing here yet\n")
set(cases
  "|give a command: script, run, view, serve, bench, soak, list or controls"
  "scipt|x|not expected: .*scipt"
  "script|FILE is required"
  "script|${WORK}/no-such.script|no-such.script: cannot open the script"
  "run|--script|${WORK}/no-such.script|--frames|-1|--frames and --every must not be negative"
  "run|--frames|many|Could not convert: --frames = many"
  "bench|--seconds|nan|nan is not a finite number"
  "list|Nowhere|no module Nowhere"
  "bench|--panel|${CLOSED_PANEL}|the panel has no open window to measure"
  "serve|--listen|8018|--listen 8018: give ADDR:PORT"
  "serve|--listen|0.0.0.0:http|'http' is not a port number"
  "serve|--panel|${CLOSED_PANEL}|--listen|panel.example:8018|cannot serve on 'panel.example': not an IP address"
  "list|--gauges|${WORK}/no-such-folder|cannot list the folder .*no-such-folder: No such file"
  "list|--gauges|${CLOSED_PANEL}|cannot list the folder .*closed.cfg: Not a directory"
  "run|--panel|${EMPTY_PANEL}|empty.cfg: no window with a gauge or a background"
  "soak|--frames|10|--panel|${COMMENTS_PANEL}|comments.cfg: no window with a gauge or a background"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" words "${case}")
  list(POP_BACK words expected)
  execute_process(COMMAND ${HOST} ${words} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${expected}")
    message(SEND_ERROR "panel-host ${words}: exit ${rc}, said '${err}', expected '${expected}'")
  endif()
endforeach()

# An option or argument given an empty value is an error, not an option left out. Each case:
# the words before the empty one '@' the words after it ('|' between words).
set(empty_value_cases "--audio-out@script|${WORK}/no-such.script" "--gauges@list" "soak|--seed@" "soak|--panel@"
    "bench|--panel@" "list@" "run|--out@" "script@")
foreach(case IN LISTS empty_value_cases)
  string(REPLACE "@" ";" halves "${case}")
  list(GET halves 0 before)
  list(LENGTH halves n)
  set(after "")
  if(n GREATER 1)
    list(GET halves 1 after)
  endif()
  string(REPLACE "|" ";" before "${before}")
  string(REPLACE "|" ";" after "${after}")
  execute_process(COMMAND ${HOST} ${before} "" ${after} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES ": an empty value; give one")
    message(SEND_ERROR "panel-host ${before} '' ${after}: exit ${rc}, said '${err}'")
  endif()
endforeach()

# list names a file that is not a module with what is wrong, and still lists the others.
set(MIXED ${WORK}/mixed_gauges)
file(MAKE_DIRECTORY ${MIXED})
file(WRITE ${MIXED}/Broken.gau "not a module\n")
file(COPY ${GAUGES}/Orv_BrakesInd.gau DESTINATION ${MIXED})
execute_process(COMMAND ${HOST} --gauges ${MIXED} list RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "Broken.gau: not a gauge module" OR NOT out MATCHES "Orv_BrakesInd  version 610")
  message(SEND_ERROR "panel-host list with a broken module: exit ${rc}, printed '${out}', said '${err}'")
endif()

# The viewer with no display to show on says so, rather than running unseen until killed, and
# in its own words only (no display library's complaint about XDG_RUNTIME_DIR before it).
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        --unset=XDG_RUNTIME_DIR ${HOST} view --mute
  TIMEOUT 20 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "^panel-host: cannot open a window: no display[^\n]*\n$")
  message(SEND_ERROR "panel-host view without a display: exit ${rc}, said '${err}'")
endif()

# A file that is no panel file, given by mistake, is said to be none.
file(WRITE ${WORK}/README.md "# A project\n\nWhat it is, in words: ${WORK}.\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${HOST} view --mute --panel ${WORK}/README.md
  TIMEOUT 20 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "README.md: not a panel file")
  message(SEND_ERROR "panel-host view --panel README.md: exit ${rc}, said '${err}'")
endif()

# Every command's help lists every option it takes, the common ones too, each with the kind of
# value it takes in words: no type names or range notation of the command-line library.
foreach(command script run view serve bench list soak)
  execute_process(COMMAND ${HOST} ${command} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "--gauges DIRS" OR NOT out MATCHES "--audio-out FILE")
    message(SEND_ERROR "panel-host ${command} --help: exit ${rc}, does not list --gauges and --audio-out: '${out}'")
  endif()
  if(out MATCHES "(INT|UINT|FLOAT|TEXT|REQUIRED)( |:|=|\n)| in \\[")
    message(SEND_ERROR "panel-host ${command} --help shows type noise '${CMAKE_MATCH_0}': '${out}'")
  endif()
endforeach()

# bench --all-windows opens the closed windows and measures them, then the whole panel.
set(TWO_CLOSED ${WORK}/two_closed.cfg)
file(WRITE ${TWO_CLOSED} "[Window00]\nsize_mm=100,100\nvisible=0\ngauge00=Orv_BrakesInd!Orv_BrakesInd, 0, 0\n"
                         "[Window01]\nsize_mm=100,100\nvisible=0\ngauge00=Orv_BrakesInd!Orv_BrakesInd, 0, 0\n")
execute_process(COMMAND ${HOST} bench --panel ${TWO_CLOSED} --all-windows --seconds 0.01
  TIMEOUT 60 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "window 1: 100 x 100 pixels" OR NOT out MATCHES "whole panel: 2 windows, 2 gauges\n  plain copy")
  message(SEND_ERROR "panel-host bench --all-windows: exit ${rc}, printed '${out}', said '${err}'")
endif()

# Every --count the bench takes fits one window: past 54 rows of seven the rows widen.
execute_process(COMMAND ${HOST} bench --count 1000 --seconds 0.01
  TIMEOUT 120 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "window 0: 2850 x 7950 pixels, 1000 gauges")
  message(SEND_ERROR "panel-host bench --count 1000: exit ${rc}, printed '${out}', said '${err}'")
endif()
