# The Wine session that the cross-built tests run in: one virtual display, one
# prefix kept in the build tree, one persistent wine server
# (tests/ui/wine-session.sh). cmake/wine-run.sh, CTest's emulator, looks for
# the session file in <build tree>/wine-session, the folder used here.
set(QUORVEL_WINE_SESSION_DIR ${CMAKE_BINARY_DIR}/wine-session)

# The fixture wine_session: one test starts the session before the first test
# that needs it, one stops it after the last, also when tests fail. The first
# start in a build tree makes the prefix, which takes a while.
function(quorvel_add_wine_session)
  set(script ${PROJECT_SOURCE_DIR}/tests/ui/wine-session.sh)
  add_test(NAME wine_session_start COMMAND sh ${script} start ${QUORVEL_WINE_SESSION_DIR})
  add_test(NAME wine_session_stop COMMAND sh ${script} stop ${QUORVEL_WINE_SESSION_DIR})
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 600)
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session TIMEOUT 120)
endfunction()

# A test program that drives windows. Such programs share the display, the
# focus and the clipboard, so they run one at a time (resource "desktop").
# A program that one of them leaves running is ended with it, and the test
# fails (cmake/wine-run.sh). The timeout lets wine-run.sh's own limit, 900 s,
# end a test first, with a message.
function(quorvel_add_ui_test target)
  quorvel_add_gtest(${target} RESOURCE_LOCK desktop TIMEOUT 960 ENVIRONMENT QUORVEL_WINE_END_LEFTOVERS=1 ${ARGN})
endfunction()
