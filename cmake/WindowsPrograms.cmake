# What the Windows programs are linked with and what the shipped ones carry.
#
# Included before the targets are made: the link options below apply to every
# program of the tree, tests too. They are the project's own, not the
# toolchain's CMAKE_EXE_LINKER_FLAGS_INIT, so that a build given linker flags
# of its own (-DCMAKE_EXE_LINKER_FLAGS=...) still links them.
if(MINGW)
  set(program $<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>)
  # One self-contained file: no MinGW runtime DLLs beside the program.
  add_link_options($<${program}:-static> $<${program}:-static-libgcc> $<${program}:-static-libstdc++>)
  # No link time in the file: two builds of one commit give the same bytes.
  add_link_options($<${program}:LINKER:--no-insert-timestamp>)
  # Each program links only the functions it calls: quorvel.exe takes the
  # generator from the engine library and nothing of what it does not use.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-ffunction-sections>)
  add_link_options($<${program}:LINKER:--gc-sections>)
  # Our variables are reached directly, not through a pointer of their own
  # (".refptr") kept for data that might come from a DLL: none of ours does.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-mcmodel=small>)
  unset(program)
endif()

# quorvel_windows_program(TARGET DESCRIPTION <text> MANIFEST <file>)
#
# Gives a shipped program its version information (resources/version_info.rc.in:
# the project version, the maker settings, DESCRIPTION) and its application
# manifest, and strips it in Release builds.
function(quorvel_windows_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;MANIFEST" "")
  if(NOT arg_DESCRIPTION OR NOT arg_MANIFEST OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quorvel_windows_program(TARGET DESCRIPTION <text> MANIFEST <file>)")
  endif()
  cmake_path(ABSOLUTE_PATH arg_MANIFEST BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set(version_numbers "")
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(number "${PROJECT_VERSION_${part}}")
    if(number STREQUAL "")
      set(number 0)
    endif()
    list(APPEND version_numbers ${number})
  endforeach()
  list(JOIN version_numbers "," version_numbers)
  set(description "${arg_DESCRIPTION}")
  set(manifest "${arg_MANIFEST}")
  set(internal_name "${target}")
  set(program_file "${target}.exe")
  set(script ${CMAKE_BINARY_DIR}/generated/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/version_info.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
  set_source_files_properties(${script} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${manifest})
  # Release builds ship stripped: the programs are meant to be small.
  target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
endfunction()
