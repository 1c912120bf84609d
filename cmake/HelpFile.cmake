# quorvel_help_file(SOURCE <help text> OUTPUT <folder>/<name>.hlp|.html)
#
# Adds a custom command that writes the help from the help text SOURCE
# (tools/helptext.py describes it): OUTPUT's extension chooses the WinHelp
# file (tools/hlpwriter.py) or the HTML page (tools/helphtml.py), which hold
# the same topics. It runs again when the text or the tools change.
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
    message(FATAL_ERROR "quorvel_help_file(SOURCE <help text> OUTPUT <file.hlp|file.html>)")
  endif()
  cmake_path(ABSOLUTE_PATH help_SOURCE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(ABSOLUTE_PATH help_OUTPUT BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  cmake_path(GET help_OUTPUT PARENT_PATH output_folder)
  cmake_path(GET help_OUTPUT EXTENSION LAST_ONLY extension)
  string(TOLOWER "${extension}" extension)
  if(extension STREQUAL ".hlp")
    set(writer ${PROJECT_SOURCE_DIR}/tools/hlpwriter.py)
  elseif(extension STREQUAL ".html")
    set(writer ${PROJECT_SOURCE_DIR}/tools/helphtml.py)
  else()
    message(FATAL_ERROR "quorvel_help_file: OUTPUT must end in .hlp or .html, not '${help_OUTPUT}'")
  endif()
  add_custom_command(
    OUTPUT ${help_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
    COMMAND ${Python3_EXECUTABLE} ${writer} ${help_SOURCE} ${help_OUTPUT}
    DEPENDS ${writer} ${PROJECT_SOURCE_DIR}/tools/helptext.py ${help_SOURCE}
    COMMENT "Writing help ${help_OUTPUT}"
    VERBATIM)
endfunction()
