# quorvel_help_file(SOURCE <help text> OUTPUT <folder>/qvl.hlp)
#
# Adds a custom command that writes the WinHelp file OUTPUT from the help text
# SOURCE with tools/hlpwriter.py; it runs again when either of them changes.
# A relative SOURCE is taken from the current source folder, a relative OUTPUT
# from the current binary folder. Python3_EXECUTABLE must be set (find_package(Python3)).
# The command runs only when a target depends on OUTPUT, for example:
#
#   include(${PROJECT_SOURCE_DIR}/cmake/HelpFile.cmake)
#   quorvel_help_file(SOURCE help/qvl.txt OUTPUT ${CMAKE_BINARY_DIR}/ui/qvl.hlp)
#   add_custom_target(quorvel_help ALL DEPENDS ${CMAKE_BINARY_DIR}/ui/qvl.hlp)
function(quorvel_help_file)
  cmake_parse_arguments(PARSE_ARGV 0 help "" "SOURCE;OUTPUT" "")
  if(NOT help_SOURCE OR NOT help_OUTPUT OR help_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quorvel_help_file(SOURCE <help text> OUTPUT <file.hlp>)")
  endif()
  cmake_path(ABSOLUTE_PATH help_SOURCE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(ABSOLUTE_PATH help_OUTPUT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  cmake_path(GET help_OUTPUT PARENT_PATH output_folder)
  set(writer ${PROJECT_SOURCE_DIR}/tools/hlpwriter.py)
  add_custom_command(
    OUTPUT ${help_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
    COMMAND ${Python3_EXECUTABLE} ${writer} ${help_SOURCE} ${help_OUTPUT}
    DEPENDS ${writer} ${help_SOURCE}
    COMMENT "Writing help file ${help_OUTPUT}"
    VERBATIM)
endfunction()
