# GoogleTest: the installed package on the host; built from Debian's sources
# (package googletest) when cross-compiling, since no prebuilt copy exists.
if(CMAKE_CROSSCOMPILING)
  set(QUORVEL_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources")
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QUORVEL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest 1.11 and later name these themselves.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# Registers a GoogleTest program with CTest; any further arguments are test
# properties and their values (e.g. LABELS exhaustive). Cross-built programs
# run under Wine as one CTest entry each, inside the Wine session that the
# fixture wine_session starts and stops; host programs are discovered test by
# test, each under its GoogleTest name alone: a parameterized test's name ends
# in the name its generator gives the case, without the printed parameter.
function(quorvel_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine_session ${ARGN})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${ARGN})
  endif()
endfunction()
