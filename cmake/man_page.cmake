# Makes panel-host(1) from the help the program prints, so the page never needs keeping in step:
# help2man writes the page from `panel-host --help` and `--version`, and each command's own
# `--help` becomes a part of its COMMANDS section.
#   cmake -DHOST=... -DHELP2MAN=... -DOUTPUT=panel-host.1.gz -DWORK=dir -P man_page.cmake
# The user's configuration folder is printed as ~/.config, not the builder's.
set(ENV{XDG_CONFIG_HOME} "~/.config")
set(commands script run view serve bench list soak)
set(include "[DESCRIPTION]\n.B panel-host\nloads the gauge modules of a biplane's instrument panel, drives them with the built-in\naircraft or FlightGear, draws them in windows, serves them to browsers, and runs scenario scripts\nagainst them headless. Modules are found beside an installed host; the README in the\ndocumentation folder tells the whole story.\n\n[COMMANDS]\n")
foreach(command ${commands})
  execute_process(COMMAND ${HOST} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${HOST} ${command} --help failed (${status})")
  endif()
  # roff reads a backslash as an escape and a line opening with . or ' as a request.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "${help}")
  string(APPEND include ".SS panel-host ${command}\n.nf\n${help}.fi\n")
endforeach()
string(APPEND include "\n[FILES]\n.TP\n~/.config/panel-host/view.ini\nthe viewer's window places, sizes, zoom and open windows\n.TP\n~/.config/panel-host/bindings\nkeys and joystick bindings\n")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/commands.h2m "${include}")
execute_process(COMMAND ${HELP2MAN} --no-info --section=1 --name=the\ host\ of\ a\ biplane's\ instrument\ panel
                        --include=${WORK}/commands.h2m --output=${WORK}/panel-host.1 ${HOST}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed (${status})")
endif()
# Compressed as Debian keeps manual pages, without a time stamp, so the same help makes the same file.
execute_process(COMMAND gzip -9 -n -c ${WORK}/panel-host.1 OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed (${status})")
endif()
