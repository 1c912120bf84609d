# quorvel_convert_pixel_art(SOURCE <art.txt> OUTPUT <file.bmp|file.ico>)
#
# Adds a custom command that turns pixel art kept as text (the format is
# described at the top of tools/pixelart.py) into a 16-colour Windows bitmap or
# icon; OUTPUT's extension, .bmp or .ico, chooses which. The command runs again
# whenever the text or the converter changes.
#
# Like any custom command it runs only for a target of the same directory that
# depends on OUTPUT: list OUTPUT among the target's sources, or, for a file that
# a resource script includes, in the OBJECT_DEPENDS of that .rc file. Example:
#
#   quorvel_convert_pixel_art(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/art/toolbar.txt
#                             OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/toolbar.bmp)
#
# Needs Python3_EXECUTABLE, from find_package(Python3 COMPONENTS Interpreter).

function(quorvel_convert_pixel_art)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "SOURCE;OUTPUT" "")
  if(NOT ARG_SOURCE OR NOT ARG_OUTPUT OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "usage: quorvel_convert_pixel_art(SOURCE <art.txt> OUTPUT <file.bmp|file.ico>)")
  endif()
  if(NOT Python3_EXECUTABLE)
    message(FATAL_ERROR "quorvel_convert_pixel_art: find_package(Python3 COMPONENTS Interpreter) first")
  endif()
  # The command runs in the binary directory: relative paths mean what they
  # mean elsewhere in CMake, SOURCE from the source directory, OUTPUT from the
  # binary directory.
  cmake_path(ABSOLUTE_PATH ARG_SOURCE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(ABSOLUTE_PATH ARG_OUTPUT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  cmake_path(GET ARG_OUTPUT EXTENSION LAST_ONLY extension)
  string(TOLOWER "${extension}" extension)
  if(extension STREQUAL ".bmp")
    set(format bmp)
  elseif(extension STREQUAL ".ico")
    set(format ico)
  else()
    message(FATAL_ERROR "quorvel_convert_pixel_art: OUTPUT must end in .bmp or .ico, not '${ARG_OUTPUT}'")
  endif()

  set(tool ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tools/pixelart.py)
  cmake_path(NORMAL_PATH tool)
  cmake_path(GET ARG_OUTPUT FILENAME output_name)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${Python3_EXECUTABLE} ${tool} --format ${format} ${ARG_SOURCE} ${ARG_OUTPUT}
    DEPENDS ${tool} ${ARG_SOURCE}
    COMMENT "Converting pixel art to ${output_name}"
    VERBATIM)
endfunction()
