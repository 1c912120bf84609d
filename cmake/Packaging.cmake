# The release layout. These install() rules are its one source:
# - on Windows, `cmake --install` gives the one folder that the zip holds and
#   the installer installs (packaging/windows/pack.sh packs both from it);
# - elsewhere it gives quorvel-cli with its man page and completion (their
#   rules are in cli/CMakeLists.txt) and, from here, the package's copyright
#   and changelog;
#   CPack's DEB generator packs that tree into the Debian package.
include(GNUInstallDirs)

if(WIN32)
  # The program finds its help beside it; Notepad shows the text files.
  set(readme ${CMAKE_BINARY_DIR}/packaging/README.txt)
  set(licence ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${readme} @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${licence} @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS quorvel quorvel-cli RUNTIME DESTINATION .)
  install(FILES ${QUORVEL_PROGRAM_DIR}/qvl.hlp ${QUORVEL_PROGRAM_DIR}/qvl.html ${readme} ${licence} DESTINATION .)
  return()
endif()

set(package_docs ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvel-cli)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${changelog} @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${changelog} DESTINATION ${package_docs})

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

# The Debian package of quorvel-cli: cpack in a Release build tree writes
# quorvel-cli_<version>_<architecture>.deb. Its dates come from SOURCE_DATE_EPOCH.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-cli)
set(CPACK_PACKAGE_VENDOR "${QUORVEL_MAKER}")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_MAKER} <${QUORVEL_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password generator for the command line")
set(CPACK_PACKAGE_DESCRIPTION "\
quorvel-cli makes passwords with the engine of the Quorvel desktop program:\n\
the same modes, key sets and characters, with every random value drawn from\n\
the operating system's cryptographic source by default; alone it prints one\n\
strong password. It can leave out chosen or look-alike characters, give\n\
every password a character of each class, and make passphrases of the EFF's\n\
large word list or of a list of the user's. Given the desktop program's\n\
settings and tick count, it prints exactly the text that the program shows\n\
for them, byte for byte; --strength reports the entropy of the settings, and\n\
--find tells whether passwords could come from the tick-seeded methods.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVEL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian compresses manual pages and changelogs, as its own tools do.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian/compress-docs.cmake)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
