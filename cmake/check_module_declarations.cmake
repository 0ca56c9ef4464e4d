# Run after a gauge module links: every element of every gauge names a bitmap the module
# carries (its artwork drew it), checked by the host that will load it. Quiet when all is well.
#   cmake -DHOST=... -DGAUGES=<folder> -DMODULE=<Deliverable> -P check_module_declarations.cmake
execute_process(COMMAND ${HOST} --gauges ${GAUGES} list --check ${MODULE}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE problems)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gauge module ${MODULE}: its declarations do not match its artwork:\n${problems}")
endif()
