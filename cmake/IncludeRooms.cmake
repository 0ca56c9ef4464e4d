# panel_include_room(TARGET <target> SCOPE <PUBLIC|PRIVATE|INTERFACE> NAME <room> DIR <folder>
#                    [HEADERS <files...>] [ROOT_VARIABLE <var>])
#
# Headers outside the host are included by room and name, as the host's are:
# "framework/element_records.h", "platform/sound.h", "main_panel/pictures.h". This puts on
# TARGET's include path a folder of the build in which DIR is reached as NAME (a link named for
# the room), and nothing else, so the bare name of a header ("element_records.h") is found
# nowhere and a target reaches only the rooms it is given. NAME may hold a slash
# ("instruments/airspeed", "platform/host_only"). With HEADERS, only those files of DIR are
# reached under NAME (the platform shows modules its module side, not its host side).
# ROOT_VARIABLE names a variable that receives the folder put on the path.
function(panel_include_room)
  cmake_parse_arguments(IR "" "TARGET;SCOPE;NAME;DIR;ROOT_VARIABLE" "HEADERS" ${ARGN})
  string(MAKE_C_IDENTIFIER "${IR_TARGET}_${IR_NAME}" slot)
  set(root ${CMAKE_BINARY_DIR}/include_rooms/${slot})
  set(room ${root}/${IR_NAME})
  if(IR_HEADERS)
    file(MAKE_DIRECTORY ${room})
    foreach(header ${IR_HEADERS})
      file(CREATE_LINK ${IR_DIR}/${header} ${room}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${room} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${IR_DIR} ${room} SYMBOLIC)
  endif()
  target_include_directories(${IR_TARGET} ${IR_SCOPE} ${root})
  if(IR_ROOT_VARIABLE)
    set(${IR_ROOT_VARIABLE} ${root} PARENT_SCOPE)
  endif()
endfunction()

# add_include_check(NAME <test> INCLUDE <header> DIRS <include folders...> [REFUSED])
# A test that compiles a file holding only `#include "<header>"` with the given include path:
# it passes when the header is found, or with REFUSED when it is not (the rule holds).
function(add_include_check)
  cmake_parse_arguments(IC "REFUSED" "NAME;INCLUDE" "DIRS" ${ARGN})
  string(MAKE_C_IDENTIFIER ${IC_NAME} stem)
  set(source ${CMAKE_BINARY_DIR}/include_checks/${stem}.cpp)
  file(WRITE ${source} "#include \"${IC_INCLUDE}\"\n")
  add_test(NAME ${IC_NAME}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only "-I$<JOIN:${IC_DIRS},;-I>" ${source}
    COMMAND_EXPAND_LISTS)
  if(IC_REFUSED)
    set_tests_properties(${IC_NAME} PROPERTIES WILL_FAIL TRUE)
  endif()
endfunction()
