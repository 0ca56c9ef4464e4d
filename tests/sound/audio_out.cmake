# panel-host --audio-out FILE: a script of N frames writes a 16-bit stereo WAV of exactly
# N x 2450 sample frames, the same bytes on every run.
foreach(run 1 2)
  execute_process(COMMAND ${HOST} --gauges ${GAUGES} --audio-out ${OUT}.${run}.wav script ${SCRIPT}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit status ${rc}\n${err}")
  endif()
endforeach()
file(SIZE ${OUT}.1.wav size)
math(EXPR want "44 + ${FRAMES} * 2450 * 4")
if(NOT size EQUAL want)
  message(FATAL_ERROR "${OUT}.1.wav has ${size} bytes, expected ${want}")
endif()
file(SHA256 ${OUT}.1.wav first)
file(SHA256 ${OUT}.2.wav second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of the same script wrote different sound")
endif()
execute_process(COMMAND ${HOST} --gauges ${GAUGES} --audio-out ${OUT}.missing/x.wav script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "x.wav: cannot create the audio file")
  message(FATAL_ERROR "an audio file that cannot be created: exit ${rc}, '${err}'")
endif()
