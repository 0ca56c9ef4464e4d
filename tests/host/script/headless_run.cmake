# panel-host run: the script's trace, then a snapshot of every open window every K frames and
# at the end, each announced on standard output; the folder is made when missing.
set(out ${WORK}/snapshots)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${HOST} --gauges ${GAUGES} run --script ${SCRIPT} --frames 4 --every 2 --out ${out}
  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\n${stderr}")
endif()
foreach(want "window 0 open" "window 1 open" "icon Orv_Airspeed_800_metric 1 0"
             "snapshot window 0 ${out}/window-0-frame-0002.png" "snapshot window 1 ${out}/window-1-frame-0004.png"
             "snapshot window 0 ${out}/window-0.png" "snapshot window 1 ${out}/window-1.png")
  string(FIND "${stdout}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing '${want}' in:\n${stdout}")
  endif()
endforeach()
foreach(name window-0-frame-0002 window-0-frame-0004 window-1-frame-0002 window-0 window-1)
  file(READ ${out}/${name}.png head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${out}/${name}.png is not a PNG file")
  endif()
endforeach()
file(GLOB written ${out}/*.png)
list(LENGTH written count)
if(NOT count EQUAL 6)
  message(FATAL_ERROR "expected 6 snapshots, found ${count}: ${written}")
endif()
