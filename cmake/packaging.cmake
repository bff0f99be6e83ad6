# Installing and packaging: `cmake --install` puts the programs where a
# distribution puts games and a manual page for each in section 6; `cpack`
# makes a Debian package of the same files.
include(GNUInstallDirs)
set(INSTALL_GAMESDIR games CACHE PATH
  "Where the programs are installed: relative to the prefix, or absolute")

foreach(program ${GAME_PROGRAMS})
  install(TARGETS ${program} RUNTIME DESTINATION ${INSTALL_GAMESDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${program}.6
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME console-games)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "three games for a PC-style colour text console")
set(CPACK_PACKAGE_DESCRIPTION
  "trakorama, a scrolling-transcript satire of an online music contest;\n\
pelmindo, a turn-based chase on a city map; and mirtz, a mine-hunting grid\n\
puzzle. They run in any modern terminal, with the PC's 16 colours and line\n\
drawing.")
set(CPACK_PACKAGE_CONTACT "Console games developers <games@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
