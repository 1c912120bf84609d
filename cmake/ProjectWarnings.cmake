# Our own code compiles without warnings; third-party code is left alone.
# Warnings stop the build only where QUORVEL_WERROR asks for it (the presets and
# CI do): someone building from source with another compiler is not stopped by
# a warning that compiler has and ours had not.
function(quorvel_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive- $<$<BOOL:${QUORVEL_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow $<$<BOOL:${QUORVEL_WERROR}>:-Werror>)
  endif()
endfunction()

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
