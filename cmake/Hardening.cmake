# Debian's hardening of programs (dpkg-buildflags with hardening=+all), for the
# builds of ELF systems, the Debian package's among them: a stack protector,
# the C library's checked forms of its string and memory functions (which
# need the optimiser), and relocations made read-only (relro) once they are
# all resolved at start (bindnow). lintian checks the package for them.
# The Windows build is left as it is: it has a size to keep.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  set(cxx $<COMPILE_LANGUAGE:CXX>)
  add_compile_options($<${cxx}:-fstack-protector-strong>)
  # Some compilers define _FORTIFY_SOURCE themselves; ours is then the one.
  set(optimised $<AND:${cxx},$<CONFIG:Release,RelWithDebInfo,MinSizeRel>>)
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  unset(cxx)
  unset(optimised)
endif()
