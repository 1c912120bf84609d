# The project's own code compiles without warnings. Included after GoogleTest's
# sources are added (cmake/GoogleTest.cmake), so that third-party code is left
# alone, and before the project's folders, whose targets all take these.
# Warnings stop the build only where QUORVEL_WERROR asks for it (the presets and
# CI do): someone building from source with another compiler is not stopped by
# a warning that compiler has and ours had not.
set(cxx $<COMPILE_LANGUAGE:CXX>)
if(MSVC)
  add_compile_options($<${cxx}:/W4> $<${cxx}:/permissive-> $<$<AND:${cxx},$<BOOL:${QUORVEL_WERROR}>>:/WX>)
else()
  add_compile_options($<${cxx}:-Wall> $<${cxx}:-Wextra> $<${cxx}:-Wpedantic> $<${cxx}:-Wshadow>
                      $<$<AND:${cxx},$<BOOL:${QUORVEL_WERROR}>>:-Werror>)
endif()
unset(cxx)

# The generator's results depend on every double being rounded to nearest at
# each step: no fused multiply-add, no fast-math, no wider intermediates.
function(quorvel_exact_floating_point target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /fp:precise)
  else()
    target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
      target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
    endif()
  endif()
endfunction()
