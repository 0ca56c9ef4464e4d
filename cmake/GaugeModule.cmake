# add_gauge_module(NAME <Deliverable> SOURCES <files...> ARTWORK <files...> [OUTPUT_DIR <dir>]
#                  [LIBRARIES <targets...>] [ARTWORK_LIBRARIES <targets...>] [UNCHECKED])
#
# Builds <build>/gauges/<Deliverable>.gau: the module's sources linked with the gauge framework
# and the platform library, exporting only ImportTable and Linkage, with the resources drawn by
# its artwork description embedded in the section the platform reads. Test-only modules go to
# OUTPUT_DIR (tests use <build>/test-gauges) so that the deliverables' folder holds deliverables only.
# Before it links, one of its sources must say DEFINE_GAUGE_MODULE; once linked, the host checks
# that every element names a bitmap the module carries (UNCHECKED: not, for a test's broken module).
# A module of modules/ or examples/ includes its own headers by its folder's path there
# ("main_panel/pictures.h", "instruments/airspeed/airspeed_tables.h") and reaches no other
# module's; a test's fixture module has its folder on the path as it is.
# The room of the module in the current folder, on the path of `target`.
function(_gauge_module_own_headers target)
  foreach(rooms ${PROJECT_SOURCE_DIR}/modules ${PROJECT_SOURCE_DIR}/examples)
    file(RELATIVE_PATH room ${rooms} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT room MATCHES "^\\.\\.")
      panel_include_room(TARGET ${target} SCOPE PRIVATE NAME ${room} DIR ${CMAKE_CURRENT_SOURCE_DIR})
      return()
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

function(add_gauge_module)
  cmake_parse_arguments(GM "UNCHECKED" "NAME;OUTPUT_DIR" "SOURCES;ARTWORK;LIBRARIES;ARTWORK_LIBRARIES" ${ARGN})
  set(deliverable OFF)
  if(NOT GM_OUTPUT_DIR)
    set(GM_OUTPUT_DIR ${PANEL_GAUGE_DIR})
    set(deliverable ON)
  endif()
  set(target gauge_${GM_NAME})
  string(REPLACE "." "_" target ${target})

  add_executable(${target}_artwork ${GM_ARTWORK})
  target_link_libraries(${target}_artwork PRIVATE panel_artwork_main panel_artwork ${GM_ARTWORK_LIBRARIES})
  _gauge_module_own_headers(${target}_artwork)
  target_compile_options(${target}_artwork PRIVATE ${PANEL_WARNINGS})

  set(pack ${CMAKE_CURRENT_BINARY_DIR}/${GM_NAME}.res)
  add_custom_command(OUTPUT ${pack}
    COMMAND ${target}_artwork ${pack}
    DEPENDS ${target}_artwork
    COMMENT "Drawing the artwork of ${GM_NAME}")
  # A deliverable's faces must read right: labels clear of each other and of the marks, marks
  # apart, needles bright on their pointing side.
  if(deliverable)
    add_test(NAME artwork/readable/${GM_NAME} COMMAND ${target}_artwork --check)
  endif()

  set(embed ${CMAKE_CURRENT_BINARY_DIR}/${GM_NAME}_resources.S)
  file(WRITE ${embed}.in
    "  .section .gauge_resources,\"\",@progbits\n  .incbin \"${pack}\"\n  .section .note.GNU-stack,\"\",@progbits\n")
  configure_file(${embed}.in ${embed} COPYONLY)
  set_source_files_properties(${embed} PROPERTIES OBJECT_DEPENDS ${pack})

  add_library(${target} MODULE ${GM_SOURCES} ${embed})
  target_link_libraries(${target} PRIVATE gauge_framework panel_platform ${GM_LIBRARIES})
  _gauge_module_own_headers(${target})
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PANEL_WARNINGS}>)
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${GM_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${GM_OUTPUT_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN/../lib")
  target_link_options(${target} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
  list(TRANSFORM GM_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND ${CMAKE_COMMAND} -DMODULE=${GM_NAME} "-DSOURCES=${sources}" -P ${PROJECT_SOURCE_DIR}/cmake/check_module_sources.cmake
    VERBATIM)
  if(NOT GM_UNCHECKED)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DHOST=$<TARGET_FILE:panel-host> -DGAUGES=${GM_OUTPUT_DIR} -DMODULE=${GM_NAME}
              -P ${PROJECT_SOURCE_DIR}/cmake/check_module_declarations.cmake
      VERBATIM)
    add_dependencies(${target} panel-host)
  endif()
  set_property(GLOBAL APPEND PROPERTY PANEL_GAUGE_MODULES ${target})
  if(deliverable)
    # Installed beside the platform library, which the module finds one folder up.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/..")
    install(TARGETS ${target} LIBRARY DESTINATION ${PANEL_INSTALL_GAUGEDIR})
  endif()
endfunction()
