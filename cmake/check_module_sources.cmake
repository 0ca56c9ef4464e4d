# Run before a gauge module links: one of its sources must define the module's exports with
# DEFINE_GAUGE_MODULE, or the link fails with puzzling undefined references to ImportTable.
#   cmake -DMODULE=<Deliverable> -DSOURCES="a.cpp;b.cpp" -P check_module_sources.cmake
foreach(source ${SOURCES})
  file(STRINGS ${source} lines REGEX "^[ \t]*DEFINE_GAUGE_MODULE[ \t]*\\(")
  if(lines)
    return()
  endif()
endforeach()
string(REPLACE ";" ", " named "${SOURCES}")
message(FATAL_ERROR "gauge module ${MODULE}: none of its sources (${named}) says DEFINE_GAUGE_MODULE(&<gauge header>, ...), "
                    "which defines the module's ImportTable and Linkage; add it at the end of the file that declares the gauges "
                    "(see examples/thermometer/thermometer.cpp)")
