# Writes OUTPUT, a header with the project's version and the commit the tree was built from, and
# touches it only when the text changes, so a build after a new commit rebuilds just what shows it.
#   cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P build_version.cmake
execute_process(COMMAND git -C ${SOURCE_DIR} describe --always --dirty --abbrev=12 --exclude=*
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR commit STREQUAL "")
  set(commit "unknown")  # a tree without its history, such as an unpacked source archive
endif()
set(text "// Written by the build (cmake/build_version.cmake); not kept in the tree.\n#pragma once\n#define PANEL_VERSION \"${VERSION}\"\n#define PANEL_COMMIT \"${commit}\"\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUTPUT} "${text}")
endif()
